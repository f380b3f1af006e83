/*
 * Cuts animated stickmen with strokes through the camera and follows the pieces from the cut to
 * the throw. The skinned body is baked into a plain mesh before it is cut, and the halves stay
 * below the same root with what they need to be cut again. In slow motion a cut also brings a time
 * stop, a flash and a short push. Once the body drop lets go, the pieces are thrown along the
 * ninja's forward axis, faster after a win. The tests share the fixture's ninja, group and
 * resolver, and FlyAwayTest puts in a new group for each drop.
 */
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/skinned_character.h"
#include "engine/anim/skinned_mesh_renderer.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_filter.h"
#include "engine/slice/sliceable.h"
#include "game/core/game_manager.h"
#include "game/slicing/bake_mesh.h"
#include "game/slicing/body_drop.h"
#include "game/slicing/colour_splasher.h"
#include "game/slicing/cut_impact.h"
#include "game/slicing/line_scanner.h"
#include "game/slicing/slice_resolver.h"
#include "game/ui/screen_grade.h"
#include "slicing_test.h"

namespace bw::test {
namespace {

class SlicedBodiesTest : public SlicingTest {
protected:
    SlicedBodiesTest() {
        makeCamera();
        attackController = &makeNinja(PlayerState::Slicing);
        group = &makeGroup("Group", {0, 0, 0});
        // The strokes of this fixture name no target and have to find one by scanning, so the
        // group is made current as well as engaged.
        RouteWalker::instance->makeCurrent(*group);
        attackController->engage(group, nullptr);
        SceneObject* slicing = world().createObject("Slicing");
        slicing->addComponent<LineScanner>();
        resolver = slicing->addComponent<SliceResolver>();
    }

    // An animated stickman: the root holds the animator and the drop, its "Body" the cuttable
    // parts and the collider the strokes hit.
    SceneObject& stickman(glm::vec3 at, bool bakeImmediately = false) {
        SceneObject* root = world().createObject("Stickman", &group->transform());
        // Stays inactive while it is put together, so that the character and controller names are
        // set before the components go live. The body is asked for after the root is active again.
        root->setActive(false);
        root->transform().setPosition(at);
        root->addComponent<SkinnedCharacter>()->character = "stickman";
        root->addComponent<Animator>()->controllerName = "enemy";
        root->addComponent<BodyDrop>();
        root->setActive(true);
        SceneObject& body = root->getComponent<SkinnedCharacter>()->body()->object();
        body.tag = "Enemy";
        body.setLayer(7);
        auto* capsule = body.addComponent<CapsuleCollider>();
        // With its centre at half its height the capsule reaches from the root's origin up to 1.9.
        // The downward strokes from 2.2 to -0.2 therefore run past both ends of it.
        capsule->radius = 0.4f;
        capsule->height = 1.9f;
        capsule->center = {0, 0.95f, 0};
        body.addComponent<Sliceable>();
        body.addComponent<BakeMesh>()->bakeImmediately = bakeImmediately;
        return *root;
    }
    std::vector<Sliceable*> piecesBelow(SceneObject& root) {
        return root.getComponentsInChildren<Sliceable>();
    }
    // A slicing-mode stroke between two world points, through the camera.
    void stroke(glm::vec3 from, glm::vec3 to) {
        const glm::vec3 s = Camera::main()->worldToScreenPoint(from);
        const glm::vec3 e = Camera::main()->worldToScreenPoint(to);
        // The projected depth is dropped, because a stroke is given in screen pixels with z at 0.
        // The frames that follow let the cut land before the caller looks for pieces.
        resolver->startSequence(resolver->slicingModeSlice({s.x, s.y, 0}, {e.x, e.y, 0}, {}));
        frames(3);
    }

