/*
 * Cuts a scene object in two: the world plane is taken into the mesh's space, the slicer splits
 * the mesh there, and each part becomes a new object with its own mesh, hull, body and share of
 * the mass. An object without a mesh of its own first has the skinned parts below it baked onto
 * it. The early returns come before any half is made, and the original is removed last because the
 * halves copy from it.
 */
#include "engine/slice/sliceable.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/bake.h"
#include "engine/anim/mesh_combiner.h"
#include "engine/anim/skinned_mesh_renderer.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/base/assert.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/slice/hull_points.h"
#include "engine/slice/internal/mesh_volume.h"
#include "engine/slice/mesh_slicer.h"

namespace bw {

namespace {

// Whether a box in `toWorld`'s space has corners on both sides of the plane.
bool straddles(const Bounds& box, const glm::mat4& toWorld, const Plane& plane) {
    bool above = false, below = false;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local((corner & 1) ? box.max.x : box.min.x,
                              (corner & 2) ? box.max.y : box.min.y,
                              (corner & 4) ? box.max.z : box.min.z);
        // A corner exactly on the plane counts for neither side, so a box that only touches it
        // does not straddle.
        const float d = plane.signedDistance(glm::vec3(toWorld * glm::vec4(local, 1)));
        above |= d > 0;
        below |= d < 0;
    }
    return above && below;
}

// Turns a skinned body below the object into one static mesh on the object. A plane that cannot
// cross any part leaves the body alive: a miss must not freeze an animated pose.
void bakeSkinnedBody(SceneObject& object, const Plane& worldPlane) {
    const std::vector<SkinnedMeshRenderer*> parts =
        object.getComponentsInChildren<SkinnedMeshRenderer>();
    // Each part is skinned before its box is read, so the test sees the current pose. One crossed
    // part is enough.
    const bool crossed = std::any_of(parts.begin(), parts.end(), [&](SkinnedMeshRenderer* part) {
        part->skin();
        return straddles(part->bounds(), part->transform().localToWorld(), worldPlane);
    });
    if (!crossed) return;
    // Parts the plane misses are baked too, so that the body is merged whole.
    for (SkinnedMeshRenderer* part : parts) replaceWithBakedMesh(*part);
    auto* combiner = object.getComponent<MeshCombiner>();
    if (!combiner) combiner = object.addComponent<MeshCombiner>();
    combiner->combine();
}

// One material per submesh, as the renderer draws them now.
std::vector<MaterialPtr> drawnMaterials(const MeshRenderer& renderer, size_t submeshes) {
    // With fewer slots than submeshes the last slot serves the rest: 2 slots and 3 submeshes read
    // slots 0, 1 and 1. Without slots the entries are null.
    std::vector<MaterialPtr> out;
    const size_t slots = renderer.materialCount();
    for (size_t s = 0; s < submeshes; ++s)
        out.push_back(slots ? renderer.drawnMaterial(std::min(s, slots - 1), nullptr) : nullptr);
    return out;
}

// Keeps a half of a half from gathering suffixes: "Crate" gives "Crate half", and that name stays
// as it is.
std::string halfName(const std::string& name) {
    static const std::string suffix = " half";
    const bool named = name.size() >= suffix.size() &&
                       name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    return named ? name : name + suffix;
}

}  // namespace

