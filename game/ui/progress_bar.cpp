/*
 * Drives the level's progress bar: start sets its label and end mark, setProgress moves the fill,
 * and update runs down the cooldown that paces it. The fill amount itself is the record of
 * progress, and new values are compared with it.
 */
#include "game/ui/progress_bar.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/time/time.h"
#include "engine/ui/ui_rect.h"
#include "game/core/game_manager.h"
#include "game/core/saved_keys.h"
#include "game/enemies/enemy_group.h"
#include "game/player/route_walker.h"

namespace bw {

namespace {

constexpr float kFillChangeInterval = 0.05f;  // game seconds
// Marks stop short of the end, where the finish mark stands.
constexpr float kLastCheckpoint = 0.9f;

// Looks at the last of the groups still left on the route; without a walker or any groups the
// answer is no.
bool lastGroupIsBoss() {
    if (!RouteWalker::instance || RouteWalker::instance->groupsLeft.empty()) return false;
    const Ref<EnemyGroup>& last = RouteWalker::instance->groupsLeft.back();
    return last && last->isBoss;
}

}  // namespace

void ProgressBar::awake() {
    instance = this;
    if (fillImage) fillImage->fillAmount = 0;
}

void ProgressBar::start() {
    setShown(false);
    setProgress(0);
    const bool boss = GameManager::instance && GameManager::instance->isBoss;
    if (levelText) levelText->text = boss ? "BOSS" : std::to_string(read(keys::levelDisplay));
    // A boss scene and a level whose last group is a boss both swap the end mark, but only the
    // former has "BOSS" as its label. Without both images the ordinary mark stays.
    if (!(boss || lastGroupIsBoss()) || !finishMark || !bossLogo) return;
    if (SceneObject* holder = finishMark->object().parentObject()) {
        holder->setActive(false);
        // Only the frame's image is switched off; the object stays active, and so do its other
        // children.
        if (SceneObject* frame = holder->parentObject())
            if (auto* frameImage = frame->getComponent<Image>()) frameImage->setEnabled(false);
    }
    // From here on setProgress tints the logo when the bar is full.
    finishMark = bossLogo;
    bossLogo->object().setActive(true);
}

void ProgressBar::update() {
    fillCooldown -= engine().time().deltaTime();
}

// The component's own object stays active, so the cooldown keeps running while the bar is hidden.
void ProgressBar::setShown(bool status) {
    if (Transform* bar = transform().child(0)) bar->object().setActive(status);
}

void ProgressBar::setProgress(float percentage) {
    // A lower value is dropped, while an equal one passes and restarts the cooldown.
    if (!fillImage || percentage < fillImage->fillAmount) return;
    // The pacing smooths the walk; the full bar of a win always lands.
    if (fillCooldown > 0 && percentage < 1) return;
    fillCooldown = kFillChangeInterval;
    fillImage->fillAmount = percentage;
    if (percentage == 1 && finishMark) finishMark->colour = fillImage->colour;
}

// Four groups give a step of 0.25 and marks at 0.25, 0.5 and 0.75; the next, at 1, is past the
// limit. A single group gets none.
void ProgressBar::placeCheckpoints(int egsLen) {
    Transform* bar = transform().child(0);
    if (egsLen <= 0 || !bar || !checkpointTemplate) return;
    const float step = 1.0f / float(egsLen);
    for (float at = step; at <= kLastCheckpoint; at += step) {
        SceneObject* mark =
            engine().instantiate(checkpointTemplate.name, glm::vec3(0), glm::quat(1, 0, 0, 0), bar);
        if (!mark) return;
        UiRect* rect = mark->getComponent<UiRect>();
        if (!rect) rect = mark->addComponent<UiRect>();
        // Equal anchors pin the mark to one point, a fraction of the bar's width at half its
        // height, so it keeps its place whatever the bar's size.
        rect->anchorMin = rect->anchorMax = {at, 0.5f};
        rect->anchoredPosition = glm::vec2(0);
    }
}

BW_REFLECT(ProgressBar) {
    BW_FIELD(fillImage);
    BW_FIELD(levelText);
    BW_FIELD(checkpointTemplate);
    BW_FIELD(finishMark);
    BW_FIELD(bossLogo);
    BW_OPERATION(setShown);
    BW_OPERATION(setProgress);
    BW_OPERATION(placeCheckpoints);
}

}  // namespace bw
