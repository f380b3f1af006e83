#include "game/app/bot.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/physics/collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/world.h"
#include "engine/slice/sliceable.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/core/game_manager.h"
#include "game/core/pointer_over_ui.h"
#include "game/enemies/enemy_group.h"
#include "game/enemies/interactable.h"
#include "game/enemies/projectile.h"
#include "game/enemies/shield_effect.h"
#include "game/player/attack_controller.h"
#include "game/player/route_walker.h"
#include "game/progression/upgrade_panel.h"
#include "game/slicing/line_scanner.h"

namespace bw {

namespace {

// A person looks at a fresh level for a moment before tapping, and retries a tap that did nothing.
constexpr int kLookBeforeStartFrames = 90;
constexpr int kRetryTapFrames = 30;
// Strokes at a person's pace: how long one takes, and the pause after it while walking (the warp
// winds up) and while slicing (a hand needs a moment to aim the next cut).
constexpr int kStrokeFrames = 10;
constexpr int kRestAfterWarpStroke = 20;
constexpr int kRestAfterCut = 8;
// Something flying at the ninja gets a snap reaction: a quick flick, and a look for the next one.
constexpr int kFlickFrames = 5;
constexpr int kRestAfterFlick = 4;
// The ninja swipes at a group once it is this close: about the far edge of the walking view.
constexpr float kWarpReach = 30;  // metres
// Projectiles are cut once they come this close to the ninja.
constexpr float kProjectileReach = 30;  // metres
// Stroke length as a share of the screen width.
constexpr float kStrokeShare = 0.25f;
// How far a retrying hand strays from its aim (share of the screen width) and from its rhythm.
constexpr float kRetryAimShare = 0.02f;
constexpr int kRetryRestFrames = 6;
// A person's hand: it acts 0.3 s after something comes into view, strokes fast (0.05 to 0.3 s)
// and long, well past the targets at both ends, and sends one stroke in kMissShare wide of them.
constexpr int kReactionFrames = 18;
constexpr int kQuickestStrokeFrames = 3;
constexpr int kSlowestStrokeFrames = 18;
constexpr float kOvershootShare = 0.12f;     // past each end target, share of the screen width
constexpr float kSingleStrokeShare = 0.45f;  // across a lone target, share of the screen width
constexpr float kMissShare = 0.12f;          // of strokes [0, 1]
constexpr float kMissOffsetShare = 0.3f;     // how far wide, share of the screen width
// How near a shielded enemy must stand to a trap or barrel for its cut to help.
constexpr float kHazardReach = 3;  // metres

// Where a person aims at an object: the middle of its collider, else a little above its feet.
glm::vec3 aimPoint(SceneObject& object) {
    if (auto* collider = object.getComponentInChildren<Collider>())
        return collider->bounds().center();
    return object.transform().position() + glm::vec3(0, 1, 0);
}

// The object's screen point when it is in front of the camera and well inside the screen.
std::optional<glm::vec2> visibleAt(const Camera& camera, SceneObject& object) {
    const glm::vec3 p = camera.worldToScreenPoint(aimPoint(object));
    const Screen& screen = engine().screen();
    const float margin = 0.05f * float(screen.width);
    if (p.z <= 0 || p.x < margin || p.x > float(screen.width) - margin || p.y < margin ||
        p.y > float(screen.height) - margin)
        return std::nullopt;
    return glm::vec2(p);
}

// A button a player can see: on an active object, under an enabled canvas, laid out.
std::optional<glm::vec2> visibleButton(const char* operation) {
    for (Button* button : engine().world().findComponents<Button>()) {
        if (!button->enabled()) continue;
        const auto& bindings = button->onClick.bindings();
        if (std::none_of(bindings.begin(), bindings.end(),
                         [&](const auto& b) { return b.operation == operation; }))
            continue;
        Canvas* canvas = button->object().getComponentInParent<Canvas>();
        UiRect* rect = button->object().getComponent<UiRect>();
        if (!canvas || !canvas->enabled() || !rect || !rect->placement().placed) continue;
        return rect->screenBounds().center();
    }
    return std::nullopt;
}

// A slicing stroke cuts only so far from the camera: projectiles beyond it are left until they
// come closer, and a person's hand sweeps only across the enemies it can reach.
bool withinSlicingCut(const Camera& camera, const SceneObject& object) {
    const LineScanner* scanner = engine().world().findComponent<LineScanner>();
    return scanner && glm::distance(camera.transform().position(), object.transform().position()) <=
                          scanner->slicingReach(camera);
}

// The nearest uncut projectile in flight within reach of the ninja and on screen (and of a slicing
// stroke while `slicing`).
SceneObject* incomingProjectile(const Camera& camera, glm::vec3 ninja, bool slicing) {
    SceneObject* best = nullptr;
    float bestDistance = kProjectileReach;
    for (Projectile* p : engine().world().findComponents<Projectile>()) {
        if (!p->active || p->hasBeenSliced) continue;
        if (slicing && !withinSlicingCut(camera, p->object())) continue;
        const float d = glm::distance(p->transform().position(), ninja);
        if (d >= bestDistance || !visibleAt(camera, p->object())) continue;
        best = &p->object();
        bestDistance = d;
    }
    return best;
}

// A trap, barrel or spinner is worth a stroke only with a shielded enemy of its group near enough
// for the spikes, the weight or the blast to reach: cut for nothing, it only spends the window.
bool worthCutting(SceneObject& target, EnemyGroup& group) {
    const Interactable* hazard = target.getComponentInParent<Interactable>();
    if (!hazard) return true;
    const glm::vec3 at = hazard->transform().position();
    for (ShieldEffect* shield : group.object().getComponentsInChildren<ShieldEffect>())
        if (shield->isUp() && glm::distance(shield->transform().position(), at) < kHazardReach)
            return true;
    return false;
}

AttackController* ninjaAttack() {
    if (RouteWalker* nav = RouteWalker::instance.get())
        if (auto* attackController = nav->object().getComponent<AttackController>())
            return attackController;
    return engine().world().findComponent<AttackController>();
}

}  // namespace

std::optional<BotStyle> botStyleNamed(std::string_view name) {
    if (name == "exact") return BotStyle::Exact;
    if (name == "person") return BotStyle::Person;
    return std::nullopt;
}

void Bot::poll(Input& input, int frame) {
    if (frame >= busyUntil_) decide(frame);
    script_.poll(input, frame);
}

void Bot::decide(int frame) {
    GameManager* level = GameManager::instance.get();
    if (!level) return;
    if (level_.get() != level) {
        level_ = level;
        levelSeenAt_ = frame;
        watchedVideo_ = false;
        slicedGroup_ = {};
        groupTargets_.clear();
    }
    switch (level->state()) {
        case GameState::Menu:
            startLevel(frame);
            break;
        case GameState::GamePlay:
            play(frame);
            break;
        case GameState::Victory:
            retrying_ = false;
            pressButton(frame, "nextScene");
            break;
        case GameState::Lose:
            retrying_ = true;
            pressButton(frame, "restartScene");
            break;
    }
}

void Bot::startLevel(int frame) {
    if (frame - levelSeenAt_ < kLookBeforeStartFrames) return;
    // A new sword on offer covers the menu until one of the two is picked.
    if (tapIfShown(frame, "onOfferClicked") || buyUpgrade(frame)) return;
    const Screen& screen = engine().screen();
    const glm::vec2 size(screen.width, screen.height);
    // The middle of the screen, a little low, unless a button sits there.
    constexpr std::array<glm::vec2, 4> candidates{glm::vec2{0.5f, 0.45f}, glm::vec2{0.5f, 0.6f},
                                                  glm::vec2{0.3f, 0.5f}, glm::vec2{0.7f, 0.5f}};
    for (glm::vec2 c : candidates) {
        if (isUiAt(c * size)) continue;
        script_.tap(frame, c * size);
        break;
    }
    busyUntil_ = frame + kRetryTapFrames;
}

bool Bot::buyUpgrade(int frame) {
    // The cheaper of the two upgrades the coins pay for; health first when they cost the same.
    const int health = UpgradePanel::priceOfHealth();
    const int damage = UpgradePanel::priceOfDamage();
    const bool healthFirst = health <= damage;
    const char* operation = healthFirst ? "onHealthButtonClicked" : "onDamageButtonClicked";
    if (GameManager::hasEnoughCoins(std::min(health, damage))) return tapIfShown(frame, operation);
    // Short of coins, the button offers a video for the upgrade: one per visit to the menu.
    UpgradePanel* upgrades = UpgradePanel::instance.get();
    if (!upgrades || watchedVideo_) return false;
    const Ref<SceneObject>& badge =
        healthFirst ? upgrades->healthVideoBadge : upgrades->damageVideoBadge;
    if (!badge || !badge->activeInHierarchy()) return false;
    watchedVideo_ = true;
    return tapIfShown(frame, operation);
}

bool Bot::tapIfShown(int frame, const char* operation) {
    const auto at = visibleButton(operation);
    if (!at) return false;
    script_.tap(frame, *at);
    busyUntil_ = frame + kRetryTapFrames;
    return true;
}

void Bot::pressButton(int frame, const char* operation) {
    if (!tapIfShown(frame, operation)) busyUntil_ = frame + kRetryTapFrames;
}

void Bot::play(int frame) {
    if (!options_.swipes) return;
    RouteWalker* route = RouteWalker::instance.get();
    AttackController* attackController = ninjaAttack();
    Camera* camera = Camera::main();
    if (!route || !attackController || !camera) return;
    const bool person = options_.style == BotStyle::Person;

    if (attackController->state != PlayerState::Disabled)
        if (SceneObject* projectile =
                incomingProjectile(*camera, route->transform().position(),
                                   attackController->state == PlayerState::Slicing)) {
            const glm::vec2 at = *visibleAt(*camera, *projectile);
            if (person)
                return strokeAcross(frame, *projectile, {at}, kFlickFrames, kRestAfterFlick);
            return swipeThrough(frame, at, kFlickFrames, kRestAfterFlick);
        }
    if (attackController->state == PlayerState::Walking) {
        Sliceable* target = route->targetEnemy.get();
        if (!target) return;
        const float distance =
            glm::distance(route->transform().position(), target->transform().position());
        if (distance > kWarpReach) return;
        if (auto at = visibleAt(*camera, target->object())) {
            if (person)
                return strokeAcross(frame, target->object(), {*at}, kSlowestStrokeFrames,
                                    kRestAfterWarpStroke);
            swipeThrough(frame, *at, kStrokeFrames, kRestAfterWarpStroke);
        }
    } else if (attackController->state == PlayerState::Slicing) {
        EnemyGroup* group = route->enemyGroup.get();
        if (group && slicedGroup_.get() != group) rememberGroupTargets(group);
        if (person) {
            const std::vector<glm::vec2> targets =
                standingTargetsOnScreen(*camera, route->transform().position());
            if (group && !targets.empty())
                strokeAcross(frame, group->object(), targets, kSlowestStrokeFrames, kRestAfterCut);
            return;
        }
        if (SceneObject* target = nextSlicingTarget(*camera, route->transform().position()))
            if (auto at = visibleAt(*camera, *target))
                swipeThrough(frame, *at, kStrokeFrames, kRestAfterCut);
    }
}

bool Bot::reacted(int frame, SceneObject& seen) {
    if (inView_.get() != &seen) {
        inView_ = &seen;
        inViewSince_ = frame;
    }
    return frame - inViewSince_ >= kReactionFrames;
}

void Bot::strokeAcross(int frame, SceneObject& seen, const std::vector<glm::vec2>& targets,
                       int slowest, int rest) {
    if (!reacted(frame, seen)) return;
    const float width = float(engine().screen().width);
    glm::vec2 from, to;
    if (targets.size() == 1) {
        static constexpr std::array<glm::vec2, 3> directions{
            glm::vec2{1, 0}, glm::vec2{0.87f, -0.5f}, glm::vec2{0.87f, 0.5f}};
        const glm::vec2 d = directions[size_t(strokes_) % directions.size()];
        from = targets.front() - d * (0.5f * kSingleStrokeShare * width);
        to = targets.front() + d * (0.5f * kSingleStrokeShare * width);
    } else {
        // Through the two nearest, on into whatever lies beyond them.
        const glm::vec2 a = targets[0], b = targets[1];
        const glm::vec2 d = a == b ? glm::vec2(1, 0) : glm::normalize(b - a);
        from = a - d * (kOvershootShare * width);
        to = b + d * (kOvershootShare * width);
    }
    if (hand_.value() < kMissShare) {
        const glm::vec2 along = glm::normalize(to - from);
        const float side = hand_.range(0, 2) == 0 ? -1.0f : 1.0f;
        const glm::vec2 wide = glm::vec2(-along.y, along.x) * (side * kMissOffsetShare * width);
        from += wide;
        to += wide;
    }
    const int length =
        hand_.range(kQuickestStrokeFrames, std::max(slowest, kQuickestStrokeFrames) + 1);
    script_.swipe(frame, {from, to}, length);
    ++strokes_;
    busyUntil_ = frame + length + 1 + rest;
}

void Bot::rememberGroupTargets(EnemyGroup* group) {
    slicedGroup_ = group;
    groupTargets_.clear();
    // Cut halves are new objects, so the bodies standing now are the ones left to cut.
    for (Sliceable* s : group->object().getComponentsInChildren<Sliceable>())
        if (s->object().compareTag("Enemy") && worthCutting(s->object(), *group))
            groupTargets_.emplace_back(&s->object());
}

SceneObject* Bot::nextSlicingTarget(const Camera& camera, glm::vec3 ninja) {
    // The nearest one first: it is the one about to strike.
    SceneObject* best = nullptr;
    float bestDistance = 0;
    for (const Ref<SceneObject>& target : groupTargets_) {
        SceneObject* t = target.get();
        if (!t || !t->activeInHierarchy() || !visibleAt(camera, *t)) continue;
        const float d = glm::distance(t->transform().position(), ninja);
        if (best && d >= bestDistance) continue;
        best = t;
        bestDistance = d;
    }
    return best;
}

std::vector<glm::vec2> Bot::standingTargetsOnScreen(const Camera& camera, glm::vec3 ninja) {
    struct Seen {
        glm::vec2 at;
        float distance;
    };
    std::vector<Seen> seen;
    for (const Ref<SceneObject>& target : groupTargets_) {
        SceneObject* t = target.get();
        if (!t || !t->activeInHierarchy() || !withinSlicingCut(camera, *t)) continue;
        if (auto at = visibleAt(camera, *t))
            seen.push_back({*at, glm::distance(t->transform().position(), ninja)});
    }
    // The nearest first: they are the ones about to strike.
    std::stable_sort(seen.begin(), seen.end(),
                     [](const Seen& a, const Seen& b) { return a.distance < b.distance; });
    std::vector<glm::vec2> points;
    for (const Seen& s : seen) points.push_back(s.at);
    return points;
}

void Bot::swipeThrough(int frame, glm::vec2 at, int length, int rest) {
    // Alternate the angle so successive cuts cross each other, as a hand does.
    static constexpr std::array<glm::vec2, 4> directions{
        glm::vec2{1, 0}, glm::vec2{0.87f, -0.5f}, glm::vec2{0.87f, 0.5f}, glm::vec2{0.5f, -0.87f}};
    const glm::vec2 d = directions[size_t(strokes_) % directions.size()];
    const float width = float(engine().screen().width);
    const float half = 0.5f * kStrokeShare * width;
    // The game plays out the same for the same touches, so a retry that repeated the lost attempt
    // stroke for stroke would lose again: on a retry the hand wavers a little, as a person's does.
    if (retrying_) {
        const float aim = kRetryAimShare * width;
        at += glm::vec2(hand_.range(-aim, aim), hand_.range(-aim, aim));
        rest += hand_.range(0, kRetryRestFrames + 1);
    }
    script_.swipe(frame, {at - d * half, at + d * half}, length);
    ++strokes_;
    busyUntil_ = frame + length + 1 + rest;
}

}  // namespace bw
