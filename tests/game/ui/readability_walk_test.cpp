#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/content.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "tests/game/core/game_engine_test.h"

namespace bw::test {
namespace {

constexpr double kLeastContrast = 4.5;  // text against what it is drawn on
constexpr float kLeastTouch = 48;       // density-independent pixels, each side
constexpr float kDpPerInch = 160;

// One UI object as it would be laid out with every panel open, in draw order.
struct Placed {
    SceneObject* object;
    UiRectF rect;  // pixels on screen canvases, canvas units on world ones
    bool onScreen;
};

// Lays out every object under a root canvas, shown or hidden, as the UI pass would were all of
// them shown: a closed panel's texts and buttons are checked as they look when it opens.
void place(SceneObject& o, const UiRectF& rect, const UiRectF& full, float unit, bool onScreen,
           std::vector<Placed>& out) {
    out.push_back({&o, rect, onScreen});
    std::vector<SceneObject*> children;
    std::vector<UiRectF> rects;
    for (Transform* t : o.transform().children()) {
        SceneObject& child = t->object();
        const UiRect* r = child.getComponent<UiRect>();
        children.push_back(&child);
        rects.push_back(r ? r->placeIn(r->coversWholeScreen ? full : rect, unit) : rect);
    }
    if (const auto* group = o.getComponent<LayoutGroup>()) group->arrange(rect, rects, unit);
    for (size_t i = 0; i < children.size(); ++i)
        place(*children[i], rects[i], full, unit, onScreen, out);
}

bool isAncestorOrSelf(const SceneObject& a, const SceneObject& b) {
    for (const Transform* t = &b.transform(); t; t = t->parent())
        if (&t->object() == &a) return true;
    return false;
}

// A graphic under a text is seen with it unless something between them is switched off on its
// own: a closed alternative (the privacy dialog's button in place of the links) is not behind
// the text.
bool shownWith(const SceneObject& graphic, const SceneObject& text, const SceneObject& canvas) {
    for (const Transform* t = &graphic.transform(); t && &t->object() != &canvas; t = t->parent())
        if (!t->object().activeSelf() && !isAncestorOrSelf(t->object(), text)) return false;
    return true;
}

double luminance(glm::vec3 c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double contrast(glm::vec3 a, glm::vec3 b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string describe(glm::vec3 c) {
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f),
                  int(c.b * 255 + 0.5f));
    return text;
}

class ReadabilityWalk : public GameEngineTest {
protected:
    ReadabilityWalk() : GameEngineTest(EngineOptions{}) {}

    // Every fault on the scene's canvases, once each however many scenes share the panel.
    void walk(const std::string& scene) {
        for (Canvas* canvas : world().findComponents<Canvas>(true)) {
            SceneObject& root = canvas->object();
            if (root.parentObject() && root.parentObject()->getComponentInParent<Canvas>(true))
                continue;  // nested: walked with its root
            const bool onScreen = canvas->mode == CanvasMode::ScreenSpace;
            const Screen& s = engine().screen();
            const UiRectF full{{0, 0}, {float(s.width), float(s.height)}};
            const UiRectF rootRect =
                onScreen ? UiRectF{{float(s.safeInsets.left), float(s.safeInsets.bottom)},
                                   {float(s.safeInsets.left) + s.safeWidth(),
                                    float(s.safeInsets.bottom) + s.safeHeight()}}
                         : UiRectF{-canvas->worldSize * 0.5f, canvas->worldSize * 0.5f};
            std::vector<Placed> placed;
            place(root, rootRect, onScreen ? full : rootRect,
                  onScreen ? canvas->scaleFactor(s) : 1.0f, onScreen, placed);
            for (size_t i = 0; i < placed.size(); ++i) {
                checkText(scene, root, placed, i);
                checkButton(scene, placed[i]);
            }
        }
    }

    void checkText(const std::string& scene, const SceneObject& canvas,
                   const std::vector<Placed>& placed, size_t index) {
        const Placed& at = placed[index];
        const Text* text = at.object->getComponent<Text>();
        if (!text || !text->enabled() || text->colour.a <= 0) return;
        const glm::vec3 ink(text->colour);
        double worst;
        std::string against;
        if (text->outlineDistance > 0 && text->outlineColour.a >= 0.9f) {
            // The outline is what every glyph is drawn on.
            worst = contrast(ink, glm::vec3(text->outlineColour));
            against = "its outline " + describe(glm::vec3(text->outlineColour));
        } else {
            // What lies under the middle of the text, over the brightest and the darkest scene.
            const glm::vec2 middle = (at.rect.min + at.rect.max) * 0.5f;
            worst = 1e9;
            for (const glm::vec3 scene3d : {glm::vec3(0), glm::vec3(1)}) {
                glm::vec3 under = scene3d;
                for (size_t j = 0; j < index; ++j) {
                    const Placed& below = placed[j];
                    const auto* image = below.object->getComponent<Image>();
                    if (!image || !image->enabled() ||
                        !shownWith(*below.object, *at.object, canvas))
                        continue;
                    if (middle.x < below.rect.min.x || middle.x > below.rect.max.x ||
                        middle.y < below.rect.min.y || middle.y > below.rect.max.y)
                        continue;
                    under = glm::mix(under, glm::vec3(image->colour), image->colour.a);
                }
                const glm::vec3 seen = glm::mix(under, ink, text->colour.a);
                if (const double c = contrast(seen, under); c < worst) {
                    worst = c;
                    against = describe(under);
                }
            }
        }
        if (worst >= kLeastContrast) return;
        report(at.object->path() + ": text \"" + text->text + "\" " + describe(ink) + " on " +
                   against + " has contrast " + std::to_string(worst),
               scene);
    }

