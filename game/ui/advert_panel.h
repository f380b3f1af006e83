#pragma once

#include "engine/scene/engine.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

class LocalPublisher;
class Text;

// What the desktop stand-in advert looks like: a full-screen panel over every other canvas with
// the advert's kind, a countdown and a close button. The publisher keeps the timing and the
// callbacks; this only shows them, so the game sees the same results with or without a window.
class AdvertPanel : public EngineSystem {
public:
    // Above every panel the scenes author.
    static constexpr int kSortOrder = 100;

    explicit AdvertPanel(LocalPublisher& publisher) : publisher_(publisher) {}

    void afterUpdates(float unscaledDelta) override;

    // The panel while an advert is up, else null.
    SceneObject* panel() const { return panel_.get(); }
    // The close button's object, for whoever presses it.
    SceneObject* closeButton() const { return closeButton_.get(); }
    // "3", counting down the whole seconds left.
    static int secondsShown(float remaining);

private:
    void build(bool rewarded);

    LocalPublisher& publisher_;
    Ref<SceneObject> panel_;
    Ref<SceneObject> closeButton_;
    Ref<Text> countdown_;
};

}  // namespace bw
