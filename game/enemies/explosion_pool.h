/*
 * Declares a ring of ready-made particle effects, reached through a shared instance that awake()
 * sets.
 */
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/template_ref.h"

namespace bw {

class ParticleSystem;

// Five explosion effects played in turn.
class ExplosionPool : public Component {
public:
    static inline Ref<ExplosionPool> instance;
    static constexpr int kPoolSize = 5;  // effects

    TemplateRef effect;
    std::vector<Ref<ParticleSystem>> allExplosions;
    // Slot the next spawn uses; spawnParticle() puts it back to 0 if it lies past the end.
    int nextIndex = 0;

    void spawnParticle(const glm::vec3& position);

protected:
    void awake() override;
};

}  // namespace bw
