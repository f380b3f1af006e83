#pragma once

#include <string>
#include <vector>

#include "engine/camera/camera_state.h"
#include "engine/camera/impulse.h"
#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/ref.h"

namespace bw {

class VirtualCamera;

// A blend time for cuts between two cameras by name ("*" for any).
struct CameraBlend {
    std::string from = "*";
    std::string to = "*";
    float seconds = 2;
};

// On the main camera: puts it where the live virtual camera is, easing in and out between cameras
// when the live one changes. Runs in real time after every frame update, so camera moves keep
// their speed in slow motion.
class CameraBrain : public Component {
public:
    float defaultBlendSeconds = 2;
    std::vector<CameraBlend> blends;

    VirtualCamera* live() const { return live_.get(); }
    bool isBlending() const { return blendSeconds_ > 0 && blendElapsed_ < blendSeconds_; }
    const CameraState& output() const { return output_; }

    // `blendShare` shortens every blend that starts now [> 0].
    void updateRig(float unscaledDelta, const glm::vec3& shake, float blendShare = 1);

private:
    float blendTime(const VirtualCamera* from, const VirtualCamera& to) const;
    VirtualCamera* pickLive() const;

    Ref<VirtualCamera> live_;
    CameraState output_;
    CameraState blendFrom_;
    float blendSeconds_ = 0;
    float blendElapsed_ = 0;
    bool hasOutput_ = false;
};

// How much the cameras may move on their own, for players who feel ill with motion on screen.
struct CameraMotion {
    bool shakes = true;    // impulses shake the cameras
    float blendShare = 1;  // of every authored blend time (0, 1]
};

// The engine system that drives every brain and the impulses in flight.
class CameraRig : public EngineSystem {
public:
    // Dropped while shakes are off.
    void addImpulse(const Impulse& impulse);
    size_t impulsesInFlight() const { return impulses_.size(); }
    glm::vec3 shake() const;
    // Turning shakes off stills the ones in flight at once. A share outside (0, 1] fails BW_ASSERT.
    void setMotion(const CameraMotion& motion);
    const CameraMotion& motion() const { return motion_; }

    void afterUpdates(float unscaledDelta) override;

private:
    std::vector<Impulse> impulses_;
    CameraMotion motion_;
};

}  // namespace bw
