/*
 * Keeps the ninja's equipped sword in step with the armoury's data: which sword is held, which
 * look it has, and the trail and effects that go with it. Damage upgrades arrive at
 * onDamageUpgraded, which either raises the sword's level and respawns it or opens the choice of a
 * new sword. A chosen sword comes back through unlockSword; the old model is then thrown away by
 * onSwordThrowReleased, and returnNewSword and returnSequence put the new one in the hand. The
 * choosingNewSword flag spans that whole exchange, and showcaseWait waits on it.
 */
#include "game/progression/sword_keeper.h"

#include <algorithm>

#include "engine/platform/base/log.h"
#include "engine/render/particle_system.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "engine/scene/math.h"
#include "engine/scene/transform_tweens.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/time/waits.h"
#include "game/core/game_manager.h"
#include "game/core/unpaused_wait.h"
#include "game/player/attack_controller.h"
#include "game/player/death_effect_manager.h"
#include "game/player/player_anim.h"
#include "game/player/player_sounds.h"
#include "game/progression/armoury_button.h"
#include "game/progression/armoury_data.h"
#include "game/progression/sword_choice.h"
#include "game/progression/sword_look.h"
#include "game/progression/upgrade_panel.h"
#include "game/ui/level_hud.h"

namespace bw {

namespace {

constexpr int kTopLevel = 3;
constexpr float kTrailParticlesAtTop = 100;  // particles per second
constexpr float kTrailLifetimeMultiplier = 1.7f;
constexpr float kExplosionSeconds = 2;
constexpr glm::vec4 kExplosionSecondColour{1, 1, 1, 0.4f};
constexpr float kThrowDistance = 200;  // metres
constexpr float kThrowSeconds = 0.8f;
constexpr float kThrowTurnSeconds = 0.5f;
constexpr float kReturnSpeed = 100;     // metres and degrees per second
constexpr float kReturnArrival = 0.1f;  // metres
constexpr float kShowcaseSeconds = 2;
constexpr float kShowcaseAfterChoiceSeconds = 1;

// Without a GameManager the scene counts as the menu, so the showcase and the sword's return still
// run.
bool inMenu() {
    return !GameManager::instance || GameManager::instance->state() == GameState::Menu;
}

void showOnArmouryButton(const SwordRecord& setup) {
    if (auto* button = engine().world().findComponent<ArmouryButton>(true))
        button->showSword(setup.picture);
}

}  // namespace

void SwordKeeper::awake() {
    instance = this;
    attackController = object().world().findComponent<AttackController>();
    // A ninja without a tagged hand holds the sword where its authored one sits.
    if (attackController)
        fallbackHolder_ = attackController->sword ? attackController->sword->parentObject()
                                                  : &attackController->object();
    armouryData = &ArmouryData::current();
    equippedSword = armouryData->findById(armouryData->equippedId());
    // When the saved id matches nothing and no owned sword has a record, equippedSword stays null;
    // the other methods check for that.
    if (equippedSword) return;
    Log::debug("NO EQUIPPED WEPAON MATHCING ID: " + std::to_string(armouryData->equippedId()));
    // Keep the level playable: the first owned sword takes over and the file learns of it.
    for (SavedSword& weapon : armouryData->swords) {
        if (!weapon.owned || !weapon.record) continue;
        equippedSword = &weapon;
        armouryData->equip(weapon);
        return;
    }
}

void SwordKeeper::start() {
    spawnEquippedSword();
    if (equippedSword && equippedSword->record) showOnArmouryButton(*equippedSword->record);
}

TemplateRef SwordKeeper::equippedSwordLook() const {
    if (!equippedSword || !equippedSword->record) return {};
    const auto& looks = equippedSword->record->levelLooks;
    if (looks.empty()) return {};
    // Level 1 maps to the first look, and levels above three keep the third. The second limit
    // covers records with fewer looks: level 3 with two looks uses the second.
    const int index = std::clamp(equippedSword->currentLevel - 1, 0, kTopLevel - 1);
    return looks[std::min<size_t>(size_t(index), looks.size() - 1)];
}

void SwordKeeper::spawnEquippedSword() {
    if (!equippedSword) return;
    holdSwordLook(equippedSwordLook());
    refreshUpgradePanel();
    if (DeathEffectManager::instance)
        DeathEffectManager::instance->setUpWeaponEffects(*equippedSword);
}

// Prefers the hand set on the attack controller, then an object tagged RightHand, then the holder
// recorded in awake. May return null, which callers check.
SceneObject* SwordKeeper::hand() const {
    if (attackController && attackController->swordHand) return attackController->swordHand.get();
    if (SceneObject* tagged = object().world().findWithTag("RightHand")) return tagged;
    return fallbackHolder_.get();
}

SceneObject* SwordKeeper::spawnSword(const TemplateRef& look) {
    SceneObject* at = hand();
    if (!look || !at) return nullptr;
    return engine().instantiate(look.name, at->transform().position(), transform().rotation());
}

void SwordKeeper::holdInHand(SceneObject& sword) {
    if (SceneObject* at = hand()) sword.transform().setParent(&at->transform(), false);
    // Offset and rotation are relative to the hand, so they are set after the parenting.
    sword.transform().setLocalPosition(kHandOffset);
    sword.transform().setLocalEulerAngles(glm::vec3(0));
}

void SwordKeeper::holdSwordLook(const TemplateRef& weaponObj) {
    if (!attackController) return;
    if (attackController->sword) object().world().remove(attackController->sword.get());
    // The controller lets go before the new look is spawned, so a look that cannot be spawned
    // leaves the ninja empty-handed instead of tied to the removed sword.
    attackController->holdSword(nullptr);
    SceneObject* sword = spawnSword(weaponObj);
    if (!sword) return;
    holdInHand(*sword);
    attackController->holdSword(sword);
    // The HUD looks the sword up again because the object it knew has been replaced.
    if (LevelHud::instance) LevelHud::instance->findSword();
    setUpTrail(*sword);
}

void SwordKeeper::setUpTrail(SceneObject& swordObj) {
    auto* trail = swordObj.getComponentInChildren<ParticleSystem>(true);
    if (!trail) {
        Log::debug("No trail attached to the sword!");
        return;
    }
    if (attackController) attackController->tintRewardExplosion(*trail);
    const int level = equippedSword ? equippedSword->currentLevel : 1;
    // The emission rate grows in thirds: about 33 particles per second at level 1, 67 at level 2
    // and 100 from level 3 up. The conversion to float comes before the division, which would
    // otherwise drop the fraction.
    trail->rateOverTime = float(std::min(level, kTopLevel)) / kTopLevel * kTrailParticlesAtTop;
    trail->startLifetimeMultiplier = kTrailLifetimeMultiplier;
}

void SwordKeeper::playLevelUpBurst() {
    if (!levelUpBurst || !attackController || !attackController->sword || !equippedSword ||
        !equippedSword->record)
        return;
    SceneObject* burst = engine().instantiate(
        levelUpBurst.name, attackController->sword->transform().position(), glm::quat(1, 0, 0, 0));
    if (!burst) return;
    if (auto* effect = burst->getComponentInChildren<ParticleSystem>(true)) {
        const auto& looks = equippedSword->record->levelLooks;
        // The burst takes its colour from the first look's trail at every level, or white when the
        // record has no looks. Colours are set before play so that the first particles already
        // have them.
        const glm::vec4 swordColour =
            looks.empty() ? glm::vec4(1) : trailStartColour(engine().content(), looks.front());
        effect->startColourMode = ParticleColourMode::RandomBetweenTwo;
        effect->startColour = swordColour;
        effect->startColour2 = kExplosionSecondColour;
        effect->play();
    }
    // A Ref is captured because the burst may be gone before the two seconds are up.
    Ref<SceneObject> remove = burst;
    invoke(
        [remove] {
            if (remove) remove->world().remove(remove.get());
        },
        kExplosionSeconds);
}

void SwordKeeper::onDamageUpgraded() {
    if (!equippedSword || !armouryData) return;
    const int level = equippedSword->currentLevel;
    // In prestige mode the sword levels up without a new model or a sword choice, and no showcase
    // wait starts.
    if (armouryData->prestigeMode()) {
        armouryData->levelUp(*equippedSword);
        playLevelUpBurst();
        refreshUpgradePanel();
        return;
    }
    // The level was read before the upgrade: a sword at 2 rises to 3 here and gets its new look,
    // and only the next upgrade, starting at 3, opens the sword choice.
    if (level < kTopLevel) {
        // The level must rise before the respawn, which picks the look and trail rate from it, and
        // the burst comes last because it plays at the new sword's position.
        armouryData->levelUp(*equippedSword);
        spawnEquippedSword();
        playLevelUpBurst();
        choosingNewSword = false;
    } else if (level == kTopLevel) {
        Log::debug("DISPLAY NEW SWORD UNLCOKED UI");
        if (auto* choice = object().world().findComponent<SwordChoice>(true))
            choice->offerNewSwords();
        if (UpgradePanel::instance) UpgradePanel::instance->stopShaking();
        choosingNewSword = true;
    }
    startShowcaseWait();
}

void SwordKeeper::startShowcaseWait() {
    if (!inMenu()) return;
    // A repeated upgrade restarts the wait, so one showcase runs at a time.
    if (runningShowcase) stopSequence(runningShowcase);
    runningShowcase = startSequence(showcaseWait());
}

// Does nothing visible itself; a set runningShowcase handle marks the showcase as in progress. It
// lasts two unpaused seconds, and if a new sword is being chosen by then, it goes on until that
// sword is in the hand and one second more. Clearing the handle at the end keeps later calls from
// stopping a finished sequence.
Sequence SwordKeeper::showcaseWait() {
    co_await waitUnpausedRealSeconds(kShowcaseSeconds);
    if (choosingNewSword) {
        co_await waitWhile([this] { return choosingNewSword; });
        co_await waitRealSeconds(kShowcaseAfterChoiceSeconds);
    }
    runningShowcase = {};
}

void SwordKeeper::unlockSword(SavedSword& neweWeapon) {
    if (!armouryData) return;
    if (auto* pulse = object().world().findComponent<PlayerAnim>())
        pulse->updateAnimState(pulse->throwSword);
    // The old model stays in the hand for the throw. equippedSword changes now, so returnNewSword
    // later spawns the look of the new sword.
    equipSword(neweWeapon, false);
    armouryData->unlock(neweWeapon);
    if (PlayerSounds* sounds = PlayerSounds::of(object().world())) sounds->playUpgradeUnlocked();
    refreshUpgradePanel();
    // Checked after the unlock, so that the new sword counts among the owned ones.
    checkForPrestige();
}

void SwordKeeper::equipSword(SavedSword& newWeapon, bool spawnWeapon) {
    if (!armouryData) return;
    equippedSword = &newWeapon;
    if (spawnWeapon) spawnEquippedSword();
    armouryData->equip(newWeapon);
    if (newWeapon.record) showOnArmouryButton(*newWeapon.record);
    // Needed when spawnWeapon is false, since spawnEquippedSword, which also sets these effects,
    // is then skipped.
    if (DeathEffectManager::instance) DeathEffectManager::instance->setUpWeaponEffects(newWeapon);
}

void SwordKeeper::checkForPrestige() {
    if (armouryData && armouryData->allOwned()) armouryData->enterPrestige();
}

void SwordKeeper::onSwordThrowReleased() {
    // With no sword to throw, the flight is skipped and the new sword is fetched at once.
    if (!attackController || !attackController->sword) {
        returnNewSword();
        return;
    }
    flyingSword_ = attackController->sword;
    Transform& sword = flyingSword_->transform();
    // Detached from the hand so the ninja's animation no longer moves it. The target is fixed at
    // release, 200 metres ahead, and is reached in 0.8 seconds; the turn ends sooner, after 0.5.
    sword.setParent(nullptr, true);
    const Transform& ninja = attackController->transform();
    tweenMove(sword, ninja.position() + kThrowDistance * ninja.forward(), kThrowSeconds)
        .setTarget(&sword, flyingSword_->life())
        .onComplete([self = Ref<SwordKeeper>(this)] {
            if (self) self->returnNewSword();
        });
    tweenRotate(sword, eulerFromQuat(lookRotation(ninja.forward())), kThrowTurnSeconds)
        .setTarget(&sword, flyingSword_->life());
}

void SwordKeeper::returnNewSword() {
    if (flyingSword_) object().world().remove(flyingSword_.get());
    flyingSword_ = {};
    if (!attackController) return;
    if (attackController->sword) object().world().remove(attackController->sword.get());
    // The controller holds no sword from here until returnSequence hands it the new one.
    attackController->holdSword(nullptr);
    SceneObject* sword = spawnSword(equippedSwordLook());
    if (LevelHud::instance) LevelHud::instance->findSword();
    if (sword) startSequence(returnSequence(sword));
}

Sequence SwordKeeper::returnSequence(Ref<SceneObject> sword) {
    // Closes any gap between sword and hand. The hand is looked up anew every frame because it
    // moves with the ninja. Leaving the menu ends the loop early, and the sword then goes straight
    // into the hand.
    while (sword && inMenu()) {
        SceneObject* at = hand();
        if (!at) break;
        Transform& t = sword->transform();
        if (glm::distance(t.position(), at->transform().position()) <= kReturnArrival) break;
        // One step serves as both metres and degrees: at 60 frames per second, about 1.67 of each
        // per frame.
        const float step = kReturnSpeed * engine().time().deltaTime();
        t.setPosition(moveTowards(t.position(), at->transform().position(), step));
        t.setRotation(rotateTowards(t.rotation(), at->transform().rotation(), step));
        co_await nextFrame();
    }
    if (inMenu())
        if (auto* pulse = object().world().findComponent<PlayerAnim>())
            pulse->updateAnimState(pulse->showcasePreLevel);
    if (!sword || !attackController) co_return;
    holdInHand(*sword);
    attackController->holdSword(sword.get());
    if (LevelHud::instance) LevelHud::instance->findSword();
    setUpTrail(*sword);
    playLevelUpBurst();
    // Releases showcaseWait, which holds on while this flag is set.
    choosingNewSword = false;
}

void SwordKeeper::endShowcase() {
    if (runningShowcase) stopSequence(runningShowcase);
    runningShowcase = {};
}

void SwordKeeper::refreshUpgradePanel() {
    if (UpgradePanel::instance) UpgradePanel::instance->refresh();
}

BW_REFLECT(SwordKeeper) {
    BW_FIELD(levelUpBurst);
    BW_OPERATION(endShowcase);
    BW_OPERATION(onDamageUpgraded);
    BW_OPERATION(onSwordThrowReleased);
    BW_OPERATION(playLevelUpBurst);
}

}  // namespace bw
