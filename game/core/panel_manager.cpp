/*
 * Moves the level's screens from menu to play and then to win or loss. awake makes the panel
 * objects active without touching their canvases, so later calls can show a panel by enabling its
 * canvas alone. Both endings return the time scale to 1. A missing panel, canvas or child is
 * skipped, so a scene may leave them out.
 */
#include "game/core/panel_manager.h"

#include "engine/platform/base/log.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "game/core/layers.h"
#include "game/core/pointer_over_ui.h"
#include "game/player/attack_controller.h"
#include "game/ui/level_map_strip.h"
#include "game/ui/win_screen.h"

namespace bw {

namespace {

// The child of the in-game content that must not block the start touch.
constexpr size_t kStartTouchPassThroughChild = 4;

void setCanvasEnabled(SceneObject* panel, bool enabled) {
    if (!panel) return;
    if (auto* canvas = panel->getComponent<Canvas>()) canvas->setEnabled(enabled);
}

// Accepts a null parent and gives null for a missing child, so lookups can be chained without
// checks between them.
SceneObject* childOf(SceneObject* parent, size_t index) {
    Transform* child = parent ? parent->transform().child(index) : nullptr;
    return child ? &child->object() : nullptr;
}

// The win panel opens whether or not the map can show the won level.
void markWonOnMap(SceneObject& levelMap) {
    auto* map = levelMap.getComponent<LevelMapStrip>();
    if (!map || !map->isLaidOut()) {
        Log::debug("Map Failed to show");
        return;
    }
    map->markLevelWon();
}

}  // namespace

void PanelManager::awake() {
    attackController = object().world().findComponent<AttackController>();
    for (const Ref<SceneObject>& panel : {winPanel, lossPanel, menuPanel, inGamePanel})
        if (panel) panel->setActive(true);
    if (SceneObject* content = childOf(inGamePanel.get(), 0)) content->setActive(true);
}

void PanelManager::enableInGame() {
    SceneObject* content = childOf(inGamePanel.get(), 0);
    // The fifth child of the content moves to the layer that isUiAt leaves out.
    if (SceneObject* passThrough = childOf(content, kStartTouchPassThroughChild))
        passThrough->setLayer(layers::kStartTouchPassThrough);
    setCanvasEnabled(content, true);
    setCanvasEnabled(menuPanel.get(), false);
    if (levelMap) levelMap->setActive(false);
}

void PanelManager::enableLossPanel() {
    setCanvasEnabled(lossPanel.get(), true);
    // Here the whole in-game object is switched off, while enableInGame hides the menu through its
    // canvas only.
    if (inGamePanel) inGamePanel->setActive(false);
    if (attackController) attackController->setTimeScale(1);
}

void PanelManager::enableWinPanel(bool showArrowForNextBtn) {
    setCanvasEnabled(winPanel.get(), true);
    if (WinScreen::instance) WinScreen::instance->open();
    if (attackController) attackController->setTimeScale(1);
    if (levelMap) {
        // enableInGame switched the map off, so it has to come back before the won level is
        // marked.
        levelMap->setActive(true);
        markWonOnMap(*levelMap);
    }
    if (showArrowForNextBtn && continueArrow) continueArrow->setActive(true);
}

BW_REFLECT(PanelManager) {
    BW_FIELD(winPanel);
    BW_FIELD(lossPanel);
    BW_FIELD(menuPanel);
    BW_FIELD(levelMap);
    BW_FIELD(inGamePanel);
    BW_FIELD(continueArrow);
    BW_OPERATION(enableLossPanel);
    BW_OPERATION(enableInGame);
    BW_OPERATION(enableWinPanel);
}

}  // namespace bw
