#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/template_ref.h"

namespace bw {

class ParticleSystem;

// The floor splashes and small explosions of flying pieces: three hidden copies of each.
class SplashPool : public Component {
public:
    static inline Ref<SplashPool> instance;
    static constexpr int kCopies = 3;  // copies of each effect

    TemplateRef splash;
    TemplateRef explosion;
    std::vector<Ref<ParticleSystem>> allSplashes;
    std::vector<Ref<ParticleSystem>> allExplosions;
    float splashScale = 1;  // factor on the splash copies' size [> 0]

    // Each restarts the first copy of its kind at `position`, wherever that copy was playing.
    void spawnFloorParticle(const glm::vec3& position);
    void spawnExplosionParticle(const glm::vec3& position);

protected:
    void awake() override;
};

}  // namespace bw
