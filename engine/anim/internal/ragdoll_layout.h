#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/anim/character_description.h"
#include "engine/physics/joint.h"

namespace bw {

// One body of a ragdoll, worked out from a character description: where its shape sits in its
// bone's space, its share of the mass, and the joint to the part above it.
struct RagdollPartLayout {
    int bone = 0;     // in the description
    int parent = -1;  // index of the part it hangs from; -1 for the pelvis
    // A capsule along x, y or z (0, 1, 2) end to end `height`; a height of 0 makes a sphere.
    glm::vec3 center{0};
    float radius = 0.1f;
    float height = 0;
    int axis = 1;
    float massShare = 0;  // of the whole; the shares add up to 1

    JointKind joint = JointKind::ConeTwist;
    glm::vec3 twistAxis{0, 1, 0};  // the hinge axis for hinges
    glm::vec3 secondaryAxis{1, 0, 0};
    float lowAngle = 0, highAngle = 0;                       // hinge
    float swingLimit1 = 0, swingLimit2 = 0, twistLimit = 0;  // cone
    // This bone at rest in the parent part's bone space: the joint's zero.
    glm::vec3 restOffset{0};
    glm::quat restRotation{1, 0, 0, 0};
};

// The humanoid ragdoll of a skeleton named as the game's people are (Hips, Spine, Neck, Head,
// Left/Right Upper/Lower Arm and Leg, Hand, Foot; standing, arms down, facing +z): pelvis, torso,
// head, upper and lower arms and legs. Parts whose bones are missing are left out with those
// hanging from them; empty when there are no hips.
std::vector<RagdollPartLayout> humanoidRagdoll(const CharacterDescription& character);

}  // namespace bw
