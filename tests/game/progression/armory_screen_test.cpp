/*
 * Sets sword states in the armoury data, opens the armoury screen and presses the buttons of its
 * entries. Each result is then read from the entries' texts and objects, from the data behind
 * them, and from the save file or the published events. States are set before Open, since the
 * entries are built from them. After a click the entries are looked up again, because the list may
 * have been built anew.
 */
#include "game/progression/armory.h"
#include "game/progression/weapon.h"
#include "tests/game/progression/level_fixture.h"

namespace bw::test {

namespace {

class ArmoryScreenTest : public SwordsLevelTest {
protected:
    Armory& screen() { return *world().findComponent<Armory>(true); }
    // Sword `index` owned, unlocked as the `order`th.
    void own(int index, int order, int level = 1) {
        // Changes memory alone; nothing is saved or redrawn. Sword 0 is owned from the start and
        // sorts first, so the tests number from 1.
        sword(index).available = true;
        sword(index).unlockedOrder = order;
        sword(index).currentLevel = level;
    }
    // Matches by the address of the saved state, not by list position, since the screen sorts its
    // entries differently from the catalogue. Throwing makes a missing entry fail the test.
    Weapon& entryFor(int index) {
        for (const Ref<Weapon>& entry : screen().allWeapons)
            if (entry && entry->mySingleWeaponReference == &sword(index)) return *entry;
        throw std::runtime_error("no entry");
    }
};

TEST_F(ArmoryScreenTest, ListsInUnlockOrderButTheCatalogueKeepsItsOrder) {
    // The orders run against the catalogue positions, so the expected list is 0, 6, 3, 1. The
    // differing levels 2 and 3 would reveal states that got swapped.
    own(6, 1, 2);
    own(3, 2, 3);
    screen().Open();
    ASSERT_EQ(screen().allWeapons.size(), armory().allWeapons.size());
    EXPECT_EQ(screen().allWeapons[0]->ID, sword(0).id());
    EXPECT_EQ(screen().allWeapons[1]->ID, sword(6).id());
    EXPECT_EQ(screen().allWeapons[2]->ID, sword(3).id());
    EXPECT_EQ(screen().allWeapons[3]->ID, sword(1).id())
        << "locked swords follow in catalogue order";
    // Sorting the screen must leave the catalogue alone: each state still sits at the index of its
    // own setup.
    for (size_t i = 0; i < armory().allWeapons.size(); ++i)
        EXPECT_EQ(armory().allWeapons[i].weaponSetup, armory().allWeaponScriptObjsInOrder[i]);

    // The next run gives every saved state back to its own sword.
    newRun();
    EXPECT_EQ(armory().allWeapons[6].currentLevel, 2);
    EXPECT_EQ(armory().allWeapons[3].currentLevel, 3);
    EXPECT_TRUE(armory().allWeapons[3].available);
    EXPECT_FALSE(armory().allWeapons[1].available);
}

TEST_F(ArmoryScreenTest, EntriesShowOwnedAndLockedSwords) {
    own(2, 1, 2);
    screen().Open();
    Weapon& owned = entryFor(2);
    EXPECT_FALSE(owned.lockObj->activeSelf());
    EXPECT_EQ(owned.levelTxt->text, "LVL 2");
    EXPECT_EQ(owned.equipBtnTxt->text, "EQUIP");
    EXPECT_TRUE(owned.equipBtn->interactable);
    Weapon& locked = entryFor(4);
    EXPECT_TRUE(locked.lockObj->activeSelf());
    EXPECT_FALSE(locked.equipBtn->interactable);
    EXPECT_EQ(locked.equipBtnTxt->text, "LOCKED");
    EXPECT_EQ(locked.weaponDisplayImg->color, glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(locked.randomUnlockTxt->text, panel().damagePriceTxt->text);
    Weapon& inHand = entryFor(0);
    EXPECT_EQ(inHand.equipBtnTxt->text, "EQUIPPED");
    EXPECT_FALSE(inHand.equipBtn->interactable);
    EXPECT_EQ(screen().showcaseLvlTxt->text, "LVL 1");
}

TEST_F(ArmoryScreenTest, EquippingSavesAtOnceAndReplacesTheSwordInHand) {
    own(5, 1, 2);
    screen().Open();
    entryFor(5).equipBtn->invoke();
    EXPECT_EQ(armory().equippedID, sword(5).id());
    // The closing comma pins the whole number; without it an id of 5 would also match 50.
    EXPECT_NE(savedFile().find("{\"equippedID\":" + std::to_string(sword(5).id()) + ","),
              std::string::npos);
    ASSERT_NE(swordInHand(), nullptr);
    EXPECT_EQ(swordInHand()->name, sword(5).weaponSetup->weaponName + " II");
    EXPECT_EQ(entryFor(5).equipBtnTxt->text, "EQUIPPED");
    EXPECT_EQ(entryFor(0).equipBtnTxt->text, "EQUIP");
    EXPECT_EQ(panel().damageTxt->text, "LVL 2");
}

TEST_F(ArmoryScreenTest, RandomUnlockCostsADamageUpgradeAndOpensTheChoice) {
    write(keys::damageUpgrade, 2);
    // At level 3 outside prestige a purchase opens the choice instead of raising the sword. With
    // damage level 2 the price is 50 * (2 + 1) = 150, which leaves 50 of the 200 coins.
    equipped().currentLevel = 3;
    write(keys::coins, 200);
    screen().Open();
    entryFor(3).randomUnlockBtn->invoke();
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

TEST_F(ArmoryScreenTest, RandomUnlockShortOfCoinsDoesNothing) {
    // One coin short of the first price of 50.
    write(keys::coins, 49);
    screen().Open();
    entryFor(3).randomUnlockBtn->invoke();
    EXPECT_EQ(read(keys::coins), 49);
    EXPECT_EQ(read(keys::damageUpgrade), 0);
    EXPECT_TRUE(screen().screen->activeSelf());
    EXPECT_FALSE(choiceShown());
}

TEST_F(ArmoryScreenTest, WatchedVideoUnlocksTheLockedSword) {
    own(1, 1);
    screen().Open();
    entryFor(4).lockBtn->invoke();
    const auto videos = calls("showRewardedVideo");
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(videos[0]["placement"], "unlockShopWeapon" + std::to_string(sword(4).id()));
    watchVideo();
    EXPECT_TRUE(sword(4).available);
    EXPECT_EQ(sword(4).unlockedOrder, 2);
    EXPECT_EQ(armory().equippedID, sword(4).id());
    EXPECT_EQ(screen().allWeapons[2]->ID, sword(4).id()) << "the list is built again, third";
}

// Bars are a share of their parent: thirds, or in prestige mode room for the next level.
TEST_F(ArmoryScreenTest, PrestigeLevelBars) {
    armory().perstigeMode = true;
    own(1, 1, 12);
    own(2, 2, 5);
    screen().Open();
    auto share = [](Weapon& entry) {
        UiRect& bar = *entry.levelFillBarImg;
        return bar.sizeDelta.x / bar.object().parentObject()->getComponent<UiRect>()->sizeDelta.x;
    };
    // Level 12 is measured against 12 + 1 = 13, while level 5 is still measured against 10.
    EXPECT_NEAR(share(entryFor(1)), 12.0f / 13, 1e-4);
    EXPECT_NEAR(share(entryFor(2)), 5.0f / 10, 1e-4);
    EXPECT_EQ(entryFor(1).levelTxt->text, "LVL 12");
    entryFor(1).equipBtn->invoke();
    EXPECT_EQ(swordInHand()->name, sword(1).weaponSetup->weaponName + " III");
}

}  // namespace

}  // namespace bw::test
