/*
 * Checks the traps and props of a level: spikes, a falling weight, barrels, balloons, platforms,
 * spinners, the collision relay and a scrolling texture. The fixture builds a small world in which
 * the ninja is already slicing one group, and most tests place real templates below that group. A
 * trap is usually set off by calling onSliced directly; one balloon case goes through the slice
 * resolver instead. The tests then count frames, at 60 to the second, and look at visible results
 * such as materials, positions, sliceable pieces and health. Changes that need an object to be
 * removed or diced show up only after further frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/slice/sliceable.h"
#include "engine/time/time.h"
#include "game/enemies/balloon.h"
#include "game/enemies/collision_relay.h"
#include "game/enemies/combat_fixture.h"
#include "game/enemies/contact_killer.h"
#include "game/enemies/enemy_armour.h"
#include "game/enemies/enemy_group.h"
#include "game/enemies/explosive_barrel.h"
#include "game/enemies/falling_trap.h"
#include "game/enemies/moving_platform.h"
#include "game/enemies/projectile.h"
#include "game/enemies/shield_effect.h"
#include "game/enemies/spike_trap.h"
#include "game/enemies/spinner.h"
#include "game/slicing/line_scanner.h"
#include "game/slicing/slice_resolver.h"
#include "game/slicing/trap_dicer.h"

namespace bw::test {
namespace {

// A world built in code on the real templates: a camera behind the ninja, the ninja slicing the
// one group at the origin, and the slicing managers.
class Hazards : public CombatTest {
protected:
    // The ninja stands at z = -8, away from the hazards near the origin, and starts in Slicing,
    // engaged with the group. Tests that need a walking ninja have to change the state themselves.
    Hazards() {
        SceneObject* camera = world().createObject("Main Camera");
        camera->tag = "MainCamera";
        camera->transform().setPosition({0, 3, -12});
        camera->addComponent<Camera>();
        SceneObject* group = world().createObject("Group");
        group_ = group->addComponent<EnemyGroup>();
        SceneObject* ninja = world().createObject("Ninja");
        ninja->setLayer(6);
        ninja->transform().setPosition({0, 0, -8});
        attack_ = ninja->addComponent<AttackController>();
        route_ = ninja->addComponent<RouteWalker>();
        health_ = ninja->addComponent<PlayerHealth>();
        health_->fillTo(100);
        attack_->state = PlayerState::Slicing;
        attack_->engage(group_, nullptr);
        SceneObject* slicing = world().createObject("Slicing");
        slicing->addComponent<LineScanner>();
        resolver_ = slicing->addComponent<SliceResolver>();
        slicing->addComponent<TrapDicer>();
    }

    // Places the template unrotated below the group the ninja is slicing; glm::quat takes w first,
    // so (1, 0, 0, 0) is no rotation.
    SceneObject& place(const std::string& templateName, glm::vec3 at) {
        SceneObject* o =
            engine().instantiate(templateName, at, glm::quat(1, 0, 0, 0), &group_->transform());
        EXPECT_NE(o, nullptr) << templateName;
        return *o;
    }
    template <class T>
    T& in(SceneObject& o) {
        T* c = o.getComponentInChildren<T>();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // Counts the sliceable bodies below an object: 1 means it is still whole, more than 1 that it
    // has been diced.
    static size_t piecesOf(SceneObject& o) { return o.getComponentsInChildren<Sliceable>().size(); }
    // One real-time second at the current time scale.
    void second() { frames(60); }

    // Plain pointers to components that belong to the world; the fixture does not own them.
    EnemyGroup* group_ = nullptr;
    AttackController* attack_ = nullptr;
    RouteWalker* route_ = nullptr;
    PlayerHealth* health_ = nullptr;
    SliceResolver* resolver_ = nullptr;
};

TEST_F(Hazards, SpikesRiseForTwoRealSecondsOncePerCutAndHoldWhileFrozen) {
    SceneObject& root = place("spikeTrap", {0, 0, 0});
    auto& trap = *root.getComponent<SpikeTrap>();
    frames(1);
    Renderer& button = *trap.button;
    // Material and position at rest are noted before the cut, to check that both come back when
    // the spikes go down.
    const MaterialPtr red = button.sharedMaterials[0];
    const glm::vec3 rest = button.transform().position();

    time().setTimeScale(0.1f);  // slow motion does not stretch the real-time wait
    trap.onSliced();
    frames(30);
    EXPECT_TRUE(trap.spikes->activeSelf());
    EXPECT_FALSE(trap.aimHint->activeSelf());
    EXPECT_EQ(button.sharedMaterials[0], trap.greyMaterial);
    EXPECT_NEAR(glm::distance(button.transform().position(), rest), SpikeTrap::kPushDepth, 1e-3f);

    // Half a second in. A second push would double the button's depth, and a restarted wait would
    // keep the spikes up beyond the end checked below.
    trap.onSliced();  // a second cut while the spikes are up does nothing
    frames(30);
    EXPECT_NEAR(glm::distance(button.transform().position(), rest), SpikeTrap::kPushDepth, 1e-3f);

    time().setTimeScale(0);
    second();
    second();
    EXPECT_TRUE(trap.spikes->activeSelf()) << "frozen: the wait holds";

    time().setTimeScale(1);
    // One second had passed before the freeze, and the two frozen seconds add nothing. These 50
    // frames bring the sum to 110/60 = 1.83 s, the next 15 to 125/60 = 2.08 s, just past the
    // two-second wait.
    frames(50);
    EXPECT_TRUE(trap.spikes->activeSelf()) << "1.83 s of unfrozen time";
    frames(15);
    EXPECT_FALSE(trap.spikes->activeSelf());
    EXPECT_TRUE(trap.ready());
    EXPECT_TRUE(trap.aimHint->activeSelf());
    EXPECT_EQ(button.sharedMaterials[0], red);
    EXPECT_NEAR(glm::distance(button.transform().position(), rest), 0, 1e-4f);

    trap.onSliced();
    frames(2);
    EXPECT_TRUE(trap.spikes->activeSelf()) << "ready again";
}

TEST_F(Hazards, RaisedSpikesDiceAnArmouredEnemyOnceAndLeaveOthersWhole) {
    // The two enemies stand 0.6 to either side of the trap, so the armour is what sets them apart.
    SceneObject& armoured = place("stickmanArmoured", {0.6f, 0, 0});
    SceneObject& plain = place("stickmanIdle", {-0.6f, 0, 0.4f});
    SceneObject& root = place("spikeTrap", {0, 0, 0});
    frames(2);
    root.getComponent<SpikeTrap>()->onSliced();
    frames(60);
    EXPECT_GT(piecesOf(armoured), 1u) << "diced";
    EXPECT_EQ(piecesOf(plain), 1u);
}

// Each dicing that starts on a walk hurries the ninja's warp once more: that counts them.
TEST_F(Hazards, ABodyReachingTheSpikesWithTwoCollidersIsDicedOnce) {
    SceneObject& armoured = place("stickmanArmoured", {0.6f, 0, 0});
    SceneObject& body = in<Sliceable>(armoured).object();
    // Gives the body a second collider low down, so that the rising spikes can meet the same enemy
    // twice.
    SceneObject* shin = world().createObject("Shin", &body.transform());
    shin->transform().setLocalPosition({0, 0.3f, 0});
    shin->addComponent<BoxCollider>()->size = glm::vec3(0.3f);
    SceneObject& root = place("spikeTrap", {0, 0, 0});
    // The fixture starts in Slicing, but the warp is hurried only for a dicing that begins on a
    // walk.
    attack_->state = PlayerState::Walking;
    frames(2);
    // Set right before the cut: one dicing brings 1 down to 0.8, and a second would bring it lower
    // still.
    attack_->warpDuration = 1;
    root.getComponent<SpikeTrap>()->onSliced();
    frames(3);
    EXPECT_FLOAT_EQ(attack_->warpDuration, 0.8f);
}

TEST_F(Hazards, TheWeightFallsOnACutAndTheButtonIsReadyASecondLater) {
    SceneObject& root = place("fallTrap", {0, 0, 0});
    auto& trap = *root.getComponent<FallingTrap>();
    frames(2);
    // Where the weight hangs at rest; the fall is measured against this height.
    const glm::vec3 hung = trap.fall->transform().position();
    trap.onSliced();
    frames(18);  // 0.3 s into the fall
    EXPECT_TRUE(trap.fall->isInState("Obstacle 24"));
    EXPECT_LT(trap.fall->transform().position().y, hung.y - 2) << "down on the enemies";
    EXPECT_FALSE(trap.ready());
    EXPECT_EQ(trap.button->sharedMaterials[0], trap.greyMaterial);
    // With the 18 frames before, this makes 63 frames or 1.05 s, just past the second after which
    // the button is ready.
    frames(45);
    EXPECT_TRUE(trap.ready());
    EXPECT_TRUE(trap.aimHint->activeSelf());
    EXPECT_NE(trap.button->sharedMaterials[0], trap.greyMaterial);
}

TEST_F(Hazards, BarrelBlastBreaksEveryArmourInReachAndDicesOnlyShieldedEnemies) {
    // Measured from the barrel at (0, 0, 0.6), the near and plain enemies are about 1.34 units
    // away and the far one about 6.03.
    SceneObject& near = place("stickmanArmoured", {1.2f, 0, 0});
    SceneObject& far = place("stickmanArmoured", {6, 0, 0});
    SceneObject& plain = place("stickmanIdle", {-1.2f, 0, 0});
    SceneObject& rock = place("rockToThrow", {0.4f, 1.2f, 0});
    rock.getComponent<Projectile>()->launch();
    // At this speed the rock moves less than 0.02 units in the two frames before the blast, so it
    // is in flight but still within reach.
    rock.getComponent<Projectile>()->setSpeed(0.5f);
    Ref<SceneObject> rockRef = &rock;
    SceneObject& root = place("explosiveBarrel", {0, 0, 0.6f});
    auto& barrel = *root.getComponent<ExplosiveBarrel>();
    frames(2);
    ASSERT_TRUE(in<ShieldEffect>(near).isUp());

    barrel.onSliced();
    // No frame has run since the cut: the blast, its sound and the broken armour all come from the
    // call itself. The rock's removal and the dicing need the frames that follow.
    EXPECT_TRUE(barrel.exploded());
    EXPECT_TRUE(barrel.explosion->activeSelf());
    EXPECT_TRUE(barrel.blastSound->isPlaying());
    EXPECT_FALSE(in<ShieldEffect>(near).isUp()) << "armour broken";
    EXPECT_TRUE(in<ShieldEffect>(far).isUp()) << "out of reach";
    frames(1);
    EXPECT_FALSE(rockRef) << "a flying projectile in reach is gone";
    frames(60);
    EXPECT_GT(piecesOf(near), 1u) << "a shielded enemy is diced";
    EXPECT_EQ(piecesOf(plain), 1u) << "an unshielded one is not";
    EXPECT_EQ(piecesOf(far), 1u);

    barrel.onSliced();  // once only
    frames(2);
    EXPECT_TRUE(in<ShieldEffect>(far).isUp());
}

struct BalloonCase {
    const char* what;
    bool balloonFirst;
};

// Runs both orders on a fresh template. Cutting the balloon lets the barrel drop unharmed and
// still able to explode; cutting the barrel pops the balloon within the same call.
TEST_F(Hazards, TheBalloonDropsItsBarrelWholeAndTheBarrelPopsItsBalloon) {
    for (const BalloonCase c : {BalloonCase{"balloon first", true}, {"barrel first", false}}) {
        SCOPED_TRACE(c.what);
        SceneObject& root = place("balloonBarrel", {0, 0, 2});
        Ref<SceneObject> balloonRef = &root;
        auto& balloon = *root.getComponent<Balloon>();
        // Held as a Ref because the barrel can disappear during the test, and the cleanup has to
        // know whether it did.
        Ref<ExplosiveBarrel> barrel = balloon.barrel;
        ASSERT_TRUE(barrel);
        frames(2);
        // The link runs both ways: the balloon names its barrel, and by now the barrel knows its
        // balloon, which it needs in order to pop it.
        ASSERT_EQ(barrel->balloon.get(), &balloon);
        const float hungAt = barrel->transform().position().y;

        if (c.balloonFirst) {
            // A real cut through the skin: only the balloon is cut.
            SceneObject& skin = *world().findObject("Skin");
            resolver_->startSequence(resolver_->attemptSlice(
                &skin, Plane::fromPointNormal(skin.transform().position(), {1, 0, 0}), {}));
            // 1.5 s, enough for the barrel to fall and for the popped balloon to be removed after
            // its second.
            frames(90);
            ASSERT_TRUE(barrel);
            EXPECT_FALSE(barrel->exploded());
            EXPECT_EQ(barrel->transform().parent(), &group_->transform()) << "let go";
            EXPECT_LT(barrel->transform().position().y, hungAt - 0.5f) << "it fell";
            EXPECT_EQ(piecesOf(barrel->object()), 1u) << "whole";
            EXPECT_FALSE(balloonRef) << "the balloon is gone after a second";
            barrel->onSliced();
            EXPECT_TRUE(barrel->exploded());
        } else {
            barrel->onSliced();
            EXPECT_TRUE(balloon.popped());
            frames(70);
            EXPECT_FALSE(balloonRef);
        }
        // A dropped barrel hangs below the group and no longer below the balloon, so it does not
        // go with the balloon and is removed here if it still exists.
        if (barrel) world().remove(&barrel->object());
        frames(2);
    }
}

TEST_F(Hazards, APlatformCarriesItsGroupOnlyWhileItIsCurrentAndHaltsForWarpsAndCuts) {
    SceneObject* a = world().createObject("Stop A");
    a->transform().setPosition({3, 0, 10});
    SceneObject* b = world().createObject("Stop B");
    b->transform().setPosition({-3, 0, 10});
    SceneObject* platformObject = world().createObject("Platform");
    platformObject->transform().setPosition({0, 0, 10});
    // The group is a child of the platform, so it rides along, and the platform moves while this
    // group is the route's current one.
    EnemyGroup* riders =
        world().createObject("Riders", &platformObject->transform())->addComponent<EnemyGroup>();
    auto& platform = *platformObject->addComponent<MovingPlatform>();
    platform.points = {a, b};
    platform.speed = 2;
    Transform& t = platformObject->transform();
    // Needed because the fixture's Slicing state would halt the platform too, and the next check
    // would then pass for the wrong reason.
    attack_->state = PlayerState::Walking;
    frames(30);
    EXPECT_FLOAT_EQ(t.position().x, 0) << "its group is not current yet";

    route_->enemyGroup = riders;
    // Half a second at speed 2 moves it one unit towards the first stop, from x = 0 to 1.
    frames(30);
    EXPECT_NEAR(t.position().x, 1, 0.05f);
    for (PlayerState hold : {PlayerState::Warping, PlayerState::Slicing}) {
        attack_->state = hold;
        frames(30);
        EXPECT_NEAR(t.position().x, 1, 0.05f) << "halted";
    }
    attack_->state = PlayerState::Walking;
    // The remaining two units take about one second, so a limit of 1.1 s also shows that the
    // platform went on from where it halted.
    ASSERT_TRUE(runUntil([&] { return platform.pointIndex == 1; }, 1.1f)) << "resumed";
    EXPECT_NEAR(t.position().x, 3, MovingPlatform::kArrivedWithin + 0.01f) << "at the first stop";
    frames(30);
    // The platform turns slightly before x = 3, because arriving within kArrivedWithin is enough;
    // one unit back from there is nearer 1.9 than 2.
    EXPECT_NEAR(t.position().x, 1.9f, 0.05f) << "on its way back";

    route_->enemyGroup = nullptr;
    const float left = t.position().x;
    frames(30);
    EXPECT_FLOAT_EQ(t.position().x, left) << "its group is passed";
}

struct SpinnerCase {
    const char* what;
    bool cut;
    bool hurts;
};

// Runs the same approach against a turning and a cut spinner. Cutting removes the killer component
// and stops the animation, after which a touch must do no harm.
TEST_F(Hazards, ASpinnerKillsOnTouchUntilItIsCut) {
    for (const SpinnerCase c : {SpinnerCase{"spinning", false, true}, {"cut", true, false}}) {
        SCOPED_TRACE(c.what);
        // The first case leaves the ninja dead, so health is filled again before each run.
        health_->fillTo(100);
        SceneObject& root = place("spinner", {0, 0, 4});
        frames(2);
        if (c.cut) {
            root.getComponent<Spinner>()->onSliced();
            frames(1);
            EXPECT_EQ(root.getComponentInChildren<ContactKiller>(), nullptr);
            EXPECT_EQ(root.getComponentInChildren<Animator>()->speed, 0);
        }
        // The ninja's own kinematic body walks into the blades' reach.
        SceneObject* walker = world().createObject("Walker");
        walker->setLayer(6);
        walker->transform().setPosition({3, 0, 4});
        walker->addComponent<CapsuleCollider>()->height = 1.9f;
        // Half of the 1.9 height, which puts the bottom of the capsule on the ground.
        walker->getComponent<CapsuleCollider>()->center = {0, 0.95f, 0};
        walker->addComponent<Rigidbody>()->isKinematic = true;
        // 30 steps of 0.07 bring the body from x = 3 to 0.9, with a frame after each step so that
        // the contact can be noticed on the way.
        for (int i = 0; i < 30; ++i) {
            walker->transform().translate({-0.07f, 0, 0});
            frames(1);
        }
        frames(30);
        EXPECT_EQ(health_->isDead(), c.hurts) << health_->health;
        world().remove(walker);
        world().remove(&root);
        frames(2);
    }
}

// The relay raises its bound event for a body on a noticed layer only.
TEST_F(Hazards, ACollisionRelayHearsOnlyItsLayers) {
    for (const int layer : {6, 8}) {
        SCOPED_TRACE(layer);
        SceneObject* post = world().createObject("Post");
        post->transform().setPosition({0, 0.5f, 20});
        post->addComponent<BoxCollider>();
        auto* body = post->addComponent<Rigidbody>();
        // Without gravity and with all axes frozen, the post stays in place while the mover runs
        // into it.
        body->useGravity = false;
        body->constraints = RigidbodyConstraints::FreezeAll;
        auto* relay = post->addComponent<CollisionRelay>();
        relay->noticedLayers = LayerMask::layer(6);
        // Serves as a visible marker: it starts up, and the bound event switches it off, so its
        // state tells whether the relay heard the touch.
        auto* shield = world().createObject("Marker")->addComponent<ShieldEffect>();
        relay->touched.bind(shield, "switchOff");
        SceneObject* mover = world().createObject("Mover");
        mover->setLayer(layer);
        mover->transform().setPosition({3, 0.5f, 20});
        mover->addComponent<SphereCollider>();
        mover->addComponent<Rigidbody>()->isKinematic = true;
        // Moves the sphere 3 units in steps of 0.1, right up to the post's centre, so both layers
        // certainly reach it.
        for (int i = 0; i < 30; ++i) {
            mover->transform().translate({-0.1f, 0, 0});
            frames(1);
        }
        // Layer 6 is in the relay's mask, so the marker goes off; layer 8 is not, so it stays up.
        EXPECT_EQ(shield->isUp(), layer != 6);
        for (SceneObject* o : {post, mover, &shield->object()}) world().remove(o);
        frames(1);
    }
}

TEST_F(Hazards, AScrollingTextureRunsWithGameTime) {
    SceneObject& stream = *engine().instantiate("propStream", {8, 0, 0}, glm::quat(1, 0, 0, 0));
    frames(1);
    Material& look = stream.getComponent<Renderer>()->material();
    // The offset at the start is subtracted below, because a frame of scrolling has already
    // passed.
    const float from = look.mainTextureOffset.x;
    frames(120);
    // 120 frames are 2 s, and at 0.5 a second the texture moves by 1.
    EXPECT_NEAR(look.mainTextureOffset.x - from, 2 * 0.5f, 0.02f);
    time().setTimeScale(0);
    frames(60);
    EXPECT_NEAR(look.mainTextureOffset.x - from, 1, 0.02f) << "held while frozen";
}

}  // namespace
}  // namespace bw::test
