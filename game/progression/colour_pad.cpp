/*
 * Turns time spent on a pad into a purchase or a change of body colour. Stepping on arms a timer,
 * update fills the progress picture frame by frame, and a full bar runs finish, which pays and
 * saves if the colour is still locked and then hands the colour number to PlayerColour.
 */
#include "game/progression/colour_pad.h"

#include <algorithm>

#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/cash_format.h"
#include "game/core/game_manager.h"
#include "game/core/saved_keys.h"
#include "game/progression/player_colour.h"
#include "game/ui/level_hud.h"

namespace bw {

void ColourPad::start() {
    if (!priceText) priceText = object().getComponentInChildren<Text>(true);
    if (priceText) priceText->text = formatCash(price, 1);
    if (descText) descText->text = customDesc;
    loadFromSave();
}

// Only a saved 1 counts as bought; any other value leaves the pad locked.
void ColourPad::loadFromSave() {
    isUnlocked = read(keys::colourUnlocks(colourIndex)) == 1;
    setFill(0);
    if (isUnlocked) showBought();
}

void ColourPad::showBought() {
    if (equippedMark) equippedMark->setActive(true);
    if (priceText) priceText->object().setActive(false);
}

void ColourPad::setFill(float amount) {
    if (progressFill) progressFill->fillAmount = amount;
}

// The price matters only while the colour is locked, so a bought pad also works with no coins.
void ColourPad::stepOn() {
    if (!isUnlocked && !GameManager::hasEnoughCoins(price)) return;
    Log::debug(isUnlocked ? "EQUIPPING" : "UNLOKING");
    standing_ = true;
    progress = 0;
}

void ColourPad::stepOff() {
    standing_ = false;
    progress = 0;
    setFill(0);
}

void ColourPad::update() {
    if (!standing_) return;
    // With kStandTime at 1, a frame of 0.02 s adds 0.02, so about 50 such frames fill the bar. The
    // cap keeps a long frame from overfilling it.
    progress = std::min(progress + engine().time().deltaTime() / kStandTime, 1.0f);
    setFill(progress);
    if (progress >= 1) finish();
}

void ColourPad::finish() {
    // Disarmed first, so the colour is put on once per visit and the player must step on again to
    // repeat it.
    standing_ = false;
    progress = 0;
    setFill(0);
    if (!isUnlocked) {
        // Checked again because the coins may have changed since stepOn; if they fall short,
        // nothing is paid and the colour stays as it was.
        if (!GameManager::hasEnoughCoins(price)) return;
        isUnlocked = true;
        const int total = GameManager::adjustAndGetCoins(-price);
        if (LevelHud::instance) LevelHud::instance->showCoinTotal(total);
        write(keys::colourUnlocks(colourIndex), 1);
        if (priceText) priceText->text = "EQUIP";
        if (descText) descText->text = "Unlocked Color";
        showBought();
    }
    if (auto* colours = object().world().findComponent<PlayerColour>(true))
        colours->switchColourDirect(colourIndex);
}

BW_REFLECT(ColourPad) {
    BW_FIELD(price);
    BW_FIELD(colourIndex);
    BW_FIELD(customDesc);
    BW_FIELD(progressFill);
    BW_FIELD(priceText);
    BW_FIELD(descText);
    BW_FIELD(equippedMark);
    BW_OPERATION(stepOn);
    BW_OPERATION(stepOff);
}

}  // namespace bw
