#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/enum_names.h"

namespace bw {

// A bone at rest, relative to its parent (or to the character's root).
struct BoneDescription {
    std::string name;
    int parent = -1;  // listed before its children
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
    std::string tag;  // empty: untagged
};

enum class BodyShape { Sphere, Capsule, Box };

// A closed piece of the body, placed in its bone's space at rest. A capsule may bend with a second
// bone: its vertices follow `bone` near `from` and `blendBone` near `to`.
struct BodyPart {
    std::string name;
    BodyShape shape = BodyShape::Sphere;
    int bone = 0;
    int blendBone = -1;
    glm::vec3 center{0};                // sphere and box
    float radius = 0.1f;                // sphere and capsule (at `from`)
    float radiusTo = -1;                // capsule at `to`; below 0: the same as `radius`
    glm::vec3 from{0}, to{0, 0.2f, 0};  // capsule axis
    glm::vec3 size{0.2f};               // box
    glm::quat rotation{1, 0, 0, 0};     // box
    std::string colourSlot;  // palette entry the colour comes from; empty for a fixed colour
    glm::vec4 colour{1};
};

// An empty object under a bone where something is worn or held (the sword hand, armour pieces).
struct AttachmentPoint {
    std::string name;
    int bone = 0;
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    std::string tag;
};

// A character as data (content/characters/<name>.json): its skeleton, its body parts and where
// things attach to it.
struct CharacterDescription {
    std::string name;
    std::vector<BoneDescription> bones;
    std::vector<BodyPart> parts;
    std::vector<AttachmentPoint> attachments;
    std::map<std::string, glm::vec4, std::less<>> palette;
    int segments = 8;  // around each round part; low poly by design

    int boneIndex(std::string_view boneName) const;
    // A bone's rest pose in the space of the character's root.
    glm::mat4 restInRoot(int bone) const;
};

using CharacterDescriptionPtr = std::shared_ptr<const CharacterDescription>;

}  // namespace bw

BW_ENUM_NAMES(bw::BodyShape, {bw::BodyShape::Sphere, "sphere"}, {bw::BodyShape::Capsule, "capsule"},
              {bw::BodyShape::Box, "box"});
