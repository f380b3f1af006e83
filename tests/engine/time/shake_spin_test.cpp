/*
 * Plays shake and spin tweens frame by frame and checks the values their setters receive. The
 * shake cases let the tween read and write one position and record what it shows, so that seeding,
 * strength, snapping, fade-out and the return to the start can all be judged from the recorded
 * values. The spin case follows an angle that keeps growing for as long as frames run.
 */
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/time/random.h"
#include "frame_driver.h"

namespace bw::test {
namespace {

class Shakes : public FrameDriver {
protected:
    // Every value a shake of a button at (100, 40) shows, frame by frame.
    std::vector<glm::vec2> shakeButton(uint32_t seed, const ShakeOptions& options) {
        // The setter writes to a local list by reference, so the shake has to end before this
        // returns: 0.8 s is 48 frames, and 60 are run.
        Random random(seed);
        button = glm::vec2(100, 40);
        std::vector<glm::vec2> shown;
        tweens.shake([this] { return button; },
                     [this, &shown](glm::vec2 v) {
                         button = v;
                         shown.push_back(v);
                     },
                     0.8f, options, random);
        frames(60);
        return shown;
    }

    glm::vec2 button{0};
};

ShakeOptions buttonShake() {
    ShakeOptions o;
    o.strength = 6;
    o.vibrato = 10;
    o.randomness = 0;
    o.snapping = true;
    return o;
}

TEST_F(Shakes, SameSeedSameShakeAndItEndsOnTheStart) {
    const std::vector<glm::vec2> first = shakeButton(17, buttonShake());
    const std::vector<glm::vec2> again = shakeButton(17, buttonShake());
    ASSERT_EQ(first.size(), 48u);
    EXPECT_EQ(first, again);
    EXPECT_EQ(first.back(), glm::vec2(100, 40));
    EXPECT_NE(shakeButton(18, buttonShake()), first);
}

TEST_F(Shakes, StaysWithinItsStrengthInWholeUnitsAndMoves) {
    float furthest = 0;
    for (const glm::vec2& v : shakeButton(3, buttonShake())) {
        EXPECT_EQ(v, glm::round(v));
        furthest = std::max(furthest, glm::length(v - glm::vec2(100, 40)));
    }
    EXPECT_LE(furthest, 6.5f) << "rounding may add half a unit per axis";
    EXPECT_GE(furthest, 3.0f);
}

TEST_F(Shakes, FadeOutShrinksTheLastMoves) {
    ShakeOptions o = buttonShake();
    o.snapping = false;
    o.randomness = 90;
    // Indices are frames, so 36 to 48 covers the last quarter of the 48-frame shake.
    const auto furthestIn = [](const std::vector<glm::vec2>& shown, size_t from, size_t to) {
        float d = 0;
        for (size_t i = from; i < to; ++i)
            d = std::max(d, glm::length(shown[i] - glm::vec2(100, 40)));
        return d;
    };
    const std::vector<glm::vec2> faded = shakeButton(5, o);
    EXPECT_LT(furthestIn(faded, 36, 48), 0.35f * 6);
    o.fadeOut = false;
    const std::vector<glm::vec2> steady = shakeButton(5, o);
    // Index 47 is left out because the last frame puts the button back on its start.
    EXPECT_GT(furthestIn(steady, 36, 47), 0.8f * 6);
}

TEST_F(Shakes, ThreeDimensionalShakeEndsOnTheStart) {
    Random random(8);
    glm::vec3 p(1, 2, 3);
    float furthest = 0;
    ShakeOptions o;
    o.strength = 0.5f;
    tweens.shake([&] { return p; },
                 [&](glm::vec3 v) {
                     p = v;
                     furthest = std::max(furthest, glm::length(v - glm::vec3(1, 2, 3)));
                 },
                 0.5f, o, random);
    frames(40);
    EXPECT_EQ(p, glm::vec3(1, 2, 3));
    EXPECT_GT(furthest, 0.1f);
    EXPECT_LE(furthest, 0.5f + 1e-5f);
}

class Spins : public FrameDriver {};

TEST_F(Spins, TurnsEvenlyForever) {
    float angle = 30;
    // One turn takes 2 s, so 2.5 s makes 1.25 turns, or 450 degrees; the angle is not wrapped at
    // 360.
    Tween spin = tweens.spin([&] { return angle; }, [&](float a) { angle = a; }, 2);
    frames(150);  // 2.5 s
    EXPECT_NEAR(angle, 30 + 450, 0.01f);
    frames(6000);
    EXPECT_TRUE(spin.isActive());
    // 6150 frames are 102.5 s, or 51.25 turns. The tolerance is wider here because float error
    // grows with the angle.
    EXPECT_NEAR(angle, 30 + 360 * (6150.0f / 60.0f / 2), 0.5f);
}

}  // namespace
}  // namespace bw::test
