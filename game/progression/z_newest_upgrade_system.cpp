/*
 * Sells damage and health upgrades for coins, or for a rewarded video when coins are short. Prices
 * and stats are computed from two saved indexes, so raising an index changes both at the next
 * read. A click either pays or offers a video; success goes through IncreaseDmg or IncreaseHealth,
 * which redraw bars, prices and hints, and a paid click then recolours both buttons against the
 * new balance. Outside prestige mode, an equipped sword at level 3 swaps the damage button's
 * content for a new-sword panel. awake must come before start, because it finds the cash pool and
 * shine effects that ConfigWarnings uses.
 */
#include "game/progression/z_newest_upgrade_system.h"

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
#include "game/core/game_manager.h"
#include "game/core/haptic_pulse.h"
#include "game/core/helper_methods.h"
#include "game/core/main_events.h"
#include "game/core/publisher_access.h"
#include "game/core/saved_keys.h"
#include "game/player/armour_manager_player.h"
#include "game/progression/armory_data.h"
#include "game/progression/newest_weapon_manager.h"
#include "game/slicing/cash_and_txt_pool.h"
#include "game/ui/new_in_game.h"

namespace bw {

namespace {

// Tested with a strict greater-than, so video buttons first appear at level pointer 5.
constexpr int kVideoFromLevelAbove = 4;
// Both prices start at 50 and rise by 50, so a limit of 60 matches only an upgrade whose index is
// still 0.
constexpr int kHintBelowPrice = 60;
constexpr int kHintFromCoins = 50;
// The pause is longer than the shake, so a shake is over about 0.2 seconds before the next one
// starts.
constexpr float kShakePause = 1;
constexpr float kShakeSeconds = 0.8f;
constexpr float kWarningSeconds = 1;

// Read from the save on each call, so no cached copy has to be refreshed after an upgrade.
int damageIndex() {
    return read(keys::damageUpgrade);
}
int healthIndex() {
    return read(keys::healthUpgrade);
}

// An empty reference is skipped here and in the setters below, so a scene may leave parts of the
// panel unassigned.
void setActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->setActive(active);
}
void setColor(const Ref<Image>& image, const glm::vec4& color) {
    if (image) image->color = color;
}
void setColor(const Ref<Text>& text, const glm::vec4& color) {
    if (text) text->color = color;
}
void setText(const Ref<Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}
void setWidth(const Ref<UiRect>& rect, float width) {
    if (rect) rect->sizeDelta.x = width;
}
// Turning the effect off disables the component; turning it on also has to start it with Play.
void setShining(const Ref<Shine>& shine, bool on) {
    if (!shine) return;
    shine->setEnabled(on);
    if (on) shine->Play();
}
std::string cash(int amount, int decimals) {
    return HelperMethods::NumberToCashFormat(amount, decimals);
}

// The equipped sword, from the level's sword keeper or, without one, from the catalogue.
const SingleWeapon* equippedWeapon() {
    // The level's keeper wins over the catalogue's equippedID. Callers check the result for null
    // and then fall back to level 1 or to no new-sword panel.
    if (NewestWeaponManager::Instance && NewestWeaponManager::Instance->myCurrentWeapon)
        return NewestWeaponManager::Instance->myCurrentWeapon;
    ArmoryData& armory = ArmoryData::Get();
    return armory.FindByID(armory.equippedID);
}

// Gives 0 with no armour manager; InitialSetup raises that to one piece, so its milestone is at
// least 45.
int armourPieces() {
    return ArmourManagerPlayer::Instance ? int(ArmourManagerPlayer::Instance->allArmour.size()) : 0;
}

void reportPurchase(int cost, const std::string& item, int level) {
    if (MainEvents::Instance) MainEvents::Instance->CoinItemsPurchased(cost, item, level);
}

// Does not check the balance itself: both click handlers test HasEnoughCoins first. The price is
// negated because the call takes a change in coins, and the total it returns goes straight to the
// cash display.
void pay(int price) {
    const int total = GameManager::AdjustAndGetCoins(-price);
    if (NewInGame::Instance) NewInGame::Instance->SetExactCash(total);
}

}  // namespace

