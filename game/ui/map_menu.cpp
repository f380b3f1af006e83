#include "game/ui/map_menu.h"

#include <stdexcept>

#include "engine/scene/transform_tweens.h"
#include "engine/scene/type_builder.h"
#include "engine/time/waits.h"

namespace bw {

namespace {

// In worlds longer than this the boss mark stands on the sixth level.
constexpr int kShortWorldLevels = 6;
constexpr int kLongWorldBossPosition = 5;

}  // namespace

void MapMenu::LevelDoneSeq() {
    if (!petWarning || !yellowProgressImg)
        throw std::runtime_error("the level strip is not laid out");
    petWarning->setActive(true);
    startSequence(tickDone());

    const bool lastOfWorld = myIndexInLevelSettings + 1 == myMap.tickAmmount;
    const bool bossOfLongWorld =
        myMap.tickAmmount > kShortWorldLevels && myIndexInLevelSettings == kLongWorldBossPosition;
    if (!lastOfWorld && !bossOfLongWorld) return;
    Transform* mark = petWarning->transform().child(0);
    if (mark && mark->child(0)) mark->child(0)->object().setActive(true);
}

Sequence MapMenu::tickDone() {
    Transform& tick = yellowProgressImg->transform();
    tweenScale(tick, tick.localScale() * 2.0f, 0.7f);
    co_await waitRealSeconds(0.7f);
    if (!yellowProgressImg) co_return;
    yellowProgressImg->color = greenTick;
    tweenScale(yellowProgressImg->transform(), yellowProgressImg->transform().localScale() * 0.5f,
               0.5f);
}

BW_REFLECT(SingleMap) {
    type.field("tickAmmount", &SingleMap::tickAmmount);
}

BW_REFLECT(MapMenu) {
    type.field("myMap", &MapMenu::myMap)
        .field("myIndexInLevelSettings", &MapMenu::myIndexInLevelSettings)
        .field("yellowProgressImg", &MapMenu::yellowProgressImg)
        .field("petWarning", &MapMenu::petWarning)
        .field("greenTick", &MapMenu::greenTick);
}

}  // namespace bw
