#include "game/enemies/projectile_edge_markers.h"

#include <algorithm>

#include "engine/scene/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/enemies/projectile.h"

namespace bw {

namespace {

// Under the level's own panels.
constexpr int kSortOrder = -10;

}  // namespace

void ProjectileEdgeMarkers::start() {
    SceneObject* holder = object().world().createObject("Projectile Edge Markers", &transform());
    canvas_ = holder->addComponent<Canvas>();
    canvas_->sortOrder = kSortOrder;
}

SceneObject* ProjectileEdgeMarkers::marker(size_t index) {
    while (markers_.size() <= index) {
        SceneObject* m = object().world().createObject("Edge Marker", &canvas_->transform());
        auto* rect = m->addComponent<UiRect>();
        rect->anchorMin = rect->anchorMax = glm::vec2(0);
        rect->sizeDelta = glm::vec2(markerSize);
        auto* dot = m->addComponent<Image>();
        dot->sprite = SpriteShape::Circle;
        dot->colour = colour;
        dot->raycastTarget = false;
        markers_.push_back(m);
    }
    return markers_[index].get();
}

void ProjectileEdgeMarkers::lateUpdate() {
    const Camera* camera = Camera::main();
    if (!canvas_ || !camera) return;
    const glm::vec2 screen{float(engine().screen().width), float(engine().screen().height)};
    const float scale = canvas_->scaleFactor(engine().screen());
    const glm::vec2 canvasSize = screen / scale;
    size_t used = 0;
    for (Projectile* p : object().world().findComponents<Projectile>()) {
        if (!p->active || p->hasBeenSliced) continue;
        const glm::vec3 at = camera->worldToScreenPoint(p->transform().position());
        glm::vec2 point = glm::vec2(at) / scale;
        const bool onScreen = at.z > 0 && point.x >= 0 && point.y >= 0 && point.x <= canvasSize.x &&
                              point.y <= canvasSize.y;
        if (onScreen) continue;
        // Behind the camera the projection flips; the marker goes to the opposite side.
        const glm::vec2 centre = canvasSize * 0.5f;
        glm::vec2 away = point - centre;
        if (at.z <= 0) away = -away;
        const glm::vec2 half = centre - glm::vec2(edgeInset);
        const float reach = std::min(half.x / std::max(std::abs(away.x), 1e-3f),
                                     half.y / std::max(std::abs(away.y), 1e-3f));
        SceneObject* m = marker(used++);
        m->setActive(true);
        m->getComponent<UiRect>()->anchoredPosition = centre + away * reach;
    }
    for (size_t i = used; i < markers_.size(); ++i)
        if (markers_[i]) markers_[i]->setActive(false);
}

int ProjectileEdgeMarkers::shown() const {
    return int(std::count_if(markers_.begin(), markers_.end(),
                             [](const Ref<SceneObject>& m) { return m && m->activeSelf(); }));
}

BW_REFLECT(ProjectileEdgeMarkers) {
    BW_FIELD(markerSize);
    BW_FIELD(edgeInset);
    BW_FIELD(colour);
}

}  // namespace bw
