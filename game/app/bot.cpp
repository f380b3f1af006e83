#include "game/app/bot.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/physics/collider.h"
#include "engine/platform/services/publisher.h"
#include "engine/scene/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/world.h"
#include "engine/slice/sliceable.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/bosses/boss_marks.h"
#include "game/bosses/boss_spawner.h"
#include "game/core/game_manager.h"
#include "game/core/pointer_over_ui.h"
#include "game/core/publisher_access.h"
#include "game/core/saved_keys.h"
#include "game/enemies/enemy_group.h"
#include "game/enemies/fleeing_hostage.h"
#include "game/enemies/hostage.h"
#include "game/enemies/interactable.h"
#include "game/enemies/power_up_pickup.h"
#include "game/enemies/projectile.h"
#include "game/enemies/shield_effect.h"
#include "game/enemies/spinner.h"
#include "game/player/attack_controller.h"
#include "game/player/route_walker.h"
#include "game/progression/power_up_offer.h"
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
// The angles a hand strokes at, taken in turn.
constexpr std::array<glm::vec2, 4> kHandAngles{glm::vec2{1, 0}, glm::vec2{0.87f, -0.5f},
                                               glm::vec2{0.87f, 0.5f}, glm::vec2{0.5f, -0.87f}};
// A hand keeps this far clear of a captive's outline on screen, share of the screen width.
constexpr float kHostageClearanceShare = 0.03f;
// Points along a stroke tested against a captive's outline.
constexpr int kStrokeSamples = 32;
// A boss's marks are traced in one stroke that starts and ends a little past the outer ones.
constexpr int kTraceFrames = 14;
constexpr int kRestAfterTrace = 12;
constexpr float kTraceOvershootShare = 0.04f;  // share of the screen width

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

// The screen rectangle (min, max) of a collider's bounds, or nothing when behind the camera.
std::optional<std::array<glm::vec2, 2>> screenOutline(const Camera& camera, const Collider& shape) {
    const Bounds box = shape.bounds();
    glm::vec2 low(1e9f), high(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p((corner & 1) ? box.max.x : box.min.x,
                          (corner & 2) ? box.max.y : box.min.y,
                          (corner & 4) ? box.max.z : box.min.z);
        const glm::vec3 s = camera.worldToScreenPoint(p);
        if (s.z <= 0) return std::nullopt;
        low = glm::min(low, glm::vec2(s));
        high = glm::max(high, glm::vec2(s));
    }
    return std::array<glm::vec2, 2>{low, high};
}

// Captives a cut would still harm: neither dead nor freed.
bool isHarmableCaptive(SceneObject& o) {
    if (auto* captive = o.getComponentInParent<Hostage>())
        return !captive->hasDied && !captive->isFreed();
    if (auto* runner = o.getComponentInParent<FleeingHostage>())
        return !runner->killed && !runner->ranAway;
    return false;
}

// A trap or barrel is worth a stroke only with a shielded enemy of its group near enough for the
// spikes, the weight or the blast to reach: cut for nothing, it only spends the window. A blade
// still spinning is always worth stopping (a warp through it kills), and so are pickups and
// everything else.
bool worthCutting(SceneObject& target, EnemyGroup& group) {
    const Interactable* hazard = target.getComponentInParent<Interactable>();
    if (!hazard || dynamic_cast<const PowerUpPickup*>(hazard)) return true;
    if (const auto* blade = dynamic_cast<const Spinner*>(hazard)) return !blade->stopped();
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
    if (BossSpawner::instance) return fightBoss(frame);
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
    if (tapIfShown(frame, "onOfferClicked") || challengeBoss(frame) || buyUpgrade(frame)) return;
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

bool Bot::challengeBoss(int frame) {
    if (read(keys::bossTicketsLeft) <= 0) return false;
    // The menu, once open, covers the boss button.
    return tapIfShown(frame, "onChallengeClicked") || tapIfShown(frame, "onBossButtonClicked");
}

void Bot::fightBoss(int frame) {
    if (frame - levelSeenAt_ < kLookBeforeStartFrames) return;
    BossMarks* marks = BossSpawner::instance->marks();
    Camera* camera = Camera::main();
    if (!marks || !camera) return;
    if (marks->dead()) {
        // Stop the wheel, then go home.
        if (!tapIfShown(frame, "onStopClicked")) pressButton(frame, "completeBoss");
        return;
    }
    std::vector<glm::vec2> path;
    for (SceneObject* mark : marks->shownMarks()) {
        const glm::vec3 p = camera->worldToScreenPoint(mark->transform().position());
        if (p.z > 0) path.emplace_back(p);
    }
    if (path.empty() || !options_.swipes) return;
    std::sort(path.begin(), path.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; });
    const float overshoot = kTraceOvershootShare * float(engine().screen().width);
    const glm::vec2 lead = path.size() > 1
                               ? glm::normalize(path.back() - path.front() + glm::vec2(1e-3f, 0))
                               : glm::vec2(1, 0);
    path.insert(path.begin(), path.front() - lead * overshoot);
    path.push_back(path.back() + lead * overshoot);
    script_.swipe(frame, path, kTraceFrames);
    ++strokes_;
    busyUntil_ = frame + kTraceFrames + 1 + kRestAfterTrace;
}

