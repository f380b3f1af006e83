#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/platform/base/log.h"
#include "engine/platform/scripted_input.h"
#include "engine/platform/services/local_publisher.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/window/window_run.h"
#include "game/app/bot.h"
#include "game/core/game_manager.h"
#include "game/core/game_systems.h"
#include "game/core/saved_keys.h"
#include "game/enemies/world_theme.h"
#include "game/player/attack_controller.h"
#include "game/player/player_state.h"
#include "game/progression/armoury_screen.h"
#include "game/progression/sword_choice.h"
#include "game/progression/trail_shop.h"
#include "game/ui/data_deletion_prompt.h"
#include "game/ui/menu_door.h"
#include "game/ui/resume_countdown.h"
#include "game/ui/settings_panel.h"
#include "game/ui/shape_mark.h"
#include "tests/support/png_image.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/virtual_display.h"

namespace bw::test {
namespace {

enum ShotResult { Saved = 0, Failed = 1, NoWindow = 3, NoScene = 4, NotReached = 5 };

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPlayFrameLimit = 60 * 60;

// Plays headless until the moment to show; false when it never comes.
using Prepare = std::function<bool(Engine&, Bot&, ScriptedInput&)>;

bool runUntil(Engine& engine, const std::function<bool()>& reached, int limit = kPlayFrameLimit) {
    for (int i = 0; i < limit; ++i) {
        if (reached()) return true;
        engine.frame(kFrame);
    }
    return reached();
}

void runFrames(Engine& engine, int count) {
    for (int i = 0; i < count; ++i) engine.frame(kFrame);
}

bool inState(GameState state) {
    return GameManager::instance && GameManager::instance->state() == state;
}

// The window's size in pixels, and what a notch or a bar takes from its edges.
struct ShotSize {
    int width = 540, height = 960;
    SafeInsets insets;
};

// Level 1 played headless to the moment `prepare` picks, then drawn in a window and saved.
int playAndShoot(const std::filesystem::path& shot, const Prepare& prepare, bool botPlays,
                 ShotSize size) {
    Log::setEcho(false);
    int result = Failed;
    {
        EngineOptions options;
        options.dataDir = shot.parent_path() / (shot.stem().string() + "-data");
        std::filesystem::remove_all(*options.dataDir);
        options.screen = {size.width, size.height};
        options.screen.safeInsets = size.insets;
        Engine engine(options);
        installGameSystems(engine, true);
        Bot bot;
        ScriptedInput script;
        engine.setInputSource(botPlays ? static_cast<InputSource*>(&bot) : &script);
        // Past the first level with enough for both upgrades, so the menu shows their hints.
        write(keys::coins, 400);
        write(keys::levelPointer, 2);
        if (!engine.scenes().loadNow("1")) return NoScene;
        if (!prepare(engine, bot, script)) return NotReached;
        WindowRunOptions run;
        run.screenshot = shot;
        run.screenshotFrame = engine.time().frameCount() + 3;
        run.fixedStep = kFrame;
        run.window.vsync = false;
        run.window.width = size.width;
        run.window.height = size.height;
        run.windowInput = false;
        result = runWindowed(engine, run);
        if (result != 0 && Log::contains("No window")) result = NoWindow;
    }
    return result;
}

// Distinct colours, 4 bits a channel, the share of gold pixels (coins, titles) and of the
// colour-blind palette's enemy orange.
struct ShotLook {
    size_t colours = 0;
    float gold = 0;
    float enemyOrange = 0;
};

ShotLook lookOf(const std::filesystem::path& png) {
    const std::optional<PngImage> image = PngImage::read(png);
    if (!image) return {};
    int gold = 0, orange = 0;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            const uint8_t* p = image->pixel(x, y);
            gold += p[0] > 220 && p[1] > 160 && p[1] < 215 && p[2] < 80;
            orange += p[0] > 200 && p[1] > 70 && p[1] < 140 && p[2] < 60;
        }
    const float pixels = float(image->width * image->height);
    return {image->coarseColourCount(), float(gold) / pixels, float(orange) / pixels};
}

class UiScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        display_ = VirtualDisplay::start(why);
        if (!display_) GTEST_SKIP() << "no display server: " << why;
        // Kept for a look when BW_UI_SHOTS names a folder.
        if (const char* keep = std::getenv("BW_UI_SHOTS")) {
            dir_ = keep;
            std::filesystem::create_directories(dir_);
        } else {
            dir_ = scratch_.emplace().root();
        }
    }
    ShotLook shoot(const std::string& name, const Prepare& prepare, bool botPlays,
                   ShotSize size = {}) {
        const auto png = dir_ / (name + ".png");
        const int result =
            display_->runInChild([&] { return playAndShoot(png, prepare, botPlays, size); });
        if (result == NoWindow) {
            ADD_FAILURE() << "no GLES 3 context on this display";
            return {};
        }
        EXPECT_EQ(result, Saved) << name;
        return lookOf(png);
    }

    std::unique_ptr<VirtualDisplay> display_;
    std::optional<ScratchFolder> scratch_;
    std::filesystem::path dir_;
};

