/*
 * Plays the fixture timeline "cage_open" in a small engine and checks what it drives: signals
 * heard by a listener, an object switched on, a door that moves, and the stopped event. Tests call
 * play(), advance the engine by a number of frames and then read the recorded signals, the scene
 * and the stop count.
 */
#include <gmock/gmock.h>

#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/timeline/playable_director.h"

namespace bw::test {

class SignalCounter : public Component {
public:
    std::vector<std::string> heard;
    void First() { heard.push_back("First"); }
    void Second() { heard.push_back("Second"); }
    void Third() { heard.push_back("Third"); }
};

// A method added to the class needs its own entry here to become an operation.
BW_REFLECT(SignalCounter) {
    BW_OPERATION(First);
    BW_OPERATION(Second);
    BW_OPERATION(Third);
}

namespace {

using ::testing::ElementsAre;

class Timelines : public ::testing::Test {
protected:
    Timelines() : engine_(options()) {
        counter_ = engine_.world().createObject("Listener")->addComponent<SignalCounter>();
        pet_ = engine_.world().createObject("Pet");
        SceneObject* cage = engine_.world().createObject("Cage");
        door_ = engine_.world().createObject("Door", &cage->transform());
        director_ = cage->addComponent<PlayableDirector>();
        director_->timeline = "cage_open";
        director_->stopped.add([this](PlayableDirector&) { ++stops_; });
    }
    // Static because it runs in the initialiser list, before any member exists; it also silences
    // the log echo before the engine is built.
    static EngineOptions options() {
        Log::setEcho(false);
        EngineOptions o;
        o.contentDir = BW_TEST_FIXTURES "/timeline";
        return o;
    }
    void frames(int n, float step = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine_.frame(step);
    }

    Engine engine_;
    SignalCounter* counter_;
    SceneObject* pet_;
    SceneObject* door_;
    PlayableDirector* director_;
    int stops_ = 0;
};

TEST_F(Timelines, SignalsFireOnceEachInOrderAndTheEndIsReported) {
    director_->play();
    // Checked with no frame run in between: play() itself already applies the timeline's state at
    // its start.
    EXPECT_FALSE(pet_->activeSelf());
    // Twenty frames are 0.333 s, where the easing gives the door 2 * 2 * 0.333², about 0.44 of its
    // final 2.
    frames(20);
    EXPECT_THAT(counter_->heard, ElementsAre("First"));
    EXPECT_FALSE(pet_->activeSelf()) << "not before its key at 0.5 s";
    EXPECT_NEAR(door_->transform().localPosition().y, 2 * (2 * 0.333f * 0.333f), 0.02f)
        << "in-out quad";
    frames(60);
    EXPECT_TRUE(pet_->activeSelf());
    EXPECT_THAT(counter_->heard, ElementsAre("First", "Second", "Third"));
    EXPECT_FALSE(director_->isPlaying());
    EXPECT_EQ(stops_, 1);
    EXPECT_NEAR(door_->transform().localPosition().y, 2.0f, 1e-5f);
}

TEST_F(Timelines, AFrameThatJumpsPastSeveralSignalsFiresThemAll) {
    director_->play();
    frames(1, 0.3f);  // capped frame steps still reach past the first signal
    frames(1, 0.3f);
    frames(1, 0.3f);
    EXPECT_THAT(counter_->heard, ElementsAre("First", "Second"));
}

TEST_F(Timelines, UnscaledTimelinesRunWhileTheGameIsSlowed) {
    director_->unscaledTime = true;
    engine_.time().setTimeScale(0.1f);
    director_->play();
    // 61 frames are just over 1 s of real time but only about 0.1 s of slowed game time, so a
    // timeline on game time would not have ended.
    frames(61);
    EXPECT_EQ(stops_, 1);
}

TEST_F(Timelines, StopEndsEarlyAndAMissingTimelineIsLogged) {
    director_->play();
    frames(5);
    director_->stop();
    frames(60);
    EXPECT_TRUE(counter_->heard.empty());
    // An early stop() raises the event too, and the 60 frames after it must not raise it again.
    EXPECT_EQ(stops_, 1);
    director_->timeline = "nowhere";
    director_->play();
    EXPECT_TRUE(Log::contains("No timeline \"nowhere\""));
}

}  // namespace
}  // namespace bw::test
