#include "game/slicing/bake_mesh.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/bake.h"
#include "engine/anim/mesh_combiner.h"
#include "engine/anim/skinned_character.h"
#include "engine/anim/skinned_mesh_renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/slice/hull_points.h"
#include "engine/slice/sliceable.h"
#include "game/enemies/enemy_weapon.h"

namespace bw {

BW_REFLECT(BakeMesh) {
    BW_FIELD(skinnedMesh);
    BW_FIELD(isBaked);
    BW_FIELD(bakeImmediately);
    BW_OPERATION(bakeBody);
}

namespace {

constexpr const char* kBodyColourSlot = "body";
constexpr float kCutFaceLightening = 0.35f;  // share of white mixed in [0, 1]

// The merged body collides as the hull of its mesh, like the halves it will be cut into.
void replaceCollider(SceneObject& body) {
    auto* filter = body.getComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return;
    for (Collider* old : body.getComponents<Collider>()) body.world().remove(old);
    auto hull = std::make_shared<Mesh>();
    hull->positions = hullPoints(filter->sharedMesh()->positions, Sliceable::kMaxHullPoints);
    auto* collider = body.addComponent<MeshCollider>();
    collider->convex = true;
    collider->mesh = std::move(hull);
}

// The cut faces take the body's colour turned round the colour wheel and lightened, so a cut
// reads at a glance on any body.
void contrastCutFaces(SceneObject& body) {
    auto* character = body.getComponentInParent<SkinnedCharacter>();
    auto* sliceable = body.getComponent<Sliceable>();
    if (!character || !sliceable) return;
    const glm::vec3 skin = glm::clamp(glm::vec3(character->colour(kBodyColourSlot)), 0.0f, 1.0f);
    sliceable->insideColour = {glm::mix(glm::vec3(1) - skin, glm::vec3(1), kCutFaceLightening), 1};
}

}  // namespace

void BakeMesh::start() {
    if (!skinnedMesh) skinnedMesh = object().getComponent<SkinnedMeshRenderer>();
    if (bakeImmediately) invoke([this] { bakeBody(); }, 1);
}

void BakeMesh::bakeBody() {
    if (isBaked) return;
    isBaked = true;
    SceneObject& body = object();
    // The enemy the body belongs to: the animated object at or above it.
    auto* animator = body.getComponentInParent<Animator>();
    SceneObject& enemy = animator ? animator->object() : body;
    if (auto* weapon = enemy.getComponentInChildren<EnemyWeapon>()) weapon->dropToFloor();

    std::vector<SkinnedMeshRenderer*> parts = body.getComponentsInChildren<SkinnedMeshRenderer>();
    if (skinnedMesh && std::find(parts.begin(), parts.end(), skinnedMesh.get()) == parts.end())
        parts.push_back(skinnedMesh.get());
    if (parts.empty()) return;
    contrastCutFaces(body);
    for (SkinnedMeshRenderer* part : parts) replaceWithBakedMesh(*part).receiveShadows = false;
    if (animator) body.world().remove(animator);

    // The slicer cuts the body's own mesh, so the parts are merged onto it.
    auto* combiner = body.getComponent<MeshCombiner>();
    if (!combiner) combiner = body.addComponent<MeshCombiner>();
    combiner->combine();
    replaceCollider(body);
    body.world().remove(this);
}

}  // namespace bw
