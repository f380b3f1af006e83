/*
 * Sells damage and health upgrades for coins or a rewarded video and draws the panel from the
 * saved upgrade indices. Prices and values are computed from those indices on each call, so an
 * index must be raised before the labels are redrawn. A click pays and upgrades at once if there
 * are enough coins; otherwise it offers a video if the button's video badge is showing, and the
 * upgrade waits for the result. When the equipped sword is at level 3 outside prestige mode, the
 * damage button gives way to the new-sword panel and shakes while the price is affordable.
 */
#include "game/progression/upgrade_panel.h"

#include <algorithm>

#include "engine/platform/services/publisher.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/time/tween_manager.h"
#include "engine/time/waits.h"
#include "engine/ui/image.h"
#include "engine/ui/shine.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/core/cash_format.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_system.h"
#include "game/core/player_settings.h"
#include "game/core/progress_reporter.h"
#include "game/core/publisher_access.h"
#include "game/core/saved_keys.h"
#include "game/core/unpaused_wait.h"
#include "game/player/player_armour_set.h"
#include "game/progression/armoury_data.h"
#include "game/progression/sword_keeper.h"
#include "game/slicing/cut_payout.h"
#include "game/ui/level_hud.h"

namespace bw {

namespace {

// Compared with a strict greater-than, so the video badge first appears when the saved level
// pointer is 5.
constexpr int kVideoFromLevelAbove = 4;
// Prices start at 50 and rise in steps of 50, so only an upgrade at index 0 is below this.
constexpr int kHintBelowPrice = 60;
constexpr int kHintFromCoins = 50;
// Real seconds.
constexpr float kShakePause = 1;
// Shorter than the pause between two starts, so each shake ends 0.2 s before the next one begins.
constexpr float kShakeSeconds = 0.8f;
constexpr float kWarningSeconds = 1;

int damageIndex() {
    return read(keys::damageUpgrade);
}
int healthIndex() {
    return read(keys::healthUpgrade);
}

void setActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->setActive(active);
}
void setColour(const Ref<Image>& image, const glm::vec4& colour) {
    if (image) image->colour = colour;
}
void setColour(const Ref<Text>& text, const glm::vec4& colour) {
    if (text) text->colour = colour;
}
void setText(const Ref<Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}
void setWidth(const Ref<UiRect>& rect, float width) {
    if (rect) rect->sizeDelta.x = width;
}
void setShining(const Ref<Shine>& shine, bool on) {
    if (!shine) return;
    shine->setEnabled(on);
    if (on) shine->play();
}

// The equipped sword, from the level's sword keeper or, without one, from the catalogue.
const SavedSword* equippedWeapon() {
    if (SwordKeeper::instance && SwordKeeper::instance->equippedSword)
        return SwordKeeper::instance->equippedSword;
    // Callers accept a null result: refresh shows level 1 for it, and the new-sword panel stays
    // closed.
    ArmouryData& armoury = ArmouryData::current();
    return armoury.findById(armoury.equippedId());
}

int armourPieces() {
    return PlayerArmourSet::instance ? int(PlayerArmourSet::instance->allArmour.size()) : 0;
}

void reportPurchase(int cost, const std::string& item, int level) {
    if (ProgressReporter::instance)
        ProgressReporter::instance->coinItemsPurchased(cost, item, level);
}

// Takes the price as a negative adjustment and hands the resulting total to the HUD. It does not
// check the balance; the click handlers do that first.
void pay(int price) {
    const int total = GameManager::adjustAndGetCoins(-price);
    if (LevelHud::instance) LevelHud::instance->showCoinTotal(total);
}

}  // namespace

int UpgradePanel::priceOfDamage() {
    return 50 * damageIndex() + 50;
}
int UpgradePanel::priceOfHealth() {
    return 50 * healthIndex() + 50;
}
int UpgradePanel::currentDamage() {
    return 5 * damageIndex() + 10;
}
int UpgradePanel::currentHealth() {
    return 15 * healthIndex() + 30;
}
// Integer division drops the fraction: with both indices at 0 this is 150 / 3 = 50, with one of
// them at 1 it is 200 / 3 = 66.
int UpgradePanel::averagePrice() {
    return (priceOfHealth() + priceOfDamage() + 50) / 3;
}

