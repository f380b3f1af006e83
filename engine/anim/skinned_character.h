#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/character_description.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

class SkinnedMeshRenderer;

// A palette colour of one character, replacing the description's (scene data).
struct CharacterColour {
    std::string slot;
    glm::vec4 colour{1};
};

// Builds a procedural character from its description when created: a bone object per bone under
// this object (tagged as described), the attachment points under their bones, and a "Body" child
// holding one object with a SkinnedMeshRenderer per body part. Each palette colour is one material
// of this character, so recolouring it changes every part of that colour and no other character.
class SkinnedCharacter : public Component {
public:
    std::string character;                 // scene data: the name in content/characters
    std::vector<CharacterColour> colours;  // scene data

    // Builds now (once); false, with the reason logged, when the description cannot be had.
    [[nodiscard]] bool build();
    bool built() const { return built_; }

    void setColour(std::string_view slot, const glm::vec4& colour);
    glm::vec4 colour(std::string_view slot) const;

    const CharacterDescription* description() const { return description_.get(); }
    Transform* bone(std::string_view name) const;
    Transform* attachment(std::string_view name) const;
    Transform* body() const;
    std::vector<SkinnedMeshRenderer*> parts() const;

protected:
    // A description that cannot be had is logged; the character stays without a body.
    void awake() override { (void)build(); }

private:
    struct SlotMaterial {
        std::string slot;
        MaterialPtr material;
    };
    MaterialPtr materialFor(const BodyPart& part);

    CharacterDescriptionPtr description_;
    std::vector<Ref<SceneObject>> bones_;  // in description order
    std::vector<Ref<SceneObject>> attachments_;
    Ref<SceneObject> body_;
    std::vector<SlotMaterial> materials_;
    bool built_ = false;
};

}  // namespace bw
