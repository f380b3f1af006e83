/*
 * Dresses the ninja in as many armour pieces as the saved health upgrade says, takes pieces off as
 * health falls and flies in a newly bought one. allArmour is kept in wearing order, so a count of
 * worn pieces is enough to say which ones show. setUpArmour applies such a count and stores it in
 * piecesWorn; recomputeHealthPerPiece then divides the maximum health by it, and
 * matchPiecesToHealth uses that share to turn health back into a count. flyInNewPiece starts
 * pullSequence, which ends with the same recount.
 */
#include "game/player/player_armour_set.h"

#include <algorithm>
#include <string>

#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/base/log.h"
#include "engine/platform/base/preference_store.h"
#include "engine/platform/input.h"
#include "engine/render/material_description.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform_tweens.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "engine/time/waits.h"
#include "game/core/developer_keys.h"
#include "game/core/saved_keys.h"
#include "game/core/unpaused_wait.h"
#include "game/player/attack_controller.h"
#include "game/player/player_armour_piece.h"
#include "game/player/player_health.h"

namespace bw {

namespace {

constexpr float kDropAhead = 3;
constexpr float kDropHeight = 10;
constexpr float kFlyingMassFactor = 6;
constexpr float kFallSeconds = 0.1f;
constexpr float kTurnSeconds = 1;
constexpr float kArrivedDistance = 0.1f;
constexpr float kPullSpeed = 60;
constexpr float kPullSpeedWhileDisabled = 20;
constexpr float kManagerTurnDegreesPerSecond = 40;

SceneObject* firstChild(SceneObject& o) {
    const auto& children = o.transform().children();
    return children.empty() ? nullptr : &children.front()->object();
}

// A loose copy of a worn piece: an empty holder with a copy of the piece's visual (its first
// child's mesh and materials). Null when the piece has no visual child.
SceneObject* copyOfPiece(SceneObject& piece, const glm::vec3& at, const glm::quat& turn) {
    SceneObject* visual = firstChild(piece);
    auto* filter = visual ? visual->getComponent<MeshFilter>() : nullptr;
    auto* renderer = visual ? visual->getComponent<MeshRenderer>() : nullptr;
    World& world = piece.world();
    SceneObject* holder = world.createObject(piece.name + " (flying)");
    holder->transform().setPosition(at);
    holder->transform().setRotation(turn);
    // Without a mesh filter or renderer the holder comes back with no child, so the caller has to
    // check for one.
    if (!filter || !renderer) return holder;
    SceneObject* copy = world.createObject(visual->name, &holder->transform());
    copy->transform().setLocalPosition(visual->transform().localPosition());
    copy->transform().setLocalRotation(visual->transform().localRotation());
    // The holder has no parent, so the copy must carry the scale that the visual otherwise gets
    // from the objects above it.
    copy->transform().setLocalScale(visual->transform().lossyScale());
    copy->addComponent<MeshFilter>()->setSharedMesh(filter->sharedMesh());
    copy->addComponent<MeshRenderer>()->sharedMaterials = renderer->sharedMaterials;
    return holder;
}

}  // namespace

void PlayerArmourSet::awake() {
    if (!instance) instance = this;
    attackController = object().world().findComponent<AttackController>();
    if (attackController) player = &attackController->object();
    // The search starts at the parent when there is one, so pieces on objects beside this one are
    // found too.
    SceneObject* holder = object().parentObject() ? object().parentObject() : &object();
    for (PlayerArmourPiece* piece : holder->getComponentsInChildren<PlayerArmourPiece>(true))
        addPiece(*piece);
    setUpArmour(-1);
}

void PlayerArmourSet::addPiece(PlayerArmourPiece& piece) {
    // Finds the first piece with a higher index, which keeps the list sorted. With indexes 1 and 3
    // present, a new 1 goes between them, after its equal.
    const auto after = std::upper_bound(allArmour.begin(), allArmour.end(), piece.index,
                                        [](int index, const Ref<PlayerArmourPiece>& other) {
                                            return other && index < other->index;
                                        });
    allArmour.insert(after, &piece);
}

void PlayerArmourSet::start() {
    // Only the set registered first in awake goes on to touch the player's health.
    if (instance.get() != this) return;
    applySecondTier();
    if (PlayerHealth::instance) PlayerHealth::instance->refresh();
    recomputeHealthPerPiece();
}

void PlayerArmourSet::recomputeHealthPerPiece() {
    if (piecesWorn <= 0 || !PlayerHealth::instance) return;
    healthPerPiece_ = PlayerHealth::instance->maxHealth / piecesWorn;
    Log::debug("HEALTH PER ARMOR: " + std::to_string(healthPerPiece_));
}

// Upgrades beyond the number of pieces start a second round from the front. With 5 pieces and 7
// bought, 7 - 5 = 2, so the first two are recoloured; with 4 bought the limit is -1 and the loop
// does not run.
void PlayerArmourSet::applySecondTier() {
    const int bought = read(keys::healthUpgrade);
    const int pieces = int(allArmour.size());
    for (int i = 0; i < std::min(pieces, bought - pieces); ++i)
        if (allArmour[size_t(i)]) allArmour[size_t(i)]->recolour(secondTierMaterial);
}

// The value -1 means the saved upgrade count; other values are used as the number of pieces to
// show.
void PlayerArmourSet::setUpArmour(int customDebugIndex) {
    const int worn = customDebugIndex == -1 ? read(keys::healthUpgrade) : customDebugIndex;
    for (size_t i = 0; i < allArmour.size(); ++i)
        if (allArmour[i]) allArmour[i]->setWorn(int(i) < worn);
    // This follows the loop because setWorn puts the first-tier material back on pieces worn by
    // material.
    applySecondTier();
    piecesWorn = worn;
}

// With a maximum of 100 and 4 pieces each stands for 25, so 60 health leaves 60 / 25, cut to 2
// pieces. The count only goes down here: regained health does not bring a piece back. The share
// itself is not recomputed, or each loss would change what the remaining pieces stand for.
void PlayerArmourSet::matchPiecesToHealth() {
    if (piecesWorn <= 0 || !PlayerHealth::instance) return;
    const int left = healthPerPiece_ > 0 ? PlayerHealth::instance->health / healthPerPiece_ : 0;
    if (left < piecesWorn) piecesWorn = left;
    // Health below zero can give -1, which setUpArmour would read as the saved count and put the
    // armour back on.
    piecesWorn = std::max(piecesWorn, 0);
    setUpArmour(piecesWorn);
}

void PlayerArmourSet::update() {
    if (!DeveloperKeys::on()) return;
    const Input& input = engine().input();
    if (input.keyDown(Key::Right)) incrementArmour(true);
    if (input.keyDown(Key::Left)) incrementArmour(false);
}

// The saved count changes first because flyInNewPiece reads it to find the piece.
void PlayerArmourSet::incrementArmour(bool increment) {
    add(keys::healthUpgrade, increment ? 1 : -1);
    // A failed flush is logged and the keys stay changed: the end-of-frame commit tries again.
    (void)engine().prefs().flush();
    if (PlayerHealth::instance) PlayerHealth::instance->refresh();
    flyInNewPiece();
}

void PlayerArmourSet::flyInNewPiece() {
    const int bought = read(keys::healthUpgrade);
    // The count starts at 1 and the list at 0, so a third purchase flies in allArmour[2]. A count
    // past the list, as in the second tier, has no new piece to fly and goes straight to the
    // recount below.
    if (bought >= 1 && bought <= int(allArmour.size()) && allArmour[size_t(bought - 1)] && player) {
        PlayerArmourPiece& piece = *allArmour[size_t(bought - 1)];
        for (const Ref<SceneObject>& covered : piece.coveredParts)
            if (covered) covered->setActive(false);
        Random& random = engine().random();
        const Transform& ninja = player->transform();
        // The copy starts 3 units ahead of the ninja and 10 above, shifted by whole units along
        // the world's x and z so that drops differ.
        const glm::vec3 drop =
            ninja.position() + ninja.forward() * kDropAhead +
            glm::vec3(float(random.range(-2, 2)), kDropHeight, float(random.range(-1, 2)));
        const glm::quat turn = glm::quat(glm::radians(glm::vec3(
            random.range(0.0f, 360.0f), random.range(0.0f, 360.0f), random.range(0.0f, 360.0f))));
        // A copy without a visual child has nothing to fly in: the pieces are just re-shown.
        SceneObject* copy = copyOfPiece(piece.object(), drop, turn);
        SceneObject* shown = firstChild(piece.object());
        SceneObject* flying = copy ? firstChild(*copy) : nullptr;
        if (copy && flying && shown) {
            flying->setActive(true);
            // The real piece stays hidden until pullSequence shows it on arrival, so it is not
            // seen twice.
            shown->setActive(false);
            auto* body = flying->addComponent<Rigidbody>();
            body->mass *= kFlyingMassFactor;
            flying->addComponent<MeshCollider>()->convex = true;
            startSequence(pullSequence(flying, shown));
            return;
        }
        // The holder is of no use without a visual and would otherwise stay in the world.
        if (copy) copy->world().remove(copy);
    }
    setUpArmour(-1);
    recomputeHealthPerPiece();
}

Sequence PlayerArmourSet::pullSequence(Ref<SceneObject> flying, Ref<SceneObject> target) {
    co_await waitUnpausedRealSeconds(kFallSeconds);
    // Either object may have gone during a wait, so both are checked again after each one.
    if (!flying || !target) co_return;
    const glm::quat targetRotation = target->transform().rotation();
    tweenRotate(flying->transform(), target->transform().eulerAngles(), kTurnSeconds);
    // From here the loop sets the position, so physics must stop moving the body, and the collider
    // is switched off so that nothing is hit on the way in.
    if (auto* body = flying->getComponent<Rigidbody>()) body->isKinematic = true;
    if (auto* shape = flying->getComponent<MeshCollider>()) shape->setEnabled(false);
    while (flying && target &&
           glm::distance(flying->transform().position(), target->transform().position()) >
               kArrivedDistance) {
        const float dt = engine().time().deltaTime();
        const bool disabled = attackController && attackController->state == PlayerState::Disabled;
        // At 60 units per second and a frame of 0.02 seconds the reach is 1.2 units. The target's
        // position is read again in each pass, so the piece follows a moving ninja.
        const float reach = (disabled ? kPullSpeedWhileDisabled : kPullSpeed) * dt;
        const glm::vec3 from = flying->transform().position();
        const glm::vec3 to = target->transform().position() - from;
        const float left = glm::length(to);
        // A remainder within reach is covered exactly, which ends the loop instead of
        // overshooting. The loop's condition keeps the remainder above 0.1, so the division never
        // meets zero.
        flying->transform().setPosition(left <= reach ? from + to : from + to / left * reach);
        const glm::quat now = transform().rotation();
        const float angle = glm::degrees(glm::angle(glm::inverse(now) * targetRotation));
        // This turns the set's own object, not the flying piece, which has its tween. With 90
        // degrees left and a frame of 0.02 seconds, 0.8 degrees are allowed, a share of about
        // 0.009. An angle of 0 takes the full share and avoids dividing by it.
        const float share =
            angle > 0 ? std::min(1.0f, kManagerTurnDegreesPerSecond * dt / angle) : 1.0f;
        transform().setRotation(glm::slerp(now, targetRotation, share));
        co_await nextFrame();
    }
    // The holder made by copyOfPiece is the object to remove, as removing only its child would
    // leave it behind empty.
    if (flying && flying->parentObject()) flying->world().remove(flying->parentObject());
    if (target) target->setActive(true);
    // The new piece is worn: recount the pieces and what each stands for.
    setUpArmour(-1);
    // The division uses the count just stored: a maximum of 120 over 4 pieces gives 30 each, where
    // the old count of 3 would give 40.
    recomputeHealthPerPiece();
}

BW_REFLECT(PlayerArmourSet) {
    BW_FIELD(secondTierMaterial);
    BW_OPERATION(flyInNewPiece);
}

}  // namespace bw
