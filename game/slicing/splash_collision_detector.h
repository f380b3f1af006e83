#pragma once

#include <cstdint>

#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

// On a particle effect whose particles hit the floor: a floor splash at every contact point.
class SplashCollisionDetector : public Component {
public:
    Ref<ParticleSystem> particles;

protected:
    void awake() override;
    void onRemove() override;

private:
    void onContact(const ParticleContact& contact);
    std::uint64_t listener_ = 0;
};

}  // namespace bw
