/*
 * Keeps the sword in the ninja's hand in step with the catalogue and saves each change. awake
 * finds the equipped entry and start puts its model in the hand. From then on
 * WeaponUpgradedClicked raises the level, NewWeaponEquipped swaps swords, and an unlocked sword
 * arrives by a throw: ReleaseOldSwordOnAnim, ReturnNewSword, then ReturnSequence. myCurrentWeapon
 * points into ArmoryData's allWeapons, while ac->sword is the link to the held model.
 * lockUpgradeCam holds the showcase wait open until the new sword is in hand.
 */
#include "game/progression/newest_weapon_manager.h"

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
#include "game/core/helper_methods.h"
#include "game/player/attack_controller.h"
#include "game/player/death_effect_manager.h"
#include "game/player/player_anim.h"
#include "game/progression/armory_btn_sprite.h"
#include "game/progression/armory_data.h"
#include "game/progression/sword_look.h"
#include "game/progression/weapon_unlock_ui.h"
#include "game/progression/z_newest_upgrade_system.h"
#include "game/ui/new_in_game.h"

namespace bw {

namespace {

constexpr int kTopLevel = 3;
constexpr float kTrailParticlesAtTop = 100;
constexpr float kTrailLifetimeMultiplier = 1.7f;
constexpr float kExplosionSeconds = 2;
constexpr glm::vec4 kExplosionSecondColor{1, 1, 1, 0.4f};
constexpr float kThrowDistance = 200;
constexpr float kThrowSeconds = 0.8f;
constexpr float kThrowTurnSeconds = 0.5f;
// Serves as units per second for the move and as degrees per second for the turn.
constexpr float kReturnSpeed = 100;
constexpr float kReturnArrival = 0.1f;
constexpr float kShowcaseSeconds = 2;
constexpr float kShowcaseAfterChoiceSeconds = 1;

// A scene without a game manager counts as the menu, so the showcase wait and the sword's return
// still run there.
bool inMenu() {
    return !GameManager::Instance || GameManager::Instance->State == GameState::Menu;
}

// Does not overshoot: from 0 to 10 in steps of 4 it gives 4, 8, then exactly 10.
glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 gap = to - from;
    const float distance = glm::length(gap);
    if (distance <= maxStep || distance == 0) return to;
    return from + gap / distance * maxStep;
}

glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    // A quaternion and its negative are the same rotation, hence the absolute value. The cap at 1
    // keeps a rounding error from taking acos out of its domain.
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(from, to)));
    const float degrees = glm::degrees(2 * std::acos(cosHalf));
    if (degrees <= maxDegrees || degrees == 0) return to;
    // For rotations 90 degrees apart and a step of 30, this goes a third of the way.
    return glm::slerp(from, to, maxDegrees / degrees);
}

void showOnArmoryButton(const WeaponSetup& setup) {
    if (auto* button = engine().world().findComponent<ArmoryBtnSprite>(true))
        button->SetArmoryImg(setup.weaponSprite);
}

}  // namespace

void NewestWeaponManager::awake() {
    Instance = this;
    ac = object().world().findComponent<AttackController>();
    // A ninja without a tagged hand holds the sword where its authored one sits.
    if (ac) fallbackHolder_ = ac->sword ? ac->sword->parentObject() : &ac->object();
    armoryData = &ArmoryData::Get();
    // Stays null if the id is unknown and no owned sword with a record is found below; the
    // spawning methods then do nothing.
    myCurrentWeapon = armoryData->FindByID(armoryData->equippedID);
    if (myCurrentWeapon) return;
    Log::error("NO EQUIPPED WEPAON MATHCING ID: " + std::to_string(armoryData->equippedID));
    // Keep the level playable: the first owned sword takes over and the file learns of it.
    for (SingleWeapon& weapon : armoryData->allWeapons) {
        if (!weapon.available || !weapon.weaponSetup) continue;
        myCurrentWeapon = &weapon;
        armoryData->equippedID = weapon.id();
        armoryData->SaveData();
        return;
    }
}

void NewestWeaponManager::start() {
    SpawnCurrentLeveledWeapon();
    if (myCurrentWeapon && myCurrentWeapon->weaponSetup)
        showOnArmoryButton(*myCurrentWeapon->weaponSetup);
}

