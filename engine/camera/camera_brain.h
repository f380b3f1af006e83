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

    void updateRig(float unscaledDelta, const glm::vec3& shake);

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

// The engine system that drives every brain and the impulses in flight.
class CameraRig : public EngineSystem {
public:
    void addImpulse(const Impulse& impulse) { impulses_.push_back(impulse); }
    size_t impulsesInFlight() const { return impulses_.size(); }
    glm::vec3 shake() const;

    void afterUpdates(float unscaledDelta) override;

private:
    std::vector<Impulse> impulses_;
};

}  // namespace bw
