#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/enum_names.h"
#include "engine/scene/type_registry.h"

namespace bw {

// What a track drives on the object at its path. Field tracks set a registered field of one of
// the object's components ("colour" of a renderer or an image, "fillAmount"...).
enum class TrackProperty { Position, Rotation, Scale, Active, Field };

// Smooth keys ease through their neighbours (the natural choice for bodies); Step holds each key
// until the next one (flags).
enum class Interpolation { Smooth, Linear, Step };

struct Keyframe {
    float time = 0;
    glm::vec4 value{0};
};

// One animated value. Rotations are keyed as Euler angles in degrees, so a key may spin past 360.
struct AnimationTrack {
    // Names below the animator's object ("Hips/Spine"); a single name may also match any
    // descendant of that name; empty for the animator's own object.
    std::string path;
    TrackProperty property = TrackProperty::Position;
    std::string component;  // Field tracks: component type, or empty for the first with the field
    std::string field;      // Field tracks: the registered field's name
    int width = 3;          // numbers per value, 1 to 4
    Interpolation interpolation = Interpolation::Smooth;
    // Values are taken as offsets from the object's own value (scale: as factors).
    bool relative = false;
    std::vector<Keyframe> keys;  // in time order, at least one

    // `cyclic` lets a looping clip ease through its seam.
    glm::vec4 sample(float time, bool cyclic, float clipLength) const;
};

// A named operation called on the components of the animator's object at a set clip time.
struct AnimationEvent {
    float time = 0;
    std::string operation;
    OperationArg arg;
};

struct AnimationClip {
    std::string name;  // its file below content/animations, without extension ("ninja/WALK")
    float length = 0;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // in time order

    // Where a pass is timed from: a clip of no length still takes a moment to play.
    float duration() const { return length > 1e-4f ? length : 1.0f; }
    // Clip time of a pass position: looping clips wrap, others hold at their ends.
    float clipTime(double normalizedTime) const;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace bw

BW_ENUM_NAMES(bw::Interpolation, {bw::Interpolation::Smooth, "smooth"},
              {bw::Interpolation::Linear, "linear"}, {bw::Interpolation::Step, "step"});