    void checkButton(const std::string& scene, const Placed& at) {
        if (!at.onScreen) return;
        if (!at.object->getComponent<Button>() && !at.object->getComponent<Slider>()) return;
        // A bar that only shows a value (a boss's health) takes no finger.
        if (const auto* bar = at.object->getComponent<Slider>(); bar && !bar->interactable) return;
        const float dpPerPixel = kDpPerInch / engine().screen().dpi();
        const glm::vec2 dp = at.rect.size() * dpPerPixel;
        if (dp.x >= kLeastTouch - 0.01f && dp.y >= kLeastTouch - 0.01f) return;
        report(at.object->path() + ": touch target of " + std::to_string(int(dp.x)) + " x " +
                   std::to_string(int(dp.y)) + " dp",
               scene);
    }

    // Once each, however many scenes share the panel.
    void report(const std::string& fault, const std::string& scene) {
        if (seen_.insert(fault).second)
            faults_.push_back(fault + " (first in scene " + scene + ")");
    }

    void usePhone(int width, int height, float dpi) {
        engine().screen().width = width;
        engine().screen().height = height;
        engine().screen().reportedDpi = dpi;
    }

    std::set<std::string> seen_;
    std::vector<std::string> faults_;
};

TEST_F(ReadabilityWalk, EveryTextReadsAndEveryButtonTakesAFingerOnEveryPanelOfEveryScene) {
    struct Phone {
        const char* name;
        int width, height;  // pixels
        float dpi;
    };
    // The narrowest common phone is 360 dp wide; a tall one lays the canvases out by width.
    const Phone phones[] = {{"360 dp wide, density 3", 1080, 2400, 480},
                            {"411 dp wide, density 2.625", 1080, 2340, 420}};
    int walked = 0;
    for (const Phone& phone : phones) {
        SCOPED_TRACE(phone.name);
        usePhone(phone.width, phone.height, phone.dpi);
        for (int i = 0; i < engine().content().sceneCount(); ++i) {
            const std::string* name = engine().content().sceneName(i);
            if (!name) continue;
            if (!engine().scenes().loadNow(i)) continue;  // the build list may name scenes to come
            frames(1);
            walk(*name);
            ++walked;
        }
    }
    EXPECT_GE(walked, 2 * 12) << "every level at least";
    for (const std::string& fault : faults_) ADD_FAILURE() << fault;
}

// The walk itself: a pale label on a yellow face, a closed panel's small button, and the same
// label once outlined, which reads.
TEST_F(ReadabilityWalk, FindsFaintTextAndSmallButtonsEvenOnClosedPanels) {
    usePhone(1080, 2400, 480);
    SceneObject* root = world().createObject("Planted");
    root->addComponent<Canvas>();
    root->addComponent<UiRect>();
    SceneObject* panel = world().createObject("Closed Panel", &root->transform());
    panel->addComponent<UiRect>()->sizeDelta = {600, 400};
    panel->setActive(false);
    SceneObject* face = world().createObject("Face", &panel->transform());
    face->addComponent<UiRect>()->sizeDelta = {300, 100};
    face->addComponent<Image>()->colour = {1, 0.82f, 0.1f, 1};
    face->addComponent<Button>();
    SceneObject* label = world().createObject("Label", &face->transform());
    label->addComponent<UiRect>()->sizeDelta = {300, 100};
    Text* text = label->addComponent<Text>();
    text->text = "GO";
    text->colour = {1, 1, 1, 1};
    walk("planted");
    ASSERT_EQ(faults_.size(), 2u);
    EXPECT_NE(faults_[1].find("Closed Panel/Face/Label: text \"GO\" #ffffff on #ffd11a"),
              std::string::npos)
        << faults_[1];
    EXPECT_NE(faults_[0].find("Closed Panel/Face: touch target of 100 x 33 dp"), std::string::npos)
        << faults_[0];
    faults_.clear();
    seen_.clear();
    text->outlineDistance = 4;
    text->outlineColour = {0.1f, 0.1f, 0.16f, 1};
    face->getComponent<UiRect>()->sizeDelta = {300, 144};
    walk("planted");
    EXPECT_TRUE(faults_.empty()) << faults_.front();
}

}  // namespace
}  // namespace bw::test
