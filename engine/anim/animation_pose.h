#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_state_machine.h"
#include "engine/scene/ref.h"

namespace bw {

class Component;
class SceneObject;
struct FieldInfo;
class LoadContext;

// The values an animator drives, found below its object, and the blending of clips into them.
// A value some playing clip animates is written every frame; clips that do not animate it pull it
// towards its rest value (as found when bound) by their share. Values no playing clip animates
// are left alone, so game code may move them.
class AnimationPose {
public:
    AnimationPose();
    ~AnimationPose();

    // Finds the target of every track of the controller's clips below `root`.
    void bind(SceneObject& root, const AnimatorController& controller);
    bool bound() const { return bound_; }
    void unbind();

    void apply(const std::vector<ClipContribution>& clips, float frozenPoseWeight);
    // The pose last written becomes the one a blend fades out of.
    void freeze();
    // Every value back to how it was found.
    void restoreRest();

private:
    enum class FieldKind { Number, Bool, Vector };
    struct Channel {
        TrackProperty property = TrackProperty::Position;
        Ref<SceneObject> target;
        Ref<Component> component;
        void* instance = nullptr;
        const FieldInfo* field = nullptr;
        FieldKind fieldKind = FieldKind::Number;
        int fieldWidth = 1;
        glm::vec4 rest{0};  // rotations: a quaternion as (x, y, z, w)
        glm::vec4 last{0};
        bool hasLast = false;
        glm::vec4 frozen{0};
        bool hasFrozen = false;
        // Blend of the current frame.
        glm::vec4 sum{0};
        float weight = 0;
        float bestWeight = 0;
    };
    int channelFor(SceneObject& root, const AnimationTrack& track,
                   std::map<std::string, int>& keys);
    glm::vec4 trackValue(const AnimationTrack& track, const AnimationClip& clip, float time,
                         const Channel& c) const;
    static bool isFlag(const Channel& c);
    static void accumulate(Channel& c, const glm::vec4& value, float weight);
    glm::vec4 read(const Channel& c) const;
    void write(Channel& c, const glm::vec4& value);

    std::vector<Channel> channels_;
    std::map<const AnimationClip*, std::vector<int>> trackChannels_;
    std::unique_ptr<LoadContext> writeContext_;
    bool bound_ = false;
};

}  // namespace bw
