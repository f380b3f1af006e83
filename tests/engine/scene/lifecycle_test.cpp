/*
 * Pins down when component hooks, sequences and delayed calls run as objects are created, removed,
 * switched off or carried across scene loads. Probes write each hook to a shared journal as
 * "label:hook", and the tests compare its entries in order. Creation hooks run at once or at the
 * end of a build scope, whereas start waits for the next frame and world().remove takes effect at
 * the end of one. Many tests therefore step frames between an action and its check.
 */
#include <gmock/gmock.h>

#include "engine/scene/scene_manager.h"
#include "engine_fixture.h"

namespace bw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Lifecycle : public EngineTest {};

TEST_F(Lifecycle, LoadedSceneRunsEveryCreatedHookBeforeAnyStart) {
    ASSERT_TRUE(engine().scenes().loadNow("second"));
    SceneObject* extra = nullptr;
    {
        // Holds back the hooks of everything created in this block; they run when the scope
        // closes.
        World::BuildScope build(world());
        SceneObject* a = world().createObject("A");
        addProbe(a, "a");
        extra = world().createObject("B");
        addProbe(extra, "b");
        EXPECT_THAT(entries("a:"), IsEmpty()) << "hooks wait for the end of the build";
    }
    // All awakes come before the first enable, so a component can rely on the others in its build
    // being awake by then. The scene's own probe went through both during loadNow.
    EXPECT_THAT(journal(), ElementsAre("probe:awake", "probe:enable", "a:awake", "b:awake",
                                       "a:enable", "b:enable"));
    journal().clear();
    frames();
    EXPECT_THAT(entries(":start"), ElementsAre("probe:start", "a:start", "b:start"));
    EXPECT_THAT(entries("b:"), ElementsAre("b:start", "b:update", "b:late"));
}

TEST_F(Lifecycle, ComponentAddedDuringAFrameStartsBeforeItsFirstUpdateNextFrame) {
    SceneObject* host = world().createObject("Host");
    Probe* first = addProbe(host, "first");
    first->onUpdate = [this, host](Probe& self) {
        // The counter makes sure that only one late probe is added, although this update runs
        // again in the second frame.
        if (self.count++ == 0) addProbe(host, "late");
    };
    frames();
    EXPECT_THAT(entries("late:"), ElementsAre("late:awake", "late:enable"));
    frames();
    EXPECT_THAT(entries("late:"),
                ElementsAre("late:awake", "late:enable", "late:start", "late:update", "late:late"));
}

TEST_F(Lifecycle, ObjectRemovedMidFrameFinishesTheFrameThenReadsEmpty) {
    SceneObject* victim = world().createObject("Victim");
    SceneObject* child = world().createObject("Child", &victim->transform());
    Probe* victimProbe = addProbe(victim, "victim");
    addProbe(child, "child");
    SceneObject* killer = world().createObject("Killer");
    Ref<Probe> victimRef = victimProbe;
    Ref<SceneObject> childRef = child;
    // Gets the victim's start out of the way, so the journal below holds only the frame of its
    // removal.
    frames();
    journal().clear();

    // Start hooks run ahead of the updates, so the removal is requested before the victim's
    // update. The victim still gets its update and late hooks in that frame.
    addProbe(killer, "killer")->onStart = [this, victim](Probe&) { world().remove(victim); };
    frames();
    EXPECT_THAT(entries("victim:"),
                ElementsAre("victim:update", "victim:late", "victim:disable", "victim:remove"));
    EXPECT_THAT(entries("child:remove"), ElementsAre("child:remove"));
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_EQ(world().findObject("Victim"), nullptr);
    // One more frame shows that nothing reaches the victim after its removal.
    frames();
    EXPECT_THAT(entries("victim:"),
                ElementsAre("victim:update", "victim:late", "victim:disable", "victim:remove"));
}

TEST_F(Lifecycle, RemovedComponentLeavesItsObject) {
    SceneObject* o = world().createObject("O");
    Probe* keep = addProbe(o, "keep");
    Ref<Probe> gone = addProbe(o, "gone");
    frames();
    world().remove(gone.get());
    EXPECT_TRUE(gone) << "removal waits for the end of the frame";
    frames();
    EXPECT_FALSE(gone);
    EXPECT_EQ(o->getComponent<Probe>(), keep);
    EXPECT_EQ(o->components().size(), 1u);
}

TEST_F(Lifecycle, InactiveObjectIsCreatedWhenFirstActivated) {
    SceneObject* parent = world().createObject("Parent");
    parent->setActive(false);
    SceneObject* child = world().createObject("Child", &parent->transform());
    addProbe(child, "child");
    // Frames alone don't wake a child under an inactive parent; its awake waits for the
    // activation.
    frames(2);
    EXPECT_THAT(journal(), IsEmpty());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(world().findComponent<Probe>(), nullptr);
    // Passing true includes components on inactive objects.
    EXPECT_NE(world().findComponent<Probe>(true), nullptr);

    parent->setActive(true);
    // No frame has run since, so setActive itself calls both hooks.
    EXPECT_THAT(journal(), ElementsAre("child:awake", "child:enable"));
    parent->setActive(false);
    // Switching on again repeats enable but not awake, and start still comes once, in the next
    // frame.
    parent->setActive(true);
    frames();
    EXPECT_THAT(entries("child:"),
                ElementsAre("child:awake", "child:enable", "child:disable", "child:enable",
                            "child:start", "child:update", "child:late"));
}

