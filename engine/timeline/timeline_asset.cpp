/*
 * Works out how long a timeline lasts and registers its keys, tracks and signals as reflected
 * fields.
 */
#include "engine/timeline/timeline_asset.h"

#include <algorithm>

#include "engine/scene/ease_field.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/type_builder.h"

BW_ENUM_NAMES(bw::TimelineTrackKind, {bw::TimelineTrackKind::Move, "Move"},
              {bw::TimelineTrackKind::Rotate, "Rotate"},
              {bw::TimelineTrackKind::Activate, "Activate"},
              {bw::TimelineTrackKind::Animation, "Animation"});

namespace bw {

// The latest of the duration, the key times and the signal times: a duration of 2 with a key at
// 3.5 gives 3.5, so nothing placed late is cut off.
float TimelineAsset::length() const {
    float end = duration;
    for (const auto& t : tracks)
        for (const auto& k : t.keys) end = std::max(end, k.time);
    for (const auto& s : signals) end = std::max(end, s.time);
    return end;
}

// One key type serves all track kinds: Move and Rotate read `value`, Activate reads `active` and
// Animation reads `state`.
BW_REFLECT(TimelineKey) {
    BW_FIELD(time);
    BW_FIELD(value);
    BW_FIELD(active);
    BW_FIELD(state);
    BW_FIELD(ease);
}

BW_REFLECT(TimelineTrack) {
    BW_FIELD(kind);
    BW_FIELD(target);
    BW_FIELD(local);
    BW_FIELD(keys);
}

BW_REFLECT(TimelineSignal) {
    BW_FIELD(time);
    BW_FIELD(target);
    BW_FIELD(call);
}

BW_REFLECT(TimelineAsset) {
    BW_FIELD(duration);
    BW_FIELD(tracks);
    BW_FIELD(signals);
}

}  // namespace bw