// Each moment is played headless first: the window only draws the last few frames.
bool menuMoment(Engine& engine, Bot&, ScriptedInput&) {
    runFrames(engine, 30);
    return inState(GameState::Menu);
}

// The bot has warped to the first group and is cutting it in slow motion.
bool slicingMoment(Engine& engine, Bot&, ScriptedInput&) {
    if (!runUntil(engine, [] {
            auto* ninja = bw::engine().world().findComponent<AttackController>();
            return ninja && ninja->state == PlayerState::Slicing;
        }))
        return false;
    runFrames(engine, 120);
    return true;
}

// The bot cuts into the first fight; the level is then taken as won, as when its last group falls.
bool winMoment(Engine& engine, Bot& bot, ScriptedInput& script) {
    if (!slicingMoment(engine, bot, script)) return false;
    if (!inState(GameState::Victory)) GameManager::instance->updateGameState(GameState::Victory);
    engine.setInputSource(&script);  // the bot would press NEXT at once
    runFrames(engine, 240);          // the celebration and the counting win screen
    return inState(GameState::Victory);
}

// A player who taps to start and then does nothing until the enemies win.
bool lossMoment(Engine& engine, Bot&, ScriptedInput& script) {
    runFrames(engine, 20);
    script.tap(engine.time().frameCount() + 1, {270, 480});
    runUntil(engine, [] { return inState(GameState::Lose); });
    if (!inState(GameState::Lose)) GameManager::instance->updateGameState(GameState::Lose);
    runFrames(engine, 90);
    return inState(GameState::Lose);
}

template <typename T>
T* find() {
    return bw::engine().world().findComponent<T>();
}

bool armouryMoment(Engine& engine, Bot& bot, ScriptedInput& script) {
    if (!menuMoment(engine, bot, script) || !find<ArmouryScreen>()) return false;
    find<ArmouryScreen>()->open();
    runFrames(engine, 30);
    return true;
}

bool settingsMoment(Engine& engine, Bot& bot, ScriptedInput& script) {
    if (!menuMoment(engine, bot, script) || !find<SettingsPanel>()) return false;
    find<SettingsPanel>()->onSettingsClicked();
    runFrames(engine, 30);
    return true;
}

bool moreSettingsMoment(Engine& engine, Bot& bot, ScriptedInput& script) {
    if (!settingsMoment(engine, bot, script)) return false;
    find<SettingsPanel>()->onMoreClicked();
    runFrames(engine, 10);
    return true;
}

bool deleteDataMoment(Engine& engine, Bot& bot, ScriptedInput& script) {
    if (!settingsMoment(engine, bot, script) || !find<DataDeletionPrompt>()) return false;
    find<DataDeletionPrompt>()->onDeleteDataClicked();
    runFrames(engine, 10);
    return true;
}

// Colour-blind mode switched on as the settings panel does, then the fight.
bool colourBlindMoment(Engine& engine, Bot& bot, ScriptedInput& script) {
    write(keys::colourBlindMode, 1);
    WorldTheme::applyAll();
    ShapeMark::refreshAll();
    return slicingMoment(engine, bot, script);
}

// Back from the background in the middle of a fight, and the player has tapped once.
bool resumeMoment(Engine& engine, Bot& bot, ScriptedInput& script) {
    if (!slicingMoment(engine, bot, script) || !find<ResumeCountdown>()) return false;
    engine.setInputSource(&script);
    engine.setPaused(true);
    engine.setPaused(false);
    runFrames(engine, 30);
    find<ResumeCountdown>()->onResumeTapped();
    runFrames(engine, 20);
    return find<ResumeCountdown>()->counting();
}

bool advertMoment(Engine& engine, Bot& bot, ScriptedInput& script) {
    if (!menuMoment(engine, bot, script)) return false;
    engine.system<LocalPublisher>()->showRewardedVideo("damageUpgrade", nullptr);
    runFrames(engine, 20);
    return true;
}

bool swordChoiceMoment(Engine& engine, Bot& bot, ScriptedInput& script) {
    if (!menuMoment(engine, bot, script) || !find<SwordChoice>()) return false;
    find<SwordChoice>()->offerNewSwords();
    runFrames(engine, 240);  // the roll settles and the hints come up
    return true;
}

bool trailShopMoment(Engine& engine, Bot& bot, ScriptedInput& script) {
    write(keys::coins, 700);
    if (!menuMoment(engine, bot, script) || !TrailShop::instance) return false;
    TrailShop::instance->open();
    runFrames(engine, 10);
    return true;
}

