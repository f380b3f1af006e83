#pragma once

#include <string>
#include <vector>

#include "engine/scene/math.h"
#include "engine/time/ease.h"

namespace bw {

enum class TimelineTrackKind { Move, Rotate, Activate, Animation };

// A moment of a track: where the target is (Move: position, Rotate: Euler angles), whether it is
// active, or which animator state starts. The ease shapes the way from the previous key to this
// one.
struct TimelineKey {
    float time = 0;
    glm::vec3 value{0};
    bool active = true;
    std::string state;
    Ease ease = Ease::Linear;
};

// Targets are scene paths ("/Cage/Door"), or paths below the director's object ("Door").
struct TimelineTrack {
    TimelineTrackKind kind = TimelineTrackKind::Move;
    std::string target;
    bool local = true;  // Move and Rotate keys are in the parent's space
    std::vector<TimelineKey> keys;
};

// A named operation called once on a component when the playhead passes `time`.
struct TimelineSignal {
    float time = 0;
    std::string target;  // "/Path:Type" or "Path:Type"
    std::string call;
};

// A cutscene as data (record); its length is the latest key or signal unless set.
struct TimelineAsset {
    float duration = 0;
    std::vector<TimelineTrack> tracks;
    std::vector<TimelineSignal> signals;
    float length() const;
};

}  // namespace bw
