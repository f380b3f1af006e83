/*
 * Builds a row of ticks for the levels of one world and colours them by progress. The scene's name
 * picks the world and the level's position in it when the component awakes; start then lays out
 * the strip from that pair, so the name has to be read first. Layout also leaves behind the
 * current tick and the boss mark, and markLevelWon animates these two later, doing nothing unless
 * both exist.
 */
#include "game/ui/level_map_strip.h"

#include <cctype>
#include <charconv>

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
// Counted from 0, so 5 is the sixth tick.
constexpr int kLongWorldBossPosition = 5;
constexpr float kLongWorldSpacing = 15;  // canvas pixels between ticks
// Numeric scene n belongs to world n / 10 + this.
constexpr int kFirstNumericWorld = 14;

// Accepts only text that is a number from end to end: "12" gives 12, while "12a" stops short of
// the end and gives nothing, as do empty text and a number too big for an int. A leading minus is
// accepted, so callers check the sign themselves.
std::optional<int> parseNumber(std::string_view text) {
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// A first letter selects a world by prefix, anything else must be a whole number. World and
// position are set together or not at all, so a failed read never leaves a new world with an old
// position.
void LevelMapStrip::readSceneName(std::string_view sceneName, const MapLayout& layout) {
    if (sceneName.empty()) return;
    // The cast is needed because isalpha is undefined for negative char values.
    if (std::isalpha(static_cast<unsigned char>(sceneName.front()))) {
        // Just the one character after the letter is read, so the level is a single digit.
        const std::optional<int> level =
            sceneName.size() > 1 ? parseNumber(sceneName.substr(1, 1)) : std::nullopt;
        if (!level) return;
        for (const MapWorld& world : layout.worlds) {
            if (world.prefix.empty() || world.prefix.front() != sceneName.front()) continue;
            levelWorld = world;
            levelPosition = *level - 1;
            return;
        }
        return;
    }
    const std::optional<int> number = parseNumber(sceneName);
    if (!number || *number < 0) return;
    // "7" gives index 14 and position 7, "31" index 17 and position 1. Negative numbers are turned
    // away above, since -5 / 10 is 0 and would pass as world 14 with position -5.
    const size_t worldIndex = size_t(*number / 10 + kFirstNumericWorld);
    if (worldIndex >= layout.worlds.size()) return;
    levelWorld = layout.worlds[worldIndex];
    levelPosition = *number % 10;
}

void LevelMapStrip::awake() {
    if (auto layout = engine().content().record<MapLayout>(mapLayout))
        readSceneName(engine().scenes().activeName(), *layout);
}

void LevelMapStrip::start() {
    layOutStrip();
}

// True for the last level and, in a world of more than six, for the sixth too: with ten levels,
// positions 5 and 9.
bool LevelMapStrip::levelIsBossStop(int position) const {
    return position + 1 == levelWorld.levelCount ||
           (levelWorld.levelCount > kShortWorldLevels && position == kLongWorldBossPosition);
}

// Says where the mark may stand, given how far the player is. With ten levels and the player at
// position 2, ticks 5 and 9 both qualify and layOutStrip takes the first; from position 6 on only
// tick 9 does.
bool LevelMapStrip::carriesBossMark(int tick) const {
    return tick == levelWorld.levelCount - 1 ||
           (levelWorld.levelCount > kShortWorldLevels && tick == kLongWorldBossPosition &&
            levelPosition < kShortWorldLevels);
}

void LevelMapStrip::layOutStrip() {
    if (levelWorld.endPictures.size() >= 2) {
        if (startPicture) startPicture->sprite = levelWorld.endPictures[0];
        if (endPicture) endPicture->sprite = levelWorld.endPictures[1];
    }
    if (!tickRow || !tickTemplate) return;
    if (levelWorld.levelCount > kShortWorldLevels)
        if (auto* row = tickRow->getComponent<HorizontalLayoutGroup>())
            row->spacing = kLongWorldSpacing;
    for (int i = 0; i < levelWorld.levelCount; ++i) {
        SceneObject* tick = engine().instantiate(tickTemplate.name, glm::vec3(0),
                                                 glm::quat(1, 0, 0, 0), &tickRow->transform());
        // Leaving here skips the colouring, so currentTick stays empty and isLaidOut is false.
        if (!tick) return;
        tick->name = "Tick" + std::to_string(i);
        ticks.emplace_back(tick);
        // One mark per strip: once it exists, later ticks that qualify are passed over.
        if (bossMark || !bossMarkTemplate || !carriesBossMark(i)) continue;
        bossMark = engine().instantiate(bossMarkTemplate.name, glm::vec3(0), glm::quat(1, 0, 0, 0),
                                        &tick->transform());
        // On a world's first level the mark is made but hidden, so isLaidOut still holds;
        // markLevelWon shows it.
        if (bossMark && levelPosition == 0) bossMark->setActive(false);
    }
    // currentTick is set only if levelPosition falls on a tick that has an Image; otherwise the
    // strip counts as not laid out.
    for (int i = 0; i < int(ticks.size()); ++i) {
        auto* image = ticks[size_t(i)]->getComponent<Image>();
        if (!image) continue;
        if (i < levelPosition) {
            image->colour = wonTickColour;
        } else if (i == levelPosition) {
            image->colour = currentTickColour;
            currentTick = image;
        } else {
            image->colour = aheadTickColour;
        }
    }
}

void LevelMapStrip::markLevelWon() {
    if (!isLaidOut() || levelMarkedDone_) return;
    levelMarkedDone_ = true;
    bossMark->setActive(true);
    startSequence(tickDone());
    if (!levelIsBossStop(levelPosition)) return;
    // At a boss stop the mark stands on the current tick, by the rule in carriesBossMark. The
    // object two levels below the mark is switched on only in this case.
    Transform* mark = bossMark->transform().child(0);
    if (mark && mark->child(0)) mark->child(0)->object().setActive(true);
}

Sequence LevelMapStrip::tickDone() {
    Transform& tick = currentTick->transform();
    tweenScale(tick, tick.localScale() * 2.0f, 0.7f);
    co_await waitRealSeconds(0.7f);
    // The tick may be gone after the wait, so the reference is tested again before use.
    if (!currentTick) co_return;
    currentTick->colour = wonTickColour;
    // Half of the doubled scale is the size the tick began with: 1 to 2 and back to 1.
    tweenScale(currentTick->transform(), currentTick->transform().localScale() * 0.5f, 0.5f);
}

BW_REFLECT(MapWorld) {
    BW_FIELD(prefix);
    BW_FIELD(levelCount);
    BW_FIELD(endPictures);
    BW_FIELD(bossLooks);
    BW_FIELD(bossHeadSprite);
}

BW_REFLECT(MapLayout) {
    BW_FIELD(worlds);
}

// The world and position are fields so that the scene's own values serve when the name yields
// none. The ticks and the mark are left out, being made at start.
BW_REFLECT(LevelMapStrip) {
    BW_FIELD(mapLayout);
    BW_FIELD(startPicture);
    BW_FIELD(endPicture);
    BW_FIELD(tickRow);
    BW_FIELD(tickTemplate);
    BW_FIELD(bossMarkTemplate);
    BW_FIELD(wonTickColour);
    BW_FIELD(currentTickColour);
    BW_FIELD(aheadTickColour);
    BW_FIELD(levelWorld);
    BW_FIELD(levelPosition);
    BW_OPERATION(markLevelWon);
}

}  // namespace bw