void Bot::pressButton(int frame, const char* operation) {
    if (!tapIfShown(frame, operation)) busyUntil_ = frame + kRetryTapFrames;
}

void Bot::play(int frame) {
    if (!options_.swipes) return;
    if (answerWeaponOffer(frame)) return;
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
        if (cutFloatingPickup(frame, *camera)) return;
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
    if (crossesHostage(from, to)) {
        // A short stroke through the nearest alone, at an angle clear of the captive.
        const auto clear =
            clearStroke(targets.front(), 0.5f * kStrokeShare * width, size_t(strokes_));
        if (!clear) {
            busyUntil_ = frame + rest;
            return;
        }
        from = (*clear)[0];
        to = (*clear)[1];
    }
    const int length =
        hand_.range(kQuickestStrokeFrames, std::max(slowest, kQuickestStrokeFrames) + 1);
    script_.swipe(frame, {from, to}, length);
    ++strokes_;
    busyUntil_ = frame + length + 1 + rest;
}

bool Bot::answerWeaponOffer(int frame) {
    PowerUpOffer* offer = PowerUpOffer::instance.get();
    if (!offer || !offer->panel || !offer->panel->activeInHierarchy()) return false;
    const Publisher* sdk = publisher();
    const bool videoReady = sdk && sdk->isRewardedVideoReady();
    const Ref<Button>& button = videoReady ? offer->videoButton : offer->declineButton;
    UiRect* rect = button ? button->object().getComponent<UiRect>() : nullptr;
    if (rect && rect->placement().placed) script_.tap(frame, rect->screenBounds().center());
    // The panel may still be laying itself out: look again a little later either way.
    busyUntil_ = frame + kRetryTapFrames;
    return true;
}

bool Bot::cutFloatingPickup(int frame, const Camera& camera) {
    EnemyGroup* group = slicedGroup_.get();
    if (!group) return false;
    for (PowerUpPickup* pickup : group->object().getComponentsInChildren<PowerUpPickup>()) {
        if (pickup->hasBeenCut()) continue;
        for (Sliceable* part : pickup->object().getComponentsInChildren<Sliceable>()) {
            SceneObject& bubble = part->object();
            if (!bubble.compareTag("Enemy") || !withinSlicingCut(camera, bubble)) continue;
            const auto at = visibleAt(camera, bubble);
            if (!at) continue;
            if (options_.style == BotStyle::Person) {
                strokeAcross(frame, bubble, {*at}, kSlowestStrokeFrames, kRestAfterCut);
            } else {
                swipeThrough(frame, *at, kStrokeFrames, kRestAfterCut);
            }
            return true;
        }
    }
    return false;
}

bool Bot::crossesHostage(glm::vec2 from, glm::vec2 to) const {
    const EnemyGroup* group = slicedGroup_.get();
    const AttackController* attackController = ninjaAttack();
    const Camera* camera = Camera::main();
    if (!group || !camera || !attackController || attackController->state != PlayerState::Slicing)
        return false;
    const float clearance = kHostageClearanceShare * float(engine().screen().width);
    for (Collider* shape : group->object().getComponentsInChildren<Collider>()) {
        if (!shape->object().compareTag("Hostage") || !isHarmableCaptive(shape->object())) continue;
        const auto outline = screenOutline(*camera, *shape);
        if (!outline) continue;
        const glm::vec2 low = (*outline)[0] - clearance, high = (*outline)[1] + clearance;
        for (int i = 0; i <= kStrokeSamples; ++i) {
            const glm::vec2 p = glm::mix(from, to, float(i) / kStrokeSamples);
            if (p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y) return true;
        }
    }
    return false;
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

std::optional<std::array<glm::vec2, 2>> Bot::clearStroke(glm::vec2 at, float half,
                                                         size_t first) const {
    for (size_t k = 0; k < kHandAngles.size(); ++k) {
        const glm::vec2 d = kHandAngles[(first + k) % kHandAngles.size()];
        if (!crossesHostage(at - d * half, at + d * half))
            return std::array<glm::vec2, 2>{at - d * half, at + d * half};
    }
    return std::nullopt;
}

void Bot::swipeThrough(int frame, glm::vec2 at, int length, int rest) {
    const float width = float(engine().screen().width);
    const float half = 0.5f * kStrokeShare * width;
    // The game plays out the same for the same touches, so a retry that repeated the lost attempt
    // stroke for stroke would lose again: on a retry the hand wavers a little, as a person's does.
    if (retrying_) {
        const float aim = kRetryAimShare * width;
        at += glm::vec2(hand_.range(-aim, aim), hand_.range(-aim, aim));
        rest += hand_.range(0, kRetryRestFrames + 1);
    }
    // Alternate the angle so successive cuts cross each other, as a hand does, but never through
    // a captive.
    const auto stroke = clearStroke(at, half, size_t(strokes_));
    if (!stroke) {
        busyUntil_ = frame + rest;
        return;
    }
    script_.swipe(frame, {(*stroke)[0], (*stroke)[1]}, length);
    ++strokes_;
    busyUntil_ = frame + length + 1 + rest;
}

}  // namespace bw