// At index 0 the price is 50, at index 3 it is 200. The same index drives GetCurrentDamage, which
// gives 10 and 25 for those two.
int Z_NewestUpgradeSystem::GetDamagePrice() {
    return 50 * damageIndex() + 50;
}
int Z_NewestUpgradeSystem::GetHealthPrice() {
    return 50 * healthIndex() + 50;
}
int Z_NewestUpgradeSystem::GetCurrentDamage() {
    return 5 * damageIndex() + 10;
}
int Z_NewestUpgradeSystem::GetCurrentHealth() {
    return 15 * healthIndex() + 30;
}
// Integer division drops the remainder: with damage index 1 and health index 0 this is (50 + 100 +
// 50) / 3 = 66.
int Z_NewestUpgradeSystem::GetAvaragePrice() {
    return (GetHealthPrice() + GetDamagePrice() + 50) / 3;
}

// In prestige mode level 4 fills 4/10 of the bar and level 12 fills 12/13, so the bar is never
// full. Otherwise level 3 fills it completely.
int Z_NewestUpgradeSystem::LevelBarDivisor(int level, bool prestige) {
    return prestige ? std::max(level + 1, 10) : 3;
}

void Z_NewestUpgradeSystem::awake() {
    // The first panel to wake keeps the static slot; a later one leaves it alone while it is still
    // set.
    if (!Instance) Instance = this;
    SetUpPrices();
    cashPool = object().world().findComponent<CashAndTxtPool>();
    // A shine assigned in the scene is kept; only a missing one is looked up on the button's own
    // image object.
    if (healthMainImg && !healthShiner)
        healthShiner = healthMainImg->object().getComponent<Shine>();
    if (dmgMainImg && !dmgShiner) dmgShiner = dmgMainImg->object().getComponent<Shine>();
}

void Z_NewestUpgradeSystem::start() {
    InitialSetup();
    ConfigWarnings();
    CheckForHelp();
}

void Z_NewestUpgradeSystem::SetUpPrices() {
    setText(healthPriceTxt, cash(GetHealthPrice(), 2));
    setText(damagePriceTxt, cash(GetDamagePrice(), 2));
}

void Z_NewestUpgradeSystem::InitialSetup() {
    // The health bar fills once per armour milestone M; the label names the next multiple of M.
    const int milestone = 15 * std::max(armourPieces(), 1) + 30;
    const int health = GetCurrentHealth();
    // With 5 armour pieces the milestone is 105. Health 120 then fills 15/105 of the bar and the
    // label reads 120 out of 210. Health of exactly 105 shows an empty bar, because the next round
    // has begun.
    setWidth(healthFillBar, totalFillBarWidth * float(health % milestone) / float(milestone));
    setText(healthTxt, cash(health, 1) + "/" + cash(milestone * (health / milestone + 1), 1));

    const SingleWeapon* weapon = equippedWeapon();
    const int level = weapon ? weapon->currentLevel : 1;
    const int divisor = LevelBarDivisor(level, ArmoryData::Get().perstigeMode);
    setWidth(dmgFillBar, totalFillBarWidth * float(level) / float(divisor));
    setText(damageTxt, "LVL " + std::to_string(level));
    CheckForNewWeaponPrompt();
}

