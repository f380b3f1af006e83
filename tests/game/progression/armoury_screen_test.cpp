/*
 * Opens the armoury screen in a loaded level and checks its entries, its buttons and what they
 * change. Tests set the saved state of swords and coins first, then call open(), and find entries
 * through entryFor(), because the list is in unlock order while the catalogue is not. Buttons are
 * pressed with invoke(), and the effects are read from the catalogue, the stored keys, the saved
 * file, the sword in hand and the recorded calls.
 */
#include <algorithm>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/progression/armoury_entry.h"
#include "game/progression/armoury_screen.h"
#include "game/progression/sword_drawing.h"
#include "game/progression/upgrade_panel.h"
#include "tests/game/progression/level_fixture.h"

namespace bw::test {

namespace {

class ArmouryScreenTest : public SwordsLevelTest {
protected:
    ArmouryScreen& screen() { return *world().findComponent<ArmouryScreen>(true); }
    // Sword `index` owned, unlocked as the `order`th.
    void own(int index, int order, int level = 1) {
        // Only the saved state is changed, not an entry already on show, so the tests call this
        // before open().
        sword(index).owned = true;
        sword(index).unlockedOrder = order;
        sword(index).currentLevel = level;
    }
    std::string upperName(int index) {
        return ArmouryEntry::upperCase(sword(index).record->swordName);
    }
    // The images a sword's picture is drawn with.
    static std::vector<Image*> partsOf(Image& frame) {
        std::vector<Image*> out;
        for (Image* image : frame.object().getComponentsInChildren<Image>())
            if (image != &frame) out.push_back(image);
        return out;
    }
    ArmouryEntry& entryFor(int index) {
        for (const Ref<ArmouryEntry>& entry : screen().swords)
            if (entry && entry->savedSword() == &sword(index)) return *entry;
        throw std::runtime_error("no entry");
    }
};

TEST_F(ArmouryScreenTest, ListsInUnlockOrderButTheCatalogueKeepsItsOrder) {
    own(6, 1, 2);
    own(3, 2, 3);
    screen().open();
    ASSERT_EQ(screen().swords.size(), armoury().swords.size());
    // Sword 0 has order 0, sword 6 order 1 and sword 3 order 2; sword 1 is the first of the locked
    // ones.
    EXPECT_EQ(screen().swords[0]->swordId(), sword(0).id());
    EXPECT_EQ(screen().swords[1]->swordId(), sword(6).id());
    EXPECT_EQ(screen().swords[2]->swordId(), sword(3).id());
    EXPECT_EQ(screen().swords[3]->swordId(), sword(1).id())
        << "locked swords follow in catalogue order";
    for (size_t i = 0; i < armoury().swords.size(); ++i)
        EXPECT_EQ(armoury().swords[i].record, armoury().swordRecords[i]);

    // The next run gives every saved state back to its own sword.
    newRun();
    EXPECT_EQ(armoury().swords[6].currentLevel, 2);
    EXPECT_EQ(armoury().swords[3].currentLevel, 3);
    EXPECT_TRUE(armoury().swords[3].owned);
    EXPECT_FALSE(armoury().swords[1].owned);
}

TEST_F(ArmouryScreenTest, EntriesShowOwnedAndLockedSwords) {
    own(2, 1, 2);
    screen().open();
    ArmouryEntry& owned = entryFor(2);
    EXPECT_FALSE(owned.lock->activeSelf());
    EXPECT_EQ(owned.levelText->text, "LVL 2");
    EXPECT_EQ(owned.nameText->text, upperName(2));
    EXPECT_EQ(owned.damageText->text, "DMG " + std::to_string(UpgradePanel::currentDamage()));
    EXPECT_EQ(owned.equipButtonText->text, "EQUIP");
    EXPECT_TRUE(owned.equipButton->interactable);
    ArmouryEntry& locked = entryFor(4);
    EXPECT_TRUE(locked.lock->activeSelf());
    EXPECT_FALSE(locked.equipButton->interactable);
    EXPECT_EQ(locked.equipButtonText->text, "LOCKED");
    for (const Image* part : partsOf(*locked.pictureImage))
        EXPECT_LE(std::max({part->colour.r, part->colour.g, part->colour.b}), 0.35f)
            << "a locked sword is shown in shadow";
    // The random unlock is paid for as a damage upgrade, so both places must show the same price.
    EXPECT_EQ(locked.randomUnlockPriceText->text, panel().damagePriceText->text);
    ArmouryEntry& inHand = entryFor(0);
    EXPECT_EQ(inHand.equipButtonText->text, "EQUIPPED");
    EXPECT_FALSE(inHand.equipButton->interactable);
    EXPECT_EQ(screen().showcaseLevelText->text, "LVL 1");
    EXPECT_EQ(screen().showcaseName->text, upperName(0));
}

// Each sword is drawn from its own look: its parts in their colours, inside the picture's frame.
TEST_F(ArmouryScreenTest, PicturesAreDrawnFromEachSwordsLook) {
    own(3, 1, 3);
    screen().open();
    frames(1);
    // The bounds compared below are only of use once the layout has placed the parts.
    engine().system<UiSystem>()->layout();
    for (int index : {0, 3}) {
        ArmouryEntry& entry = entryFor(index);
        const SwordRecord& record = *sword(index).record;
        // Worked out from the same record and level as the entry, so drawn part i must be look
        // part i.
        const std::vector<SwordPart> look = swordParts(engine().content(), record, entry.level());
        ASSERT_GE(look.size(), 4u) << record.swordName << ": grip, blade, tip and guard";
        const std::vector<Image*> drawn = partsOf(*entry.pictureImage);
        ASSERT_EQ(drawn.size(), look.size());
        const UiRectF frame = entry.pictureImage->object().getComponent<UiRect>()->screenBounds();
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i]->colour, look[i].colour);
            const UiRectF b = drawn[i]->object().getComponent<UiRect>()->screenBounds();
            // One unit of slack on each side allows for rounding.
            EXPECT_TRUE(b.min.x >= frame.min.x - 1 && b.max.x <= frame.max.x + 1 &&
                        b.min.y >= frame.min.y - 1 && b.max.y <= frame.max.y + 1)
                << record.swordName << " part " << i << " leaves its frame";
        }
        EXPECT_EQ(entry.pictureImage->colour.a, 0) << "the frame itself is clear";
    }
    EXPECT_NE(partsOf(*entryFor(0).pictureImage)[1]->colour,
              partsOf(*entryFor(3).pictureImage)[1]->colour)
        << "two swords, two blade colours";
}

