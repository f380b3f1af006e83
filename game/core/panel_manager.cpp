#include "game/core/panel_manager.h"

#include <exception>
#include <stdexcept>

#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "game/player/attack_controller.h"
#include "game/ui/level_map_strip.h"
#include "game/ui/win_screen.h"

namespace bw {

namespace {

// The layer the pointer-over-UI test leaves out, so these elements never block the start touch.
constexpr int kStartTouchPassThroughLayer = 2;
constexpr size_t kStartTouchPassThroughChild = 4;

void setCanvasEnabled(SceneObject* panel, bool enabled) {
    if (!panel) return;
    if (auto* canvas = panel->getComponent<Canvas>()) canvas->setEnabled(enabled);
}

SceneObject* childOf(SceneObject* parent, size_t index) {
    Transform* child = parent ? parent->transform().child(index) : nullptr;
    return child ? &child->object() : nullptr;
}

}  // namespace

void PanelManager::awake() {
    attackController = object().world().findComponent<AttackController>();
    showSlice = engine().scenes().activeName() != "1";
    for (const Ref<SceneObject>& panel : {winPanel, lossPanel, menuPanel, inGamePanel})
        if (panel) panel->setActive(true);
    if (SceneObject* content = childOf(inGamePanel.get(), 0)) content->setActive(true);
}

void PanelManager::enableInGame() {
    SceneObject* content = childOf(inGamePanel.get(), 0);
    if (SceneObject* passThrough = childOf(content, kStartTouchPassThroughChild))
        passThrough->setLayer(kStartTouchPassThroughLayer);
    setCanvasEnabled(content, true);
    setCanvasEnabled(menuPanel.get(), false);
    if (levelMap) levelMap->setActive(false);
}

void PanelManager::enableLossPanel() {
    setCanvasEnabled(lossPanel.get(), true);
    if (inGamePanel) inGamePanel->setActive(false);
    if (attackController) attackController->setTimeScale(1);
}

void PanelManager::enableWinPanel(bool showArrowForNextBtn) {
    setCanvasEnabled(winPanel.get(), true);
    if (WinScreen::instance) WinScreen::instance->open();
    if (attackController) attackController->setTimeScale(1);
    if (levelMap) {
        levelMap->setActive(true);
        try {
            auto* map = levelMap->getComponent<LevelMapStrip>();
            if (!map) throw std::runtime_error("the level map has no MapMenu");
            map->markLevelWon();
        } catch (const std::exception&) {
            Log::debug("Map Failed to show");
        }
    }
    if (showArrowForNextBtn && continueArrow) continueArrow->setActive(true);
}

BW_REFLECT(PanelManager) {
    BW_FIELD(winPanel);
    BW_FIELD(lossPanel);
    BW_FIELD(menuPanel);
    BW_FIELD(levelMap);
    BW_FIELD(inGamePanel);
    BW_FIELD(keysDisplayCanvas);
    BW_FIELD(continueArrow);
    BW_OPERATION(enableLossPanel);
    BW_OPERATION(enableInGame);
    BW_OPERATION(enableWinPanel);
}

}  // namespace bw
