#pragma once

#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

class AttackController;
class Image;
class SkinnedCharacter;

// The ninja's body colour: arrows cycle through the colours opened so far, winning opens more and
// the dojo's pads sell them outright. The after-image takes the body colour.
class PlayerColour : public Component {
public:
    std::vector<MaterialPtr> materials;  // index = colour number
    Ref<Image> swatch;                   // the menu's sample; without it the arrows save nothing
    Ref<SceneObject> rainbowMark;        // shown for a rainbow body
    Ref<SkinnedCharacter> playerSkin;    // the ninja's, found when not set
    Ref<AttackController> attackController;
    MaterialPtr holo;  // its alpha is the after-image's when a pad sets the colour

    void nextColour() { switchColour(1); }
    void previousColour() { switchColour(-1); }
    // One step along colours 0 … the saved limit, wrapping at both ends.
    void switchColour(int change);
    // Puts on a colour bought outright, past the limit if need be; a number with no colour
    // puts on colour 0.
    void switchColourDirect(int index);
    // Opens one more colour for the arrows.
    void increaseLimit();
    int colourCount() const { return int(materials.size()); }

protected:
    void awake() override;

private:
    void wear(int index);
    void tintAfterImage(const glm::vec4& colour, float alpha);
};

}  // namespace bw
