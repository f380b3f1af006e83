#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/component_event.h"
#include "engine/scene/event.h"
#include "engine/timeline/timeline_asset.h"

namespace bw {

class SceneObject;

// Plays a timeline record on the scene: tracks move, turn and activate objects and start animator
// states; signals call component operations once each, in order, also when a frame jumps past
// several.
class PlayableDirector : public Component {
public:
    std::string timeline;  // record name
    bool playOnAwake = false;
    bool unscaledTime = false;
    ComponentEvent onStopped;
    Event<PlayableDirector&> stopped;

    void play();
    void play(std::shared_ptr<const TimelineAsset> asset);
    void stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }

protected:
    void awake() override;
    void update() override;

private:
    void advanceTo(float t, bool fromStart);
    void applyTrack(const TimelineTrack& track, const std::function<bool(float)>& passes);
    SceneObject* resolve(const std::string& path) const;
    Component* resolveComponent(const std::string& target) const;

    std::shared_ptr<const TimelineAsset> asset_;
    float time_ = 0;
    bool playing_ = false;
};

}  // namespace bw
