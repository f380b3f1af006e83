/*
 * Loads the game's real animation content and checks it against what the game code asks for by
 * name. Some tests query the animation library directly for clips, controllers, character meshes
 * and event times; others build a character with an animator in the world and play it. The log is
 * part of the result: it is emptied once the engine is up, so a later warning or a track without a
 * target can be pinned on the animation data. Renaming a state, parameter, event or attachment in
 * the content means changing the lists here too.
 */
#include <algorithm>

#include "anim_fixture.h"
#include "engine/anim/internal/animation_library.h"
#include "engine/anim/skinned_character.h"
#include "engine/anim/skinned_mesh_renderer.h"
#include "mesh_checks.h"

namespace bw::test {
namespace {

// The game's own animation data (content/animations, content/characters).
class GameContentTest : public AnimTest {
protected:
    // The log starts after the engine has read the rest of the content, which is not ours.
    GameContentTest() : AnimTest(BW_CONTENT_DIR), library_(AnimationLibrary::current()) {
        Log::clear();
    }

    // Warnings count as well as errors, so a file that loads but draws a complaint still fails the
    // test; logText() then supplies the messages for the failure output.
    bool noErrors() const {
        return std::none_of(Log::lines().begin(), Log::lines().end(),
                            [](const LogLine& l) { return l.level >= LogLevel::Warning; });
    }
    std::string logText() const {
        std::string text;
        for (const LogLine& l : Log::lines()) text += l.text + "\n";
        return text;
    }
    // The name serves both as the object's name and as the character to load. The animator is
    // added before the body, so its bones do not exist yet at that point. animator_ moves on to
    // the newest character, while earlier ones stay in the world and go on being updated.
    SceneObject* character(const std::string& name, const std::string& controller) {
        SceneObject* o = world().createObject(name);
        auto animator = std::make_unique<Animator>();
        animator->controllerName = controller;
        animator_ = static_cast<Animator*>(o->addComponent(std::move(animator)));
        auto body = std::make_unique<SkinnedCharacter>();
        body->character = name;
        o->addComponent(std::move(body));
        return o;
    }
    // Finds the first event of that operation, or null when either the clip or the event is
    // absent. The result points into the clip's own list, so it must not be used once the clip is
    // gone.
    const AnimationEvent* event(const std::string& clip, const std::string& operation) {
        ClipPtr c = library_.clip(clip);
        if (!c) return nullptr;
        for (const AnimationEvent& e : c->events)
            if (e.operation == operation) return &e;
        return nullptr;
    }

