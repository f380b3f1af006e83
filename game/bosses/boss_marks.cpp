/*
 * Turns pointer movement into damage on the boss. Each frame of a held stroke becomes a screen
 * segment, and each shown mark near it is completed, which pays, plays effects, lowers the health
 * and may bring up the next pattern. Strokes count only between beginFight and fall, which set and
 * clear the same flag. Marks and patterns are switched on and off, not destroyed, so a pattern can
 * return.
 */
#include "game/bosses/boss_marks.h"

#include <glm/geometric.hpp>

#include "engine/platform/input.h"
#include "engine/render/particle_system.h"
#include "engine/scene/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "game/bosses/boss_rewards.h"
#include "game/bosses/boss_spawner.h"
#include "game/core/haptics_system.h"
#include "game/core/saved_keys.h"
#include "game/core/screen_info.h"
#include "game/slicing/bake_mesh.h"

namespace bw {

namespace {

constexpr float kDpPerInch = 160;

// Scales the reach with pixel density so it keeps its physical size: at 320 dpi it is 48 * 320 /
// 160 = 96 pixels.
float reachPixels() {
    const float dpi =
        ScreenInfo::instance ? ScreenInfo::instance->getDpi() : engine().screen().dpi();
    return BossMarks::kReachDp * dpi / kDpPerInch;
}

float distanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // Clamping measures points beyond either end to that end. A pointer that has not moved gives
    // length 0, so t is 0 and the result is the plain distance to a, with no division by zero.
    const float t = length2 > 0 ? glm::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + t * ab);
}

void burstAt(const TemplateRef& effect, const glm::vec3& point) {
    if (effect.name.empty()) return;
    if (SceneObject* burst = engine().instantiate(effect.name, point, glm::quat(1, 0, 0, 0)))
        for (ParticleSystem* particles : burst->getComponentsInChildren<ParticleSystem>())
            particles->play();
}

}  // namespace

void BossMarks::awake() {
    // Child order fixes the pattern indices that current_ refers to. All patterns stay hidden
    // until beginFight.
    for (Transform* child : transform().children()) {
        patterns_.emplace_back(&child->object());
        child->object().setActive(false);
    }
    if (!sliceSound) sliceSound = object().getComponent<AudioSource>();
    if (healthBar) healthBar->setValue(1);
}

void BossMarks::beginFight() {
    // A repeated call is ignored; otherwise it would swap the pattern in the middle of a fight.
    if (fighting_ || dead()) return;
    fighting_ = true;
    showNextPattern();
}

std::vector<SceneObject*> BossMarks::shownMarks() const {
    std::vector<SceneObject*> marks;
    if (current_ < 0 || !patterns_[size_t(current_)]) return marks;
    // Completed marks are inactive and so drop out of the result.
    for (Transform* child : patterns_[size_t(current_)]->transform().children())
        if (child->object().activeInHierarchy()) marks.push_back(&child->object());
    return marks;
}

void BossMarks::showNextPattern() {
    const int count = int(patterns_.size());
    if (count == 0) return;
    if (current_ >= 0 && patterns_[size_t(current_)]) patterns_[size_t(current_)]->setActive(false);
    int next = 0;
    if (count > 1 && current_ >= 0) {
        // Any pattern but the one just done.
        next = engine().random().range(0, count - 1);
        // Skips over the current index. With 3 patterns and number 1 just done, a draw of 0 stays
        // 0 and a draw of 1 becomes 2. A lone pattern keeps index 0 and is shown again.
        if (next >= current_) ++next;
    } else if (count > 1) {
        next = engine().random().range(0, count);
    }
    current_ = next;
    SceneObject* pattern = patterns_[size_t(current_)].get();
    if (!pattern) return;
    pattern->setActive(true);
    marksLeft_ = 0;
    for (Transform* child : pattern->transform().children()) {
        // Marks completed in an earlier showing are still switched off, so each one is switched on
        // again as it is counted.
        child->object().setActive(true);
        ++marksLeft_;
    }
}

void BossMarks::completeMark(SceneObject& mark) {
    // Refuses marks of another pattern and marks already off, so no mark can pay or do damage
    // twice.
    if (dead() || current_ < 0 || mark.parentObject() != patterns_[size_t(current_)].get() ||
        !mark.activeSelf())
        return;
    const glm::vec3 point = mark.transform().position();
    --marksLeft_;
    mark.setActive(false);
    // On the killing blow this may still bring up a new pattern; fall then hides every pattern
    // again.
    if (marksLeft_ <= 0) showNextPattern();

    if (sliceSound && read(keys::sound) == 1) sliceSound->play();
    hapticPulse(HapticKind::Heavy);
    burstAt(hitEffect, point);

    // 200 health at 20 per mark makes ten marks; after the first the bar stands at 180 / 200 =
    // 0.9.
    health_ -= kDamagePerMark;
    if (healthBar) healthBar->setValue(float(std::max(health_, 0)) / kStartHealth);
    if (BossSpawner::instance) BossSpawner::instance->pay(markReward());
    if (dead()) fall();
}

void BossMarks::fall() {
    fighting_ = false;
    if (healthBar) healthBar->object().setActive(false);
    for (const Ref<SceneObject>& pattern : patterns_)
        if (pattern) pattern->setActive(false);
    if (auto* bake = object().getComponentInParent<BakeMesh>()) bake->bakeBody();
    if (shieldBar) shieldBar->setActive(false);
    if (rewardPanel) rewardPanel->setActive(true);
    burstAt(rewardExplosion, transform().position());
}

void BossMarks::strokeSegment(glm::vec2 from, glm::vec2 to) {
    const Camera* camera = Camera::main();
    if (!camera || !fighting_) return;
    const float reach = reachPixels();
    // Hits are collected before any is completed, because completing one can change which marks
    // are shown.
    std::vector<Ref<SceneObject>> hit;
    for (SceneObject* mark : shownMarks()) {
        const glm::vec3 p = camera->worldToScreenPoint(mark->transform().position());
        // A mark behind the camera also projects to a screen point, so only positive depth counts.
        if (p.z > 0 && distanceToSegment(glm::vec2(p), from, to) <= reach) hit.emplace_back(mark);
    }
    // A finished pattern makes way for the next during this loop; its leftover hits are refused.
    for (const Ref<SceneObject>& mark : hit)
        if (mark) completeMark(*mark);
}

void BossMarks::update() {
    const Input& input = engine().input();
    const glm::vec2 at = input.pointerPosition();
    if (input.pointerDown()) {
        strokeHeld_ = true;
        // Starting at the pointer makes the first segment a single point, so a plain tap can
        // complete a mark too.
        strokeFrom_ = at;
    }
    if (!strokeHeld_) return;
    strokeSegment(strokeFrom_, at);
    strokeFrom_ = at;
    // Checked after the segment is tested, so the last movement before the release still counts.
    if (input.pointerUp() || !input.pointerHeld()) strokeHeld_ = false;
}

BW_REFLECT(BossMarks) {
    BW_FIELD(healthBar);
    BW_FIELD(shieldBar);
    BW_FIELD(rewardPanel);
    BW_FIELD(hitEffect);
    BW_FIELD(rewardExplosion);
    BW_FIELD(sliceSound);
}

}  // namespace bw
