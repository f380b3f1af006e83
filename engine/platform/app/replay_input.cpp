/*
 * Sorts a recording into three queues (input, background trips and frame times), each read through
 * a cursor that moves only forward. Each queue must already be in frame order and the calls must
 * come with rising frame numbers, since nothing here sorts or rewinds.
 */
#include "engine/platform/app/replay_input.h"

#include "engine/scene/engine.h"
#include "engine/time/time.h"

namespace bw {

ReplayInput::ReplayInput(const std::vector<ReplayEvent>& events) {
    for (const ReplayEvent& e : events) {
        switch (e.kind) {
            case ReplayEvent::Kind::Away:
            case ReplayEvent::Kind::Back:
                trips_.push_back(e);
                break;
            case ReplayEvent::Kind::Step:
                steps_.push_back(e);
                break;
            default:
                input_.push_back(e);
        }
    }
}

void ReplayInput::beforeFrame(Engine& engine) {
    // The recorder stamps a trip with the frame count plus one, so the same sum is used here: with
    // 41 frames counted, a trip stamped 42 is applied now. A late trip is still applied, or a
    // missed Back would leave the engine paused.
    const int frame = engine.time().frameCount() + 1;
    for (; nextTrip_ < trips_.size() && trips_[nextTrip_].frame <= frame; ++nextTrip_)
        engine.setPaused(trips_[nextTrip_].kind == ReplayEvent::Kind::Away);
}

float ReplayInput::stepOf(int frame) {
    while (nextStep_ < steps_.size() && steps_[nextStep_].frame < frame) ++nextStep_;
    // The cursor stays on a match, so asking again for the same frame gives the same answer.
    if (nextStep_ < steps_.size() && steps_[nextStep_].frame == frame)
        return steps_[nextStep_].seconds;
    return 1.0f / 60.0f;
}

void ReplayInput::poll(Input& input, int frame) {
    for (; nextInput_ < input_.size() && input_[nextInput_].frame <= frame; ++nextInput_) {
        const ReplayEvent& e = input_[nextInput_];
        // One recorded on a frame already gone has missed its moment.
        if (e.frame < frame) continue;
        switch (e.kind) {
            case ReplayEvent::Kind::Touch:
            case ReplayEvent::Kind::Lift:
                input.setFinger(e.finger, e.kind == ReplayEvent::Kind::Touch, e.position);
                break;
            case ReplayEvent::Kind::Press:
            case ReplayEvent::Kind::Release:
                input.setKey(e.key, e.kind == ReplayEvent::Kind::Press);
                break;
            default:
                break;
        }
    }
}

}  // namespace bw
