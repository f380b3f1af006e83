/*
 * Drives scene objects from a timeline by turning each time step into track poses and signal
 * calls. Starting resets the time and applies time 0 at once; update then moves the time on
 * through advanceTo and stops at the end. Tracks are applied before signals, so an operation
 * called by a signal finds the objects already posed. A signal can stop or replace playback in the
 * middle of a step, so that state is checked again after each call.
 */
#include "engine/timeline/playable_director.h"

#include "engine/platform/base/log.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace bw {

namespace {

// The keys on either side of `t`, and how far along between them (eased).
struct KeySpan {
    const TimelineKey* from;
    const TimelineKey* to;
    float t;
};

// Expects a non-empty list sorted by time. Before the first key and after the last, that key
// holds. Between keys at 1 and 3, t = 1.5 gives 0.5 / 2 = 0.25, shaped by the ease of the key
// being approached.
KeySpan span(const std::vector<TimelineKey>& keys, float t) {
    if (t <= keys.front().time) return {&keys.front(), &keys.front(), 0};
    for (size_t i = 1; i < keys.size(); ++i) {
        // Strictly less, so at a key's exact time the span already starts at that key. Activate
        // tracks read only `from` and so switch right on time.
        if (t < keys[i].time) {
            const float length = keys[i].time - keys[i - 1].time;
            const float f = length > 0 ? (t - keys[i - 1].time) / length : 1;
            return {&keys[i - 1], &keys[i], ease(keys[i].ease, f)};
        }
    }
    return {&keys.back(), &keys.back(), 0};
}

}  // namespace

void PlayableDirector::awake() {
    if (playOnAwake) play();
}

void PlayableDirector::play() {
    auto asset = engine().content().record<TimelineAsset>(timeline);
    if (!asset) {
        Log::error("No timeline \"" + timeline + "\" for \"" + object().path() + "\"");
        // A failed lookup leaves a timeline that is already playing untouched.
        return;
    }
    play(std::move(asset));
}

void PlayableDirector::play(std::shared_ptr<const TimelineAsset> asset) {
    asset_ = std::move(asset);
    time_ = 0;
    playing_ = true;
    advanceTo(0, true);
}

void PlayableDirector::stop() {
    if (!playing_) return;
    // Cleared before the listeners run, so a listener that calls stop returns at once and one that
    // calls play is not undone afterwards.
    playing_ = false;
    onStopped.invoke();
    stopped(*this);
}

void PlayableDirector::update() {
    if (!playing_) return;
    const Time& clock = engine().time();
    advanceTo(time_ + (unscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime()), false);
    if (playing_ && time_ >= asset_->length()) stop();
}

void PlayableDirector::advanceTo(float t, bool fromStart) {
    const float previous = time_;
    // Capped at the length, so a long last frame lands exactly on the end and the end test in
    // update holds.
    time_ = std::min(t, asset_->length());
    // A moment is passed once: the step covers (previous, now], and the very start covers 0 too.
    auto passes = [&](float moment) {
        return (fromStart ? moment >= previous : moment > previous) && moment <= time_;
    };
    auto asset = asset_;  // a signal may start another timeline on this director
    for (const auto& track : asset->tracks)
        if (!track.keys.empty()) applyTrack(track, passes);
    for (const auto& signal : asset->signals) {
        if (!passes(signal.time)) continue;
        if (Component* c = resolveComponent(signal.target); !c || !c->callOperation(signal.call))
            Log::warning("Timeline \"" + timeline + "\": no operation \"" + signal.call +
                         "\" at \"" + signal.target + "\"");
        // The signal ended or replaced playback, so the remaining signals of the old asset must
        // not fire.
        if (asset_ != asset || !playing_) return;
    }
}

void PlayableDirector::applyTrack(const TimelineTrack& track,
                                  const std::function<bool(float)>& passes) {
    SceneObject* target = resolve(track.target);
    if (!target) return;
    Transform& t = target->transform();
    const KeySpan at = span(track.keys, time_);
    switch (track.kind) {
        case TimelineTrackKind::Move: {
            const glm::vec3 p = glm::mix(at.from->value, at.to->value, at.t);
            track.local ? t.setLocalPosition(p) : t.setPosition(p);
            break;
        }
        case TimelineTrackKind::Rotate: {
            const glm::quat q =
                glm::slerp(quatFromEuler(at.from->value), quatFromEuler(at.to->value), at.t);
            track.local ? t.setLocalRotation(q) : t.setRotation(q);
            break;
        }
        case TimelineTrackKind::Activate:
            target->setActive(at.from->active);
            break;
        case TimelineTrackKind::Animation:
            for (const auto& key : track.keys) {
                if (!passes(key.time)) continue;
                // The first component that accepts Play takes the state; the others are not asked.
                for (const auto& c : target->components())
                    if (c->callOperation("Play", key.state)) break;
            }
            break;
    }
}

// An empty path is the director's own object, a leading '/' searches the world, and other paths
// are looked up from this transform.
SceneObject* PlayableDirector::resolve(const std::string& path) const {
    if (path.empty()) return &object();
    if (path[0] == '/') return engine().world().findPath(path);
    Transform* t = transform().find(path);
    return t ? &t->object() : nullptr;
}

// Takes "path:Type", or a path alone for the object's first component. "Door:Lamp" splits into the
// path "Door" and the type "Lamp"; ":Lamp" has an empty path and so means the director's own
// object. Null when the object, the type or the component is not found.
Component* PlayableDirector::resolveComponent(const std::string& target) const {
    const size_t colon = target.find(':');
    SceneObject* o = resolve(target.substr(0, colon));
    if (!o) return nullptr;
    if (colon == std::string::npos)
        return o->components().empty() ? nullptr : o->components().front().get();
    const TypeInfo* type = TypeRegistry::instance().find(target.substr(colon + 1));
    return type ? codec::findComponentOfType(*o, *type) : nullptr;
}

BW_REFLECT(PlayableDirector) {
    BW_FIELD(timeline);
    BW_FIELD(playOnAwake);
    BW_FIELD(unscaledTime);
    BW_FIELD(onStopped);
    BW_OPERATION(Play);
    BW_OPERATION(Stop);
}

}  // namespace bw