void Z_NewestUpgradeSystem::CheckForNewWeaponPrompt() {
    // Prestige mode leaves the panel and the button content as they are, since level 3 is not a
    // stopping point there.
    if (ArmoryData::Get().perstigeMode) return;
    const SingleWeapon* weapon = equippedWeapon();
    const bool atTopLevel = weapon && weapon->currentLevel == 3;
    // Toggles the children and not the image object itself, so the button stays active while its
    // label and icons are hidden.
    auto showButtonContent = [this](bool show) {
        if (!dmgMainImg) return;
        for (Transform* child : dmgMainImg->object().transform().children())
            child->object().setActive(show);
    };
    // Stopping the loop only prevents further shakes; the one already playing is a separate tween
    // and has to be killed too.
    if (!atTopLevel) {
        StopShaking();
        dmgShakeTweener.kill();
        setActive(buyNewWeaponObjPanel, false);
        showButtonContent(true);
        return;
    }
    setActive(buyNewWeaponObjPanel, true);
    showButtonContent(false);
    Image* panelImage = nullptr;
    if (buyNewWeaponObjPanel && buyNewWeaponObjPanel->transform().childCount() > 0)
        panelImage = buyNewWeaponObjPanel->transform().child(0)->object().getComponent<Image>();
    if (GameManager::HasEnoughCoins(GetDamagePrice())) {
        if (panelImage) panelImage->color = greenCol;
        // This method runs again on each InitialSetup, so the old loop is stopped before a new one
        // starts. Otherwise two loops would shake the same button.
        StopShaking();
        shakerCo = startSequence(ShakeLoop());
    } else {
        StopShaking();
        if (panelImage) panelImage->color = greyCol;
        dmgShakeTweener.kill();
    }
}