// Past level four with a rocket waiting: the map door open and marked.
bool menuDoorsMoment(Engine& engine, Bot& bot, ScriptedInput& script) {
    if (!menuMoment(engine, bot, script)) return false;
    write(keys::levelDisplay, 5);
    write(keys::rocketsAvailable, 1);
    for (MenuDoor* door : bw::engine().world().findComponents<MenuDoor>(true)) door->refresh();
    runFrames(engine, 10);
    return true;
}

TEST_F(UiScreenshotTest, TrailShopAndMenuDoors) {
    EXPECT_GT(shoot("screens_trail_shop", trailShopMoment, false).colours, 100u);
    EXPECT_GT(shoot("screens_menu_doors", menuDoorsMoment, false).colours, 100u);
}

// Every screen of the menu and the win screen at the phone shapes the game supports.
TEST_F(UiScreenshotTest, ScreensAtPhoneShapes) {
    constexpr ShotSize kTall{444, 1036}, kWide{720, 960};
    constexpr ShotSize kNotched{444, 1036, {0, 60, 0, 34}},
        kNotchedWide{720, 960, {24, 40, 24, 30}};
    const std::pair<const char*, ShotLook> shots[] = {
        {"screens_menu", shoot("screens_menu", menuMoment, false)},
        {"screens_armoury", shoot("screens_armoury", armouryMoment, false)},
        {"screens_settings", shoot("screens_settings", settingsMoment, false)},
        {"screens_sword_choice", shoot("screens_sword_choice", swordChoiceMoment, false)},
        {"screens_win_9x16", shoot("screens_win_9x16", winMoment, true)},
        {"screens_win_3x4", shoot("screens_win_3x4", winMoment, true, kWide)},
        {"screens_win_9x21", shoot("screens_win_9x21", winMoment, true, kTall)},
        {"screens_menu_9x21", shoot("screens_menu_9x21", menuMoment, false, kTall)},
        {"screens_menu_3x4", shoot("screens_menu_3x4", menuMoment, false, kWide)},
        {"screens_advert", shoot("screens_advert", advertMoment, false)},
        {"screens_win_9x21_safe", shoot("screens_win_9x21_safe", winMoment, true, kNotched)},
        {"screens_menu_9x21_safe", shoot("screens_menu_9x21_safe", menuMoment, false, kNotched)},
        {"screens_win_3x4_safe", shoot("screens_win_3x4_safe", winMoment, true, kNotchedWide)},
        {"screens_armoury_9x21", shoot("screens_armoury_9x21", armouryMoment, false, kTall)},
    };
    for (const auto& [name, look] : shots) {
        if (std::string_view(name) == "screens_advert") {
            EXPECT_LT(look.colours, 100u) << "the advert covers the level";
            continue;
        }
        EXPECT_GT(look.colours, 100u) << name << ": a drawn scene, not one flat colour";
    }
}

TEST_F(UiScreenshotTest, MoreSettingsAndALevelInColourBlindMode) {
    const ShotLook more = shoot("settings_more", moreSettingsMoment, false);
    const ShotLook plain = shoot("slicing", slicingMoment, true);
    const ShotLook marked = shoot("colour_blind_slicing", colourBlindMoment, true);
    EXPECT_GT(more.colours, 100u);
    EXPECT_GT(marked.colours, 100u);
    EXPECT_GT(marked.enemyOrange, plain.enemyOrange + 0.001f)
        << "the enemies and their marks take the palette's orange";
}

// The confirmation before the player's data is deleted, and the pause that waits after a trip to
// the background, counting down once tapped.
TEST_F(UiScreenshotTest, DeleteDataAndResumeScreens) {
    EXPECT_GT(shoot("screens_delete_data", deleteDataMoment, false).colours, 100u);
    // The fight shows through the paused screen's dim, in fewer shades.
    EXPECT_GT(shoot("screens_resume", resumeMoment, true).colours, 50u);
}

TEST_F(UiScreenshotTest, MenuInLevelWinAndLossPanelsOfARealLevel) {
    const ShotLook menu = shoot("menu", menuMoment, false);
    const ShotLook slicing = shoot("slicing", slicingMoment, true);
    const ShotLook win = shoot("win", winMoment, true);
    const ShotLook loss = shoot("loss", lossMoment, false);
    for (const auto& [name, look] : {std::pair{"menu", menu}, std::pair{"slicing", slicing},
                                     std::pair{"win", win}, std::pair{"loss", loss}})
        EXPECT_GT(look.colours, 100u) << name << ": a drawn scene, not one flat colour";
    EXPECT_GT(slicing.gold, 0.002f) << "the gold coin counter and stars during the fight";
    EXPECT_GT(win.gold, 0.01f) << "the gold coin sum and rank of the win screen";
}

}  // namespace
}  // namespace bw::test
