#include "engine/time/random.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/platform/base/assert.h"

namespace bw {

namespace {

uint32_t rotateLeft(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// Spreads one seed over the whole state, so nearby seeds give unrelated sequences.
uint64_t splitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint32_t kValueBits = 24;
constexpr float kValueMax = static_cast<float>((1u << kValueBits) - 1);

}  // namespace

void Random::setSeed(uint32_t seed) {
    uint64_t x = seed;
    for (size_t i = 0; i < state_.size(); i += 2) {
        const uint64_t word = splitMix(x);
        state_[i] = static_cast<uint32_t>(word);
        state_[i + 1] = static_cast<uint32_t>(word >> 32);
    }
    // The generator never leaves an all-zero state, nor reaches it.
    if (std::all_of(state_.begin(), state_.end(), [](uint32_t w) { return w == 0; })) state_[0] = 1;
}

// xoshiro128**.
uint32_t Random::next() {
    const uint32_t result = rotateLeft(state_[1] * 5, 7) * 9;
    const uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotateLeft(state_[3], 11);
    return result;
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    // Multiply-and-reject: no modulo bias, and the same draws everywhere.
    uint64_t product = static_cast<uint64_t>(next()) * span;
    if (static_cast<uint32_t>(product) < span) {
        const uint32_t threshold = (0u - span) % span;
        while (static_cast<uint32_t>(product) < threshold)
            product = static_cast<uint64_t>(next()) * span;
    }
    return static_cast<int>(min + static_cast<int64_t>(product >> 32));
}

float Random::range(float min, float max) {
    BW_ASSERT(std::isfinite(min) && std::isfinite(max), "a random range needs finite ends");
    const float v = value();
    // Written so that v = 0 and v = 1 give min and max exactly.
    const float r = min * (1.0f - v) + max * v;
    return std::clamp(r, std::min(min, max), std::max(min, max));
}

float Random::value() {
    return static_cast<float>(next() >> (32 - kValueBits)) / kValueMax;
}

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        // One draw per statement: the order of arguments in a call is not fixed by the language.
        const float x = range(-1.0f, 1.0f);
        const float y = range(-1.0f, 1.0f);
        const float z = range(-1.0f, 1.0f);
        const glm::vec3 p(x, y, z);
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::onUnitSphere() {
    for (;;) {
        const glm::vec3 p = insideUnitSphere();
        const float lengthSquared = glm::dot(p, p);
        if (lengthSquared > 1e-6f) return p / std::sqrt(lengthSquared);
    }
}

glm::vec2 Random::insideUnitCircle() {
    for (;;) {
        const float x = range(-1.0f, 1.0f);
        const float y = range(-1.0f, 1.0f);
        const glm::vec2 p(x, y);
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace bw
