#pragma once

#include <glm/glm.hpp>
#include <random>
#include <vector>

#include "engine/platform/scripted_input.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

class Camera;
class EnemyGroup;
class GameManager;

struct BotOptions {
    // Off: the bot still starts levels and presses the end buttons, but never swipes (it loses).
    bool swipes = true;
};

// Plays like a person, through the touch screen only: buys the upgrades its coins pay for, taps to
// start, swipes across the current group's enemies where they stand on screen (and across
// projectiles flying at the ninja), then presses the win screen's next button, or the loss screen's
// retry button.
class Bot : public InputSource {
public:
    explicit Bot(BotOptions options = {}) : options_(options) {}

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
    void pressButton(int frame, const char* operation);
    // Swipes across a screen point in `length` frames; the next decision waits `rest` frames more.
    void swipeThrough(int frame, glm::vec2 at, int length, int rest);
    void rememberGroupTargets(EnemyGroup* group);
    SceneObject* nextSlicingTarget(const Camera& camera, glm::vec3 ninja);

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
    std::minstd_rand hand_;      // a retrying hand's wavering; seeded, so runs stay repeatable
};

}  // namespace bw
