/*
 * Steps small physics scenes and checks the events that recorders on the objects hear: who is
 * told, in what order, and with which contact data. Each event is kept as a text such as
 * "collision enter Floor", so tests can count events and look at the first and the last. The later
 * tests end a contact by layer change, disabling, deactivation or removal, some of them from
 * inside a recorder's `react` hook while the step is still sending events.
 */
#include <gmock/gmock.h>

#include "engine/scene/scene_object.h"
#include "physics_fixture.h"

namespace bw::test {
namespace {

using ::testing::ElementsAre;

class Contacts : public PhysicsTest {};

// How many times each kind of event came, and whether they came in the order enter, stays, exit.
void expectEnterStaysExit(const ContactRecorder& r, const std::string& kind,
                          const std::string& other) {
    // For "trigger" and "Ninja" these become "trigger enter Ninja", "trigger stay Ninja" and
    // "trigger exit Ninja".
    const std::string enter = kind + " enter " + other, stay = kind + " stay " + other,
                      exit = kind + " exit " + other;
    EXPECT_EQ(r.count(enter), 1);
    EXPECT_EQ(r.count(exit), 1);
    EXPECT_GT(r.count(stay), 0);
    // front() and back() may not be called on an empty list, so the function returns here if
    // nothing was heard.
    ASSERT_FALSE(r.events.empty());
    EXPECT_EQ(r.events.front(), enter);
    EXPECT_EQ(r.events.back(), exit);
}

TEST_F(Contacts, TriggerReportsEnterStayAndExitOnceEachToBothSides) {
    SceneObject* trap = object("Trap", {0, 0, 0});
    box(trap, {2, 2, 2})->isTrigger = true;
    SceneObject* ninja = object("Ninja", {-3, 0, 0}, 6);
    ninja->addComponent<SphereCollider>()->radius = 0.25f;
    // The trap has no body, so the ninja must have one: two colliders without bodies do not report
    // each other, as the next test shows.
    ninja->addComponent<Rigidbody>()->isKinematic = true;
    ContactRecorder* atTrap = recorder(trap);
    ContactRecorder* atNinja = recorder(ninja);

    // Moves from x = -3 to x = 3 in steps of 0.1. The trap reaches from -1 to 1 and the ninja's
    // radius is 0.25, so they meet near -1.25 and part near 1.25, with clear ground before and
    // after.
    for (int i = 0; i < 60; ++i) {
        ninja->transform().translate({0.1f, 0, 0});
        steps();
    }
    expectEnterStaysExit(*atTrap, "trigger", "Ninja");
    expectEnterStaysExit(*atNinja, "trigger", "Trap");
    // Enter and exit come once on each side, so equal sizes mean that both heard the same number
    // of stays.
    EXPECT_EQ(atTrap->events.size(), atNinja->events.size());
}

TEST_F(Contacts, StaticTriggerAndStaticColliderDoNotMeet) {
    SceneObject* trap = object("Trap", {0, 0, 0});
    box(trap, {2, 2, 2})->isTrigger = true;
    // The wall's centre lies inside the trap, so it is the lack of a body on both that keeps them
    // silent.
    box(object("Wall", {0.5f, 0, 0}));
    ContactRecorder* atTrap = recorder(trap);
    steps(5);
    EXPECT_TRUE(atTrap->events.empty());
}

TEST_F(Contacts, BoxRestingOnTheFloorTouchesItWithAnUpwardNormal) {
    SceneObject* ground = floor();
    Rigidbody* crate = dynamicBox("Crate", {0, 0.7f, 0});
    ContactRecorder* atCrate = recorder(&crate->object());
    ContactRecorder* atFloor = recorder(ground);
    steps(60);

    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    // Landing from a small height must not make the contact flicker: one enter, then stays to the
    // end.
    EXPECT_EQ(atCrate->count("collision enter Floor"), 1);
    EXPECT_EQ(atCrate->events.back(), "collision stay Floor");
    // A reference to the newest collision, so it must be read before any more steps are run.
    const Collision& seenByCrate = atCrate->lastCollision;
    EXPECT_EQ(seenByCrate.collider, ground->getComponent<Collider>());
    // The floor has a collider but no body, and the collision says so with null.
    EXPECT_EQ(seenByCrate.rigidbody, nullptr);
    ASSERT_GT(seenByCrate.contactCount, 0);
    for (const ContactPoint& p : seenByCrate.contacts()) {
        // The normal points out of the other object towards the one that is told: up for the
        // crate, and down for the floor further below.
        EXPECT_NEAR(p.normal.x, 0, 1e-3f);
        EXPECT_NEAR(p.normal.y, 1, 1e-3f);
        EXPECT_NEAR(p.normal.z, 0, 1e-3f);
        EXPECT_NEAR(p.point.y, 0, 0.02f);
        EXPECT_EQ(p.thisCollider, crate->object().getComponent<Collider>());
    }
    EXPECT_GT(seenByCrate.impulse.y, 0) << "the floor holds the crate up";

    // The floor hears of the same contact from its own side: the crate's body is now the other
    // one, and the normal is turned round.
    const Collision& seenByFloor = atFloor->lastCollision;
    EXPECT_EQ(seenByFloor.rigidbody, crate);
    ASSERT_GT(seenByFloor.contactCount, 0);
    EXPECT_NEAR(seenByFloor.contacts()[0].normal.y, -1, 1e-3f);
    EXPECT_EQ(atFloor->count("collision enter Crate"), 1);
}

TEST_F(Contacts, ImpactVelocityIsTheOtherSidesMinusOwn) {
    SceneObject* ground = floor();
    Rigidbody* crate = dynamicBox("Crate", {0, 2, 0});
    ContactRecorder* atCrate = recorder(&crate->object());
    ContactRecorder* atFloor = recorder(ground);
    Collision impact;
    // Copied at the enter event, because later stays replace lastCollision. The recorder fills it
    // in before it calls `react`.
    atCrate->react = [&](const std::string& e) {
        if (e == "collision enter Floor") impact = atCrate->lastCollision;
    };
    steps(60);
    // About sqrt(2 g h) for the 1.5 m fall.
    EXPECT_NEAR(impact.relativeVelocity.y, 5.4f, 0.3f);
    EXPECT_EQ(atFloor->count("collision enter Crate"), 1);
}

TEST_F(Contacts, ChildCollidersReportToTheirObjectAndToTheBodysObject) {
    floor();
    SceneObject* enemy = object("Enemy", {0, 2, 0});
    // The body has no collider on its own object; its shape is made up of the leg and the head.
    enemy->addComponent<Rigidbody>();
    SceneObject* leg = object("Leg", {0, 1.5f, 0}, 0, enemy);
    box(leg);
    SceneObject* head = object("Head", {0, 3, 0}, 0, enemy);
    head->addComponent<SphereCollider>();
    ContactRecorder* atEnemy = recorder(enemy);
    ContactRecorder* atLeg = recorder(leg);
    ContactRecorder* atHead = recorder(head);
    steps(60);
    // The body's object is told too, although the collider that touched belongs to a child.
    EXPECT_EQ(atEnemy->count("collision enter Floor"), 1);
    EXPECT_EQ(atLeg->count("collision enter Floor"), 1);
    // Names the child's collider, so a listener can tell which part was hit.
    EXPECT_EQ(atLeg->lastCollision.contacts()[0].thisCollider, leg->getComponent<Collider>());
    EXPECT_TRUE(atHead->events.empty()) << "only the leg touches the floor";
    EXPECT_NEAR(leg->transform().position().y, 0.5f, 0.02f);
}

TEST_F(Contacts, EachColliderOfABodyCollidesByItsOwnLayer) {
    floor();
    SceneObject* enemy = object("Enemy", {0, 3, 0});
    enemy->addComponent<Rigidbody>();
    box(object("Ghost", {0, 1, 0}, 8, enemy));  // a Props layer part, which the floor lets through
    box(object("Foot", {0, 2.5f, 0}, 0, enemy));
    steps(100);
    // The ghost hangs 1.5 below the foot. If it met the floor, the foot would come to rest at 2
    // and not at 0.5.
    EXPECT_NEAR(world().findObject("Foot")->transform().position().y, 0.5f, 0.02f);
}

TEST_F(Contacts, IgnoredLayerPairsPassThroughEachOther) {
    floor();
    Rigidbody* prop = dynamicBox("Prop", {0, 1, 0}, 8);  // Props and Floor never touch
    // Same height and same floor as the prop, but on a layer that collides, so it shows that the
    // floor does hold things up.
    Rigidbody* crate = dynamicBox("Crate", {3, 1, 0});
    ContactRecorder* atProp = recorder(&prop->object());
    steps(60);
    EXPECT_LT(prop->transform().position().y, -1);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    EXPECT_TRUE(atProp->events.empty());
    // Cast at z = 10, away from both boxes, so it is the floor that answers.
    EXPECT_TRUE(
        physics().raycast({{0, 5, 10}, {0, -1, 0}}, kUnlimited, LayerMask::layer(3)).has_value())
        << "queries do not follow the matrix";
}

TEST_F(Contacts, LayerChangeAppliesToTouchingPairs) {
    floor();
    Rigidbody* crate = dynamicBox("Crate", {0, 0.5f, 0});
    steps(20);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    // The crate is already at rest on the floor, so the change has to end a contact that exists
    // and not just keep a new one from forming.
    crate->object().setLayer(8);
    steps(30);
    EXPECT_LT(crate->transform().position().y, 0);
}

// `exitsAtCrate` is how many exits the crate's own recorder hears: 1 when just the collider goes,
// 0 when the whole object is deactivated or removed, as the recorder then goes with it.
struct LeaveCase {
    const char* label;
    std::function<void(World&, Rigidbody&)> leave;
    int exitsAtCrate;
};

TEST_F(Contacts, ColliderLeavingTheWorldSendsOneExit) {
    const LeaveCase cases[] = {
        {"object deactivated", [](World&, Rigidbody& r) { r.object().setActive(false); }, 0},
        {"collider disabled",
         [](World&, Rigidbody& r) { r.object().getComponent<Collider>()->setEnabled(false); }, 1},
        {"object removed", [](World& w, Rigidbody& r) { w.remove(&r.object()); }, 0},
        {"collider removed",
         [](World& w, Rigidbody& r) { w.remove(r.object().getComponent<Collider>()); }, 1},
    };
    SceneObject* ground = floor();
    ContactRecorder* atFloor = recorder(ground);
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A Ref turns false once its target is removed, which a plain pointer would not show. The
        // checks below need that, since one of the cases removes the crate.
        Ref<Rigidbody> crate = dynamicBox("Crate", {0, 0.5f, 0});
        Ref<ContactRecorder> atCrate = recorder(&crate->object());
        steps(5);
        ASSERT_EQ(atFloor->count("collision enter Crate"), 1);
        c.leave(world(), *crate);
        steps(5);
        // The floor stays in the world, so it hears one exit however the crate left.
        EXPECT_EQ(atFloor->count("collision exit Crate"), 1);
        EXPECT_EQ(atFloor->events.back(), "collision exit Crate");
        if (atCrate) {
            EXPECT_EQ(atCrate->count("collision exit Floor"), c.exitsAtCrate);
        }
        // A deactivated crate, or one without a collider, still exists and has to go before the
        // next round makes another of the same name.
        if (crate) world().remove(&crate->object());
        steps();
        // Cleared after the removal has had its step, so the next round's counts of 1 start from
        // an empty list.
        atFloor->events.clear();
    }
}

TEST_F(Contacts, RemovalInsideAContactCallbackIsSafe) {
    SceneObject* ground = floor();
    Rigidbody* crate = dynamicBox("Crate", {0, 0.6f, 0});
    Rigidbody* other = dynamicBox("Other", {3, 0.6f, 0});
    ContactRecorder* atCrate = recorder(&crate->object());
    // These do not keep their objects alive, so they can show afterwards that all three are gone.
    Ref<SceneObject> crateRef = &crate->object(), otherRef = &other->object(), groundRef = ground;
    // The first event removes the object that is hearing it, the one it touches, and a third that
    // takes no part in this contact.
    atCrate->react = [&](const std::string&) {
        world().remove(&crate->object());
        world().remove(&other->object());
        world().remove(ground);
    };
    steps();
    steps(10);
    EXPECT_FALSE(crateRef);
    EXPECT_FALSE(otherRef);
    EXPECT_FALSE(groundRef);
    // The ray goes down through where the crate and the floor were, so their shapes must have left
    // the physics world as well as the scene.
    EXPECT_FALSE(
        physics().raycast({{0, 5, 0}, {0, -1, 0}}, kUnlimited, LayerMask::all()).has_value());
}

TEST_F(Contacts, DeactivationInsideAContactCallbackEndsThePairOnce) {
    SceneObject* ground = floor();
    Rigidbody* crate = dynamicBox("Crate", {0, 0.6f, 0});
    ContactRecorder* atFloor = recorder(ground);
    atFloor->react = [&](const std::string& e) {
        if (e == "collision enter Crate") crate->object().setActive(false);
    };
    steps(10);
    // The exact list: no stay in between, and no second exit from the steps that follow.
    EXPECT_THAT(atFloor->events, ElementsAre("collision enter Crate", "collision exit Crate"));
    crate->object().setActive(true);
    // The hook has to go before the next step, or it would deactivate the crate again at its new
    // enter.
    atFloor->react = nullptr;
    steps(3);
    // The list was not cleared, so 2 is the first enter plus one for the crate's return.
    EXPECT_EQ(atFloor->count("collision enter Crate"), 2);
}

// Writes a turn about the vertical axis into its transform every frame, as an animator's clip does.
class Turner : public Component {
public:
    // At 6 degrees a frame, a full turn takes 60 frames.
    float degreesPerFrame = 6;

