/*
 * Carries the state of one scene object: its layer, its activation and the components it owns.
 * Changes of activation and new components are passed on to the world. Keeping across loads is
 * stored on the root only, so every object of a tree gives the same answer.
 */
#include "engine/scene/scene_object.h"

#include "engine/platform/base/assert.h"
#include "engine/scene/world.h"

namespace bw {

SceneObject::SceneObject(World& world, std::string objectName)
    : name(std::move(objectName)), world_(world) {}

SceneObject::~SceneObject() = default;

void SceneObject::setLayer(int layer) {
    BW_ASSERT(layer >= 0 && layer <= 31, "a layer is a number from 0 to 31");
    layer_ = layer < 0 || layer > 31 ? 0 : layer;
}

void SceneObject::setActive(bool active) {
    if (active == activeSelf_) return;
    const bool was = activeInHierarchy_;
    activeSelf_ = active;
    hierarchyChanged(was);
}

// An active object under an inactive parent still counts as inactive, so switching it on there
// changes nothing and the world is not told.
void SceneObject::hierarchyChanged(bool wasActiveInHierarchy) {
    const SceneObject* parent = parentObject();
    const bool now = activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (now != wasActiveInHierarchy) world_.activationChanged(*this, now);
}

void SceneObject::keepOnLoad() {
    transform_.root().object().keepOnLoad_ = true;
}

bool SceneObject::keptOnLoad() const {
    return const_cast<Transform&>(transform_).root().object().keepOnLoad_;
}

Component* SceneObject::addComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->object_ = this;
    components_.push_back(std::move(component));
    world_.adopt(this, c);
    return c;
}

std::string SceneObject::path() const {
    std::string out = name;
    for (const SceneObject* p = parentObject(); p; p = p->parentObject()) out = p->name + "/" + out;
    return out;
}

}  // namespace bw
