/*
 * Walks the object tree under each root canvas, handing a Frame (rect, matrices, alpha, clip) from
 * parent to child. rebuild refills all the state: it makes and sorts the views, then visit records
 * each object's frame and hit targets, draws its graphics and descends through visitChildren. The
 * queries (raycastAll, screenToLocal, localRect) read what the last rebuild stored, so they know
 * nothing of later changes. Stored view numbers index views_, which is why views_, targets_ and
 * placed_ are cleared together.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_graphic.h"

namespace bw {

namespace {

// The first enabled component of the type, passing over disabled ones; null when there is none.
template <class T>
T* enabledComponent(const SceneObject& object) {
    for (T* c : object.getComponents<T>())
        if (c->enabled()) return c;
    return nullptr;
}

bool isRootCanvas(const Canvas& canvas) {
    if (!canvas.enabled()) return false;
    // A canvas below another is reached by the walk from the one above, so a view of its own would
    // visit it twice. An ancestor canvas counts here even when it is disabled.
    for (Transform* t = canvas.transform().parent(); t; t = t->parent())
        if (t->object().getComponent<Canvas>()) return false;
    return true;
}

// The transform's turn about z and its x/y scale, applied around `pivot`.
glm::mat3 localTurn(const SceneObject& object, glm::vec2 pivot, float widgetScale) {
    const Transform& t = object.transform();
    const glm::vec3 xAxis = t.localRotation() * kRight;
    const float angle = std::atan2(xAxis.y, xAxis.x);
    const glm::vec2 scale = glm::vec2(t.localScale()) * widgetScale;
    if (angle == 0 && scale == glm::vec2(1)) return glm::mat3(1);
    const float c = std::cos(angle), s = std::sin(angle);
    // glm fills matrices column by column, so the shift stands in the last three numbers. The
    // product applies right to left: pivot to the origin, scale, turn, then back.
    const glm::mat3 toPivot{1, 0, 0, 0, 1, 0, pivot.x, pivot.y, 1};
    const glm::mat3 fromPivot{1, 0, 0, 0, 1, 0, -pivot.x, -pivot.y, 1};
    const glm::mat3 turn{c, s, 0, -s, c, 0, 0, 0, 1};
    const glm::mat3 stretch{scale.x, 0, 0, 0, scale.y, 0, 0, 0, 1};
    return toPivot * turn * stretch * fromPivot;
}

glm::vec2 apply(const glm::mat3& m, glm::vec2 p) {
    return glm::vec2(m * glm::vec3(p, 1));
}

}  // namespace

// What stays fixed while one view is walked. A null drawList means layout and hit targets only,
// with nothing drawn.
struct UiTree::Pass {
    size_t view;
    UiDrawList* drawList;
    double time;
};

void UiTree::rebuild(World& world, const Screen& screen, double time, UiDrawList* drawList) {
    views_.clear();
    targets_.clear();
    placed_.clear();
    // Rects that this pass does not reach must not go on reading as placed. They are held as Refs
    // and checked, since one may be gone by now.
    for (const Ref<UiRect>& r : laidOut_)
        if (UiRect* rect = r.get()) rect->placement_.placed = false;
    laidOut_.clear();
    if (drawList) {
        drawList->clear();
        drawList->screenSize = {float(screen.width), float(screen.height)};
    }

    for (Canvas* canvas : world.findComponents<Canvas>()) {
        if (!isRootCanvas(*canvas)) continue;
        // Turned before the view is made from the canvas below, so that the view is built after
        // the canvas has its new rotation.
        if (canvas->mode == CanvasMode::WorldSpace && canvas->faceCamera)
            if (const Camera* camera = canvas->camera())
                canvas->transform().setRotation(camera->transform().rotation());
        if (auto view = CanvasView::of(*canvas, screen)) views_.push_back(*view);
    }
    // World canvases first, far to near; then screen canvases by sort order.
    std::stable_sort(views_.begin(), views_.end(), [](const CanvasView& a, const CanvasView& b) {
        // World canvases of equal depth fall through to the sort order, and the stable sort leaves
        // full ties in the order they were found.
        if (a.inWorld() != b.inWorld()) return a.inWorld();
        if (a.inWorld() && a.depth() != b.depth()) return a.depth() > b.depth();
        return a.canvas().sortOrder < b.canvas().sortOrder;
    });

    for (size_t i = 0; i < views_.size(); ++i) {
        Pass pass{i, drawList, time};
        Frame root;
        root.rect = views_[i].rootRect();
        visit(pass, views_[i].canvas().object(), root);
    }
}

void UiTree::visit(Pass& pass, SceneObject& object, const Frame& given) {
    Frame frame = given;
    // Groups add up down the tree: alphas of 0.5 and 0.5 give 0.25, and once one group stops
    // blocking raycasts nothing below can turn it on again.
    for (CanvasGroup* group : object.getComponents<CanvasGroup>()) {
        if (!group->enabled()) continue;
        frame.alpha *= group->alpha;
        frame.blocksRaycasts = frame.blocksRaycasts && group->blocksRaycasts;
    }
    placed_[&object] = {frame, pass.view};
    if (auto* rect = object.getComponent<UiRect>()) {
        rect->placement_ = {frame.rect, frame.drawToCanvas, &views_[pass.view].canvas(), true};
        laidOut_.push_back(rect);
    }

    for (UiGraphic* graphic : object.getComponents<UiGraphic>()) {
        if (!graphic->enabled()) continue;
        // Alpha plays no part here: a fully faded graphic is not drawn but can still be hit.
        if (graphic->raycastTarget && frame.blocksRaycasts)
            targets_.push_back({&object, graphic, frame, pass.view});
    }
    // Drawn before the children, so they come out on top of their parent.
    if (pass.drawList) draw(pass, object, frame);

    // A mask cuts what is below it, not its own graphics.
    if (enabledComponent<RectMask>(object)) {
        const UiRectF bounds = screenBounds(frame, pass.view);
        // Clips are in screen space, and nested masks leave only what they share.
        frame.clip = frame.clipped ? frame.clip.intersect(bounds) : bounds;
        frame.clipped = true;
    }
    visitChildren(pass, object, frame);
}

void UiTree::visitChildren(Pass& pass, SceneObject& object, const Frame& frame) {
    const float unitScale = views_[pass.view].unitScale();
    std::vector<SceneObject*> children;
    std::vector<UiRectF> rects;
    for (Transform* t : object.transform().children()) {
        SceneObject& child = t->object();
        if (!child.activeInHierarchy()) continue;
        // A disabled nested canvas takes its whole subtree out of the pass.
        if (const Canvas* nested = child.getComponent<Canvas>(); nested && !nested->enabled())
            continue;
        const UiRect* rect = child.getComponent<UiRect>();
        children.push_back(&child);
        const UiRectF& parent =
            rect && rect->coversWholeScreen ? views_[pass.view].fullRect() : frame.rect;
        // A child without a UiRect takes over its parent's rect unchanged.
        rects.push_back(rect ? rect->placeIn(parent, unitScale) : frame.rect);
    }
    // Runs once all the rects are known and before any child is visited, because the frames below
    // are built from the arranged rects. rects[i] belongs to children[i].
    if (const LayoutGroup* group = enabledComponent<LayoutGroup>(object))
        group->arrange(frame.rect, rects, unitScale);
    for (size_t i = 0; i < children.size(); ++i)
        visit(pass, *children[i], childFrame(*children[i], rects[i], frame));
}

UiTree::Frame UiTree::childFrame(SceneObject& child, const UiRectF& rect, const Frame& parent) {
    Frame frame = parent;
    frame.rect = rect;
    const UiRect* ui = child.getComponent<UiRect>();
    const glm::vec2 pivot = rect.min + rect.size() * (ui ? ui->pivot : glm::vec2(0.5f));
    // Only the drawing matrix gets the widget scale, so a button that shrinks while pressed keeps
    // its full hit area.
    frame.toCanvas = parent.toCanvas * localTurn(child, pivot, 1);
    frame.drawToCanvas = parent.drawToCanvas * localTurn(child, pivot, ui ? ui->widgetScale : 1.0f);
    return frame;
}

void UiTree::draw(Pass& pass, SceneObject& object, const Frame& frame) {
    if (frame.alpha <= 0) return;
    const CanvasView& view = views_[pass.view];
    const UiBuildContext context{frame.rect, view.unitScale(), pass.time};
    std::vector<UiVertex> onScreen;
    for (UiGraphic* graphic : object.getComponents<UiGraphic>()) {
        if (!graphic->enabled()) continue;
        mesh_.clear();
        // clear() leaves the texture alone, so without this the previous graphic's texture could
        // carry over in the shared mesh.
        mesh_.texture = nullptr;
        graphic->build(mesh_, context);
        for (UiMeshEffect* effect : object.getComponents<UiMeshEffect>())
            if (effect->enabled()) effect->modify(mesh_, context);

        const glm::vec4 tint = graphic->stateTint * glm::vec4(1, 1, 1, frame.alpha);
        onScreen.clear();
        bool visible = true;
        for (const UiVertex& v : mesh_.vertices) {
            const auto p = view.toScreen(apply(frame.drawToCanvas, v.position));
            if (!p) {
                // The indices refer to the full vertex list, so one vertex without a screen
                // position drops the whole graphic.
                visible = false;
                break;
            }
            onScreen.push_back({*p, v.uv, v.colour * tint});
        }
        if (visible)
            pass.drawList->add(mesh_.texture, frame.clipped ? &frame.clip : nullptr, onScreen,
                               mesh_.indices);
    }
}

UiRectF UiTree::screenBounds(const Frame& frame, size_t view) const {
    const UiRectF& r = frame.rect;
    UiRectF bounds{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (glm::vec2 corner :
         {r.min, r.max, glm::vec2(r.min.x, r.max.y), glm::vec2(r.max.x, r.min.y)})
        if (const auto p = views_[view].toScreen(apply(frame.drawToCanvas, corner))) {
            bounds.min = glm::min(bounds.min, *p);
            bounds.max = glm::max(bounds.max, *p);
        }
    // Corners without a screen position are skipped; if none has one, the bounds are still inside
    // out and an empty rect is returned.
    return bounds.min.x <= bounds.max.x ? bounds : UiRectF{};
}

std::optional<glm::vec2> UiTree::screenToLocal(const SceneObject& object,
                                               glm::vec2 screenPoint) const {
    const auto it = placed_.find(&object);
    if (it == placed_.end()) return std::nullopt;
    const auto canvasPoint = views_[it->second.view].fromScreen(screenPoint);
    const glm::mat3& m = it->second.frame.toCanvas;
    // A scale of 0 flattens the object and leaves its matrix without an inverse, so there is no
    // local point to give.
    if (!canvasPoint || std::abs(glm::determinant(m)) < 1e-12f) return std::nullopt;
    return apply(glm::inverse(m), *canvasPoint);
}

std::optional<UiRectF> UiTree::localRect(const SceneObject& object) const {
    const auto it = placed_.find(&object);
    if (it == placed_.end()) return std::nullopt;
    return it->second.frame.rect;
}

bool UiTree::hits(const Target& target, glm::vec2 screenPoint) const {
    // The clip is compared in screen space but the rect in the object's own space, which keeps the
    // test exact for turned objects.
    if (target.frame.clipped && !target.frame.clip.contains(screenPoint)) return false;
    const auto local = screenToLocal(*target.object, screenPoint);
    return local && target.frame.rect.contains(*local);
}

std::vector<UiHit> UiTree::raycastAll(glm::vec2 screenPoint) const {
    std::vector<UiHit> out;
    // Targets were stored in draw order, so walking backwards gives the topmost first.
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it)
        if (hits(*it, screenPoint)) out.push_back({it->object, it->graphic, it->object->layer()});
    return out;
}

}  // namespace bw
