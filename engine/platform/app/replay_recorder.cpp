/*
 * Turns the engine's callbacks into lines of text, each stamped with the frame it belongs to.
 * Event lines pass through write(), which puts the header out first, and endOfFrame() pushes them
 * to the file. The destructor still uses the engine, so the engine must outlive the recorder.
 */
#include "engine/platform/app/replay_recorder.h"

#include "engine/platform/base/log.h"
#include "engine/time/time.h"

namespace bw {

namespace {

constexpr float kUsualStep = 1.0f / 60.0f;  // seconds, the headless frame

}  // namespace

ReplayRecorder::ReplayRecorder(Engine& engine, std::ofstream out, std::string fileName,
                               const ReplayFile& header)
    : engine_(engine), out_(std::move(out)), fileName_(std::move(fileName)), header_(header) {
    engine_.input().setObserver(this);
}

ReplayRecorder::~ReplayRecorder() {
    engine_.input().setObserver(nullptr);
    // Gives a run without a single event its header; once the header is out this does nothing.
    writeHeader();
    out_.flush();
}

void ReplayRecorder::writeHeader() {
    if (!header_) return;
    header_->screen = engine_.screen();
    out_ << header_->headerText();
    header_.reset();
    unflushed_ = true;
}

void ReplayRecorder::finish(int frames) {
    writeHeader();
    out_ << ReplayFile::endText(frames);
    unflushed_ = true;
    // Flushes now and reports a failed write, as no further frame need follow.
    endOfFrame();
}

void ReplayRecorder::write(const std::string& line) {
    writeHeader();
    out_ << line << '\n';
    unflushed_ = true;
}

void ReplayRecorder::fingerSet(int fingerId, bool down, glm::vec2 position) {
    write(ReplayEvent{.frame = engine_.time().frameCount(),
                      .kind = down ? ReplayEvent::Kind::Touch : ReplayEvent::Kind::Lift,
                      .finger = fingerId,
                      .position = position}
              .text());
}

void ReplayRecorder::keySet(Key k, bool down) {
    write(ReplayEvent{.frame = engine_.time().frameCount(),
                      .kind = down ? ReplayEvent::Kind::Press : ReplayEvent::Kind::Release,
                      .key = k}
              .text());
}

void ReplayRecorder::afterUpdates(float unscaledDelta) {
    // An exact comparison loses nothing: ReplayInput::stepOf() answers the same 1.0f / 60.0f for a
    // frame without a Step line. A step of 0.02 is written, the usual one is left out.
    if (unscaledDelta == kUsualStep) return;
    write(ReplayEvent{.frame = engine_.time().frameCount(),
                      .kind = ReplayEvent::Kind::Step,
                      .seconds = unscaledDelta}
              .text());
}

void ReplayRecorder::applicationPaused(bool paused) {
    // Between frames: it happens before the next one.
    write(ReplayEvent{.frame = engine_.time().frameCount() + 1,
                      .kind = paused ? ReplayEvent::Kind::Away : ReplayEvent::Kind::Back}
              .text());
    // In the background the application may be ended before another frame runs, so the line does
    // not wait for one.
    endOfFrame();
}

void ReplayRecorder::endOfFrame() {
    // After the first failure nothing is flushed here again, which keeps the error to one log
    // line.
    if (!unflushed_ || failed_) return;
    out_.flush();
    unflushed_ = false;
    if (out_) return;
    failed_ = true;
    Log::error("replay " + fileName_ + ": cannot be written; the recording is cut short here");
}

}  // namespace bw
