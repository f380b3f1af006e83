#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

class AttackController;

// The level's four panels (menu, in-game, win, loss), shown and hidden through their canvases.
// Canvas sort orders of a level, bottom to top: menu 1, in-level content 2, win, loss and the
// upgrade buttons 3, level map 4, level bar 5, settings 6, special-weapon offer 7, armoury and
// new-sword choice 8 (modal screens cover the bar), the stand-in advert 100.
class PanelManager : public Component {
public:
    Ref<SceneObject> winPanel;
    Ref<SceneObject> lossPanel;
    Ref<SceneObject> menuPanel;
    Ref<SceneObject> levelMap;  // the level map, may be absent
    Ref<SceneObject> inGamePanel;
    Ref<SceneObject> continueArrow;
    Ref<AttackController> attackController;

    void enableLossPanel();
    void enableInGame();
    void enableWinPanel(bool showArrowForNextBtn);

protected:
    void awake() override;
};

}  // namespace bw
