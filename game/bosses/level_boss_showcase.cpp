/*
 * Blocks the start of a level that has a boss group, then presents the boss after a short delay.
 * The start hook sets flags on GameManager, which its start touch and its win sequence read later.
 * BossReached then starts sequences on the camera controller and on the banner's own object.
 */
#include "game/bosses/level_boss_showcase.h"

#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/core/panel_manager.h"
#include "game/player/camera_controller.h"
#include "game/ui/clarity_showcases_ui.h"

namespace bw {

namespace {

constexpr float kShowcaseDelay = 0.3f;

}  // namespace

void LevelBossShowcase::start() {
    if (GameManager* gm = GameManager::Instance.get()) {
        gm->onBossMainLoopLvl = true;
        if (gm->panelManager && gm->panelManager->menuPanel)
            gm->panelManager->menuPanel->setActive(false);
        // GameManager ignores starting touches while this is set, and nothing in this class clears
        // it.
        gm->blockStart = true;
    }
    invoke([this] { BossReached(); }, kShowcaseDelay);
}

void LevelBossShowcase::BossReached() {
    // Without a child there is no boss to show. The flag then stays false, so a later call can
    // still run the showcase.
    if (activatedShow || transform().children().empty()) return;
    activatedShow = true;
    SceneObject& boss = transform().children().front()->object();
    if (SceneObject* burst = engine().instantiate("rewardExplosion", boss.transform().position(),
                                                  glm::quat(1, 0, 0, 0)))
        for (ParticleSystem* ps : burst->getComponentsInChildren<ParticleSystem>()) ps->play();
    if (auto* cc = object().world().findComponent<CameraController>())
        cc->startSequence(cc->BossShowcaseSequence(&boss));
    if (ClarityShowcasesUI::Instance)
        ClarityShowcasesUI::Instance->startSequence(ClarityShowcasesUI::Instance->BossUpcomingCo());
}

BW_REFLECT(LevelBossShowcase) {
    type.operation("BossReached", &LevelBossShowcase::BossReached);
}

}  // namespace bw