TEST_F(ArmouryScreenTest, EquippingSavesAtOnceAndReplacesTheSwordInHand) {
    own(5, 1, 2);
    screen().open();
    entryFor(5).equipButton->invoke();
    EXPECT_EQ(armoury().equippedId(), sword(5).id());
    // The comma after the id keeps a longer number that starts with the same digits from matching.
    EXPECT_NE(savedFile().find("{\"equippedID\":" + std::to_string(sword(5).id()) + ","),
              std::string::npos);
    ASSERT_NE(swordInHand(), nullptr);
    // The sword in hand has its level in its name: level 2 gives II.
    EXPECT_EQ(swordInHand()->name, sword(5).record->swordName + " II");
    EXPECT_EQ(entryFor(5).equipButtonText->text, "EQUIPPED");
    EXPECT_EQ(entryFor(0).equipButtonText->text, "EQUIP");
    EXPECT_EQ(panel().damageText->text, "LVL 2");
}

TEST_F(ArmouryScreenTest, RandomUnlockCostsADamageUpgradeAndOpensTheChoice) {
    write(keys::damageUpgrade, 2);
    // Set above 1 so that a change to the sword's own level would show. The purchase raises the
    // stored damage upgrade from 2 to 3, and the sword stays at 3.
    equipped().currentLevel = 3;
    write(keys::coins, 200);
    screen().open();
    entryFor(3).randomUnlockButton->invoke();
    // At upgrade level 2 the price is 150, so 200 coins leave 50.
    EXPECT_EQ(read(keys::coins), 50);
    EXPECT_EQ(read(keys::damageUpgrade), 3);
    const auto bought = purchases();
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0]["params"]["cost"], 150);
    EXPECT_EQ(bought[0]["params"]["itemName"], "damageUpgrade");
    EXPECT_EQ(bought[0]["params"]["upgradeLevel"], 3);
    EXPECT_FALSE(screen().screen->activeSelf()) << "the armoury closes";
    EXPECT_TRUE(choiceShown());
    EXPECT_EQ(equipped().currentLevel, 3) << "the sword keeps its level";
}

TEST_F(ArmouryScreenTest, RandomUnlockShortOfCoinsDoesNothing) {
    write(keys::coins, 49);
    screen().open();
    entryFor(3).randomUnlockButton->invoke();
    EXPECT_EQ(read(keys::coins), 49);
    EXPECT_EQ(read(keys::damageUpgrade), 0);
    EXPECT_TRUE(screen().screen->activeSelf());
    EXPECT_FALSE(choiceShown());
}

TEST_F(ArmouryScreenTest, WatchedVideoUnlocksTheLockedSword) {
    // With swords 0 and 1 owned, orders 0 and 1 are taken, so the sword won by the video gets
    // order 2 and the third place in the list.
    own(1, 1);
    screen().open();
    entryFor(4).unlockVideoButton->invoke();
    const auto videos = calls("showRewardedVideo");
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(videos[0]["placement"], "unlockShopWeapon" + std::to_string(sword(4).id()));
    // Pressing the button only asks for the video; the sword is given once it has been watched.
    watchVideo();
    EXPECT_TRUE(sword(4).owned);
    EXPECT_EQ(sword(4).unlockedOrder, 2);
    EXPECT_EQ(armoury().equippedId(), sword(4).id());
    EXPECT_EQ(screen().swords[2]->swordId(), sword(4).id()) << "the list is built again, third";
}

// Bars are a share of their parent: thirds, or in prestige mode room for the next level.
TEST_F(ArmouryScreenTest, PrestigeLevelBars) {
    armoury().enterPrestige();
    own(1, 1, 12);
    own(2, 2, 5);
    screen().open();
    auto share = [](ArmouryEntry& entry) {
        UiRect& bar = *entry.levelBar;
        return bar.sizeDelta.x / bar.object().parentObject()->getComponent<UiRect>()->sizeDelta.x;
    };
    // Level 12 is shown out of 13, one more than it has. Level 5 is shown out of 10 and not out of
    // 6, so a low level does not look nearly full.
    EXPECT_NEAR(share(entryFor(1)), 12.0f / 13, 1e-4);
    EXPECT_NEAR(share(entryFor(2)), 5.0f / 10, 1e-4);
    EXPECT_EQ(entryFor(1).levelText->text, "LVL 12");
    entryFor(1).equipButton->invoke();
    // The numeral in the name does not follow the level this far up: level 12 is still III.
    EXPECT_EQ(swordInHand()->name, sword(1).record->swordName + " III");
}

}  // namespace

}  // namespace bw::test
