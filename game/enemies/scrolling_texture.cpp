#include "game/enemies/scrolling_texture.h"

#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/time/time.h"

namespace bw {

BW_REFLECT(ScrollingTexture) {
    BW_FIELD(scrollSpeed);
}

void ScrollingTexture::start() {
    startedAt_ = engine().time().time();
}

void ScrollingTexture::update() {
    auto* renderer = object().getComponent<Renderer>();
    if (!renderer) return;
    renderer->material().mainTextureOffset = {
        float(engine().time().time() - startedAt_) * scrollSpeed, 0};
}

}  // namespace bw
