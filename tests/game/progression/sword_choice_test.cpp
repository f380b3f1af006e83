/*
 * Drives the choice between two new swords and the panel that offers a special one.
 * FindTheNextWeaponsToDisplay picks the two offers, ShowcaseNewWeapon rolls them into view, and
 * UnlockWeaponClicked takes one: true takes the second offer, false the first. The sword passed
 * over gets the backLog mark and comes after the unmarked ones in later offers. Unlocking the last
 * sword switches to prestige mode, in which no choice opens. Several tests write ownership
 * straight into the armoury data instead of buying their way there.
 */
#include <memory>

#include "engine/scene/content.h"
#include "game/progression/spcial_weapon_ui.h"
#include "game/progression/weapon_setup.h"
#include "tests/game/progression/level_fixture.h"

namespace bw::test {

namespace {

TEST_F(SwordsLevelTest, ChoiceNeverOffersAnOwnedSwordAndSetsTheOtherAside) {
    sword(1).available = true;
    sword(1).unlockedOrder = 1;
    ASSERT_TRUE(choice().FindTheNextWeaponsToDisplay());
    EXPECT_EQ(choice().firstWeapon, &sword(2));
    EXPECT_EQ(choice().secondWeapon, &sword(3));

    choice().ShowcaseNewWeapon();
    choice().UnlockWeaponClicked(true);
    EXPECT_TRUE(sword(2).backLog);
    EXPECT_FALSE(sword(3).backLog);
    EXPECT_TRUE(sword(3).available);
    EXPECT_EQ(sword(3).unlockedOrder, 2) << "two swords were owned before it";
    EXPECT_EQ(sword(3).currentLevel, 1);
    EXPECT_EQ(&equipped(), &sword(3));
    EXPECT_FALSE(choiceShown());
    EXPECT_TRUE(choice().fullPostObj->activeSelf());
    EXPECT_EQ(choice().descriptionTxt->text, "NEW WEAPON!");

    // The next choice offers unmarked swords first, then the one set aside.
    ASSERT_TRUE(choice().FindTheNextWeaponsToDisplay());
    // Now 0, 1 and 3 are owned and 2 is marked, so 4 and 5 come before it.
    EXPECT_EQ(choice().firstWeapon, &sword(4));
    EXPECT_EQ(choice().secondWeapon, &sword(5));

    // What the choice did is in the file at once, the mark included.
    newRun();
    EXPECT_TRUE(armory().allWeapons[2].backLog);
    EXPECT_TRUE(armory().allWeapons[3].available);
    EXPECT_EQ(armory().equippedID, armory().allWeapons[3].id());
}

TEST_F(SwordsLevelTest, SetAsideSwordsFillTheSecondOfferWhenFewAreLeft) {
    for (size_t i = 0; i < armory().allWeapons.size(); ++i) {
        armory().allWeapons[i].available = i < 2 || i == 3;
        armory().allWeapons[i].backLog = i >= 5;
    }
    // Unowned: 2 and 4 unmarked, 5 and up set aside.
    ASSERT_TRUE(choice().FindTheNextWeaponsToDisplay());
    EXPECT_EQ(choice().firstWeapon, &sword(2));
    EXPECT_EQ(choice().secondWeapon, &sword(4));
    // With 4 marked too, 2 is the one unmarked sword left. The second offer then comes from the
    // marked ones in catalogue order, 4 before 5.
    sword(4).backLog = true;
    ASSERT_TRUE(choice().FindTheNextWeaponsToDisplay());
    EXPECT_EQ(choice().firstWeapon, &sword(2));
    EXPECT_EQ(choice().secondWeapon, &sword(4))
        << "the first set-aside sword that is not offered yet";
}

TEST_F(SwordsLevelTest, SecondColumnRollsTwiceTheDecoysForLonger) {
    choice().ShowcaseNewWeapon();
    auto decoysIn = [](Image& offer) {
        int count = 0;
        for (Transform* t : offer.object().parentObject()->transform().children())
            if (t->object().name.starts_with("bogusImg")) ++count;
        return count;
    };
    EXPECT_EQ(decoysIn(*choice().firstWeaponImg), 7);
    EXPECT_EQ(decoysIn(*choice().secondWeaponImg), 14);
    auto columnY = [](Image& offer) {
        return offer.object().parentObject()->getComponent<UiRect>()->anchoredPosition.y;
    };
    realSeconds(1.2f);  // the first column has stopped, the second still rolls
    // A column ends 300 units along for each of its decoys: 7 * 300 = 2100 for the first, 14 * 300
    // = 4200 for the second. The second is short of its end at 1.2 s and there by 2.2 s.
    EXPECT_NEAR(columnY(*choice().firstWeaponImg), 7 * 300, 1);
    EXPECT_LT(columnY(*choice().secondWeaponImg), 14 * 300);
    realSeconds(1.0f);
    EXPECT_NEAR(columnY(*choice().secondWeaponImg), 14 * 300, 1);
    EXPECT_FALSE(choice().helpOneObj->activeSelf());
    realSeconds(1.0f);
    EXPECT_TRUE(choice().helpOneObj->activeSelf()) << "hints come after 3 s";
}

TEST_F(SwordsLevelTest, EveryThirdPurchaseAfterANewSwordOpensTheChoiceAgain) {
    write(keys::coins, 100000);
    // The first two purchases take the sword from level 1 to 3; the third finds it at 3 and opens
    // the choice. All six purchases in this test cost 50 + 100 + 150 + 200 + 250 + 300 = 1050, so
    // coins never run out.
    for (int i = 0; i < 3; ++i) panel().DamageButtonCliked();
    ASSERT_TRUE(choiceShown());
    choice().UnlockWeaponClicked(false);
    // The test lets go of the old sword itself, then gives the exchange 1.5 s. By then the new
    // sword hangs under the tagged hand and the camera lock is off.
    keeper().ReleaseOldSwordOnAnim();
    realSeconds(1.5f);
    ASSERT_NE(swordInHand(), nullptr);
    EXPECT_EQ(swordInHand()->name, "Ember Blade I");
    EXPECT_EQ(swordInHand()->parentObject()->tag, "RightHand");
    EXPECT_FALSE(keeper().lockUpgradeCam);

    panel().DamageButtonCliked();
    panel().DamageButtonCliked();
    EXPECT_EQ(equipped().currentLevel, 3);
    EXPECT_FALSE(choiceShown());
    panel().DamageButtonCliked();
    EXPECT_TRUE(choiceShown());
    EXPECT_EQ(read(keys::damageUpgrade), 6);
}

TEST_F(SwordsLevelTest, LastUnlockEntersPrestigeAndSavesIt) {
    const size_t count = armory().allWeapons.size();
    for (size_t i = 0; i + 1 < count; ++i) {
        armory().allWeapons[i].available = true;
        armory().allWeapons[i].unlockedOrder = int(i);
    }
    ASSERT_TRUE(choice().FindTheNextWeaponsToDisplay());
    EXPECT_EQ(choice().firstWeapon, &armory().allWeapons.back());
    EXPECT_EQ(choice().secondWeapon, choice().firstWeapon)
        << "one sword left: both columns show it";
    choice().UnlockWeaponClicked(false);
    EXPECT_TRUE(armory().perstigeMode);
    EXPECT_NE(savedFile().find("\"perstigeMode\":true"), std::string::npos);
    // Nothing is left to offer: the search returns false, and ShowcaseNewWeapon must then leave
    // the choice hidden.
    EXPECT_FALSE(choice().FindTheNextWeaponsToDisplay());
    choice().ShowcaseNewWeapon();
    EXPECT_FALSE(choiceShown());
}

TEST_F(SwordsLevelTest, PrestigeLevelsTheSwordWithoutLimitOrChoice) {
    armory().perstigeMode = true;
    // Outside prestige a purchase at level 3 would open the choice. Here it raises the sword to 4,
    // and the bar shows 4 / 10, as the divisor is still 10 at this level.
    equipped().currentLevel = 3;
    SceneObject* before = swordInHand();
    write(keys::coins, 10000);
    panel().DamageButtonCliked();
    frames(1);
    EXPECT_EQ(equipped().currentLevel, 4);
    EXPECT_FALSE(choiceShown());
    EXPECT_EQ(swordInHand(), before) << "the sword object is not replaced";
    EXPECT_NEAR(panel().dmgFillBar->sizeDelta.x, panel().totalFillBarWidth * 4 / 10, 1e-3);
    EXPECT_EQ(panel().damageTxt->text, "LVL 4");
}

// Starts without a level, so that the test can save a mismatched equipped id before a level first
// reads it.
class EquippedMismatchTest : public SwordsLevelTest {
protected:
    void SetUp() override {}
};

TEST_F(EquippedMismatchTest, FallsBackToTheFirstOwnedSwordAndSaves) {
    armory().allWeapons[0].available = false;
    armory().allWeapons[4].available = true;
    armory().equippedID = 999;
    // The mismatch goes through the file, so the fallback acts on loaded data. Sword 0 is no
    // longer owned, which makes 4 the first owned one.
    armory().SaveData();
    newRun();
    startLevel();
    EXPECT_TRUE(Log::contains("NO EQUIPPED WEPAON MATHCING ID: 999"));
    EXPECT_EQ(&equipped(), &sword(4));
    EXPECT_EQ(armory().equippedID, sword(4).id());
    EXPECT_NE(savedFile().find("{\"equippedID\":" + std::to_string(sword(4).id()) + ","),
              std::string::npos);
    ASSERT_NE(swordInHand(), nullptr);
}

// Only the offers are read from the catalogue: a small one shows the set-aside order plainly.
TEST_F(SwordsLevelTest, FiveSwordCatalogueOffersTheSetAsideSwordLast) {
    std::vector<std::shared_ptr<const WeaponSetup>> five(
        armory().allWeaponScriptObjsInOrder.begin(),
        armory().allWeaponScriptObjsInOrder.begin() + 5);
    ArmoryData small(engine(), five);
    small.allWeapons[0].available = small.allWeapons[1].available = true;
    // The choice and the keeper each hold their own pointer to the data; changing one alone would
    // leave them working on different catalogues.
    choice().armoryData = &small;
    keeper().armoryData = &small;
    ASSERT_TRUE(choice().FindTheNextWeaponsToDisplay());
    EXPECT_EQ(choice().firstWeapon, &small.allWeapons[2]);
    EXPECT_EQ(choice().secondWeapon, &small.allWeapons[3]);
    // Takes 3 and marks 2, so 4 is the one unmarked sword left and 2 fills the second offer.
    choice().UnlockWeaponClicked(true);
    EXPECT_TRUE(small.allWeapons[2].backLog);
    ASSERT_TRUE(choice().FindTheNextWeaponsToDisplay());
    EXPECT_EQ(choice().firstWeapon, &small.allWeapons[4]);
    EXPECT_EQ(choice().secondWeapon, &small.allWeapons[2]);
}

struct OfferCase {
    const char* name;
    bool videoReady;
    bool watch;  // false: the player declines
    bool expectedUse;
};

class SpecialOfferTest : public SwordsLevelTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(SpecialOfferTest, AnswersTheCallerOnceAndCloses) {
    SpcialWeaponUI& offer = *SpcialWeaponUI::Instance;
    publisher().settings().rewardedVideoReady = GetParam().videoReady;
    // Collects each answer instead of keeping the last, so a second call would show up as a size
    // of 2.
    std::vector<bool> answers;
    offer.ActivatePanel(
        WeaponPicture{}, [&](bool use) { answers.push_back(use); }, "katana");
    EXPECT_TRUE(offer.myPanel->activeSelf());
    if (GetParam().watch) {
        offer.rvBtn->invoke();
        // With no video ready, the click must already have answered false by this point; otherwise
        // the answer comes when the video ends.
        if (GetParam().videoReady) {
            ASSERT_EQ(calls("showRewardedVideo").size(), 1u);
            EXPECT_EQ(calls("showRewardedVideo")[0]["placement"], "katanaspecialWeapon");
            EXPECT_TRUE(answers.empty()) << "no answer before the video ends";
            watchVideo();
        }
    } else {
        offer.noThanksBtn->invoke();
    }
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], GetParam().expectedUse);
    EXPECT_FALSE(offer.myPanel->activeSelf());
}

// The generated names become part of the test names, so they must be unique and free of spaces.
// The data folder path is built from them as well.
INSTANTIATE_TEST_SUITE_P(Answers, SpecialOfferTest,
                         ::testing::Values(OfferCase{"Watched", true, true, true},
                                           OfferCase{"VideoNotReady", false, true, false},
                                           OfferCase{"Declined", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace bw::test
