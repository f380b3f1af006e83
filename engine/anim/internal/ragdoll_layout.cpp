#include "engine/anim/internal/ragdoll_layout.h"

#include <algorithm>
#include <string_view>

namespace bw {

namespace {

// How a part's shape spans its bone: to a child bone, across two bones (the pelvis, between the
// thighs) or as the bone's own round part (the head).
enum class Extent { ToBone, Across, Ball };

struct Role {
    std::string_view bone;
    std::string_view parent;  // empty for the pelvis
    Extent extent;
    std::string_view tip;       // ToBone: where the part ends; Across: one end
    std::string_view otherEnd;  // Across: the other end
    bool coverTip;              // the part reaches over the tip bone's own round part (hand, foot)
    float massShare;            // of a person's weight
    JointKind joint;
    float low, high;                   // hinge, degrees
    float swing1, swing2, twistLimit;  // cone: forward and back, sideways, twist
};

constexpr Role kHumanoid[] = {
    {"Hips", "", Extent::Across, "LeftUpperLeg", "RightUpperLeg", false, 0.15f, JointKind::Fixed, 0,
     0, 0, 0, 0},
    {"Spine", "Hips", Extent::ToBone, "Neck", "", false, 0.31f, JointKind::ConeTwist, 0, 0, 25, 20,
     15},
    {"Head", "Spine", Extent::Ball, "", "", false, 0.08f, JointKind::ConeTwist, 0, 0, 40, 30, 35},
    {"LeftUpperArm", "Spine", Extent::ToBone, "LeftLowerArm", "", false, 0.03f,
     JointKind::ConeTwist, 0, 0, 80, 75, 40},
    {"LeftLowerArm", "LeftUpperArm", Extent::ToBone, "LeftHand", "", true, 0.025f, JointKind::Hinge,
     -145, 0, 0, 0, 0},
    {"RightUpperArm", "Spine", Extent::ToBone, "RightLowerArm", "", false, 0.03f,
     JointKind::ConeTwist, 0, 0, 80, 75, 40},
    {"RightLowerArm", "RightUpperArm", Extent::ToBone, "RightHand", "", true, 0.025f,
     JointKind::Hinge, -145, 0, 0, 0, 0},
    {"LeftUpperLeg", "Hips", Extent::ToBone, "LeftLowerLeg", "", false, 0.11f, JointKind::ConeTwist,
     0, 0, 60, 30, 20},
    {"LeftLowerLeg", "LeftUpperLeg", Extent::ToBone, "LeftFoot", "", true, 0.065f, JointKind::Hinge,
     0, 140, 0, 0, 0},
    {"RightUpperLeg", "Hips", Extent::ToBone, "RightLowerLeg", "", false, 0.11f,
     JointKind::ConeTwist, 0, 0, 60, 30, 20},
    {"RightLowerLeg", "RightUpperLeg", Extent::ToBone, "RightFoot", "", true, 0.065f,
     JointKind::Hinge, 0, 140, 0, 0, 0},
};

// Bodies a little slimmer than the skin, so limbs resting against the torso do not start inside it.
constexpr float kSlimming = 0.9f;

float largestRadius(const CharacterDescription& d, int bone) {
    float r = 0;
    for (const BodyPart& p : d.parts)
        if (p.bone == bone && p.shape != BodyShape::Box) r = std::max({r, p.radius, p.radiusTo});
    return r;
}

const BodyPart* largestSphere(const CharacterDescription& d, int bone) {
    const BodyPart* best = nullptr;
    for (const BodyPart& p : d.parts)
        if (p.bone == bone && p.shape == BodyShape::Sphere && (!best || p.radius > best->radius))
            best = &p;
    return best;
}

// `bone`'s rest pose in the space of `in`.
glm::mat4 restIn(const CharacterDescription& d, int bone, int in) {
    return glm::inverse(d.restInRoot(in)) * d.restInRoot(bone);
}

glm::vec3 restPosition(const CharacterDescription& d, int bone, int in) {
    return glm::vec3(restIn(d, bone, in)[3]);
}

int dominantAxis(const glm::vec3& v) {
    const glm::vec3 a = glm::abs(v);
    return a.x >= a.y && a.x >= a.z ? 0 : a.y >= a.z ? 1 : 2;
}

// A capsule from `from` to `to` in the bone's space, laid along the nearest of its axes.
void spanCapsule(RagdollPartLayout& part, const glm::vec3& from, const glm::vec3& to, float radius,
                 bool capsOutside) {
    const float length = glm::distance(from, to);
    part.center = (from + to) * 0.5f;
    part.axis = dominantAxis(to - from);
    part.radius = radius > 0 ? radius * kSlimming : 0.2f * length;
    part.height = std::max(capsOutside ? length + 2 * part.radius : length, 2 * part.radius);
}

bool shapePart(const CharacterDescription& d, const Role& role, RagdollPartLayout& part) {
    const int bone = part.bone;
    switch (role.extent) {
        case Extent::ToBone: {
            const int tip = d.boneIndex(role.tip);
            if (tip < 0) return false;
            glm::vec3 end = restPosition(d, tip, bone);
            const float length = glm::length(end);
            if (length < 1e-4f) return false;
            if (role.coverTip) end *= (length + largestRadius(d, tip)) / length;
            spanCapsule(part, glm::vec3(0), end, largestRadius(d, bone), false);
            part.twistAxis = end / glm::length(end);
            return true;
        }
        case Extent::Across: {
            const int a = d.boneIndex(role.tip), b = d.boneIndex(role.otherEnd);
            if (a < 0 || b < 0) return false;
            spanCapsule(part, restPosition(d, a, bone), restPosition(d, b, bone),
                        largestRadius(d, bone), true);
            return true;
        }
        case Extent::Ball: {
            const BodyPart* sphere = largestSphere(d, bone);
            part.center = sphere ? sphere->center : glm::vec3(0);
            part.radius = (sphere ? sphere->radius : 0.1f) * kSlimming;
            part.height = 0;
            return true;
        }
    }
    return false;
}

void setJoint(const CharacterDescription& d, const Role& role, int parentBone,
              RagdollPartLayout& part) {
    part.joint = role.joint;
    // Elbows and knees turn about the bone's own sideways axis.
    if (role.joint == JointKind::Hinge) part.twistAxis = {1, 0, 0};
    part.secondaryAxis =
        std::abs(part.twistAxis.x) > 0.7f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    part.lowAngle = role.low;
    part.highAngle = role.high;
    part.swingLimit1 = role.swing1;
    part.swingLimit2 = role.swing2;
    part.twistLimit = role.twistLimit;
    const glm::mat4 rest = restIn(d, part.bone, parentBone);
    part.restOffset = glm::vec3(rest[3]);
    part.restRotation = glm::normalize(glm::quat_cast(
        glm::mat3(glm::normalize(glm::vec3(rest[0])), glm::normalize(glm::vec3(rest[1])),
                  glm::normalize(glm::vec3(rest[2])))));
}

}  // namespace

std::vector<RagdollPartLayout> humanoidRagdoll(const CharacterDescription& character) {
    std::vector<RagdollPartLayout> parts;
    std::vector<std::string_view> names;  // of the parts' bones
    for (const Role& role : kHumanoid) {
        RagdollPartLayout part;
        part.bone = character.boneIndex(role.bone);
        if (part.bone < 0) continue;
        if (!role.parent.empty()) {
            const auto above = std::find(names.begin(), names.end(), role.parent);
            if (above == names.end()) continue;
            part.parent = int(above - names.begin());
        }
        if (!shapePart(character, role, part)) continue;
        part.massShare = role.massShare;
        if (part.parent >= 0) setJoint(character, role, parts[size_t(part.parent)].bone, part);
        parts.push_back(part);
        names.push_back(role.bone);
    }
    float total = 0;
    for (const RagdollPartLayout& p : parts) total += p.massShare;
    for (RagdollPartLayout& p : parts) p.massShare /= total;
    return parts;
}

}  // namespace bw
