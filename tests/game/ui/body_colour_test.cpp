/*
 * Covers the ways a body colour is chosen or earned: the menu arrows, the wins that open more
 * colours and the pads that sell one. The tests share the level's own colour switcher, given a
 * short list of materials, and compare the saved index with the colour on the ninja's skin. Arrow
 * tests write the saved limit and colour first and then switch, whereas pad tests step on and let
 * real time pass.
 */
#include <memory>

#include "engine/anim/skinned_character.h"
#include "engine/platform/base/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/saved_keys.h"
#include "game/player/attack_controller.h"
#include "game/progression/colour_pad.h"
#include "game/progression/player_colour.h"
#include "game/ui/win_screen.h"
#include "tests/game/ui/ui_test.h"

namespace bw::test {
namespace {

MaterialPtr skin(const std::string& name, glm::vec4 colour) {
    auto material = std::make_shared<Material>();
    material->name = name;
    material->setColour(colour);
    return material;
}

// The menu's colour switcher with five body colours, the last a rainbow.
class BodyColourTest : public UiTest {
protected:
    void SetUp() override {
        load();
        // The menu's own switcher, with a shorter list of colours.
        colours = &find<PlayerColour>();
        // Five materials give the indices 0 to 4, so an inclusive limit of 4 opens them all.
        colours->materials = {skin("dark", {0.1f, 0.1f, 0.1f, 1}), skin("red", {1, 0, 0, 1}),
                              skin("green", {0, 1, 0, 1}), skin("blue", {0, 0, 1, 1}),
                              skin("rainbowSkin", {1, 0.5f, 0, 1})};
        ASSERT_TRUE(colours->swatch && colours->rainbowMark);
        colours->holo = skin("holo", {1, 1, 1, 0.25f});
        frames();
        ASSERT_TRUE(colours->attackController) << "the level's ninja is found";
        ASSERT_TRUE(colours->playerSkin) << "and its body";
        // Its alpha of 0.5 differs from the 0.25 of holo, so a test can tell which of the two the
        // after-image ended up with.
        colours->attackController->hologram = skin("afterImage", {0.5f, 0.8f, 1, 0.5f});
    }
    // Reads the colour from the ninja's skin, not from the save, so the two can be checked against
    // each other.
    glm::vec4 worn() { return colours->playerSkin->colour("body"); }

