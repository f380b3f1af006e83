#pragma once

#include "engine/ui/ui_graphic.h"

namespace bw {

// A soft bright band that sweeps across the graphics on its object, masked by their own shape: the
// band is cut from their triangles, so it keeps their sprite and fill. It is brightest along its
// middle and fades to nothing at its edges. Runs on unscaled time.
class Shine : public UiMeshEffect {
public:
    glm::vec4 colour{1, 1, 1, 0.55f};
    float width = 60;  // canvas units, edge to edge
    float angle = 20;  // degrees the band leans from upright
    float duration = 0.6f;
    float interval = 2;  // pause between sweeps
    bool loop = true;

    // Starts a sweep now (also done when enabled).
    void play();
    // Where the band's centre is across the sweep, 0..1; negative while waiting.
    float progress(double time) const;

    void modify(UiMesh& mesh, const UiBuildContext& context) const override;

protected:
    void onEnable() override;

private:
    double startTime_ = 0;
};

}  // namespace bw