SliceHalves Sliceable::cut(const Plane& worldPlane, float force) {
    BW_ASSERT(worldPlane.valid(), "a cut needs a finite plane with a unit normal (or none)");
    BW_ASSERT(std::isfinite(force), "a cut's force must be finite");
    SceneObject& original = object();
    auto* filter = original.getComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) {
        bakeSkinnedBody(original, worldPlane);
        // Looked up again because the bake may have given the object its filter; the renderer is
        // read after the bake for the same reason.
        filter = original.getComponent<MeshFilter>();
    }
    auto* renderer = original.getComponent<MeshRenderer>();
    const MeshPtr mesh = filter ? filter->sharedMesh() : nullptr;
    if (!mesh || !renderer) return {};

    const size_t submeshes = mesh->submeshes.size();
    // A negative slot, or one past the last submesh, counts as none. The caps then take a new slot
    // after the others, index 2 for a mesh with 2 submeshes.
    const bool hasSlot = insideSlot >= 0 && size_t(insideSlot) < submeshes;
    SliceOptions options;
    options.capSubmesh = hasSlot ? size_t(insideSlot) : submeshes;
    options.capColour = insideColour;
    std::optional<SliceResult> result =
        slice(*mesh, worldPlane.transformed(transform().worldToLocal()), options);
    if (!result) return {};

    std::vector<MaterialPtr> materials = drawnMaterials(*renderer, submeshes);
    if (!hasSlot) {
        auto inside = std::make_shared<Material>();
        inside->name = "Inside";
        inside->setColour(insideColour);
        materials.push_back(std::move(inside));
    }

    const Rigidbody* body = original.getComponent<Rigidbody>();
    const float totalMass = body ? body->mass : mass;
    const glm::vec3 velocity = body ? body->velocity() : glm::vec3(0);
    const glm::vec3 spin = body ? body->angularVelocity() : glm::vec3(0);
    const double volumes[2] = {meshVolume(result->above), meshVolume(result->below)};
    // Mass follows volume: volumes 3 and 1 give a share of 0.75, so a mass of 8 splits into 6 and
    // 2. If either volume is not positive, the halves get equal mass.
    const double share =
        volumes[0] > 0 && volumes[1] > 0 ? volumes[0] / (volumes[0] + volumes[1]) : 0.5;
    const float separation = kSeparationSpeed * force * cutForceMultiplier;
    const glm::vec3 normal = glm::normalize(worldPlane.normal);

    World& world = original.world();
    const Transform& from = original.transform();
    SceneObject* made[2] = {};
    {
        // Every half is complete before any of its hooks runs.
        World::BuildScope scope(world);
        Mesh* halves[2] = {&result->above, &result->below};
        for (int i = 0; i < 2; ++i) {
            SceneObject* half = world.createObject(halfName(original.name), from.parent());
            half->tag = original.tag;
            half->setLayer(original.layer());
            // The half's vertices are still in the original's local space, so the same local pose
            // under the same parent leaves them where they were.
            half->transform().setLocalPosition(from.localPosition());
            half->transform().setLocalRotation(from.localRotation());
            half->transform().setLocalScale(from.localScale());

            auto hull = std::make_shared<Mesh>();
            // The hull points are read before the mesh is moved away below.
            hull->positions = hullPoints(halves[i]->positions, kMaxHullPoints);
            half->addComponent<MeshFilter>()->setSharedMesh(
                std::make_shared<Mesh>(std::move(*halves[i])));
            auto* drawn = half->addComponent<MeshRenderer>();
            drawn->sharedMaterials = materials;
            drawn->receiveShadows = renderer->receiveShadows;
            auto* collider = half->addComponent<MeshCollider>();
            collider->convex = true;
            collider->mesh = std::move(hull);

            auto* halfBody = half->addComponent<Rigidbody>();
            halfBody->mass = totalMass * float(i == 0 ? share : 1 - share);
            // The halves keep the original's motion and part along the normal: force 2 with
            // multiplier 1 adds 3 to one and takes 3 from the other.
            halfBody->setVelocity(velocity + (i == 0 ? separation : -separation) * normal);
            halfBody->setAngularVelocity(spin);

            auto* again = half->addComponent<Sliceable>();
            again->insideColour = insideColour;
            // Passing on the caps' slot lets a later cut of this half reuse it and add no further
            // material.
            again->insideSlot = int(options.capSubmesh);
            again->cutForceMultiplier = cutForceMultiplier;
            again->mass = halfBody->mass;
            made[i] = half;
        }
    }
    world.remove(&original);
    return {made[0], made[1]};
}

BW_REFLECT(Sliceable) {
    BW_FIELD(insideColour);
    BW_FIELD(insideSlot);
    BW_FIELD(cutForceMultiplier);
    BW_FIELD(mass);
}

}  // namespace bw
