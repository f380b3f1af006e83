#include "game/core/button_manager.h"

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/time/tween_manager.h"
#include "game/core/level_scenes.h"
#include "game/core/panel_manager.h"
#include "game/core/progress_reporter.h"
#include "game/core/publisher_access.h"
#include "game/core/saved_keys.h"
#include "game/player/attack_controller.h"
#include "game/player/background_music.h"

namespace bw {

namespace {

constexpr int kKeysSpentPerBossLevel = 3;

// Silences the scene while an advert is up; the muted sources are handed back.
std::vector<Ref<AudioSource>> muteEverySource() {
    // Held as Ref rather than raw pointers, since sources may be destroyed before the advert
    // returns; unmuteSurvivors tests each one.
    std::vector<Ref<AudioSource>> muted;
    for (AudioSource* source : engine().world().findComponents<AudioSource>()) {
        source->setEnabled(false);
        muted.emplace_back(source);
    }
    return muted;
}

// After the advert: the sounds that outlive the scene change come back, the music as the
// "sound" setting says.
void unmuteSurvivors(const std::vector<Ref<AudioSource>>& muted) {
    for (const Ref<AudioSource>& source : muted)
        if (source && source->object().keptOnLoad()) source->setEnabled(true);
    for (BackgroundMusic* music : engine().world().findComponents<BackgroundMusic>())
        music->applySoundSetting();
}

}  // namespace

void ButtonManager::awake() {
    panelManager = object().world().findComponent<PanelManager>();
}

void ButtonManager::nextScene() {
    if (continuePressed) return;
    continuePressed = true;
    auto muted = muteEverySource();
    engine().time().setTimeScale(0);
    showInterstitialThen("levelEnd", [muted = std::move(muted)] {
        engine().time().setTimeScale(1);
        unmuteSurvivors(muted);
        loadCurrentLevel();
    });
}

void ButtonManager::showLeaderboard() {
    if (panelManager && panelManager->winPanel)
        if (Transform* board = panelManager->winPanel->transform().child(1))
            board->object().setActive(true);
    nextScene();
}

void ButtonManager::incrementLevelCounter() {
    engine().time().setTimeScale(1);
    add(keys::firebaseLevelCounter, 1);
    const int old = read(keys::levelPointer);
    write(keys::levelPointer, old + 1);
    add(keys::levelDisplay, 1);
    // The next level would lie past the last regular level: go round again from "LVL" 3.
    if (old + 1 + kLevelPointerOffset >= levelScenesEnd())
        write(keys::levelPointer, kWrappedLevelPointer);
}

void ButtonManager::cleanUp() {
    if (auto* attackController = object().world().findComponent<AttackController>())
        attackController->stopTimeScaleTweens();
    engine().tweens().killAll();
    engine().time().setTimeScale(1);
    engine().time().setFixedDeltaTime(AttackController::kPhysicsStepAtScaleOne);
}

void ButtonManager::goHome() {
    cleanUp();
    loadCurrentLevel();
}

void ButtonManager::goHomeFromBossSubtractKeys() {
    cleanUp();
    add(keys::keysOwned, -kKeysSpentPerBossLevel);
    add(keys::bossLevelIndex, 1);
    showInterstitialThen("bossEnd", [] { loadCurrentLevel(); });
}

void ButtonManager::restartScene() {
    showInterstitialThen("levelRestart", [self = Ref<ButtonManager>(this)] {
        if (self) self->cleanUp();
        if (ProgressReporter::instance) ProgressReporter::instance->retryNextMission();
        // A refused load is logged by the scene manager, and the current scene stays.
        (void)engine().scenes().requestLoad(engine().scenes().activeBuildIndex());
    });
}

void ButtonManager::loadConquest() {
    if (ProgressReporter::instance) ProgressReporter::instance->enterIdleMode();
    // A refused load is logged by the scene manager, and the current scene stays.
    (void)engine().scenes().requestLoad(kConquestSceneName);
}

void ButtonManager::loadBossLevel() {
    if (ProgressReporter::instance) ProgressReporter::instance->challengeTicket();
    // A refused load is logged by the scene manager, and the current scene stays.
    (void)engine().scenes().requestLoad(kBossSceneName);
}

BW_REFLECT(ButtonManager) {
    BW_OPERATION(nextScene);
    BW_OPERATION(showLeaderboard);
    BW_OPERATION(incrementLevelCounter);
    BW_OPERATION(goHome);
    BW_OPERATION(goHomeFromBossSubtractKeys);
    BW_OPERATION(restartScene);
    BW_OPERATION(loadConquest);
    BW_OPERATION(loadBossLevel);
    BW_OPERATION(cleanUp);
}

}  // namespace bw
