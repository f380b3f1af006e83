/*
 * Builds a character's object tree once from a library description and then answers lookups by
 * name. build() makes the bones first, because attachment points hang from them and the renderers
 * bind to them, then one skinned part per mesh. materialFor() fills a list of materials by colour
 * slot as the parts are made, and setColour() and colour() work through that list. Before a
 * successful build the lists are empty, so lookups find nothing.
 */
#include "engine/anim/skinned_character.h"

#include "engine/anim/animator.h"
#include "engine/anim/internal/animation_library.h"
#include "engine/anim/internal/log_text.h"
#include "engine/anim/skinned_mesh_renderer.h"
#include "engine/platform/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"

namespace bw {

using animlog::inQuotes;
namespace {

SceneObject* makeChild(SceneObject& parent, const std::string& name, const glm::vec3& position,
                       const glm::quat& rotation, const glm::vec3& scale = glm::vec3(1)) {
    SceneObject* child = parent.world().createObject(name, &parent.transform());
    // Copied at creation, so the whole tree takes the layer the character's object has during
    // build().
    child->setLayer(parent.layer());
    child->transform().setLocalPosition(position);
    child->transform().setLocalRotation(rotation);
    child->transform().setLocalScale(scale);
    return child;
}

}  // namespace

bool SkinnedCharacter::build() {
    if (built_) return true;
    AnimationLibrary& library = AnimationLibrary::current();
    description_ = library.character(character);
    const auto* meshes = library.characterMeshes(character);
    if (!description_ || !meshes) {
        Log::error(inQuotes(object().path()) + " has no character " + inQuotes(character) +
                   " to build");
        return false;
    }
    // Set only when both the description and the meshes are there, so a failed call can be
    // repeated.
    built_ = true;
    const CharacterDescription& d = *description_;
    for (const BoneDescription& bone : d.bones) {
        // A negative parent hangs the bone from this object. Any other is an index into the bones
        // made so far, so the description must list parents before children.
        SceneObject& parent = bone.parent < 0 ? object() : *bones_[size_t(bone.parent)];
        SceneObject* o = makeChild(parent, bone.name, bone.position, bone.rotation, bone.scale);
        if (!bone.tag.empty()) o->tag = bone.tag;
        bones_.emplace_back(o);
    }
    for (const AttachmentPoint& point : d.attachments) {
        SceneObject* o =
            makeChild(*bones_[size_t(point.bone)], point.name, point.position, point.rotation);
        if (!point.tag.empty()) o->tag = point.tag;
        attachments_.emplace_back(o);
    }
    SceneObject* body = makeChild(object(), "Body", glm::vec3(0), glm::quat(1, 0, 0, 0));
    body_ = body;
    for (size_t i = 0; i < d.parts.size(); ++i) {
        SceneObject* part = makeChild(*body, d.parts[i].name, glm::vec3(0), glm::quat(1, 0, 0, 0));
        auto* renderer = part->addComponent<SkinnedMeshRenderer>();
        // Mesh i belongs to part i, so the library's list must be as long as d.parts and in the
        // same order.
        renderer->setSharedMesh((*meshes)[i]);
        renderer->setSharedMaterial(0, materialFor(d.parts[i]));
        // The skeleton and the meshes come from the same description: every bone is there.
        (void)renderer->bindBones(object().transform());
        // Takes a first pose at once, so the part does not wait for its first lateUpdate() to
        // follow the bones.
        renderer->skin();
    }
    // Has to follow the parts: setColour() knows only slots that materialFor() has registered, and
    // would otherwise warn and drop the colour.
    for (const CharacterColour& c : colours) setColour(c.slot, c.colour);
    // An animator on this object may have looked for its bones before they existed.
    if (Animator* animator = object().getComponent<Animator>()) animator->rebind();
    return true;
}

// Two parts with the slot "skin" get one material, and the first of them decides its starting
// colour. A part without a slot gets a material of its own, which is not listed and so cannot be
// reached through setColour().
MaterialPtr SkinnedCharacter::materialFor(const BodyPart& part) {
    if (!part.colourSlot.empty())
        for (const SlotMaterial& m : materials_)
            if (m.slot == part.colourSlot) return m.material;
    auto material = std::make_shared<Material>();
    material->name =
        description_->name + (part.colourSlot.empty() ? "/" + part.name : "/" + part.colourSlot);
    material->setColour(part.colour);
    if (!part.colourSlot.empty()) materials_.push_back({part.colourSlot, material});
    return material;
}

void SkinnedCharacter::setColour(std::string_view slot, const glm::vec4& colour) {
    // The first match is the only one, since materialFor() searches for a slot before adding it.
    for (const SlotMaterial& m : materials_)
        if (m.slot == slot) return m.material->setColour(colour);
    Log::warning(inQuotes(object().path()) + " has no colour " + inQuotes(slot));
}

glm::vec4 SkinnedCharacter::colour(std::string_view slot) const {
    for (const SlotMaterial& m : materials_)
        if (m.slot == slot) return m.material->colour();
    // An unknown slot reads as all zeros, without the warning setColour() gives.
    return glm::vec4(0);
}

// Skips bones whose object is gone, so null can also mean a bone lost after the build;
// Ragdoll::build() relies on this. When names repeat, the earliest in the description wins.
Transform* SkinnedCharacter::bone(std::string_view name) const {
    for (const auto& b : bones_)
        if (b && b->name == name) return &b->transform();
    return nullptr;
}

Transform* SkinnedCharacter::attachment(std::string_view name) const {
    for (const auto& a : attachments_)
        if (a && a->name == name) return &a->transform();
    return nullptr;
}

Transform* SkinnedCharacter::body() const {
    return body_ ? &body_->transform() : nullptr;
}

std::vector<SkinnedMeshRenderer*> SkinnedCharacter::parts() const {
    return body_ ? body_->getComponentsInChildren<SkinnedMeshRenderer>(true)
                 : std::vector<SkinnedMeshRenderer*>{};
}

BW_REFLECT(CharacterColour) {
    BW_FIELD(slot);
    BW_FIELD(colour);
}

BW_REFLECT(SkinnedCharacter) {
    BW_FIELD(character);
    BW_FIELD(colours);
}

}  // namespace bw
