#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

class SkinnedMeshRenderer;

// On an enemy's body: freezes the animated body into static, cuttable meshes, once.
class BakeMesh : public Component {
public:
    Ref<SkinnedMeshRenderer> sm;
    bool isBaked = false;
    bool bakeImmediatly = false;

    void ChangeMesh();

protected:
    void start() override;
};

}  // namespace bw