TemplateRef NewestWeaponManager::CurrentLevelLook() const {
    if (!myCurrentWeapon || !myCurrentWeapon->weaponSetup) return {};
    const auto& looks = myCurrentWeapon->weaponSetup->allLevelsObj;
    if (looks.empty()) return {};
    // Levels start at 1 and can pass 3 in perstigeMode. Level 5 gives index 2, and a sword with
    // only two looks then uses index 1.
    const int index = std::clamp(myCurrentWeapon->currentLevel - 1, 0, kTopLevel - 1);
    return looks[std::min<size_t>(size_t(index), looks.size() - 1)];
}

void NewestWeaponManager::SpawnCurrentLeveledWeapon() {
    if (!myCurrentWeapon) return;
    ChangeWeaponTo(CurrentLevelLook());
    refreshUpgradePanel();
    if (DeathEffectManager::Instance)
        DeathEffectManager::Instance->SetUpWeaponEffects(*myCurrentWeapon);
}

// The hand set on the attack controller comes first, then the tagged object, then the holder
// remembered in awake.
SceneObject* NewestWeaponManager::hand() const {
    if (ac && ac->swordHand) return ac->swordHand.get();
    if (SceneObject* tagged = object().world().findWithTag("RightHand")) return tagged;
    return fallbackHolder_.get();
}

SceneObject* NewestWeaponManager::spawnSword(const TemplateRef& look) {
    SceneObject* at = hand();
    if (!look || !at) return nullptr;
    // The sword is created without a parent. ChangeWeaponTo puts it in the hand at once, while
    // ReturnSequence first flies it there.
    return engine().instantiate(look.name, at->transform().position(), transform().rotation());
}

void NewestWeaponManager::holdInHand(SceneObject& sword) {
    // Parenting comes first, because the offset and the zero rotation are relative to the hand.
    if (SceneObject* at = hand()) sword.transform().setParent(&at->transform(), false);
    sword.transform().setLocalPosition(kHandOffset);
    sword.transform().setLocalEulerAngles(glm::vec3(0));
}

void NewestWeaponManager::ChangeWeaponTo(const TemplateRef& weaponObj) {
    if (!ac) return;
    // The old sword goes before the new look is known to work, so an empty look leaves the hand
    // empty.
    if (ac->sword) object().world().remove(ac->sword.get());
    ac->sword = {};
    SceneObject* sword = spawnSword(weaponObj);
    if (!sword) return;
    holdInHand(*sword);
    ac->sword = sword;
    // Must follow the assignment to ac->sword, so that the new sword is the one in place when the
    // search runs.
    if (NewInGame::Instance) NewInGame::Instance->FindSword();
    SetUpParticleSystemTrail(*sword);
}

void NewestWeaponManager::SetUpParticleSystemTrail(SceneObject& swordObj) {
    auto* trail = swordObj.getComponentInChildren<ParticleSystem>(true);
    if (!trail) {
        Log::error("No trail attached to the sword!");
        return;
    }
    if (ac) ac->ChangeRewExplosionColor(*trail);
    const int level = myCurrentWeapon ? myCurrentWeapon->currentLevel : 1;
    // Level 2 gives about 66.7 particles and level 3 or more gives 100. The cast to float matters,
    // as 2 / 3 in integers would be 0.
    trail->rateOverTime = float(std::min(level, kTopLevel)) / kTopLevel * kTrailParticlesAtTop;
    trail->startLifetimeMultiplier = kTrailLifetimeMultiplier;
}

void NewestWeaponManager::PlayExplosion() {
    if (!levelUpExplosion || !ac || !ac->sword || !myCurrentWeapon || !myCurrentWeapon->weaponSetup)
        return;
    SceneObject* burst = engine().instantiate(
        levelUpExplosion.name, ac->sword->transform().position(), glm::quat(1, 0, 0, 0));
    if (!burst) return;
    if (auto* effect = burst->getComponentInChildren<ParticleSystem>(true)) {
        const auto& looks = myCurrentWeapon->weaponSetup->allLevelsObj;
        // The colour is taken from the first look whatever the current level is.
        const glm::vec4 swordColor =
            looks.empty() ? glm::vec4(1) : trailStartColor(engine().content(), looks.front());
        effect->startColorMode = ParticleColorMode::RandomBetweenTwo;
        effect->startColor = swordColor;
        effect->startColor2 = kExplosionSecondColor;
        effect->play();
    }
    // A Ref, since the burst may be gone before the 2 s are over; the callback checks it before
    // removing.
    Ref<SceneObject> remove = burst;
    invoke(
        [remove] {
            if (remove) remove->world().remove(remove.get());
        },
        kExplosionSeconds);
}