TEST_F(Lifecycle, DisabledComponentGetsNoFrameHooksButKeepsItsSequences) {
    SceneObject* o = world().createObject("O");
    Probe* p = addProbe(o, "p");
    frames();
    int ticks = 0;
    // The counter is passed as a parameter because the lambda is a temporary. A capture would die
    // with it while the coroutine is still suspended.
    p->startSequence([](int& n) -> Sequence {
        for (;;) {
            ++n;
            co_await nextFrame();
        }
    }(ticks));
    journal().clear();
    p->setEnabled(false);
    frames(3);
    EXPECT_THAT(journal(), ElementsAre("p:disable"));
    // One tick happens as the sequence starts and one in each of the three frames, even with the
    // component disabled.
    EXPECT_EQ(ticks, 4);
    o->setActive(false);
    frames(3);
    EXPECT_EQ(ticks, 4) << "deactivating the object ends its sequences";
}

TEST_F(Lifecycle, SequencesEndWithTheirOwner) {
    struct Witness {
        bool* destroyed;
        ~Witness() { *destroyed = true; }
    };
    bool destroyed = false;
    SceneObject* o = world().createObject("O");
    Probe* p = addProbe(o, "p");
    p->startSequence([](bool* flag) -> Sequence {
        // Lives in the coroutine's frame, so its destructor shows when that frame is destroyed,
        // long before the 100 seconds are over.
        Witness w{flag};
        co_await waitSeconds(100);
    }(&destroyed));
    frames();
    EXPECT_FALSE(destroyed);
    world().remove(o);
    // The removal is carried out in this frame, and the sequence goes with its owner.
    frames();
    EXPECT_TRUE(destroyed);
}

TEST_F(Lifecycle, DelayedCallsByNameAndRepeating) {
    SceneObject* o = world().createObject("O");
    Probe* p = addProbe(o, "p");
    p->invoke("Ping", 0.03f);
    EXPECT_TRUE(p->isInvoking("Ping"));
    frames(1);
    // One frame is about 0.0167 s, short of the 0.03 s delay.
    EXPECT_EQ(p->pings, 0);
    frames(2);
    EXPECT_EQ(p->pings, 1) << "0.03 s is two frames at 60 per second";
    EXPECT_FALSE(p->isInvoking("Ping"));

    p->invokeRepeating("Ping", 0, 0.1f);
    frames(60);
    // Sixty frames make one second, which leaves room for about ten calls 0.1 s apart. The range
    // allows for one slipping past the end, and the 1 is the earlier single call.
    EXPECT_GE(p->pings, 1 + 9);
    EXPECT_LE(p->pings, 1 + 10);
    p->cancelInvoke("Ping");
    const int before = p->pings;
    frames(30);
    EXPECT_EQ(p->pings, before);

    o->setActive(false);
    p->invoke("Ping", 0.05f);
    // Five frames are about 0.083 s, enough for the 0.05 s delay.
    frames(5);
    EXPECT_EQ(p->pings, before + 1) << "deactivation does not stop a delayed call";
    EXPECT_FALSE(p->callOperation("NoSuchOperation"));
}

TEST_F(Lifecycle, KeptObjectsSurviveASceneLoad) {
    ASSERT_TRUE(engine().scenes().loadNow("second"));
    SceneObject* kept = world().createObject("Kept");
    addProbe(kept, "kept");
    kept->keepOnLoad();
    Ref<Probe> sceneProbe = world().findObject("Only")->getComponent<Probe>();
    frames();
    ASSERT_TRUE(engine().scenes().requestLoad("second"));
    // The same scene is loaded again, so the name can't show that anything changed; the emptied
    // sceneProbe below does.
    EXPECT_EQ(engine().scenes().activeName(), "second");
    frames();
    EXPECT_FALSE(sceneProbe);
    EXPECT_NE(world().findObject("Kept"), nullptr);
    EXPECT_THAT(entries("kept:remove"), IsEmpty());
    // One is the kept probe, the other belongs to the newly loaded scene.
    EXPECT_EQ(world().findComponents<Probe>().size(), 2u);
}

TEST_F(Lifecycle, StaticInstanceHeldByRefClearsOnRemoval) {
    // Static, so it outlives the engine of this test and must not be left pointing at a removed
    // probe.
    static Ref<Probe> instance;
    SceneObject* o = world().createObject("Singleton");
    auto probe = std::make_unique<Probe>();
    // Set before addComponent, because awake already runs inside that call.
    probe->onAwake = [](Probe& self) { instance = &self; };
    o->addComponent(std::move(probe));
    EXPECT_TRUE(instance);
    ASSERT_TRUE(engine().scenes().loadNow("second"));
    // loadNow has replaced the scene by the time it returns, so no frame is needed here.
    EXPECT_FALSE(instance);
}

TEST_F(Lifecycle, PauseAndQuitReachComponents) {
    addProbe(world().createObject("O"), "app");
    frames();
    engine().setPaused(true);
    engine().setPaused(false);
    engine().quit();
    // The short fragment would also catch other hooks starting with p, so this shows that pause
    // came exactly once.
    EXPECT_THAT(entries("app:p"), ElementsAre("app:pause"));
    EXPECT_THAT(entries("app:resume"), ElementsAre("app:resume"));
    EXPECT_THAT(entries("app:quit"), ElementsAre("app:quit"));
}

}  // namespace
}  // namespace bw::test
