/*
 * Drives a level bar whose fill only grows, places evenly spaced marks along it, and swaps the
 * finish picture for a boss logo when the level ends in a boss. The bar starts hidden and empty
 * until ChangeEnableStatus shows it. A timer counted down in update gates ChangeProgressFill, so a
 * value that comes too early is dropped, not queued.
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
#include "game/player/player_nav_mesh.h"

namespace bw {

namespace {

constexpr float kFillChangeInterval = 0.05f;
// Marks stop short of the end, where the finish mark stands.
constexpr float kLastCheckpoint = 0.9f;

// Reads the route as it stands when start runs, so the groups must be in egs by then. A missing
// player or an empty route counts as no boss.
bool lastGroupIsBoss() {
    if (!PlayerNavMesh::Instance || PlayerNavMesh::Instance->egs.empty()) return false;
    const Ref<EnemyGroup>& last = PlayerNavMesh::Instance->egs.back();
    return last && last->isBoss;
}

}  // namespace

void ProgressBar::awake() {
    Instance = this;
    if (fillImg) fillImg->fillAmount = 0;
}

void ProgressBar::start() {
    ChangeEnableStatus(false);
    ChangeProgressFill(0);
    const bool boss = GameManager::Instance && GameManager::Instance->isBoss;
    if (currentlvlTxt)
        currentlvlTxt->text = boss ? "BOSS" : std::to_string(read(keys::levelDisplay));
    if (!(boss || lastGroupIsBoss()) || !finishImg || !bossLogoImg) return;
    if (SceneObject* holder = finishImg->object().parentObject()) {
        holder->setActive(false);
        if (SceneObject* frame = holder->parentObject())
            if (auto* frameImage = frame->getComponent<Image>()) frameImage->setEnabled(false);
    }
    // From here on finishImg means the logo, so the tint at full progress lands on the picture
    // that is showing.
    finishImg = bossLogoImg;
    bossLogoImg->object().setActive(true);
}

void ProgressBar::update() {
    progressFillChangeTimer -= engine().time().deltaTime();
}

void ProgressBar::ChangeEnableStatus(bool status) {
    if (Transform* bar = transform().child(0)) bar->object().setActive(status);
}

void ProgressBar::ChangeProgressFill(float percentage) {
    // An equal value passes and restarts the timer.
    if (!fillImg || percentage < fillImg->fillAmount || progressFillChangeTimer > 0) return;
    progressFillChangeTimer = kFillChangeInterval;
    fillImg->fillAmount = percentage;
    if (percentage == 1 && finishImg) finishImg->color = fillImg->color;
}

void ProgressBar::SetUpGroupBars(int egsLen) {
    Transform* bar = transform().child(0);
    // A negative count would give a negative step, and the loop below would never reach its limit.
    if (egsLen <= 0 || !bar || !checkpointObj) return;
    const float step = 1.0f / float(egsLen);
    // With 4 groups the step is 0.25: marks go to 0.25, 0.5 and 0.75, and 1.0 is past the limit.
    for (float at = step; at <= kLastCheckpoint; at += step) {
        SceneObject* mark =
            engine().instantiate(checkpointObj.name, glm::vec3(0), glm::quat(1, 0, 0, 0), bar);
        if (!mark) return;
        UiRect* rect = mark->getComponent<UiRect>();
        if (!rect) rect = mark->addComponent<UiRect>();
        // Equal anchors pin the mark to a fraction of the bar's width, whatever its size.
        rect->anchorMin = rect->anchorMax = {at, 0.5f};
        rect->anchoredPosition = glm::vec2(0);
    }
}

BW_REFLECT(ProgressBar) {
    type.field("fillImg", &ProgressBar::fillImg)
        .field("currentlvlTxt", &ProgressBar::currentlvlTxt)
        .field("checkpointObj", &ProgressBar::checkpointObj)
        .field("finishImg", &ProgressBar::finishImg)
        .field("bossLogoImg", &ProgressBar::bossLogoImg)
        .operation("ChangeEnableStatus", &ProgressBar::ChangeEnableStatus)
        .operation("ChangeProgressFill", &ProgressBar::ChangeProgressFill)
        .operation("SetUpGroupBars", &ProgressBar::SetUpGroupBars);
}

}  // namespace bw