void NewestWeaponManager::WeaponUpgradedClicked() {
    if (!myCurrentWeapon || !armoryData) return;
    // A reference into the catalogue entry, so raising it changes what SaveData writes.
    int& level = myCurrentWeapon->currentLevel;
    // In perstigeMode the level has no upper limit, the model is not respawned and no showcase
    // wait starts.
    if (armoryData->perstigeMode) {
        ++level;
        armoryData->SaveData();
        PlayExplosion();
        refreshUpgradePanel();
        return;
    }
    if (level < kTopLevel) {
        ++level;
        armoryData->SaveData();
        SpawnCurrentLeveledWeapon();
        // Comes after the respawn, because the burst is placed at the position of ac->sword.
        PlayExplosion();
        lockUpgradeCam = false;
    } else if (level == kTopLevel) {
        Log::info("DISPLAY NEW SWORD UNLCOKED UI");
        if (auto* choice = object().world().findComponent<WeaponUnlockUI>(true))
            choice->ShowcaseNewWeapon();
        if (Z_NewestUpgradeSystem::Instance) Z_NewestUpgradeSystem::Instance->StopShaking();
        // The level stays at 3 here. The lock keeps ShowcaseWait from ending until ReturnSequence
        // has delivered the new sword.
        lockUpgradeCam = true;
    }
    startShowcaseWait();
}

void NewestWeaponManager::startShowcaseWait() {
    if (!inMenu()) return;
    // Restarting keeps a single wait alive, so quick clicks count the time from the last one.
    if (tierUpCo) stopSequence(tierUpCo);
    tierUpCo = startSequence(ShowcaseWait());
}

Sequence NewestWeaponManager::ShowcaseWait() {
    co_await HelperMethods::IndependedTimeScaleWait(kShowcaseSeconds);
    // The lock is looked at only after the first 2 s. If it is released at 5 s, the wait ends at
    // about 6 s.
    if (lockUpgradeCam) {
        co_await waitWhile([this] { return lockUpgradeCam; });
        co_await waitRealSeconds(kShowcaseAfterChoiceSeconds);
    }
    // Marks the wait as over, so a later start does not try to stop a finished sequence.
    tierUpCo = {};
}

void NewestWeaponManager::NewWeaponUnlocked(SingleWeapon& neweWeapon) {
    if (!armoryData) return;
    if (auto* anim = object().world().findComponent<PlayerAnim>())
        anim->UpdateAnimState(anim->throwSword);
    // Counts the owned swords other than this one. Orders start at 0, so with three others owned
    // the new sword gets 3.
    const int ownedBefore = armoryData->OwnedCount() - (neweWeapon.available ? 1 : 0);
    // Nothing is spawned yet, so the old sword stays in the hand to be thrown. myCurrentWeapon
    // already names the new one, which ReturnNewSword then spawns.
    NewWeaponEquipped(neweWeapon, false);
    neweWeapon.unlockedOrder = ownedBefore;
    neweWeapon.available = true;
    neweWeapon.currentLevel = 1;
    armoryData->SaveData();
    refreshUpgradePanel();
    // Has to follow the change to available, which AllOwned counts.
    CheckForPerstige();
}

void NewestWeaponManager::NewWeaponEquipped(SingleWeapon& newWeapon, bool spawnWeapon) {
    if (!armoryData) return;
    // Set before spawning, because SpawnCurrentLeveledWeapon takes the look from it.
    myCurrentWeapon = &newWeapon;
    if (spawnWeapon) SpawnCurrentLeveledWeapon();
    armoryData->equippedID = newWeapon.id();
    armoryData->SaveData();
    if (newWeapon.weaponSetup) showOnArmoryButton(*newWeapon.weaponSetup);
    // Needed when spawnWeapon is false; otherwise the spawn has already set up the same effects.
    if (DeathEffectManager::Instance) DeathEffectManager::Instance->SetUpWeaponEffects(newWeapon);
}

