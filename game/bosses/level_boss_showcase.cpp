/*
 * Holds back the level start while the camera presents a boss. start() tells the GameManager at
 * once, which then refuses starting touches, and showBoss() follows 0.3 seconds of game time
 * later. The first child of this object is taken as the boss. Burst, camera and banner are each
 * skipped when missing.
 */
#include "game/bosses/level_boss_showcase.h"

#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/player/camera_controller.h"
#include "game/ui/level_banners.h"

namespace bw {

namespace {

constexpr float kShowcaseDelay = 0.3f;  // seconds of game time

}  // namespace

void LevelBossShowcase::start() {
    if (GameManager* gm = GameManager::instance.get()) gm->beginBossShowcase();
    invoke([this] { showBoss(); }, kShowcaseDelay);
}

void LevelBossShowcase::showBoss() {
    // Without children bossShown stays false, so a later call can still play the showcase.
    if (bossShown || transform().children().empty()) return;
    bossShown = true;
    SceneObject& boss = transform().children().front()->object();
    if (SceneObject* burst = engine().instantiate("rewardExplosion", boss.transform().position(),
                                                  glm::quat(1, 0, 0, 0)))
        for (ParticleSystem* particles : burst->getComponentsInChildren<ParticleSystem>())
            particles->play();
    if (auto* cameraController = object().world().findComponent<CameraController>())
        cameraController->startSequence(cameraController->bossShowcaseSequence(&boss));
    if (LevelBanners::instance)
        LevelBanners::instance->startSequence(LevelBanners::instance->showBossIncoming());
}

BW_REFLECT(LevelBossShowcase) {
    BW_OPERATION(showBoss);
}

}  // namespace bw
