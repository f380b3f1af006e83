/*
 * Activates the panel objects in awake, then switches what the player sees mostly by enabling or
 * disabling their canvases. Showing the win or the loss panel also sets the time scale to 1
 * through the AttackController, when there is one. Winning brings the level map back and starts
 * its sequence, and a standard exception there is logged so that the rest of the win screen still
 * appears.
 */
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
#include "game/ui/map_menu.h"
#include "game/ui/win_ui.h"

namespace bw {

namespace {

// The layer the pointer-over-UI test leaves out, so these elements never block the start touch.
constexpr int kLayerIgnoredByStartTouch = 2;
// Counts among the children of the in-game content, so reordering them in the scene would move the
// layer change to another element.
constexpr size_t kStartTouchPassThroughChild = 4;

void setCanvasEnabled(SceneObject* panel, bool enabled) {
    if (!panel) return;
    if (auto* canvas = panel->getComponent<Canvas>()) canvas->setEnabled(enabled);
}

// Gives null for a null parent or a missing child, so lookups can be chained without checks in
// between.
SceneObject* childOf(SceneObject* parent, size_t index) {
    Transform* child = parent ? parent->transform().child(index) : nullptr;
    return child ? &child->object() : nullptr;
}

}  // namespace

void PanelManager::awake() {
    ac = object().world().findComponent<AttackController>();
    // False just in the scene named "1".
    showSlice = engine().scenes().activeName() != "1";
    // Makes the objects active but leaves their canvases as the scene set them, so this alone
    // doesn't decide which panels are visible.
    for (const Ref<SceneObject>& panel : {winPanel, lossPanel, menuPanel, inGamePanel})
        if (panel) panel->setActive(true);
    if (SceneObject* content = childOf(inGamePanel.get(), 0)) content->setActive(true);
}

// The in-game canvas sits on the panel's first child, while the other panels carry theirs on the
// panel object itself.
void PanelManager::EnableInGame() {
    SceneObject* content = childOf(inGamePanel.get(), 0);
    if (SceneObject* passThrough = childOf(content, kStartTouchPassThroughChild))
        passThrough->setLayer(kLayerIgnoredByStartTouch);
    setCanvasEnabled(content, true);
    setCanvasEnabled(menuPanel.get(), false);
    if (progressMapObj) progressMapObj->setActive(false);
}

// The in-game panel is deactivated as a whole object here. EnableInGame switches just the canvas
// of its content, so it wouldn't bring the panel back.
void PanelManager::EnableLossPanel() {
    setCanvasEnabled(lossPanel.get(), true);
    if (inGamePanel) inGamePanel->setActive(false);
    if (ac) ac->SetTimeScale(1);
}

// The canvas, WinUi and the time scale are dealt with before the map, so a failure in the map
// can't hold them up.
void PanelManager::EnableWinPanel(bool showArrowForNextBtn) {
    setCanvasEnabled(winPanel.get(), true);
    if (WinUi::Instance) WinUi::Instance->WinCanvasEnabled();
    if (ac) ac->SetTimeScale(1);
    if (progressMapObj) {
        progressMapObj->setActive(true);
        try {
            auto* map = progressMapObj->getComponent<MapMenu>();
            // Thrown to reach the handler below, so a missing MapMenu and a std::exception from
            // LevelDoneSeq end in the same warning. The arrow is still handled afterwards.
            if (!map) throw std::runtime_error("the level map has no MapMenu");
            map->LevelDoneSeq();
        } catch (const std::exception&) {
            Log::warning("Map Failed to show");
        }
    }
    if (showArrowForNextBtn && arrowForNextBtnObj) arrowForNextBtnObj->setActive(true);
}

BW_REFLECT(PanelManager) {
    type.field("winPanel", &PanelManager::winPanel)
        .field("lossPanel", &PanelManager::lossPanel)
        .field("menuPanel", &PanelManager::menuPanel)
        .field("progressMapObj", &PanelManager::progressMapObj)
        .field("inGamePanel", &PanelManager::inGamePanel)
        .field("keysDisplayCanvas", &PanelManager::keysDisplayCanvas)
        .field("arrowForNextBtnObj", &PanelManager::arrowForNextBtnObj)
        .operation("EnableLossPanel", &PanelManager::EnableLossPanel)
        .operation("EnableInGame", &PanelManager::EnableInGame)
        .operation("EnableWinPanel", &PanelManager::EnableWinPanel);
}

}  // namespace bw
