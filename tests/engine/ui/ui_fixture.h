/*
 * Gives UI tests a running engine with a UiSystem, and helpers that build canvases, rects and
 * images in its world. A test creates objects, schedules touches on input_ by frame number, and
 * advances with frames(), or calls ui().layout() when placement is enough. The engine owns the
 * UiSystem and ui_ merely points to it, so ui() is valid as long as engine_ is.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/base/log.h"
#include "engine/platform/scripted_input.h"
#include "engine/scene/engine.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace bw::test {

// A 1080 x 1920 engine with the UI pass installed and scripted touches.
class UiTest : public ::testing::Test {
protected:
    explicit UiTest(int width = 1080, int height = 1920) {
        Log::setEcho(false);
        Log::clear();
        EngineOptions options;
        // Joined by the compiler as adjacent literals, so BW_TEST_FIXTURES must expand to a string
        // literal.
        options.contentDir = BW_TEST_FIXTURES "/ui";
        options.screen.width = width;
        options.screen.height = height;
        engine_ = std::make_unique<Engine>(options);
        ui_ = &engine_->install<UiSystem>();
        engine_->setInputSource(&input_);
    }

    World& world() { return engine_->world(); }
    UiSystem& ui() { return *ui_; }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->frame(1.0f / 60.0f);
    }
    // The number of the next frame to run. A touch scheduled for it is seen by the first frame of
    // the following frames() call.
    int frameNumber() const { return engine_->time().frameCount() + 1; }

    Canvas* screenCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        auto* canvas = world().createObject(name)->addComponent<Canvas>();
        canvas->sortOrder = sortOrder;
        return canvas;
    }
    // A fixed-size rect anchored at `anchor` (with the pivot there too).
    UiRect* rect(SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                 glm::vec2 size) {
        SceneObject* o = world().createObject(name, &parent.transform());
        auto* r = o->addComponent<UiRect>();
        r->anchorMin = r->anchorMax = r->pivot = anchor;
        r->anchoredPosition = position;
        r->sizeDelta = size;
        return r;
    }
    Image* image(SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                 glm::vec2 size) {
        // The Image sits on the same object as its rect, so tests reach the rect through
        // getComponent<UiRect>().
        return rect(parent, name, anchor, position, size)->object().addComponent<Image>();
    }

    std::unique_ptr<Engine> engine_;
    UiSystem* ui_ = nullptr;
    ScriptedInput input_;
};

}  // namespace bw::test