// Outside prestige mode level 2 fills 2/3 of the bar. In prestige mode level 4 fills 4/10, and
// from level 10 on the divisor is level + 1, so level 12 fills 12/13 and the bar never quite
// fills.
int UpgradePanel::levelBarDivisor(int level, bool prestige) {
    return prestige ? std::max(level + 1, 10) : 3;
}

void UpgradePanel::awake() {
    if (!instance) instance = this;
    showPrices();
    coinPool = object().world().findComponent<CutPayout>();
    // A shine already linked is kept; otherwise the one on the button's own object is used.
    if (healthButtonImage && !healthShine)
        healthShine = healthButtonImage->object().getComponent<Shine>();
    if (damageButtonImage && !damageShine)
        damageShine = damageButtonImage->object().getComponent<Shine>();
}

void UpgradePanel::start() {
    refresh();
    refreshButtons();
    refreshHints();
}

void UpgradePanel::showPrices() {
    setText(healthPriceText, formatCash(priceOfHealth(), 2));
    setText(damagePriceText, formatCash(priceOfDamage(), 2));
}

void UpgradePanel::refresh() {
    // The health bar fills once per armour milestone M; the label names the next multiple of M.
    const int milestone = 15 * std::max(armourPieces(), 1) + 30;
    const int health = currentHealth();
    // With 5 armour pieces the milestone is 15 * 5 + 30 = 105. At health 120 the bar shows 15/105
    // of its width and the label reads 120 out of 210; at exactly 105 the bar is empty again and
    // the goal is already 210.
    setWidth(healthFillBar, fillBarWidth * float(health % milestone) / float(milestone));
    setText(healthText,
            formatCash(health, 1) + "/" + formatCash(milestone * (health / milestone + 1), 1));

    const SavedSword* weapon = equippedWeapon();
    const int level = weapon ? weapon->currentLevel : 1;
    const int divisor = levelBarDivisor(level, ArmouryData::current().prestigeMode());
    setWidth(damageFillBar, fillBarWidth * float(level) / float(divisor));
    setText(damageText, "LVL " + std::to_string(level));
    refreshNewSwordPanel();
}

void UpgradePanel::refreshNewSwordPanel() {
    if (ArmouryData::current().prestigeMode()) return;
    const SavedSword* weapon = equippedWeapon();
    const bool atTopLevel = weapon && weapon->currentLevel == 3;
    auto showButtonContent = [this](bool show) {
        if (!damageButtonImage) return;
        // Only the children are switched. The button's own object stays as it is, because
        // shakeLoop moves its rect.
        for (Transform* child : damageButtonImage->object().transform().children())
            child->object().setActive(show);
    };
    if (!atTopLevel) {
        stopShaking();
        // Stopping the loop only prevents further shakes; one already under way is a separate
        // tween and has to be killed too.
        damageShake.kill();
        setActive(newSwordPanel, false);
        showButtonContent(true);
        return;
    }
    setActive(newSwordPanel, true);
    showButtonContent(false);
    Image* panelImage = nullptr;
    if (newSwordPanel && newSwordPanel->transform().childCount() > 0)
        panelImage = newSwordPanel->transform().child(0)->object().getComponent<Image>();
    if (GameManager::hasEnoughCoins(priceOfDamage())) {
        if (panelImage) panelImage->colour = affordableColour;
        // Refresh can come here while a loop is running, so the old one is stopped first;
        // otherwise two loops would shake the same button.
        stopShaking();
        if (!reducedMotion()) shakeLoopHandle = startSequence(shakeLoop());
    } else {
        stopShaking();
        if (panelImage) panelImage->colour = unaffordableColour;
        damageShake.kill();
    }
}

