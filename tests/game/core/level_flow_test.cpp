/*
 * Follows the player from one scene to the next through ButtonManager. Most buttons first show an
 * interstitial, during which time stands still, and load their scene after it ends; the tests end
 * it with afterAdvert(). The saved level pointer picks the scene for continue and for going home,
 * while a restart keeps the active one. A pointer outside the level list is repaired to 3 and
 * saved on the way.
 */
#include <functional>
#include <limits>

#include "engine/audio/audio_source.h"
#include "game/core/button_manager.h"
#include "game/core/game_manager.h"
#include "game/core/level_scenes.h"
#include "game/core/saved_keys.h"
#include "game/player/background_music.h"
#include "game_test.h"

namespace bw::test {
namespace {

class LevelFlow : public GameTest {
protected:
    // Searches the world on each call, because a scene load replaces the buttons of the scene
    // before.
    ButtonManager& buttons() { return *world().findComponent<ButtonManager>(); }
    const std::string& activeScene() { return engine().scenes().activeName(); }
    // Lets the advert end and the requested scene load.
    void afterAdvert() {
        publisher().skipOverlay();
        frames(2);
    }
};

// The fixture's 20 scenes are sixteen levels and four others, so 16 is the last level. From there
// the pointer goes to 3 and not to 1: the first two levels are not repeated. levelDisplay and
// firebaseLevelCounter do not wrap and just grow by one.
TEST_F(LevelFlow, TheLevelPointerWrapsAfterTheLastLevelOfTheList) {
    ASSERT_EQ(engine().scenes().sceneCount(), 20);
    struct Case {
        int pointer;
        int next;
    };
    // A stored pointer far past the list (a damaged store) goes round like the last level.
    for (const Case c : {Case{1, 2}, Case{15, 16}, Case{16, 3}, Case{3, 4},
                         Case{std::numeric_limits<int>::max(), 3}}) {
        SCOPED_TRACE("LVL " + std::to_string(c.pointer));
        write(keys::levelPointer, c.pointer);
        write(keys::levelDisplay, 40);
        write(keys::firebaseLevelCounter, 30);
        loadLevelReady();
        buttons().incrementLevelCounter();
        EXPECT_EQ(read(keys::levelPointer), c.next);
        EXPECT_EQ(read(keys::levelDisplay), 41);
        EXPECT_EQ(read(keys::firebaseLevelCounter), 31);
    }
}

TEST_F(LevelFlow, ContinueAfterAWinShowsOneAdvertFrozenAndMutedThenLoadsTheNextLevel) {
    write(keys::levelPointer, 6);
    loadLevelReady("5");
    buttons().nextScene();
    // A second press while the first is being handled must not show a second advert.
    buttons().nextScene();
    frames(1);
    EXPECT_EQ(publisherCalls("showInterstitial").size(), 1u);
    EXPECT_EQ(publisherCalls("showInterstitial")[0]["placement"], "levelEnd");
    EXPECT_EQ(engine().time().timeScale(), 0);
    for (AudioSource* source : world().findComponents<AudioSource>())
        EXPECT_FALSE(source->enabled());

    afterAdvert();
    // nextScene() loads the scene the pointer already names and does not move it on, so a pointer
    // of 6 leads to "6" and not to "7".
    EXPECT_EQ(activeScene(), "6");
    EXPECT_EQ(engine().scenes().activeBuildIndex(), 9);
    EXPECT_EQ(engine().time().timeScale(), 1);
}

TEST_F(LevelFlow, TheMusicComesBackAfterTheAdvert) {
    SceneObject* music = world().createObject("Music");
    auto* source = music->addComponent<AudioSource>();
    source->clip = "music";
    // With playOnAwake off, the source does not start by itself, so the playing checked below is
    // owed to BackgroundMusic.
    source->playOnAwake = false;
    source->loop = true;
    music->addComponent<BackgroundMusic>();
    // The music object was made before this load and is still used after it, and after the next
    // one too: it has to outlive both scenes.
    loadLevelReady();
    ASSERT_TRUE(source->isPlaying());
    buttons().nextScene();
    EXPECT_FALSE(source->isPlaying());
    afterAdvert();
    EXPECT_TRUE(source->enabled());
    EXPECT_TRUE(source->isPlaying());
}

// No overlay is skipped here, so waiting for the end of an advert that was not shown would leave
// the level stuck or time frozen.
TEST_F(LevelFlow, ContinueWithoutAnAdvertReadyStillGoesOn) {
    publisher().settings().interstitialReady = false;
    write(keys::levelPointer, 2);
    loadLevelReady();
    buttons().nextScene();
    frames(3);
    EXPECT_EQ(activeScene(), "2");
    EXPECT_EQ(engine().time().timeScale(), 1);
}

TEST_F(LevelFlow, APointerPastTheLevelsFallsBackToLevelThree) {
    // From the boot scene, the continue button and every way home alike.
    struct Path {
        const char* what;
        std::function<void()> go;
    };
    const Path paths[] = {
        {"boot", [this] { load("boot"); }},
        {"continue",
         [this] {
             loadLevelReady();
             buttons().nextScene();
             afterAdvert();
         }},
        {"home",
         [this] {
             // Going home from a regular level needs no afterAdvert(): the frames run by the loop
             // below are enough for the load.
             loadLevelReady();
             buttons().goHome();
         }},
        {"home from a boss",
         [this] {
             loadLevelReady("BOSS_LVL");
             buttons().goHomeFromBossSubtractKeys();
             afterAdvert();
         }},
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(p.what);
        for (int pointer : {40, -3, 0}) {
            // Has to come before go(), since the boot scene already picks its level while it
            // loads.
            write(keys::levelPointer, pointer);
            p.go();
            frames(2);
            EXPECT_EQ(read(keys::levelPointer), 3);
            EXPECT_EQ(activeScene(), "3");
        }
    }
}

TEST_F(LevelFlow, LeavingABossLevelSpendsThreeKeys) {
    write(keys::keysOwned, 5);
    loadLevelReady("BOSS_LVL");
    buttons().goHomeFromBossSubtractKeys();
    // The keys, 5 - 3 = 2, and the next boss index are stored on the press, before the advert
    // ends.
    EXPECT_EQ(read(keys::keysOwned), 2);
    EXPECT_EQ(read(keys::bossLevelIndex), 2);
    EXPECT_EQ(publisherCalls("showInterstitial")[0]["placement"], "bossEnd");
    afterAdvert();
    EXPECT_EQ(activeScene(), "1");
}

TEST_F(LevelFlow, RestartReloadsTheLevelAsARetry) {
    // The start type is kept in the ProgressReporter, which outlives the scene, so one must exist
    // before the level is loaded.
    keepProgressEvents();
    loadLevelReady("7");
    engine().time().setTimeScale(0.1f);
    buttons().restartScene();
    EXPECT_EQ(publisherCalls("showInterstitial")[0]["placement"], "levelRestart");
    afterAdvert();
    // The pointer is still at its default of 1, so "7" shows that a restart goes by the active
    // scene.
    EXPECT_EQ(activeScene(), "7");
    EXPECT_EQ(engine().time().timeScale(), 1);
    EXPECT_EQ(ProgressReporter::instance->missionStartType(), "retry");
}

TEST_F(LevelFlow, TheMetaButtonsLoadTheirScenes) {
    loadLevelReady();
    buttons().loadConquest();
    frames(1);
    EXPECT_EQ(activeScene(), "idleClicker");
    // The level is loaded again because the conquest scene has taken the place of the one with the
    // buttons.
    loadLevelReady();
    buttons().loadBossLevel();
    frames(1);
    EXPECT_EQ(activeScene(), "BOSS_LVL");
}

}  // namespace
}  // namespace bw::test
