#include "game/ui/new_in_game.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/level_scenes.h"
#include "game/player/my_sword.h"

namespace bw {

void NewInGame::awake() {
    Instance = this;
}

void NewInGame::ShowCoinMult() {
    if (!activeSceneIsBoss() || !cashTxt) return;
    if (Transform* badge = cashTxt->transform().child(0)) badge->object().setActive(true);
}

void NewInGame::FindSword() {
    mySword = object().world().findComponent<MySword>();
}

BW_REFLECT(NewInGame) {
    type.field("cashTxt", &NewInGame::cashTxt)
        .operation("ShowCoinMult", &NewInGame::ShowCoinMult)
        .operation("FindSword", &NewInGame::FindSword);
}

}  // namespace bw