    AnimationLibrary& library_;
};

TEST_F(GameContentTest, EveryFileReads) {
    for (const std::string& name : library_.clipNames())
        EXPECT_NE(library_.clip(name), nullptr) << name;
    for (const std::string& name : library_.controllerNames())
        EXPECT_NE(library_.controller(name), nullptr) << name;
    for (const std::string& name : library_.characterNames())
        EXPECT_NE(library_.character(name), nullptr) << name;
    EXPECT_TRUE(noErrors()) << logText();
}

TEST_F(GameContentTest, EveryBodyPartOfEveryCharacterIsClosed) {
    for (const char* name : {"stickman", "ninja", "boss", "ghost", "bat", "dog"}) {
        const auto* meshes = library_.characterMeshes(name);
        ASSERT_NE(meshes, nullptr) << name;
        // Meshes and part descriptions are matched by index, so the library must list both in the
        // same order.
        const CharacterDescription& d = *library_.character(name);
        for (size_t i = 0; i < meshes->size(); ++i) {
            EXPECT_EQ(closedSurfaceProblem((*meshes)[i]->mesh), "")
                << name << " " << d.parts[i].name;
            EXPECT_GT(signedVolume((*meshes)[i]->mesh), 0) << name << " " << d.parts[i].name;
        }
    }
}

TEST_F(GameContentTest, TheNinjaHoldsItsSwordInATaggedRightHand) {
    SceneObject* ninja = character("ninja", "ninja");
    SceneObject* hand = world().findWithTag("RightHand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->name, "RightHand");
    EXPECT_TRUE(hand->transform().isChildOf(ninja->transform()));
    SkinnedCharacter* body = ninja->getComponent<SkinnedCharacter>();
    for (const char* point :
         {"Armour Helmet", "Armour Chest", "Armour Shoulder Left", "Sword Grip"})
        EXPECT_NE(body->attachment(point), nullptr) << point;
}

TEST_F(GameContentTest, TheNinjaControllerHasEveryStateTheGameAsksFor) {
    ControllerPtr ninja = library_.controller("ninja");
    ASSERT_NE(ninja, nullptr);
    // An index of 0 or more means the name was found. States and parameters are looked up apart
    // from each other, which is why "jump" and "SLIDE" stand in both lists.
    for (const char* state :
         {"WALK", "OFFICIAL_WARP", "SLASH", "STREAK", "CELEB", "death", "jump", "landed", "SLIDE",
          "hurt", "IDLE_NONSTATIC", "upgradeDmg", "quickTP", "battelCry", "ENEMY_IDLE"})
        EXPECT_GE(ninja->stateIndex(state), 0) << state;
    for (const char* parameter : {"bladeMode", "Blend", "x", "y", "warp", "death", "SLIDE", "jump",
                                  "landed", "upgradeDmg", "quickTP", "battelCry"})
        EXPECT_GE(ninja->parameterIndex(parameter), 0) << parameter;
    ControllerPtr enemy = library_.controller("enemy");
    ASSERT_NE(enemy, nullptr);
    for (const char* state : {"ENEMY_WALK", "ENEMY_IDLE", "ENEMY_THROW", "slash", "spell", "jump",
                              "taunt0", "taunt1", "taunt2", "taunt3", "walkAfterSpell"})
        EXPECT_GE(enemy->stateIndex(state), 0) << state;
}

TEST_F(GameContentTest, EventsTheGameReliesOnSitWhereItExpectsThem) {
    const AnimationEvent* warp = event("ninja/OFFICIAL_WARP", "startFlight");
    ASSERT_NE(warp, nullptr);
    EXPECT_GT(warp->time, 0.2f);  // after the anticipation
    const AnimationEvent* swing = event("enemy/slash", "swingEnded");
    ASSERT_NE(swing, nullptr);
    // The event has to sit on the very last instant of the clip, so changing the clip's length
    // means moving the event with it.
    EXPECT_FLOAT_EQ(swing->time, library_.clip("enemy/slash")->length);
    EXPECT_NE(event("enemy/ENEMY_THROW", "throwBomb"), nullptr);
    EXPECT_NE(event("ninja/upgradeDmg", "onSwordThrowReleased"), nullptr);
    for (const char* clip : {"ui/cashPulse", "ui/pulseStar", "ui/smallPulse", "props/Obstacle 24"})
        EXPECT_NE(library_.clip(clip), nullptr) << clip;
}

// Every clip of a controller plays on its character without a track that finds nothing.
TEST_F(GameContentTest, CharactersPlayEveryStateOfTheirController) {
    // Only the first entry spells out std::pair; it fixes the element type for the bare braces
    // after it.
    for (auto [name, controller] :
         {std::pair{"ninja", "ninja"}, {"stickman", "enemy"}, {"boss", "enemy"}}) {
        character(name, controller);
        for (const AnimatorState& state : animator_->controller()->states) {
            animator_->play(state.name);
            EXPECT_EQ(animator_->stateName(), state.name);
            // Half a second, or 30 frames, lets the state's tracks look for their targets; one
            // that finds none logs "nothing at", which the loop at the end searches for.
            run(0.5f);
        }
    }
    for (const LogLine& line : Log::lines())
        EXPECT_EQ(line.text.find("nothing at"), std::string::npos) << line.text;
}

TEST_F(GameContentTest, TheWarpWindUpCallsWarpOnce) {
    SceneObject* ninja = character("ninja", "ninja");
    auto* probe = ninja->addComponent<PoseProbe>();
    // Twelve frames pass before the trigger is set, so the warp starts from a controller that is
    // already running.
    run(0.2f);
    animator_->setTrigger("warp");
    run(1.5f);
    EXPECT_TRUE(animator_->isInState("WALK"));  // back from the wind-up without blade mode
    EXPECT_EQ(probe->warps, 1);
}

}  // namespace
}  // namespace bw::test
