/*
 * Builds the skinned mesh of each body part in three spaces. A primitive is shaped around its own
 * origin, `placement` puts it in its bone's space, and the bone's rest pose carries it to the
 * character's root space. Bend weights are measured in bone space, while the stored vertices and
 * bind poses refer to root space.
 */
#include "engine/anim/internal/body_meshes.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/shape_builder.h"

namespace bw {
namespace {

// Round parts get half as many rings as segments: a low-poly look that still reads as round.
Mesh partShape(const BodyPart& part, int segments, glm::mat4& placement) {
    // 8 segments give 4 rings; 3 segments would give 1, so the minimum of 2 applies.
    const int rings = std::max(segments / 2, 2);
    switch (part.shape) {
        case BodyShape::Sphere:
            placement = glm::translate(glm::mat4(1), part.center);
            return sphereMesh(part.radius, segments, rings);
        case BodyShape::Box:
            placement = glm::translate(glm::mat4(1), part.center) * glm::mat4_cast(part.rotation);
            return boxMesh(part.size);
        case BodyShape::Capsule: {
            const glm::vec3 axis = part.to - part.from;
            const float length = glm::length(axis);
            // Turns the Y axis onto the capsule's axis. The division needs distinct ends, which
            // the character reader checks.
            const glm::quat along = glm::quat(glm::vec3(0, 1, 0), axis / length);
            placement =
                glm::translate(glm::mat4(1), (part.from + part.to) * 0.5f) * glm::mat4_cast(along);
            // The axis runs between the centres of the end caps, so a radius is added at both
            // ends: an axis of 0.2 with radius 0.1 gives 0.4.
            return capsuleMesh(part.radius, length + 2 * part.radius, segments, rings);
        }
    }
    return {};
}

// How much a capsule vertex (in its bone's space) follows the second bone: none near `from`, all
// near `to`, easing in between so the bend stays round.
float bendWeight(const BodyPart& part, const glm::vec3& p) {
    const glm::vec3 axis = part.to - part.from;
    const float along = glm::dot(p - part.from, axis) / glm::dot(axis, axis);
    // The bend is confined to the middle half of the axis: the weight is 0 up to a quarter of the
    // way, 0.5 halfway and 1 from three quarters on. At 0.375, s is 0.25 and the weight about
    // 0.16.
    const float s = glm::clamp((along - 0.25f) / 0.5f, 0.0f, 1.0f);
    return s * s * (3 - 2 * s);
}

SkinnedMeshPtr partMesh(const CharacterDescription& character, const BodyPart& part) {
    auto skinned = std::make_shared<SkinnedMesh>();
    glm::mat4 placement(1);
    skinned->mesh = partShape(part, character.segments, placement);
    Mesh& mesh = skinned->mesh;
    const glm::mat4 boneRest = character.restInRoot(part.bone);
    const glm::mat4 toRoot = boneRest * placement;
    // The inverse transpose keeps normals perpendicular to the surface when a bone's rest scale is
    // uneven; they are normalised afterwards because it also changes their length.
    const glm::mat3 normalToRoot = glm::transpose(glm::inverse(glm::mat3(toRoot)));
    skinned->weights.resize(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        // Taken before the position is overwritten with its root-space value below.
        const glm::vec3 inBone = glm::vec3(placement * glm::vec4(mesh.positions[i], 1));
        if (part.blendBone >= 0) {
            const float w = bendWeight(part, inBone);
            // 0 and 1 index this mesh's own bone list, not the character's, so `bone` must be
            // pushed before `blendBone` below.
            skinned->weights[i] = {{0, 1, 0, 0}, {1 - w, w, 0, 0}};
        }
        mesh.positions[i] = glm::vec3(toRoot * glm::vec4(mesh.positions[i], 1));
        if (i < mesh.normals.size())
            mesh.normals[i] = glm::normalize(normalToRoot * mesh.normals[i]);
    }
    mesh.changed();
    skinned->boneNames.push_back(character.bones[size_t(part.bone)].name);
    // Takes a root-space vertex back into the bone's space; with the bone at rest the two matrices
    // cancel and the vertex stays where it was built.
    skinned->bindPoses.push_back(glm::inverse(boneRest));
    if (part.blendBone >= 0) {
        skinned->boneNames.push_back(character.bones[size_t(part.blendBone)].name);
        skinned->bindPoses.push_back(glm::inverse(character.restInRoot(part.blendBone)));
    }
    return skinned;
}

}  // namespace

std::vector<SkinnedMeshPtr> buildBodyMeshes(const CharacterDescription& character) {
    std::vector<SkinnedMeshPtr> meshes;
    for (const BodyPart& part : character.parts) meshes.push_back(partMesh(character, part));
    return meshes;
}

}  // namespace bw
