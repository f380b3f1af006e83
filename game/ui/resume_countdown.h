#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/time/sequence.h"
#include "engine/ui/text.h"

namespace bw {

class Animator;
class PlayableDirector;

// The pause that waits for the player when the app comes back from the background: play stands
// frozen under a paused screen, a cut in slow motion or a cutscene included, until the player
// taps; then a countdown, and play goes on as it was. Nothing resumes by itself. A level already
// frozen (settings, an offer, an advert) or not in play is left as it is.
class ResumeCountdown : public Component {
public:
    // The paused screen, over everything; one button covering it calls onResumeTapped.
    Ref<SceneObject> panel;
    // "Tap to resume", until the player taps.
    Ref<SceneObject> tapHint;
    // The whole seconds left, once tapped.
    Ref<Text> countdown;
    int seconds = 3;  // of the countdown [>= 1]

    bool holding() const { return holding_; }
    bool counting() const { return bool(counting_); }
    void onResumeTapped();

protected:
    void onApplicationPause(bool paused) override;

private:
    bool shouldHold() const;
    void hold();
    void playOn();
    Sequence countDown();

    bool holding_ = false;
    float timeScaleBeforeAway_ = 1;
    // Switched from real time to game time while held, so they stand still too.
    std::vector<Ref<Animator>> realTimeAnimators_;
    std::vector<Ref<PlayableDirector>> realTimeDirectors_;
    SequenceHandle counting_;
};

}  // namespace bw
