/*
 * Fills one row of the armoury list from a saved sword and carries out what its buttons ask for.
 * awake() ties the buttons to their handlers, and show() must run before those handlers have a
 * screen and a sword to work on. It copies the sword's id, level and ownership, so a later change
 * to the sword appears only when the row is shown again or the screen rebuilt. Equipping is passed
 * to the screen, the video unlock goes through SwordKeeper once the publisher reports success, and
 * the random unlock spends coins before handing over to SwordChoice.
 */
#include "game/progression/armoury_entry.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/services/publisher.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/core/cash_format.h"
#include "game/core/game_manager.h"
#include "game/core/progress_reporter.h"
#include "game/core/publisher_access.h"
#include "game/core/saved_keys.h"
#include "game/progression/armoury_data.h"
#include "game/progression/armoury_screen.h"
#include "game/progression/saved_sword.h"
#include "game/progression/sword_choice.h"
#include "game/progression/sword_drawing.h"
#include "game/progression/sword_keeper.h"
#include "game/progression/upgrade_panel.h"
#include "game/ui/level_hud.h"

namespace bw {

namespace {

// A locked sword is shown in shadow.
constexpr glm::vec4 kLockedPicture{0.3f, 0.3f, 0.35f, 1};

// What the random unlock costs: a damage upgrade, priced as the upgrade panel shows it.
std::string randomUnlockPrice() {
    // Copies the text already on the panel when there is one, so both places read alike; the
    // amount charged comes from priceOfDamage(), not from this string.
    auto& panel = UpgradePanel::instance;
    if (panel && panel->damagePriceText) return panel->damagePriceText->text;
    return formatCash(UpgradePanel::priceOfDamage(), 2);
}

void hide(SceneObject* shown) {
    if (shown) shown->setActive(false);
}

}  // namespace

void ArmouryEntry::awake() {
    // Must come before the binding below, which skips a button that is still unset.
    if (!unlockVideoButton && lock) unlockVideoButton = lock->getComponent<Button>();
    // The handlers hold a Ref instead of a bare `this`, so a click arriving after the entry is
    // gone does nothing.
    Ref<ArmouryEntry> self = this;
    auto bind = [self](const Ref<Button>& button, void (ArmouryEntry::*handler)()) {
        if (button)
            button->clicked.add([self, handler] {
                if (self) (self.get()->*handler)();
            });
    };
    bind(equipButton, &ArmouryEntry::onEquipClicked);
    bind(unlockVideoButton, &ArmouryEntry::onUnlockVideoClicked);
    bind(randomUnlockButton, &ArmouryEntry::onRandomUnlockClicked);
}

void ArmouryEntry::showLevelBar(UiRect& bar, int level, bool prestige) {
    const SceneObject* parent = bar.object().parentObject();
    const UiRect* parentRect = parent ? parent->getComponent<UiRect>() : nullptr;
    // Measured from the parent, which this call leaves unchanged, so repeated calls don't shrink
    // the bar further. With a parent 200 wide, level 3 and a divisor of 10, the bar becomes 60
    // wide.
    const float full = parentRect ? parentRect->sizeDelta.x : bar.sizeDelta.x;
    bar.sizeDelta.x = full * float(level) / float(UpgradePanel::levelBarDivisor(level, prestige));
}

std::string ArmouryEntry::levelLabel(int level) {
    return "LVL " + std::to_string(level);
}

std::string ArmouryEntry::damageLabel(int damage) {
    return "DMG " + std::to_string(damage);
}

std::string ArmouryEntry::upperCase(std::string name) {
    // std::toupper is undefined for negative values other than EOF, hence the unsigned char
    // parameter for bytes above 127.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return name;
}

void ArmouryEntry::show(SavedSword& sword, ArmouryScreen& screen) {
    armouryScreen_ = &screen;
    // Keeps the address, not a copy: the sword must stay where it is in memory for as long as this
    // entry can use it.
    savedSword_ = &sword;
    swordId_ = sword.id();
    isOwned_ = sword.owned;
    level_ = sword.currentLevel;
    if (pictureImage && sword.record)
        drawSword(*pictureImage, *sword.record, level_, isOwned_ ? glm::vec4(1) : kLockedPicture);
    if (nameText && sword.record) nameText->text = upperCase(sword.record->swordName);
    if (damageText) damageText->text = damageLabel(UpgradePanel::currentDamage());
    if (levelText) levelText->text = levelLabel(level_);
    if (levelBar && screen.armouryData)
        showLevelBar(*levelBar, level_, screen.armouryData->prestigeMode());
    if (isOwned_) {
        if (lock) lock->setActive(false);
        // Every owned sword starts out as one that can be equipped; the one in hand needs a later
        // showEquipped(true).
        showEquipped(false);
        return;
    }
    // The owned branch does not switch back on what is hidden here, so an owned sword needs an
    // entry whose parts are still active.
    if (equipButton) equipButton->interactable = false;
    if (equipButtonText) equipButtonText->text = "LOCKED";
    if (equipButtonText) hide(&equipButtonText->object());
    if (equipButton) hide(&equipButton->object());
    if (levelBar) hide(&levelBar->object());
    hide(levelDisplay.get());
    if (lock) lock->setActive(true);
    if (randomUnlockPriceText) randomUnlockPriceText->text = randomUnlockPrice();
}

void ArmouryEntry::showEquipped(bool equipped) {
    if (equipButtonText) equipButtonText->text = equipped ? "EQUIPPED" : "EQUIP";
    if (equipButton) equipButton->interactable = !equipped;
}

void ArmouryEntry::onEquipClicked() {
    if (armouryScreen_) armouryScreen_->equip(*this);
}

void ArmouryEntry::onUnlockVideoClicked() {
    Publisher* sdk = publisher();
    if (!sdk || !sdk->isRewardedVideoReady()) return;
    Ref<ArmouryEntry> self = this;
    // The placement name ends in the sword's id: sword 7 asks for "unlockShopWeapon7".
    sdk->showRewardedVideo("unlockShopWeapon" + std::to_string(swordId_), [self](bool ok) {
        if (self) self->onUnlockVideoDone(ok);
    });
}

void ArmouryEntry::onUnlockVideoDone(bool ok) {
    if (!ok || !savedSword_) return;
    if (SwordKeeper::instance) SwordKeeper::instance->unlockSword(*savedSword_);
    // Comes after the unlock, so that the rebuilt list can read the new ownership.
    if (armouryScreen_) armouryScreen_->rebuild();
}

// Costs a damage upgrade and gives one, but the sword keeps its level: the prize is the choice.
void ArmouryEntry::onRandomUnlockClicked() {
    // Read once, before the damage level rises, so the check, the charge and the report share one
    // amount.
    const int price = UpgradePanel::priceOfDamage();
    if (!GameManager::hasEnoughCoins(price)) return;
    const int total = GameManager::adjustAndGetCoins(-price);
    if (LevelHud::instance) LevelHud::instance->showCoinTotal(total);
    const int damageLevel = add(keys::damageUpgrade, 1);
    auto& panel = UpgradePanel::instance;
    if (panel) {
        panel->refresh();
        panel->showPrices();
        panel->refreshButtons();
    }
    if (ProgressReporter::instance)
        ProgressReporter::instance->coinItemsPurchased(price, "damageUpgrade", damageLevel);
    // The armoury is closed through its own button before the new-sword choice is offered.
    if (armouryScreen_ && armouryScreen_->closeButton) armouryScreen_->closeButton->invoke();
    if (auto* choice = object().world().findComponent<SwordChoice>(true)) choice->offerNewSwords();
    if (panel) panel->stopShaking();
}

BW_REFLECT(ArmouryEntry) {
    BW_FIELD(pictureImage);
    BW_FIELD(nameText);
    BW_FIELD(damageText);
    BW_FIELD(levelDisplay);
    BW_FIELD(lock);
    BW_FIELD(unlockVideoButton);
    BW_FIELD(randomUnlockButton);
    BW_FIELD(randomUnlockPriceText);
    BW_FIELD(levelText);
    BW_FIELD(levelBar);
    BW_FIELD(equipButton);
    BW_FIELD(equipButtonText);
    BW_OPERATION(onEquipClicked);
    BW_OPERATION(onUnlockVideoClicked);
    BW_OPERATION(onUnlockVideoDone);
    BW_OPERATION(onRandomUnlockClicked);
}

}  // namespace bw
