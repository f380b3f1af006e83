/*
 * Keeps each renderer's material slots and turns what renderers submit into the frame's draw
 * lists. A slot pairs a shared material with an optional private copy that counts only while the
 * shared one it came from is still in place. RenderCollector culls each submitted submesh and
 * files it as opaque or transparent.
 */
#include "engine/render/renderer.h"

#include "engine/platform/base/assert.h"
#include "engine/render/internal/enabled_list.h"
#include "engine/render/material_description.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/type_builder.h"

namespace bw {

Renderer::~Renderer() {
    // Repeated here so that a renderer destroyed without onDisable() leaves no dangling pointer on
    // the list.
    EnabledList<Renderer>::leave(this);
}

void Renderer::onEnable() {
    EnabledList<Renderer>::join(this);
}

void Renderer::onDisable() {
    EnabledList<Renderer>::leave(this);
}

MaterialPtr Renderer::sharedMaterial(size_t slot) const {
    return slot < sharedMaterials.size() ? sharedMaterials[slot] : nullptr;
}

void Renderer::setSharedMaterial(size_t slot, MaterialPtr material) {
    if (slot >= sharedMaterials.size()) sharedMaterials.resize(slot + 1);
    sharedMaterials[slot] = std::move(material);
    // instances_ grows only in material(), so it can be shorter than sharedMaterials.
    if (slot < instances_.size()) instances_[slot] = {};
}

Material& Renderer::material(size_t slot) {
    if (slot >= sharedMaterials.size()) sharedMaterials.resize(slot + 1);
    if (slot >= instances_.size()) instances_.resize(slot + 1);
    Instance& instance = instances_[slot];
    const MaterialPtr& shared = sharedMaterials[slot];
    // sharedMaterials is public and can be changed without setSharedMaterial(); comparing with the
    // source catches that and makes a new copy, which ends the life of references to the old one
    // unless something else holds it.
    if (!instance.copy || instance.from != shared) {
        instance.copy = (shared ? shared : defaultMaterial())->clone();
        instance.from = shared;
    }
    return *instance.copy;
}

MaterialPtr Renderer::drawnMaterial(size_t slot, const MaterialPtr& fallback) const {
    const MaterialPtr shared = sharedMaterial(slot);
    // A copy made from what the slot held before a swap no longer counts.
    if (slot < instances_.size() && instances_[slot].copy && instances_[slot].from == shared)
        return instances_[slot].copy;
    // An empty slot whose copy was cloned from the default material has already returned that
    // copy, since both sources are null; the fallback serves only slots without one.
    return shared ? shared : fallback;
}

RenderCollector::RenderCollector(RenderFrame& frame, const glm::mat4& viewProjection)
    : frame_(frame), frustum_(viewProjection) {}

void RenderCollector::add(const Renderer& source, const MeshPtr& mesh, int submesh,
                          const MaterialPtr& material, const glm::mat4& model,
                          const Bounds& worldBounds, bool twoSided) {
    if (!mesh || !material) return;
    BW_ASSERT(submesh >= 0 && size_t(submesh) < mesh->submeshes.size(),
              "a drawn submesh must be one of the mesh's");
    if (!frustum_.intersects(worldBounds)) {
        ++culled_;
        return;
    }
    DrawItem item;
    item.mesh = mesh;
    item.submesh = submesh;
    item.material = material;
    item.blend = material->drawnBlendMode();
    item.model = model;
    item.worldBounds = worldBounds;
    // Distance along the view direction, not straight to the camera: looking along +Z from the
    // origin, a centre at (3, 0, 10) has depth 10.
    item.depth = glm::dot(worldBounds.center() - frame_.camera.position, frame_.camera.forward);
    item.receiveShadows = source.receiveShadows;
    item.twoSided = twoSided || material->doubleSided;
    item.source = &source;
    (item.blend == BlendMode::Opaque ? frame_.opaque : frame_.transparent)
        .push_back(std::move(item));
}

BW_REFLECT(Renderer) {
    type.field("materials", &Renderer::sharedMaterials);
    BW_FIELD(receiveShadows);
}

}  // namespace bw