    void update() override {
        // Multiplies onto the rotation already there, so the turns add up from frame to frame.
        transform().setLocalRotation(
            transform().localRotation() *
            glm::angleAxis(glm::radians(degreesPerFrame), glm::vec3(0, 1, 0)));
    }
};

TEST_F(Contacts, AFrozenBodyTurnedEveryFrameMeetsTheKinematicNinjaOnce) {
    // A spinning blade: a dynamic body that physics may not move, turned by its animation only.
    SceneObject* spinner = object("Spinner", {0, 1, 0});
    // Half a side is 2, so at every angle the square covers a circle of that radius around the
    // hub. Its corners reach out to about 2.83.
    box(spinner, {4, 0.5f, 4});
    auto* body = spinner->addComponent<Rigidbody>();
    body->useGravity = false;
    body->constraints = RigidbodyConstraints::FreezeAll;
    spinner->addComponent<Turner>();
    SceneObject* ninja = object("Ninja", {-5, 1, 0}, 6);
    ninja->addComponent<SphereCollider>()->radius = 0.5f;
    ninja->addComponent<Rigidbody>()->isKinematic = true;
    ContactRecorder* atSpinner = recorder(spinner);
    ContactRecorder* atNinja = recorder(ninja);

    // In to a metre from the hub, where the turning square always covers it, then standing there.
    for (int i = 0; i < 40; ++i) {
        // 40 moves of 0.1 bring the ninja from x = -5 to x = -1, well inside that circle.
        ninja->transform().translate({0.1f, 0, 0});
        steps();
    }
    // Two more full turns with the ninja standing still: a rotation rewritten each frame must not
    // end the contact and start it anew.
    steps(120);
    EXPECT_EQ(atSpinner->count("collision enter Ninja"), 1);
    EXPECT_EQ(atNinja->count("collision enter Spinner"), 1);
    EXPECT_EQ(atSpinner->count("collision exit Ninja"), 0);
    EXPECT_EQ(atSpinner->events.back(), "collision stay Ninja");
    EXPECT_NEAR(spinner->transform().position().x, 0, 1e-4f) << "the ninja does not push it";
}

TEST_F(Contacts, DisabledComponentsHearNothing) {
    floor();
    Rigidbody* crate = dynamicBox("Crate", {0, 0.6f, 0});
    ContactRecorder* deaf = recorder(&crate->object());
    // The crate still lands on the floor; it is only the recorder that is switched off.
    deaf->setEnabled(false);
    steps(10);
    EXPECT_TRUE(deaf->events.empty());
}

}  // namespace
}  // namespace bw::test
