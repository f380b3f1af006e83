#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/platform/scripted_input.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/time/random.h"

namespace bw {

class Camera;
class EnemyGroup;
class GameManager;

// How the bot's hand strokes.
enum class BotStyle {
    // One short, even stroke through each target, the moment it is in reach.
    Exact,
    // A person's hand: a look of 0.3 s before acting on what comes into view, long fast strokes
    // through the group's nearest enemies and on past them, and now and then one that goes wide.
    Person,
};

// The style named on the command line ("exact", "person"); nullopt for any other name.
std::optional<BotStyle> botStyleNamed(std::string_view name);

struct BotOptions {
    // Off: the bot still starts levels and presses the end buttons, but never swipes (it loses).
    bool swipes = true;
    BotStyle style = BotStyle::Exact;
    uint32_t seed = 1;  // the hand's wavering and misses
};

// Plays like a person, through the touch screen only: buys the upgrades its coins pay for, taps to
// start, swipes across the current group's enemies where they stand on screen (and across
// projectiles flying at the ninja), then presses the win screen's next button, or the loss screen's
// retry button. Holding a boss ticket in the menu, it takes the boss challenge and traces the
// boss's marks. The style says how its hand strokes.
class Bot : public InputSource {
public:
    explicit Bot(BotOptions options = {}) : options_(options), hand_(options.seed) {}

    void poll(Input& input, int frame) override;

    // Strokes drawn so far (taps not counted).
    int strokes() const { return strokes_; }

private:
    void decide(int frame);
    void startLevel(int frame);
    // Taps the upgrade the coins pay for, as a person does in the menu, or, short of coins, watches
    // a video for it once; false when there is nothing to tap.
    bool buyUpgrade(int frame);
    // Taps the visible button that calls `operation`; false when none is shown.
    bool tapIfShown(int frame, const char* operation);
    void play(int frame);
    // Holding a ticket in the menu: opens the boss menu, then takes the challenge.
    bool challengeBoss(int frame);
    // In the boss level: traces the marks shown, then stops the wheel and goes home.
    void fightBoss(int frame);
    void pressButton(int frame, const char* operation);
    // Swipes across a screen point in `length` frames; the next decision waits `rest` frames more.
    void swipeThrough(int frame, glm::vec2 at, int length, int rest);
    // A person's stroke through the first two screen points of `targets` (or across the one),
    // once `seen` has been in view for the reaction time, taking at most `slowest` frames; the
    // next decision waits `rest` frames more.
    void strokeAcross(int frame, SceneObject& seen, const std::vector<glm::vec2>& targets,
                      int slowest, int rest);
    // False until `seen` has been in view for the reaction time.
    bool reacted(int frame, SceneObject& seen);
    // Taps the open special-weapon offer: takes the weapon when a video is ready, else declines.
    // False when no offer is open.
    bool answerWeaponOffer(int frame);
    // A stroke across an uncut pickup floating over the group being sliced; false when none is in
    // reach.
    bool cutFloatingPickup(int frame, const Camera& camera);
    // While slicing, the stroke from `from` to `to` would cross a captive of the group.
    bool crossesHostage(glm::vec2 from, glm::vec2 to) const;
    // A stroke `half` long each way through `at` that keeps clear of captives, trying the hand's
    // four angles from the `first`; none when every one would cross one.
    std::optional<std::array<glm::vec2, 2>> clearStroke(glm::vec2 at, float half,
                                                        size_t first) const;
    void rememberGroupTargets(EnemyGroup* group);
    SceneObject* nextSlicingTarget(const Camera& camera, glm::vec3 ninja);
    // The group's standing enemies within a cut's reach, on screen, the nearest to the ninja first.
    std::vector<glm::vec2> standingTargetsOnScreen(const Camera& camera, glm::vec3 ninja);

    BotOptions options_;
    ScriptedInput script_;
    int busyUntil_ = 0;
    int strokes_ = 0;
    Ref<GameManager> level_;  // the level seen last; a new one means a (re)loaded scene
    int levelSeenAt_ = 0;
    Ref<EnemyGroup> slicedGroup_;
    std::vector<Ref<SceneObject>> groupTargets_;
    bool retrying_ = false;      // the last level to end was lost, so the one played is its retry
    bool watchedVideo_ = false;  // for an upgrade, in this visit to the menu
    Random hand_;                // the hand's wavering and misses; seeded, so runs stay repeatable
    Ref<SceneObject> inView_;    // what a person's hand is about to act on
    int inViewSince_ = 0;        // frame it came into view
};

}  // namespace bw
