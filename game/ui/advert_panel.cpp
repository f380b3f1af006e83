/*
 * Mirrors the publisher's current overlay on screen, polled once a frame. The first frame with a
 * running overlay builds the panel, later frames rewrite its countdown, and the first frame
 * without one removes it. The only thing that flows back to the publisher is the close button's
 * skip.
 */
#include "game/ui/advert_panel.h"

#include <cmath>
#include <string>

#include "engine/platform/services/local_publisher.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace bw {

namespace {

// Both anchors get the same point, and `position` is the offset from it.
UiRect* placeRect(SceneObject& object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto* rect = object.addComponent<UiRect>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

// The box is 900 wide and 1.6 font sizes high, so size 90 gets a height of 144.
Text* addText(World& world, SceneObject& parent, const std::string& name, const std::string& words,
              float fontSize, glm::vec2 anchor, glm::vec2 position) {
    SceneObject* object = world.createObject(name, &parent.transform());
    placeRect(*object, anchor, position, {900, fontSize * 1.6f});
    auto* text = object->addComponent<Text>();
    text->text = words;
    text->fontSize = fontSize;
    // Labels take no touches; otherwise the "X" would lie over the close button and catch its
    // presses.
    text->raycastTarget = false;
    return text;
}

}  // namespace

// Rounds up, so 2.1 shows 3 and the last fraction of a second still shows 1. Negative time shows
// 0.
int AdvertPanel::secondsShown(float remaining) {
    return std::max(0, int(std::ceil(remaining)));
}

void AdvertPanel::build(bool rewarded) {
    World& world = engine().world();
    SceneObject* root = world.createObject("Advert");
    auto* canvas = root->addComponent<Canvas>();
    canvas->sortOrder = kSortOrder;
    canvas->scaling = CanvasScaling::Fit;
    // The backdrop takes every touch, so nothing under the advert reacts to it.
    SceneObject* backdrop = world.createObject("Backdrop", &root->transform());
    auto* backdropRect = backdrop->addComponent<UiRect>();
    backdropRect->stretch();
    backdropRect->coversWholeScreen = true;
    backdrop->addComponent<Image>()->colour = {0.05f, 0.06f, 0.1f, 0.96f};

    addText(world, *root, "Kind", rewarded ? "REWARDED VIDEO" : "ADVERT", 90, {0.5f, 0.62f},
            {0, 0});
    countdown_ = addText(world, *root, "Countdown", "", 150, {0.5f, 0.5f}, {0, 0});
    countdown_->colour = {1, 0.86f, 0.2f, 1};
    addText(world, *root, "Note",
            rewarded ? "CLOSING NOW FORFEITS THE REWARD" : "PLAY GOES ON AFTER", 40, {0.5f, 0.42f},
            {0, 0})
        ->colour = {0.8f, 0.82f, 0.9f, 1};

    SceneObject* close = world.createObject("Close", &root->transform());
    placeRect(*close, {1, 1}, {-110, -110}, {140, 140});
    auto* face = close->addComponent<Image>();
    face->sprite = SpriteShape::Circle;
    face->colour = {1, 1, 1, 0.9f};
    auto* button = close->addComponent<Button>();
    // The handler captures the publisher alone, so a press does not go through this panel object.
    LocalPublisher* publisher = &publisher_;
    button->clicked.add([publisher] { publisher->skipOverlay(); });
    addText(world, *close, "Label", "X", 80, {0.5f, 0.5f}, {0, 0})->colour = {0.1f, 0.1f, 0.15f, 1};
    panel_ = root;
    closeButton_ = close;
}

void AdvertPanel::afterUpdates(float) {
    const LocalPublisher::Overlay* overlay = publisher_.overlay();
    // An advert that is not ready ends on the next frame with nothing to show.
    const bool showing = overlay && overlay->remaining > 0 && !overlay->skipped;
    // No overlay, no time left and a skip all end here, so a press on the close button takes the
    // panel down at the next call rather than inside the click.
    if (!showing) {
        if (panel_) engine().world().remove(panel_.get());
        panel_ = {};
        return;
    }
    // The advert's kind is read only when the panel is built; after that just the countdown
    // changes.
    if (!panel_) build(overlay->kind == LocalPublisher::Overlay::RewardedVideo);
    if (countdown_) countdown_->text = std::to_string(secondsShown(overlay->remaining));
}

}  // namespace bw
