/*
 * Binding resolves each clip track to a channel, which holds the target and its rest value;
 * applying sums weighted samples into the channels and writes the blended results to the scene.
 * Tracks with the same path, property, component and field share one channel, so different clips
 * blend into a single value. Each clip keeps a list of channel indices in the order of its tracks.
 * Freezing copies the values last written, so it has to happen before the apply that fades out of
 * them, and restoring must come before unbinding, which drops the rest values.
 */
#include "engine/anim/animation_pose.h"

#include <nlohmann/json.hpp>

#include "engine/anim/internal/log_text.h"

#include "engine/platform/base/log.h"
#include "engine/scene/json.h"
#include "engine/scene/load_context.h"
#include "engine/scene/math.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_registry.h"

namespace bw {

using animlog::inQuotes;
namespace {

// Depth first: the whole subtree of one child is searched before its next sibling, so a deep match
// under the first child wins over a direct second child. The root itself is not compared.
SceneObject* findByName(Transform& root, const std::string& name) {
    for (Transform* child : root.children()) {
        if (child->object().name == name) return &child->object();
        if (SceneObject* found = findByName(*child, name)) return found;
    }
    return nullptr;
}

// The exact path is tried first. Only a name without a slash falls back to the search by name; a
// longer path that does not resolve gives null.
SceneObject* resolvePath(SceneObject& root, const std::string& path) {
    if (path.empty()) return &root;
    if (Transform* t = root.transform().find(path)) return &t->object();
    if (path.find('/') == std::string::npos) return findByName(root.transform(), path);
    return nullptr;
}

// Walks up the base types, so a track that names a base type also matches components derived from
// it.
bool typeIsNamed(const TypeInfo* type, const std::string& name) {
    for (; type; type = type->base())
        if (type->name == name) return true;
    return false;
}

// Starts at the most derived type, so its field wins over one of the same name in a base.
const FieldInfo* fieldOf(const TypeInfo* type, const std::string& name) {
    for (; type; type = type->base())
        if (const FieldInfo* f = type->field(name)) return f;
    return nullptr;
}

glm::vec4 asVec4(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
// glm's constructor takes w first, while channels store w last; these two helpers keep that order
// in one place.
glm::quat asQuat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}

}  // namespace

AnimationPose::AnimationPose()
    : writeContext_(std::make_unique<LoadContext>(nullptr, "animation")) {}
// LoadContext is only declared in the header, so the unique_ptr to it must be destroyed here,
// where the type is complete.
AnimationPose::~AnimationPose() = default;

void AnimationPose::unbind() {
    channels_.clear();
    trackChannels_.clear();
    bound_ = false;
}

// Whatever the objects hold at this moment becomes their rest value.
void AnimationPose::bind(SceneObject& root, const AnimatorController& controller) {
    unbind();
    bound_ = true;
    std::map<std::string, int> keys;
    for (const AnimatorState& state : controller.states)
        for (const StateMotion& motion : state.motions) {
            const AnimationClip* clip = motion.clip.get();
            // A clip used by several states is mapped once, since the map is keyed by the clip's
            // address.
            if (!clip || trackChannels_.count(clip)) continue;
            std::vector<int>& map = trackChannels_[clip];
            for (const AnimationTrack& track : clip->tracks)
                map.push_back(channelFor(root, track, keys));
        }
}

int AnimationPose::channelFor(SceneObject& root, const AnimationTrack& track,
                              std::map<std::string, int>& keys) {
    // A rotation track on "Hips" gets the key "Hips|1||".
    const std::string key = track.path + '|' + std::to_string(int(track.property)) + '|' +
                            track.component + '|' + track.field;
    if (auto it = keys.find(key); it != keys.end()) return it->second;
    // Storing -1 first remembers a failure, so later tracks with this key neither search nor warn
    // again during this bind. The reference stays valid because map entries do not move.
    int& index = keys[key] = -1;
    SceneObject* target = resolvePath(root, track.path);
    if (!target) {
        Log::warning("Animation of " + inQuotes(root.path()) + ": nothing at " +
                     inQuotes(track.path));
        return -1;
    }
    Channel c;
    c.property = track.property;
    c.target = target;
    if (track.property == TrackProperty::Field) {
        // The first component that passes the type check and has the field is taken.
        for (const auto& component : target->components()) {
            const TypeInfo* type = TypeRegistry::instance().typeOf(*component);
            if (!type || (!track.component.empty() && !typeIsNamed(type, track.component)))
                continue;
            if (const FieldInfo* f = fieldOf(type, track.field)) {
                c.component = component.get();
                c.instance = type->fromComponent(component.get());
                c.field = f;
                break;
            }
        }
        // The field's kind is read off the JSON it writes. When no component had the field, the
        // value is null and ends in the warning below.
        const Json value = c.field ? c.field->write(c.instance) : Json();
        if (value.is_boolean()) {
            c.fieldKind = FieldKind::Bool;
        } else if (value.is_number()) {
            c.fieldKind = FieldKind::Number;
        } else if (value.is_array() && value.size() >= 2 && value.size() <= 4) {
            c.fieldKind = FieldKind::Vector;
            c.fieldWidth = int(value.size());
        } else {
            Log::warning("Animation of " + inQuotes(root.path()) +
                         ": no number, flag or vector field " + inQuotes(track.field) + " at " +
                         inQuotes(track.path));
            return -1;
        }
    }
    // Needs the field kind and width set above, because read() converts by them.
    c.rest = read(c);
    channels_.push_back(c);
    index = int(channels_.size()) - 1;
    return index;
}

// Single numbers and flags are spread over all four components, so later code can rely on x.
glm::vec4 AnimationPose::read(const Channel& c) const {
    const Transform& t = c.target->transform();
    switch (c.property) {
        case TrackProperty::Position:
            return glm::vec4(t.localPosition(), 0);
        case TrackProperty::Rotation:
            return asVec4(t.localRotation());
        case TrackProperty::Scale:
            return glm::vec4(t.localScale(), 0);
        case TrackProperty::Active:
            return glm::vec4(c.target->activeSelf() ? 1.0f : 0.0f);
        case TrackProperty::Field:
            break;
    }
    const Json value = c.field->write(c.instance);
    glm::vec4 out(0);
    if (c.fieldKind == FieldKind::Bool) return glm::vec4(value.get<bool>() ? 1.0f : 0.0f);
    if (c.fieldKind == FieldKind::Number) return glm::vec4(value.get<float>());
    for (int i = 0; i < c.fieldWidth; ++i) out[i] = value[size_t(i)].get<float>();
    return out;
}

void AnimationPose::write(Channel& c, const glm::vec4& value) {
    SceneObject* target = c.target.get();
    if (!target) return;
    Transform& t = target->transform();
    switch (c.property) {
        case TrackProperty::Position:
            return t.setLocalPosition(glm::vec3(value));
        case TrackProperty::Rotation:
            return t.setLocalRotation(asQuat(value));
        case TrackProperty::Scale:
            return t.setLocalScale(glm::vec3(value));
        case TrackProperty::Active:
            // Setting the state only on a change avoids a setActive call every frame.
            if (target->activeSelf() != (value.x >= 0.5f)) target->setActive(value.x >= 0.5f);
            return;
        case TrackProperty::Field:
            break;
    }
    // The instance pointer is raw and belongs to the component, so it must not be used once the
    // component is gone.
    if (!c.component) return;
    Json json;
    if (c.fieldKind == FieldKind::Bool)
        json = value.x >= 0.5f;
    else if (c.fieldKind == FieldKind::Number)
        json = value.x;
    else
        for (int i = 0; i < c.fieldWidth; ++i) json.push_back(value[i]);
    c.field->read(c.instance, json, *writeContext_);
}

glm::vec4 AnimationPose::trackValue(const AnimationTrack& track, const AnimationClip& clip,
                                    float time, const Channel& c) const {
    const glm::vec4 v = track.sample(time, clip.loop, clip.length);
    switch (c.property) {
        case TrackProperty::Position:
            return glm::vec4(glm::vec3(v) + (track.relative ? glm::vec3(c.rest) : glm::vec3(0)), 0);
        case TrackProperty::Rotation: {
            // Converted only after sampling, so keys from 0 to 720 degrees really turn twice
            // instead of collapsing to the same rotation.
            const glm::quat q = quatFromEuler(glm::vec3(v));
            return asVec4(track.relative ? asQuat(c.rest) * q : q);
        }
        case TrackProperty::Scale: {
            // One number scales all axes: a relative 2 on a rest scale of (1, 3, 1) gives (2, 6,
            // 2).
            const glm::vec3 s = track.width == 1 ? glm::vec3(v.x) : glm::vec3(v);
            return glm::vec4(track.relative ? glm::vec3(c.rest) * s : s, 0);
        }
        case TrackProperty::Active:
            return v;
        case TrackProperty::Field:
            break;
    }
    if (c.fieldKind != FieldKind::Vector) return glm::vec4(v.x + (track.relative ? c.rest.x : 0));
    // Components the track does not cover stay at rest: three numbers on a four-wide field leave
    // the fourth alone.
    glm::vec4 out = c.rest;
    for (int i = 0; i < std::min(track.width, c.fieldWidth); ++i)
        out[i] = v[i] + (track.relative ? c.rest[i] : 0);
    return out;
}

bool AnimationPose::isFlag(const Channel& c) {
    return c.property == TrackProperty::Active ||
           (c.property == TrackProperty::Field && c.fieldKind == FieldKind::Bool);
}

// Flags take the value with the largest share; rotations are summed on one side of the sphere.
void AnimationPose::accumulate(Channel& c, const glm::vec4& value, float weight) {
    if (isFlag(c)) {
        // The comparison is strict, so on equal shares the earlier contribution wins.
        if (weight > c.bestWeight) {
            c.bestWeight = weight;
            c.sum = value;
        }
    } else if (c.property == TrackProperty::Rotation) {
        // A quaternion and its negative are the same rotation; without the flip, two nearly equal
        // rotations could cancel out.
        c.sum += (glm::dot(c.sum, value) < 0 ? -value : value) * weight;
    } else {
        c.sum += value * weight;
    }
    c.weight += weight;
}

// With a rest of 2, a clip of weight 0.75 giving 4, and another of 0.25 that lacks the track, the
// result is 0.75 * 4 + 0.25 * 2 = 3.5.
void AnimationPose::apply(const std::vector<ClipContribution>& clips, float frozenPoseWeight) {
    for (Channel& c : channels_) {
        c.sum = glm::vec4(0);
        c.weight = c.bestWeight = 0;
        // A channel not written in this pass must not leave an old value for freeze() to pick up.
        c.hasLast = false;
    }
    float total = frozenPoseWeight;
    for (const ClipContribution& part : clips) {
        // Counted even if the clip drives nothing here, since its share is what pulls other values
        // towards rest.
        total += part.weight;
        auto map = trackChannels_.find(part.clip);
        if (map == trackChannels_.end()) continue;
        for (size_t i = 0; i < map->second.size(); ++i)
            if (const int ch = map->second[i]; ch >= 0)
                accumulate(
                    channels_[size_t(ch)],
                    trackValue(part.clip->tracks[i], *part.clip, part.time, channels_[size_t(ch)]),
                    part.weight);
    }
    if (frozenPoseWeight > 0)
        for (Channel& c : channels_)
            if (c.hasFrozen) accumulate(c, c.frozen, frozenPoseWeight);
    if (total <= 0) return;
    for (Channel& c : channels_) {
        if (c.weight <= 0) continue;
        // For flags the rest value competes with its share: a clip at 0.4 loses to a rest at 0.6.
        if (c.weight < total) accumulate(c, c.rest, total - c.weight);
        glm::vec4 value = c.sum;
        // Normalizing already removes the scale of the sum. Flags hold a chosen value, not a sum,
        // so they are not divided either.
        if (c.property == TrackProperty::Rotation)
            value = asVec4(glm::normalize(asQuat(value)));
        else if (!isFlag(c))
            value /= total;
        write(c, value);
        c.last = value;
        c.hasLast = true;
    }
}

// The last pose may itself be a blend, so an interrupted fade continues from what was on screen.
void AnimationPose::freeze() {
    for (Channel& c : channels_) {
        c.frozen = c.last;
        c.hasFrozen = c.hasLast;
    }
}

void AnimationPose::restoreRest() {
    for (Channel& c : channels_) write(c, c.rest);
}

}  // namespace bw
