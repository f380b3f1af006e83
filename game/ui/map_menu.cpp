/*
 * Works out which world and level the active scene is, then draws that world as a row of ticks.
 * awake sets myMap and myIndexInLevelSettings, which start needs when it builds and colours the
 * row through layOutStrip. That in turn leaves behind the yellow tick and the boss mark, and
 * LevelDoneSeq depends on both when the level is won.
 */
#include "game/ui/map_menu.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform_tweens.h"
#include "engine/scene/type_builder.h"
#include "engine/time/waits.h"
#include "engine/ui/layout_group.h"

namespace bw {

namespace {

// In worlds longer than this the boss mark stands on the sixth level.
constexpr int kShortWorldLevels = 6;
constexpr int kLongWorldBossPosition = 5;
constexpr float kLongWorldSpacing = 15;
// Numeric scene n belongs to world n / 10 + this.
constexpr int kFirstNumericWorld = 14;

// Accepts text only when the whole of it is a number: "12" gives 12, while "12a" and an empty text
// give nothing. A leading minus is accepted, so callers have to check the sign.
std::optional<int> parseNumber(std::string_view text) {
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

void MapMenu::ReadSceneName(std::string_view sceneName, const MapLayourMaker& layout) {
    if (sceneName.empty()) return;
    if (std::isalpha(static_cast<unsigned char>(sceneName.front()))) {
        // Just the one character after the letter is read as the level; whatever follows it is
        // ignored.
        const std::optional<int> level =
            sceneName.size() > 1 ? parseNumber(sceneName.substr(1, 1)) : std::nullopt;
        if (!level) return;
        for (const SingleMap& world : layout.allSingularMaps) {
            if (world.prefix.empty() || world.prefix.front() != sceneName.front()) continue;
            myMap = world;
            // Names count levels from 1 and the strip from 0, so "B3" becomes position 2.
            myIndexInLevelSettings = *level - 1;
            return;
        }
        return;
    }
    const std::optional<int> number = parseNumber(sceneName);
    if (!number || *number < 0) return;
    // "23" gives 23 / 10 + 14 = 16 as the index into the worlds. Its last digit, 3, is used below
    // as a position from 0, with nothing subtracted.
    const size_t worldIndex = size_t(*number / 10 + kFirstNumericWorld);
    if (worldIndex >= layout.allSingularMaps.size()) return;
    myMap = layout.allSingularMaps[worldIndex];
    myIndexInLevelSettings = *number % 10;
}

void MapMenu::awake() {
    if (auto layout = engine().content().record<MapLayourMaker>(mapLayout))
        ReadSceneName(engine().scenes().activeName(), *layout);
}

void MapMenu::start() {
    layOutStrip();
}

// Tells whether a position is a boss level, whatever the progress: in a world of ten levels
// positions 5 and 9 are, in a world of five just position 4.
bool MapMenu::levelIsBossStop(int position) const {
    return position + 1 == myMap.tickAmmount ||
           (myMap.tickAmmount > kShortWorldLevels && position == kLongWorldBossPosition);
}

// Unlike levelIsBossStop, this depends on progress. In a world of ten levels tick 5 qualifies
// while the current position is 0 to 5; from position 6 on just the last tick, 9, does.
bool MapMenu::carriesBossMark(int tick) const {
    return tick == myMap.tickAmmount - 1 ||
           (myMap.tickAmmount > kShortWorldLevels && tick == kLongWorldBossPosition &&
            myIndexInLevelSettings < kShortWorldLevels);
}

void MapMenu::layOutStrip() {
    if (myMap.startAndEndGraphics.size() >= 2) {
        if (startImg) startImg->sprite = myMap.startAndEndGraphics[0];
        if (endImg) endImg->sprite = myMap.startAndEndGraphics[1];
    }
    if (!tickParent || !tickObj) return;
    if (myMap.tickAmmount > kShortWorldLevels)
        if (auto* row = tickParent->getComponent<HorizontalLayoutGroup>())
            row->spacing = kLongWorldSpacing;
    for (int i = 0; i < myMap.tickAmmount; ++i) {
        SceneObject* tick = engine().instantiate(tickObj.name, glm::vec3(0), glm::quat(1, 0, 0, 0),
                                                 &tickParent->transform());
        if (!tick) return;
        tick->name = "Tick" + std::to_string(i);
        allSpawnedTicks.emplace_back(tick);
        // The first tick that qualifies takes the mark. The check on petWarning keeps a long world
        // from getting a second one on its last tick.
        if (petWarning || !bossMarkObj || !carriesBossMark(i)) continue;
        petWarning = engine().instantiate(bossMarkObj.name, glm::vec3(0), glm::quat(1, 0, 0, 0),
                                          &tick->transform());
        // On a world's first level the mark stays hidden until LevelDoneSeq shows it.
        if (petWarning && myIndexInLevelSettings == 0) petWarning->setActive(false);
    }
    // Ticks before the current position are green, the current one yellow and later ones grey. The
    // yellow image is kept because tickDone animates it; a position past the last tick leaves it
    // empty, and LevelDoneSeq then throws.
    for (int i = 0; i < int(allSpawnedTicks.size()); ++i) {
        auto* image = allSpawnedTicks[size_t(i)]->getComponent<Image>();
        if (!image) continue;
        if (i < myIndexInLevelSettings) {
            image->color = greenTick;
        } else if (i == myIndexInLevelSettings) {
            image->color = yellowTick;
            yellowProgressImg = image;
        } else {
            image->color = greyTick;
        }
    }
}

void MapMenu::LevelDoneSeq() {
    if (!petWarning || !yellowProgressImg)
        throw std::runtime_error("the level strip is not laid out");
    // The flag is set before the animation starts, so a repeated call cannot double the tick's
    // scale again.
    if (levelMarkedDone_) return;
    levelMarkedDone_ = true;
    petWarning->setActive(true);
    startSequence(tickDone());
    if (!levelIsBossStop(myIndexInLevelSettings)) return;
    // On a boss level the first child of the mark's own first child is switched on as well.
    Transform* mark = petWarning->transform().child(0);
    if (mark && mark->child(0)) mark->child(0)->object().setActive(true);
}

Sequence MapMenu::tickDone() {
    Transform& tick = yellowProgressImg->transform();
    tweenScale(tick, tick.localScale() * 2.0f, 0.7f);
    co_await waitRealSeconds(0.7f);
    // The tick may have gone during the wait, so it is checked again before use.
    if (!yellowProgressImg) co_return;
    yellowProgressImg->color = greenTick;
    // Halving undoes the doubling above, which relies on the first tween having ended: 1 grows to
    // 2 and returns to 1.
    tweenScale(yellowProgressImg->transform(), yellowProgressImg->transform().localScale() * 0.5f,
               0.5f);
}

BW_REFLECT(SingleMap) {
    type.field("prefix", &SingleMap::prefix)
        .field("tickAmmount", &SingleMap::tickAmmount)
        .field("startAndEndGraphics", &SingleMap::startAndEndGraphics)
        .field("bossTemplateObj", &SingleMap::bossTemplateObj)
        .field("bossHeadSprite", &SingleMap::bossHeadSprite);
}

BW_REFLECT(MapLayourMaker) {
    type.field("allSingularMaps", &MapLayourMaker::allSingularMaps);
}

// The spawned ticks, the yellow image and the boss mark are not listed, as layOutStrip fills them
// at run time.
BW_REFLECT(MapMenu) {
    type.field("customMade", &MapMenu::customMade)
        .field("mapLayout", &MapMenu::mapLayout)
        .field("startImg", &MapMenu::startImg)
        .field("endImg", &MapMenu::endImg)
        .field("tickParent", &MapMenu::tickParent)
        .field("tickObj", &MapMenu::tickObj)
        .field("bossMarkObj", &MapMenu::bossMarkObj)
        .field("greenTick", &MapMenu::greenTick)
        .field("yellowTick", &MapMenu::yellowTick)
        .field("greyTick", &MapMenu::greyTick)
        .field("myMap", &MapMenu::myMap)
        .field("myIndexInLevelSettings", &MapMenu::myIndexInLevelSettings)
        .operation("LevelDoneSeq", &MapMenu::LevelDoneSeq);
}

}  // namespace bw
