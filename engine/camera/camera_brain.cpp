/*
 * Chooses the live virtual camera, blends from the last view to its view and writes the result to
 * the brain's transform and Camera. The rig drives this from afterUpdates: it ages the shared
 * impulses, sums them into one offset and passes that to each active brain.
 */
#include "engine/camera/camera_brain.h"

#include "engine/camera/virtual_camera.h"
#include "engine/platform/base/assert.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"

namespace bw {

namespace {

// Flat at both ends, so a blend starts and stops gently: 0.25 gives about 0.16, 0.5 gives 0.5.
float easeInOut(float t) {
    return t * t * (3 - 2 * t);
}

// With no camera to leave, only "*" matches.
bool matches(const std::string& pattern, const VirtualCamera* camera) {
    return pattern == "*" || (camera && camera->object().name == pattern);
}

}  // namespace

// The highest priority wins, and a tie goes to the later activation stamp. Null when no camera is
// enabled; updateRig then stays with the one it had.
VirtualCamera* CameraBrain::pickLive() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : engine().world().findComponents<VirtualCamera>()) {
        if (!c->enabled()) continue;
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->activationStamp() > best->activationStamp()))
            best = c;
    }
    return best;
}

float CameraBrain::blendTime(const VirtualCamera* from, const VirtualCamera& to) const {
    // The most specific rule wins: both named, then one named, then the default.
    float found = defaultBlendSeconds;
    // Below the lowest score, so a rule from "*" to "*" (score 0) still replaces the default.
    // Among equally specific rules the first listed wins.
    int bestScore = -1;
    for (const CameraBlend& b : blends) {
        if (!matches(b.from, from) || !matches(b.to, &to)) continue;
        const int score = (b.from != "*") + (b.to != "*");
        if (score > bestScore) {
            bestScore = score;
            found = b.seconds;
        }
    }
    return found;
}

void CameraBrain::updateRig(float unscaledDelta, const glm::vec3& shake, float blendShare) {
    VirtualCamera* next = pickLive();
    if (next && next != live_.get()) {
        // Starting from the last output, even one in mid-blend, avoids a jump. live_ must change
        // last, as blendTime still needs the camera being left.
        blendFrom_ = output_;
        blendSeconds_ = hasOutput_ ? blendTime(live_.get(), *next) * blendShare : 0;
        blendElapsed_ = 0;
        live_ = next;
    }
    if (!live_) return;
    Camera* camera = object().getComponent<Camera>();
    live_->setViewAspect(camera ? camera->aspect() : 1);
    const CameraState target = live_->computeState(unscaledDelta);
    if (isBlending()) {
        blendElapsed_ += unscaledDelta;
        // Half way between two views the group could slip out of both; the blend backs off.
        output_ = live_->keepFramed(blendStates(
            blendFrom_, target, easeInOut(std::min(1.0f, blendElapsed_ / blendSeconds_))));
    } else {
        output_ = target;
    }
    hasOutput_ = true;
    // The shake goes on a copy: output_ stays unshaken, so the next blend does not start from a
    // shaken view.
    CameraState shown = output_;
    if (live_->listensToImpulses) {
        // A hard shake could throw the group out of view; the shaken camera backs off to keep it.
        shown.position += shake;
        shown = live_->keepFramed(shown);
    }
    transform().setPosition(shown.position);
    transform().setRotation(shown.rotation);
    if (camera) camera->fieldOfView = shown.fieldOfView;
}

glm::vec3 CameraRig::shake() const {
    glm::vec3 sum{0};
    for (const Impulse& i : impulses_) sum += i.offset();
    return sum;
}

void CameraRig::addImpulse(const Impulse& impulse) {
    if (motion_.shakes) impulses_.push_back(impulse);
}

// Switching shakes off also drops the impulses already running.
void CameraRig::setMotion(const CameraMotion& motion) {
    BW_ASSERT(motion.blendShare > 0 && motion.blendShare <= 1,
              "a camera blend share must lie in (0, 1]");
    motion_ = motion;
    if (!motion_.shakes) impulses_.clear();
}

void CameraRig::afterUpdates(float unscaledDelta) {
    // Ageing and removal come before the sum, so an impulse that has just ended adds nothing.
    for (Impulse& i : impulses_) i.age += unscaledDelta;
    std::erase_if(impulses_, [](const Impulse& i) { return i.over(); });
    const glm::vec3 offset = shake();
    for (CameraBrain* brain : engine().world().findComponents<CameraBrain>())
        if (brain->isActiveAndEnabled())
            brain->updateRig(unscaledDelta, offset, motion_.blendShare);
}

BW_REFLECT(CameraBlend) {
    BW_FIELD(from);
    BW_FIELD(to);
    BW_FIELD(seconds);
}

BW_REFLECT(CameraBrain) {
    BW_FIELD(defaultBlendSeconds);
    BW_FIELD(blends);
}

}  // namespace bw
