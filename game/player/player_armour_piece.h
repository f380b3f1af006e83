#pragma once

#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

// One armour piece the ninja wears, shown by activating its first child or by a material swap.
class PlayerArmourPiece : public Component {
public:
    int index = 0;  // place in the order the pieces are worn, lowest first
    MaterialPtr wornMaterial;
    MaterialPtr bareMaterial;
    int materialSlot = 0;  // the renderer's material swapped [>= 0]
    // Hidden while the piece is worn (the bare body part it covers).
    std::vector<Ref<SceneObject>> coveredParts;

    void setWorn(bool status);
    void recolour(const MaterialPtr& mymat);
};

}  // namespace bw