Sequence Z_NewestUpgradeSystem::ShakeLoop() {
    while (true) {
        // The wait comes first so that the continue branches below still suspend. With the wait at
        // the end, a missing image would spin this loop forever within one frame.
        co_await waitRealSeconds(kShakePause);
        if (!dmgMainImg) continue;
        UiRect* rect = dmgMainImg->object().getComponent<UiRect>();
        if (!rect) continue;
        Ref<UiRect> target = rect;
        ShakeOptions options;
        options.strength = 6;
        // Works out at 10 / 0.8 = 12.5.
        options.vibrato = 10 / kShakeSeconds;
        options.randomness = 0;
        options.snapping = true;
        options.fadeOut = true;
        // Real-time waiting and an unscaled tween keep the button shaking while game time is
        // paused. The lambdas hold a Ref and test it, as the rect may be destroyed in mid-shake.
        dmgShakeTweener =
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

void Z_NewestUpgradeSystem::StopShaking() {
    // Clearing the handle afterwards makes a second call harmless.
    if (shakerCo) stopSequence(shakerCo);
    shakerCo = {};
}

void Z_NewestUpgradeSystem::ConfigWarnings() {
    // The cash pool is refreshed before the two buttons are coloured.
    if (cashPool) cashPool->SetCashAmmount();
    ConfigButton(GetHealthPrice(),
                 UpgradeButton{healthRVobj, healthMainImg, healthPriceTxt, healthBottom,
                               healthShadow, healthAvailableObj, healthShiner});
    ConfigButton(GetDamagePrice(), UpgradeButton{dmgRVobj, dmgMainImg, damagePriceTxt, dmgBottom,
                                                 dmgShadow, dmgAvailableObj, dmgShiner});
}

void Z_NewestUpgradeSystem::ConfigButton(int price, const UpgradeButton& button) {
    // The affordable state hides the video button, which also closes the video path in the click
    // handlers, since they test whether that object is active.
    if (GameManager::HasEnoughCoins(price)) {
        setActive(button.rvObj, false);
        setColor(button.mainImg, greenCol);
        setColor(button.priceTxt, yellowCol);
        setColor(button.bottom, DarkergreenCol);
        setColor(button.shadow, DarkergreenCol);
        setActive(button.availableObj, true);
        setShining(button.shiner, true);
        return;
    }
    // At level pointer 4 or below the video object is left untouched here, neither shown nor
    // hidden.
    if (read(keys::levelPointer) > kVideoFromLevelAbove) setActive(button.rvObj, true);
    setColor(button.mainImg, greyCol);
    setColor(button.priceTxt, greyCol);
    setColor(button.bottom, DarkergreyCol);
    setColor(button.shadow, DarkergreyCol);
    setActive(button.availableObj, false);
    setShining(button.shiner, false);
}

void Z_NewestUpgradeSystem::CheckForHelp() {
    // Needs level pointer 2 or more and at least 50 coins, the price of a first upgrade. Buying
    // damage once moves its price to 100 and removes its hint, while the health hint is judged
    // separately.
    const bool helpful = read(keys::levelPointer) > 1 && read(keys::coins) >= kHintFromCoins;
    setActive(dmgUpgradeTutObj, helpful && GetDamagePrice() < kHintBelowPrice);
    setActive(healthUpgradeTutObj, helpful && GetHealthPrice() < kHintBelowPrice);
}

void Z_NewestUpgradeSystem::DamageButtonCliked() {
    // The price is taken once, before the index rises, so the check, the report and the payment
    // agree. A first purchase reports cost 50 and level 1; the next price is then 100.
    const int price = GetDamagePrice();
    if (GameManager::HasEnoughCoins(price)) {
        reportPurchase(price, "damageUpgrade", damageIndex() + 1);
        pay(price);
        IncreaseDmg();
    } else if (dmgRVobj && dmgRVobj->activeSelf()) {
        OfferVideo("damageUpgrade", [this](bool ok) { DmgRVSuccess(ok); });
    }
    // Runs last so that the colours follow the new price and the reduced balance.
    ConfigWarnings();
}

void Z_NewestUpgradeSystem::HealthButtonCliked() {
    const int price = GetHealthPrice();
    if (GameManager::HasEnoughCoins(price)) {
        reportPurchase(price, "healthUpgrade", healthIndex() + 1);
        pay(price);
        IncreaseHealth();
    } else if (healthRVobj && healthRVobj->activeSelf()) {
        OfferVideo("healthUpgrade", [this](bool ok) { HealthRVSuccess(ok); });
    }
    // Both buttons are checked again, because coins spent on health can put damage out of reach as
    // well.
    ConfigWarnings();
}

void Z_NewestUpgradeSystem::OfferVideo(const std::string& placement,
                                       std::function<void(bool)> onResult) {
    Publisher* sdk = publisher();
    // With no video ready only the banner appears; onResult is not called, so no upgrade is given.
    if (!sdk || !sdk->isRewardedVideoReady()) {
        ShowWarning("AD NOT READY");
        return;
    }
    // onResult captures a raw this pointer. The Ref is tested before it runs, so a result that
    // arrives after the panel is destroyed is dropped.
    Ref<Z_NewestUpgradeSystem> self = this;
    sdk->showRewardedVideo(placement, [self, onResult](bool ok) {
        if (self) onResult(ok);
    });
}

void Z_NewestUpgradeSystem::DmgRVSuccess(bool isSuccess) {
    if (isSuccess) IncreaseDmg();
}

void Z_NewestUpgradeSystem::HealthRVSuccess(bool isSuccess) {
    if (isSuccess) IncreaseHealth();
}

void Z_NewestUpgradeSystem::IncreaseDmg() {
    // The index is saved first, since the redraws below read it back.
    add(keys::damageUpgrade, 1);
    InitialSetup();
    if (NewestWeaponManager::Instance) NewestWeaponManager::Instance->WeaponUpgradedClicked();
    SetUpPrices();
    hapticPulse(HapticKind::Selection);
    CheckForHelp();
}

void Z_NewestUpgradeSystem::IncreaseHealth() {
    // With an armour manager present the step is left to IncrementArmour, and the key is raised
    // here only without one. Doing both would risk counting one purchase twice.
    if (ArmourManagerPlayer::Instance)
        ArmourManagerPlayer::Instance->IncrementArmour(true);
    else
        add(keys::healthUpgrade, 1);
    InitialSetup();
    SetUpPrices();
    hapticPulse(HapticKind::Selection);
    CheckForHelp();
}

void Z_NewestUpgradeSystem::ShowWarning(std::string txt) {
    // Ends the hide timer of an earlier warning, which would otherwise cut the new banner short.
    stopAllSequences();
    setText(notEnoughCashTxt, std::move(txt));
    setActive(notEnoughcashWarning, true);
    startSequence(HideWarningLater());
}

Sequence Z_NewestUpgradeSystem::HideWarningLater() {
    // Waits independently of the time scale, so the banner also goes away while the game is
    // paused.
    co_await HelperMethods::IndependedTimeScaleWait(kWarningSeconds);
    setActive(notEnoughcashWarning, false);
}

// Names are registered with the members' own spelling, so renaming a member means deciding whether
// its string changes too. cashPool and the shake state are left out because they are filled in at
// run time.
BW_REFLECT(Z_NewestUpgradeSystem) {
    type.field("healthUpgradeTutObj", &Z_NewestUpgradeSystem::healthUpgradeTutObj);
    type.field("dmgUpgradeTutObj", &Z_NewestUpgradeSystem::dmgUpgradeTutObj);
    type.field("notEnoughCashTxt", &Z_NewestUpgradeSystem::notEnoughCashTxt);
    type.field("notEnoughcashWarning", &Z_NewestUpgradeSystem::notEnoughcashWarning);
    type.field("swordInfoPopupTxt", &Z_NewestUpgradeSystem::swordInfoPopupTxt);
    type.field("healthTxt", &Z_NewestUpgradeSystem::healthTxt);
    type.field("damageTxt", &Z_NewestUpgradeSystem::damageTxt);
    type.field("healthPriceTxt", &Z_NewestUpgradeSystem::healthPriceTxt);
    type.field("damagePriceTxt", &Z_NewestUpgradeSystem::damagePriceTxt);
    type.field("healthAvailableObj", &Z_NewestUpgradeSystem::healthAvailableObj);
    type.field("dmgAvailableObj", &Z_NewestUpgradeSystem::dmgAvailableObj);
    type.field("healthMainImg", &Z_NewestUpgradeSystem::healthMainImg);
    type.field("dmgMainImg", &Z_NewestUpgradeSystem::dmgMainImg);
    type.field("healthBottom", &Z_NewestUpgradeSystem::healthBottom);
    type.field("dmgBottom", &Z_NewestUpgradeSystem::dmgBottom);
    type.field("healthShadow", &Z_NewestUpgradeSystem::healthShadow);
    type.field("dmgShadow", &Z_NewestUpgradeSystem::dmgShadow);
    type.field("healthFillBar", &Z_NewestUpgradeSystem::healthFillBar);
    type.field("dmgFillBar", &Z_NewestUpgradeSystem::dmgFillBar);
    type.field("buyNewWeaponObjPanel", &Z_NewestUpgradeSystem::buyNewWeaponObjPanel);
    type.field("healthShiner", &Z_NewestUpgradeSystem::healthShiner);
    type.field("dmgShiner", &Z_NewestUpgradeSystem::dmgShiner);
    type.field("healthRVobj", &Z_NewestUpgradeSystem::healthRVobj);
    type.field("dmgRVobj", &Z_NewestUpgradeSystem::dmgRVobj);
    type.operation("HealthButtonCliked", &Z_NewestUpgradeSystem::HealthButtonCliked);
    type.operation("DamageButtonCliked", &Z_NewestUpgradeSystem::DamageButtonCliked);
    type.operation("HealthRVSuccess", &Z_NewestUpgradeSystem::HealthRVSuccess);
    type.operation("DmgRVSuccess", &Z_NewestUpgradeSystem::DmgRVSuccess);
    type.operation("InitialSetup", &Z_NewestUpgradeSystem::InitialSetup);
    type.operation("ShowWarning", &Z_NewestUpgradeSystem::ShowWarning);
}

}  // namespace bw
