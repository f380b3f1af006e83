#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

class SkinnedMeshRenderer;

// On an enemy's body: freezes the animated body into static, cuttable meshes, once.
class BakeMesh : public Component {
public:
    Ref<SkinnedMeshRenderer> skinnedMesh;
    bool isBaked = false;
    bool bakeImmediately = false;

    void bakeBody();

protected:
    void start() override;
};

}  // namespace bw