void NewestWeaponManager::CheckForPerstige() {
    if (!armoryData || armoryData->perstigeMode || !armoryData->AllOwned()) return;
    armoryData->perstigeMode = true;
    armoryData->SaveData();
}

void NewestWeaponManager::ReleaseOldSwordOnAnim() {
    if (!ac || !ac->sword) {
        // With no sword to throw, the new one is still brought in.
        ReturnNewSword();
        return;
    }
    flyingSword_ = ac->sword;
    Transform& sword = flyingSword_->transform();
    // Detached so that the hand's movement no longer carries it during the throw.
    sword.setParent(nullptr, true);
    const Transform& ninja = ac->transform();
    tweenMove(sword, ninja.position() + kThrowDistance * ninja.forward(), kThrowSeconds)
        .setTarget(&sword, flyingSword_->life())
        .onComplete([self = Ref<NewestWeaponManager>(this)] {
            if (self) self->ReturnNewSword();
        });
    tweenRotate(sword, eulerFromQuat(lookRotation(ninja.forward())), kThrowTurnSeconds)
        .setTarget(&sword, flyingSword_->life());
}

void NewestWeaponManager::ReturnNewSword() {
    if (flyingSword_) object().world().remove(flyingSword_.get());
    flyingSword_ = {};
    if (!ac) return;
    if (ac->sword) object().world().remove(ac->sword.get());
    ac->sword = {};
    SceneObject* sword = spawnSword(CurrentLevelLook());
    // ac->sword is still empty at this point; ReturnSequence repeats the call once the new sword
    // is held.
    if (NewInGame::Instance) NewInGame::Instance->FindSword();
    if (sword) startSequence(ReturnSequence(sword));
}

// The Ref is taken by value, so the coroutine keeps its own copy across frames and can notice when
// the sword disappears.
Sequence NewestWeaponManager::ReturnSequence(Ref<SceneObject> sword) {
    // Leaving the menu cuts the flight short, and the sword is then put straight into the hand
    // below.
    while (sword && inMenu()) {
        SceneObject* at = hand();
        if (!at) break;
        Transform& t = sword->transform();
        if (glm::distance(t.position(), at->transform().position()) <= kReturnArrival) break;
        // At 60 frames per second this is about 1.67, in units for the move and in degrees for the
        // turn. The hand is read anew each frame, so the sword follows it as it moves.
        const float step = kReturnSpeed * engine().time().deltaTime();
        t.setPosition(moveTowards(t.position(), at->transform().position(), step));
        t.setRotation(rotateTowards(t.rotation(), at->transform().rotation(), step));
        co_await nextFrame();
    }
    // Once the level has begun, the showcase animation must not replace the one being played.
    if (inMenu())
        if (auto* anim = object().world().findComponent<PlayerAnim>())
            anim->UpdateAnimState(anim->showcasePreLevel);
    if (!sword || !ac) co_return;
    holdInHand(*sword);
    ac->sword = sword.get();
    if (NewInGame::Instance) NewInGame::Instance->FindSword();
    SetUpParticleSystemTrail(*sword);
    PlayExplosion();
    // Releases the ShowcaseWait that WeaponUpgradedClicked put on hold.
    lockUpgradeCam = false;
}

void NewestWeaponManager::CutBackToNormCam() {
    // Ends the showcase wait early, whether or not the lock is still set.
    if (tierUpCo) stopSequence(tierUpCo);
    tierUpCo = {};
}

void NewestWeaponManager::refreshUpgradePanel() {
    if (Z_NewestUpgradeSystem::Instance) Z_NewestUpgradeSystem::Instance->InitialSetup();
}

BW_REFLECT(NewestWeaponManager) {
    type.field("levelUpExplosion", &NewestWeaponManager::levelUpExplosion);
    type.field("dmgUpgradeCam", &NewestWeaponManager::dmgUpgradeCam);
    type.operation("CutBackToNormCam", &NewestWeaponManager::CutBackToNormCam);
    type.operation("WeaponUpgradedClicked", &NewestWeaponManager::WeaponUpgradedClicked);
    type.operation("ReleaseOldSwordOnAnim", &NewestWeaponManager::ReleaseOldSwordOnAnim);
    type.operation("PlayExplosion", &NewestWeaponManager::PlayExplosion);
}

}  // namespace bw