// Starts one shake per pause, without end; stopShaking is what ends it. The position is read and
// written through a Ref, so a tween that outlives the button's rect does nothing.
Sequence UpgradePanel::shakeLoop() {
    while (true) {
        // The wait comes first so that the continue statements below still pause on each turn
        // instead of spinning without yielding.
        co_await waitRealSeconds(kShakePause);
        if (!damageButtonImage) continue;
        UiRect* rect = damageButtonImage->object().getComponent<UiRect>();
        if (!rect) continue;
        Ref<UiRect> target = rect;
        ShakeOptions options;
        options.strength = 6;
        // Ten divided by the duration: 10 / 0.8 = 12.5.
        options.vibrato = 10 / kShakeSeconds;
        options.randomness = 0;
        options.snapping = true;
        options.fadeOut = true;
        damageShake =
            engine()
                .tweens()
                .shake([target] { return target ? target->anchoredPosition : glm::vec2(0); },
                       [target](glm::vec2 p) {
                           if (target) target->anchoredPosition = p;
                       },
                       kShakeSeconds, options, engine().random())
                .setUnscaled()
                .setTarget(rect, rect->life());
    }
}

void UpgradePanel::stopShaking() {
    if (shakeLoopHandle) stopSequence(shakeLoopHandle);
    shakeLoopHandle = {};
}

void UpgradePanel::refreshButtons() {
    if (coinPool) coinPool->updateCoinsPerCut();
    paintButton(priceOfHealth(),
                UpgradeButton{healthVideoBadge, healthButtonImage, healthPriceText, healthBottom,
                              healthShadow, healthAffordableBadge, healthShine});
    paintButton(priceOfDamage(),
                UpgradeButton{damageVideoBadge, damageButtonImage, damagePriceText, damageBottom,
                              damageShadow, damageAffordableBadge, damageShine});
}

// Paints one button as affordable or not. The video badge is more than decoration: the click
// handlers read its active state to decide whether a video may be offered.
void UpgradePanel::paintButton(int price, const UpgradeButton& button) {
    if (GameManager::hasEnoughCoins(price)) {
        setActive(button.videoBadge, false);
        setColour(button.buttonImage, affordableColour);
        setColour(button.priceText, affordablePriceColour);
        setColour(button.bottom, affordableEdgeColour);
        setColour(button.shadow, affordableEdgeColour);
        setActive(button.affordableBadge, true);
        setShining(button.shine, true);
        return;
    }
    if (read(keys::levelPointer) > kVideoFromLevelAbove) setActive(button.videoBadge, true);
    setColour(button.buttonImage, unaffordableColour);
    setColour(button.priceText, unaffordableColour);
    setColour(button.bottom, unaffordableEdgeColour);
    setColour(button.shadow, unaffordableEdgeColour);
    setActive(button.affordableBadge, false);
    setShining(button.shine, false);
}

void UpgradePanel::refreshHints() {
    const bool helpful = read(keys::levelPointer) > 1 && read(keys::coins) >= kHintFromCoins;
    setActive(damageUpgradeHint, helpful && priceOfDamage() < kHintBelowPrice);
    setActive(healthUpgradeHint, helpful && priceOfHealth() < kHintBelowPrice);
}

void UpgradePanel::onDamageButtonClicked() {
    // Read before the purchase, because increaseDamage raises the index and with it the price. At
    // index 2 the player pays 150 and the report names level 3.
    const int price = priceOfDamage();
    if (GameManager::hasEnoughCoins(price)) {
        reportPurchase(price, "damageUpgrade", damageIndex() + 1);
        pay(price);
        increaseDamage();
    } else if (damageVideoBadge && damageVideoBadge->activeSelf()) {
        offerVideo("damageUpgrade", [this](bool ok) { onDamageVideoDone(ok); });
    }
    refreshButtons();
}

