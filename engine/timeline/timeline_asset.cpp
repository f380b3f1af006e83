/*
 * Works out how long a timeline lasts and registers the timeline types' fields and the track
 * kinds' names for reflection.
 */
#include "engine/timeline/timeline_asset.h"

#include <algorithm>

#include "engine/scene/ease_field.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/type_builder.h"

// A new track kind needs a name here and a case in PlayableDirector::applyTrack.
BW_ENUM_NAMES(bw::TimelineTrackKind, {bw::TimelineTrackKind::Move, "Move"},
              {bw::TimelineTrackKind::Rotate, "Rotate"},
              {bw::TimelineTrackKind::Activate, "Activate"},
              {bw::TimelineTrackKind::Animation, "Animation"});

namespace bw {

// `duration` acts as a minimum: set to 3 with a last key at 5, the result is 5; set to 8, it is 8.
// Keys and signals may be in any order here, and all are walked on every call.
float TimelineAsset::length() const {
    float end = duration;
    for (const auto& t : tracks)
        for (const auto& k : t.keys) end = std::max(end, k.time);
    for (const auto& s : signals) end = std::max(end, s.time);
    return end;
}

BW_REFLECT(TimelineKey) {
    type.field("time", &TimelineKey::time)
        .field("value", &TimelineKey::value)
        .field("active", &TimelineKey::active)
        .field("state", &TimelineKey::state)
        .field("ease", &TimelineKey::ease);
}

BW_REFLECT(TimelineTrack) {
    type.field("kind", &TimelineTrack::kind)
        .field("target", &TimelineTrack::target)
        .field("local", &TimelineTrack::local)
        .field("keys", &TimelineTrack::keys);
}

BW_REFLECT(TimelineSignal) {
    type.field("time", &TimelineSignal::time)
        .field("target", &TimelineSignal::target)
        .field("call", &TimelineSignal::call);
}

BW_REFLECT(TimelineAsset) {
    type.field("duration", &TimelineAsset::duration)
        .field("tracks", &TimelineAsset::tracks)
        .field("signals", &TimelineAsset::signals);
}

}  // namespace bw
