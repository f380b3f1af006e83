#pragma once

#include "engine/ui/image_fill.h"
#include "engine/ui/sprite_shapes.h"
#include "engine/ui/ui_graphic.h"

namespace bw {

// A coloured rect, or a procedural sprite stretched over the rect. Rounded rects are drawn sliced
// so their corners keep `cornerRadius` (canvas units) at any size. A fill shows only part of it.
class Image : public UiGraphic {
public:
    SpriteShape sprite = SpriteShape::None;
    float cornerRadius = 24;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;

    void build(UiMesh& mesh, const UiBuildContext& context) const override;
};

}  // namespace bw