void UpgradePanel::onHealthButtonClicked() {
    // As with damage, the price is fixed before increaseHealth can change it.
    const int price = priceOfHealth();
    if (GameManager::hasEnoughCoins(price)) {
        reportPurchase(price, "healthUpgrade", healthIndex() + 1);
        pay(price);
        increaseHealth();
    } else if (healthVideoBadge && healthVideoBadge->activeSelf()) {
        offerVideo("healthUpgrade", [this](bool ok) { onHealthVideoDone(ok); });
    }
    refreshButtons();
}

void UpgradePanel::offerVideo(const std::string& placement, std::function<void(bool)> onResult) {
    Publisher* sdk = publisher();
    if (!sdk || !sdk->isRewardedVideoReady()) {
        showWarning("AD NOT READY");
        return;
    }
    // The result can arrive after the panel is gone. The callback passed in holds a bare this, so
    // it runs only while this Ref is still set.
    Ref<UpgradePanel> self = this;
    sdk->showRewardedVideo(placement, [self, onResult](bool ok) {
        if (self) onResult(ok);
    });
}

void UpgradePanel::onDamageVideoDone(bool isSuccess) {
    if (isSuccess) increaseDamage();
}

void UpgradePanel::onHealthVideoDone(bool isSuccess) {
    if (isSuccess) increaseHealth();
}

// The index is saved first because everything after it reads the new value. Both the coin and the
// video path end here, so payment must already be settled.
void UpgradePanel::increaseDamage() {
    add(keys::damageUpgrade, 1);
    refresh();
    if (SwordKeeper::instance) SwordKeeper::instance->onDamageUpgraded();
    showPrices();
    hapticPulse(HapticKind::Selection);
    refreshHints();
}

void UpgradePanel::increaseHealth() {
    // With an armour set present the upgrade goes through the set; the index is raised directly
    // only when there is none.
    if (PlayerArmourSet::instance)
        PlayerArmourSet::instance->incrementArmour(true);
    else
        add(keys::healthUpgrade, 1);
    refresh();
    showPrices();
    hapticPulse(HapticKind::Selection);
    refreshHints();
}

void UpgradePanel::showWarning(std::string txt) {
    // A hide still waiting from an earlier warning would close this banner too soon, so it is
    // stopped before a new one starts.
    stopAllSequences();
    setText(warningText, std::move(txt));
    setActive(warningBanner, true);
    startSequence(hideWarningLater());
}

Sequence UpgradePanel::hideWarningLater() {
    co_await waitUnpausedRealSeconds(kWarningSeconds);
    setActive(warningBanner, false);
}

// The colours and fillBarWidth are not listed, so they start from their header defaults; coinPool
// is looked up in awake instead.
BW_REFLECT(UpgradePanel) {
    BW_FIELD(healthUpgradeHint);
    BW_FIELD(damageUpgradeHint);
    BW_FIELD(warningText);
    BW_FIELD(warningBanner);
    BW_FIELD(healthText);
    BW_FIELD(damageText);
    BW_FIELD(healthPriceText);
    BW_FIELD(damagePriceText);
    BW_FIELD(healthAffordableBadge);
    BW_FIELD(damageAffordableBadge);
    BW_FIELD(healthButtonImage);
    BW_FIELD(damageButtonImage);
    BW_FIELD(healthBottom);
    BW_FIELD(damageBottom);
    BW_FIELD(healthShadow);
    BW_FIELD(damageShadow);
    BW_FIELD(healthFillBar);
    BW_FIELD(damageFillBar);
    BW_FIELD(newSwordPanel);
    BW_FIELD(healthShine);
    BW_FIELD(damageShine);
    BW_FIELD(healthVideoBadge);
    BW_FIELD(damageVideoBadge);
    BW_OPERATION(onHealthButtonClicked);
    BW_OPERATION(onDamageButtonClicked);
    BW_OPERATION(onHealthVideoDone);
    BW_OPERATION(onDamageVideoDone);
    BW_OPERATION(refresh);
    BW_OPERATION(showWarning);
}

}  // namespace bw