    PlayerColour* colours = nullptr;
};

// limit is the highest opened index, itself included; change is +1 for the right arrow and -1 for
// the left.
struct ArrowCase {
    const char* name;
    int limit;
    int current;
    int change;
    int expected;
};

class ArrowTable : public BodyColourTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowTable, ArrowsWrapWithinTheOpenedColours) {
    const ArrowCase& c = GetParam();
    write(keys::playerColourLimitInclusive, c.limit);
    write(keys::playerColour, c.current);
    // Taken before the switch, which writes a new colour to the same hologram.
    const float alpha = colours->attackController->hologram->colour().a;
    colours->switchColour(c.change);
    EXPECT_EQ(read(keys::playerColour), c.expected);
    EXPECT_EQ(worn(), colours->materials[size_t(c.expected)]->colour());
    const glm::vec4 colour = colours->materials[size_t(c.expected)]->colour();
    EXPECT_EQ(colours->swatch->colour, colour);
    EXPECT_EQ(colours->attackController->hologram->colour(),
              glm::vec4(colour.r, colour.g, colour.b, alpha))
        << "the after-image keeps its own alpha";
}

// With limit 2 the choices are 0, 1 and 2, so 2 + 1 wraps to 0 and 0 - 1 wraps to 2. A current
// colour of 4 lies past the limit and a step right gives 0, where a plain remainder, 5 mod 3,
// would give 2.
INSTANTIATE_TEST_SUITE_P(Colours, ArrowTable,
                         ::testing::Values(ArrowCase{"limit0_right", 0, 0, 1, 0},
                                           ArrowCase{"limit0_left", 0, 0, -1, 0},
                                           ArrowCase{"limit2_right_wraps", 2, 2, 1, 0},
                                           ArrowCase{"limit2_left_wraps", 2, 0, -1, 2},
                                           ArrowCase{"limit2_right_steps", 2, 1, 1, 2},
                                           ArrowCase{"pad_colour_past_limit", 2, 4, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyColourTest, TheRainbowMarkShowsOnlyForARainbowBody) {
    // With all five open, one step from 3 reaches the rainbow at 4, and the step back must hide
    // the mark again.
    write(keys::playerColourLimitInclusive, 4);
    write(keys::playerColour, 3);
    colours->nextColour();
    EXPECT_TRUE(colours->rainbowMark->activeSelf());
    colours->previousColour();
    EXPECT_FALSE(colours->rainbowMark->activeSelf());
}

TEST_F(BodyColourTest, WithoutASwatchTheArrowsChangeOnlyTheBody) {
    write(keys::playerColourLimitInclusive, 2);
    colours->swatch = nullptr;
    colours->nextColour();
    EXPECT_EQ(worn(), colours->materials[1]->colour());
    // The body wears colour 1 while the saved index stays at 0: without a swatch the change is not
    // saved.
    EXPECT_EQ(read(keys::playerColour), 0);
}

TEST_F(BodyColourTest, EveryFifthCreditedWinOpensOneMoreColour) {
    WinScreen& win = find<WinScreen>();
    // Four steps leave the limit alone; the fifth raises it from 0 to 1 and sets the progress back
    // to zero, so the next colour takes a full five again.
    for (int i = 0; i < 4; ++i) win.unlockColourStep();
    EXPECT_EQ(read(keys::playerColourLimitInclusive), 0);
    win.unlockColourStep();
    EXPECT_EQ(read(keys::playerColourLimitInclusive), 1);
    EXPECT_EQ(read(keys::colourProgress), 0.0f);

    // All five open: winning adds nothing more.
    write(keys::playerColourLimitInclusive, 4);
    // Enough steps to earn another colour, yet the limit stays at the last index and no progress
    // is left over.
    for (int i = 0; i < 5; ++i) win.unlockColourStep();
    EXPECT_EQ(read(keys::playerColourLimitInclusive), 4);
    EXPECT_EQ(read(keys::colourProgress), 0.0f);
}

TEST_F(BodyColourTest, WinningStepsOnceHoweverOftenTheScreenOpens) {
    WinScreen& win = find<WinScreen>();
    // Two openings of one win must add a single step, or reopening the screen would earn colours
    // faster.
    win.open();
    win.open();
    EXPECT_FLOAT_EQ(read(keys::colourProgress), WinScreen::kColourStep);
}

// A pad selling colour 4 for 100.
class ColourPadTest : public BodyColourTest {
protected:
    // The price text is hung under the pad before any frame runs, because the pad looks it up
    // among its children. The fill and the mark are handed over through fields and need no parent.
    // The mark starts hidden, so seeing it active later means that the pad turned it on.
    ColourPad& makePad(int colour) {
        SceneObject* o = world().createObject("Pad");
        pad = o->addComponent<ColourPad>();
        pad->colourIndex = colour;
        SceneObject* price = world().createObject("Price");
        price->transform().setParent(&o->transform());
        price->addComponent<Text>();
        pad->progressFill = world().createObject("Fill")->addComponent<Image>();
        pad->equippedMark = world().createObject("Equipped");
        pad->equippedMark->setActive(false);
        frames();
        return *pad;
    }
    ColourPad* pad = nullptr;
};

TEST_F(ColourPadTest, StandingASecondBuysAndPutsOnTheColour) {
    write(keys::coins, 150);
    makePad(4);
    EXPECT_EQ(pad->priceText->text, "100") << "the first text under the pad shows the price";
    pad->stepOn();
    // Half a second must show partial progress without a purchase; the bound of 0.3 leaves room
    // for frame timing. Another 0.6 s makes 1.1 s, past the full second, and 150 - 100 leaves 50
    // coins.
    realSeconds(0.5f);
    EXPECT_GT(pad->progressFill->fillAmount, 0.3f);
    EXPECT_EQ(read(keys::coins), 150) << "half a second buys nothing";
    realSeconds(0.6f);
    EXPECT_EQ(read(keys::coins), 50);
    EXPECT_EQ(read(keys::colourUnlocks(4)), 1);
    EXPECT_EQ(read(keys::playerColour), 4);
    EXPECT_EQ(worn(), colours->materials[4]->colour());
    EXPECT_FLOAT_EQ(colours->attackController->hologram->colour().a, 0.25f)
        << "the after-image takes the holo record's alpha";
    EXPECT_TRUE(pad->equippedMark->activeSelf());
    EXPECT_EQ(pad->progressFill->fillAmount, 0.0f);

    // Bought: standing again only puts it on, for free.
    write(keys::playerColour, 0);
    // The saved colour was just reset, so finding 4 again shows that the pad put it on. The 50
    // coins left are fewer than the price, which does not matter for a colour already bought.
    pad->stepOn();
    realSeconds(1.1f);
    EXPECT_EQ(read(keys::coins), 50);
    EXPECT_EQ(read(keys::playerColour), 4);
}

TEST_F(ColourPadTest, LeavingEarlyOrTooFewCoinsBuysNothing) {
    write(keys::coins, 150);
    makePad(4);
    pad->stepOn();
    realSeconds(0.5f);
    pad->stepOff();
    // Waits well past the full second to show that the purchase does not run on once the player
    // has left.
    realSeconds(1);
    EXPECT_EQ(read(keys::coins), 150);
    EXPECT_EQ(pad->progressFill->fillAmount, 0.0f);
    // One coin short of the price, with a stay long enough to buy otherwise.
    write(keys::coins, 99);
    pad->stepOn();
    realSeconds(1.2f);
    EXPECT_EQ(read(keys::coins), 99);
    EXPECT_FALSE(pad->isUnlocked);
}

TEST_F(ColourPadTest, APadSellingAColourThatIsNotThereGivesColourZero) {
    write(keys::coins, 150);
    write(keys::playerColour, 2);
    // The list ends at index 4, so 9 has no material. The saved colour starts at 2, which makes
    // the fall to 0 visible both in the save and on the body.
    makePad(9);
    pad->stepOn();
    realSeconds(1.1f);
    EXPECT_EQ(read(keys::playerColour), 0);
    EXPECT_EQ(worn(), colours->materials[0]->colour());
    EXPECT_TRUE(Log::contains("colour 9"));
}

}  // namespace
}  // namespace bw::test
