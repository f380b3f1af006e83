/*
 * Chooses the ninja's body colour and gives the after-image the same tint. The arrows go through
 * switchColour, which wraps within the saved limit and needs a swatch to save, while pads go
 * through switchColourDirect, which ignores the limit and saves regardless. Both dress the ninja
 * through wear.
 */
#include "game/progression/player_colour.h"

#include "engine/anim/skinned_character.h"
#include "engine/platform/base/log.h"
#include "engine/render/material_description.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "game/core/saved_keys.h"
#include "game/player/attack_controller.h"

namespace bw {

namespace {

// The ninja's palette slot the body colour goes into.
constexpr std::string_view kBodySlot = "body";

}  // namespace

// The controller is looked up first because the skin is taken from its object.
void PlayerColour::awake() {
    if (!attackController)
        attackController = object().world().findComponent<AttackController>(true);
    if (!playerSkin && attackController)
        playerSkin = attackController->object().getComponent<SkinnedCharacter>();
}

void PlayerColour::wear(int index) {
    // A negative index turns into a huge size_t, so this one comparison rejects both ends.
    if (playerSkin && size_t(index) < materials.size() && materials[size_t(index)])
        playerSkin->setColour(kBodySlot, materials[size_t(index)]->colour());
}

void PlayerColour::tintAfterImage(const glm::vec4& colour, float alpha) {
    if (attackController && attackController->hologram)
        attackController->hologram->setColour({colour.r, colour.g, colour.b, alpha});
}

void PlayerColour::switchColour(int change) {
    int index = read(keys::playerColour) + change;
    const int limit = read(keys::playerColourLimitInclusive);
    // The limit itself can be worn: with a limit of 3, a step up from 3 gives 4 and wraps to 0,
    // and a step down from 0 gives -1 and wraps to 3. A pad colour past the limit, such as 6, goes
    // to 0 in either direction.
    if (index < 0) index = limit;
    if (index > limit) index = 0;
    wear(index);
    // The body has already changed here; without a swatch or a material the tint, the mark and the
    // save are skipped.
    if (!swatch || size_t(index) >= materials.size() || !materials[size_t(index)]) return;
    const Material& material = *materials[size_t(index)];
    const glm::vec4 colour = material.colour();
    // Keeps the transparency the after-image has now, so only its colour changes.
    const float alpha =
        attackController && attackController->hologram ? attackController->hologram->colour().a : 1;
    tintAfterImage(colour, alpha);
    swatch->colour = colour;
    write(keys::playerColour, index);
    if (rainbowMark) rainbowMark->setActive(material.name.find("rainbow") != std::string::npos);
}

void PlayerColour::switchColourDirect(int index) {
    // With 5 materials, index 7 or -1 becomes 0, and that 0 is what gets saved.
    if (index < 0 || size_t(index) >= materials.size()) {
        Log::warning("a colour pad sells colour " + std::to_string(index) + " of " +
                     std::to_string(materials.size()) + ": colour 0 is worn instead");
        index = 0;
    }
    write(keys::playerColour, index);
    wear(index);
    if (size_t(index) < materials.size() && materials[size_t(index)])
        tintAfterImage(materials[size_t(index)]->colour(), holo ? holo->colour().a : 1);
}

void PlayerColour::increaseLimit() {
    add(keys::playerColourLimitInclusive, 1);
}

BW_REFLECT(PlayerColour) {
    BW_FIELD(materials);
    BW_FIELD(swatch);
    BW_FIELD(rainbowMark);
    BW_FIELD(playerSkin);
    BW_FIELD(holo);
    BW_OPERATION(nextColour);
    BW_OPERATION(previousColour);
}

}  // namespace bw
