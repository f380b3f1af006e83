#pragma once

namespace bw {

// Waits and tweens treat moments this close as equal, so the rounding of float frame steps never
// costs a whole extra frame.
inline constexpr double kTimeTolerance = 1e-6;

// The frame clock: what a frame's step is worth in game time and in real time.
class Time {
public:
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    int frameCount() const { return frameCount_; }

    // 0 freezes play; a negative scale counts as 0. Every number given below must be finite
    // (BW_ASSERT).
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale);

    // A hit-stop: for `realSeconds` of real time, game time runs at `factor` (0 to 1) of the time
    // scale. The scale itself reads unchanged, and real time (and waits on it) runs on as ever.
    // A new call while one runs keeps the longer rest and the stronger freeze.
    void hitStop(float realSeconds, float factor);
    bool hitStopped() const { return hitStopLeft_ > 0; }

    // A step of 0 or less is ignored: the last positive one stays.
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float step);
    double fixedTime() const { return fixedTime_; }

    // The longest real step one frame may take (a hitch or a stay in the background counts as
    // this).
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void setMaximumDeltaTime(float cap);

    // The most frames a second the app loop runs, to spare the battery; 0 runs as fast as the
    // screen shows them. A negative cap counts as 0.
    int frameRateCap() const { return frameRateCap_; }
    void setFrameRateCap(int framesPerSecond) {
        frameRateCap_ = framesPerSecond > 0 ? framesPerSecond : 0;
    }

    // Starts a frame that took `realDelta` seconds of real time.
    void beginFrame(float realDelta);
    // True (consuming one step) while the game time owed to physics covers a whole fixed step.
    [[nodiscard]] bool takeFixedStep();

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    int frameCount_ = 0;
    float timeScale_ = 1;
    float hitStopLeft_ = 0;    // real seconds [>= 0]
    float hitStopFactor_ = 1;  // share of the scaled step while stopped [0, 1]
    float fixedDeltaTime_ = 0.02f;
    double fixedTime_ = 0;
    double owedToPhysics_ = 0;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    int frameRateCap_ = 0;  // frames per second [>= 0]
};

}  // namespace bw