    AttackController* attackController = nullptr;
    EnemyGroup* group = nullptr;
    SliceResolver* resolver = nullptr;
};

TEST_F(SlicedBodiesTest, ACutEnemyBecomesTwoHalvesBelowItsRootThatCanBeCutAgain) {
    SceneObject& root = stickman({0, 0, 0});
    frames();
    ASSERT_EQ(piecesBelow(root).size(), 1u);

    stroke({0, 2.2f, 0}, {0, -0.2f, 0});
    const std::vector<Sliceable*> halves = piecesBelow(root);
    ASSERT_EQ(halves.size(), 2u);
    for (Sliceable* half : halves) {
        // A half needs the root as parent to be found by piecesBelow, and a tag and a collider of
        // its own for the next stroke to hit it.
        EXPECT_EQ(half->object().parentObject(), &root);
        EXPECT_TRUE(half->object().compareTag("Enemy"));
        EXPECT_TRUE(half->object().getComponent<Rigidbody>());
        EXPECT_TRUE(half->object().getComponent<MeshCollider>());
    }
    EXPECT_EQ(root.getComponentInChildren<SkinnedMeshRenderer>(), nullptr)
        << "baked before the cut";
    EXPECT_EQ(root.getComponent<Animator>(), nullptr);

    // Held still so that the second stroke, level at height 1, meets the halves where the first
    // one left them.
    for (Sliceable* half : halves) half->object().getComponent<Rigidbody>()->isKinematic = true;
    stroke({-0.3f, 1.0f, 0}, {0.3f, 1.0f, 0});
    // Cutting one half gives 3 pieces and cutting both gives 4; either shows that a half can be
    // cut again.
    EXPECT_GE(piecesBelow(root).size(), 3u);
}

TEST_F(SlicedBodiesTest, ChangeMeshBakesOnce) {
    SceneObject& root = stickman({0, 0, 0});
    frames();
    SceneObject& body = root.getComponent<SkinnedCharacter>()->body()->object();
    BakeMesh* bake = body.getComponent<BakeMesh>();
    bake->bakeBody();
    const MeshPtr baked = body.getComponent<MeshFilter>()->sharedMesh();
    ASSERT_TRUE(baked);
    // The component is not expected to be gone until a frame has run, so a second call before that
    // is possible. It must keep the same mesh and, as checked below, not add a second collider.
    bake->bakeBody();
    EXPECT_EQ(body.getComponent<MeshFilter>()->sharedMesh(), baked);
    frames();
    EXPECT_EQ(body.getComponents<MeshCollider>().size(), 1u);
    EXPECT_EQ(body.getComponent<BakeMesh>(), nullptr);
    EXPECT_EQ(root.getComponentInChildren<SkinnedMeshRenderer>(), nullptr);
}

TEST_F(SlicedBodiesTest, BakeImmediatlyBakesOneSecondIn) {
    SceneObject& root = stickman({0, 0, 0}, true);
    // 50 frames are 0.83 s and 70 are 1.17 s, so the bake has to fall between the two checks.
    frames(50);
    EXPECT_TRUE(root.getComponentInChildren<SkinnedMeshRenderer>());
    frames(20);
    EXPECT_EQ(root.getComponentInChildren<SkinnedMeshRenderer>(), nullptr);
}

TEST_F(SlicedBodiesTest, CutFacesTakeAColourThatStandsOutFromTheBody) {
    for (const glm::vec4 skin :
         {glm::vec4(0.91f, 0.27f, 0.24f, 1), glm::vec4(0.79f, 0.64f, 0.15f, 1),
          glm::vec4(0.24f, 0.25f, 0.35f, 1)}) {
        SceneObject& root = stickman({0, 0, 0});
        // The skin colour has to be in place before bakeBody, because the inside colour is
        // compared with it right after the bake.
        root.getComponent<SkinnedCharacter>()->setColour("body", skin);
        frames();
        SceneObject& body = root.getComponent<SkinnedCharacter>()->body()->object();
        body.getComponent<BakeMesh>()->bakeBody();
        const glm::vec3 face(body.getComponent<Sliceable>()->insideColour);
        const glm::vec3 d = glm::abs(face - glm::vec3(skin));
        // Sums the differences of the three channels: a face lighter by 0.15 in each gives 0.45
        // and fails.
        EXPECT_GT(d.r + d.g + d.b, 0.6f) << "a face close to the body's colour hides the cut";
        world().remove(&root);
        frames();
    }
}

// In slow motion a cut freezes time for a few frames, flashes, and pushes the halves apart along
// the cut faster than the slowed physics would show; at full speed none of that happens.
TEST_F(SlicedBodiesTest, ACutInSlowMotionLandsWithAStopAFlashAndPartingHalves) {
    for (const float scale : {AttackController::kSlowMotionScale, 1.0f}) {
        SCOPED_TRACE(scale);
        const bool slowed = scale < 1;
        auto* grade = world().createObject("Grade")->addComponent<ScreenGrade>();
        attackController->setTimeScale(scale);
        SceneObject& root = stickman({0, 0, 0});
        frames();
        for (Sliceable* s : piecesBelow(root)) s->cutForceMultiplier = 0;  // only the parting
        const glm::vec3 s = Camera::main()->worldToScreenPoint({-0.5f, 1, 0});
        const glm::vec3 e = Camera::main()->worldToScreenPoint({0.5f, 1, 0});
        // Started here and not through stroke(), which would run three frames at once and could
        // let the stop and the flash go by unseen.
        resolver->startSequence(resolver->slicingModeSlice({s.x, s.y, 0}, {e.x, e.y, 0}, {}));
        bool stopped = false;
        bool flashed = false;
        // Steps one frame at a time, four at most, until the halves appear. The flags gather over
        // the steps, so a stop or a flash that lasts for just one of them still counts.
        for (int i = 0; i < 4 && piecesBelow(root).size() < 2; ++i) {
            frames(1);
            stopped |= time().hitStopped();
            flashed |= grade->flashAlphaNow() > 0;
        }
        frames(1);
        ASSERT_EQ(piecesBelow(root).size(), 2u);
        EXPECT_EQ(stopped, slowed);
        EXPECT_EQ(flashed, slowed);

        auto apart = [&] {
            const std::vector<Sliceable*> halves = piecesBelow(root);
            // Gravity acts on both halves alike and drops out of the difference, which leaves the
            // speed at which they part.
            const glm::vec3 v = halves[0]->object().getComponent<Rigidbody>()->velocity() -
                                halves[1]->object().getComponent<Rigidbody>()->velocity();
            return std::abs(v.y);  // the cut is level: the halves part up and down
        };
        // Each half moves off at kPartingSpeed, hence the 2. Dividing by the time scale makes up
        // for the slowed physics: at a scale of 0.25 the bodies need 4 times the speed to part as
        // fast in real time.
        const float parting = 2 * CutImpact::kPartingSpeed / scale;
        // At full speed no push is expected, so that pass is held only to the upper bound after
        // the wait.
        if (slowed) {
            EXPECT_NEAR(apart(), parting, 0.25f * parting);
        }
        realSeconds(CutImpact::kPartingSeconds + 0.1f);
        EXPECT_LT(apart(), 0.5f * parting) << "the push is taken back once seen";
        world().remove(&root);
        // The next pass makes its own ScreenGrade, so the old one must not stay in the scene.
        world().remove(&grade->object());
        frames();
    }
}

// A cut piece of a cleared group as it is thrown: its speed along the ninja's forward axis, and
// whether it homes and splashes.
struct Flight {
    float forwardSpeed = 0;
    // Tells whether the piece carries a ColourSplasher when its speed is read, not whether a
    // splash was seen.
    bool splashes = false;
};

class FlyAwayTest : public SlicedBodiesTest {
protected:
    // The drop takes the group component away, so each drop gets a group of its own.
    Flight dropOnePiece(glm::vec3 at) {
        group = &makeGroup("Dropped Group", {0, 0, 0});
        RouteWalker::instance->makeCurrent(*group);
        attackController->engage(group, nullptr);
        // A finished drop leaves the ninja Walking, so a second call has to set the state back
        // before its stroke.
        attackController->state = PlayerState::Slicing;
        SceneObject& root = stickman(at);
        frames();
        stroke(at + glm::vec3(0, 2.2f, 0), at + glm::vec3(0, -0.2f, 0));
        // Taken before the drop, so the same piece is followed through the throw without looking
        // below the root again.
        Ref<Rigidbody> body = piecesBelow(root).front()->object().getComponent<Rigidbody>();
        root.getComponent<BodyDrop>()->dropPieces(0.01f);
        // 0.01 s, then 0.22 s outside the win, then 0.05 s before the throw.
        for (int i = 0; i < 30 && body->object().layer() != 13; ++i) frames();
        // The loop gives up after 30 frames, 0.5 s against 0.28 s of waiting, so a piece that is
        // never thrown fails here instead of hanging the test.
        EXPECT_EQ(body->object().layer(), 13);
        EXPECT_EQ(attackController->state, PlayerState::Walking);
        frames();  // the impulse acts in the next physics step
        // Taking the part along the forward axis leaves out motion in the other directions, such
        // as sideways drift.
        return {glm::dot(body->velocity(), attackController->transform().forward()),
                body->object().getComponent<ColourSplasher>() != nullptr};
    }
};

TEST_F(FlyAwayTest, PiecesFlyThreeTimesAsFarInVictoryWithoutSplashing) {
    // Only the state is wanted here: a manager wired to this ninja and slicer would end the
    // level's play at the win (ninja disabled, slicer removed).
    SceneObject& ninja = attackController->object();
    SceneObject& slicer = resolver->object();
    // Both are off just while the manager is added, and on again before the first drop, which
    // needs the ninja and the resolver at work.
    ninja.setActive(false);
    slicer.setActive(false);
    GameManager* game = world().createObject("Managers")->addComponent<GameManager>();
    ninja.setActive(true);
    slicer.setActive(true);
    game->updateGameState(GameState::GamePlay);
    const Flight play = dropOnePiece({-3, 0, 5});
    // Set before the drop starts, since the throw inside it has to see the win. The second piece
    // also starts 6 units to the side of the first.
    game->updateGameState(GameState::Victory);
    const Flight won = dropOnePiece({3, 0, 5});

    EXPECT_NEAR(play.forwardSpeed, BodyDrop::kFlyForward, 0.5f);
    // Compares the two measured speeds with each other, so tuning kFlyForward does not disturb the
    // factor of 3.
    EXPECT_NEAR(won.forwardSpeed / play.forwardSpeed, 3, 0.05f);
    EXPECT_TRUE(play.splashes);
    EXPECT_FALSE(won.splashes);
}

}  // namespace
}  // namespace bw::test
