#pragma once

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "game/ui/colour_blind_palette.h"

namespace bw {

// A shape floating over what it marks, shown only in colour-blind mode, so what the thing is
// reads without its colour. Any template can carry one; the shape and colour are its role's in
// the colour-blind palette. It goes when the object it is on does.
class ShapeMark : public Component {
public:
    MarkRole role = MarkRole::Enemy;
    glm::vec3 offset{0, 2.5f, 0};  // metres from the object's origin, in its space

    // Shown or hidden as the setting now says.
    void refresh();
    // Every mark in the scene, after the setting changed.
    static void refreshAll();

    SceneObject* mark() const { return mark_.get(); }

protected:
    void awake() override;

private:
    Ref<SceneObject> mark_;
};

}  // namespace bw
