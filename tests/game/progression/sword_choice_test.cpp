/*
 * Covers how a player comes by a new sword: which two are offered, how the offer columns roll,
 * what a click changes and saves, and when a choice opens or prestige takes over. pickOffers()
 * selects two unowned swords, offerNewSwords() shows them, and onOfferClicked() gives the player
 * one, equips it and marks the other as set aside. Tests set ownership straight on the armoury's
 * swords and then drive these calls, the upgrade panel and time by hand. The last group tests the
 * separate rewarded video offer, which reports back through a callback.
 */
#include <memory>

#include "engine/scene/content.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/progression/armoury_entry.h"
#include "game/progression/power_up_offer.h"
#include "game/progression/saved_sword.h"
#include "game/progression/sword_record.h"
#include "game/progression/upgrade_panel.h"
#include "tests/game/progression/level_fixture.h"

namespace bw::test {

namespace {

TEST_F(SwordsLevelTest, ChoiceNeverOffersAnOwnedSwordAndSetsTheOtherAside) {
    // With swords 0 and 1 owned, the first two free ones in catalogue order are 2 and 3.
    sword(1).owned = true;
    sword(1).unlockedOrder = 1;
    ASSERT_TRUE(choice().pickOffers());
    EXPECT_EQ(choice().firstOffer, &sword(2));
    EXPECT_EQ(choice().secondOffer, &sword(3));

    choice().offerNewSwords();
    // True takes the second offer and false the first, so sword 3 is won and sword 2 is passed
    // over.
    choice().onOfferClicked(true);
    EXPECT_TRUE(sword(2).setAside);
    EXPECT_FALSE(sword(3).setAside);
    EXPECT_TRUE(sword(3).owned);
    EXPECT_EQ(sword(3).unlockedOrder, 2) << "two swords were owned before it";
    EXPECT_EQ(sword(3).currentLevel, 1);
    EXPECT_EQ(&equipped(), &sword(3));
    EXPECT_FALSE(choiceShown());
    EXPECT_TRUE(choice().newSwordNotice->activeSelf());
    EXPECT_EQ(choice().noticeText->text, "NEW WEAPON!");

    // The next choice offers unmarked swords first, then the one set aside.
    ASSERT_TRUE(choice().pickOffers());
    EXPECT_EQ(choice().firstOffer, &sword(4));
    EXPECT_EQ(choice().secondOffer, &sword(5));

    // What the choice did is in the file at once, the mark included.
    newRun();
    // Read through the new run's armoury, so these values can only have come from the file.
    EXPECT_TRUE(armoury().swords[2].setAside);
    EXPECT_TRUE(armoury().swords[3].owned);
    EXPECT_EQ(armoury().equippedId(), armoury().swords[3].id());
}

TEST_F(SwordsLevelTest, SetAsideSwordsFillTheSecondOfferWhenFewAreLeft) {
    for (size_t i = 0; i < armoury().swords.size(); ++i) {
        // Owned are 0, 1 and 3.
        armoury().swords[i].owned = i < 2 || i == 3;
        armoury().swords[i].setAside = i >= 5;
    }
    // Unowned: 2 and 4 unmarked, 5 and up set aside.
    ASSERT_TRUE(choice().pickOffers());
    EXPECT_EQ(choice().firstOffer, &sword(2));
    EXPECT_EQ(choice().secondOffer, &sword(4));
    // Leaves sword 2 as the only unmarked one. The second offer then comes from the marked swords
    // in catalogue order, where 4 is ahead of 5.
    sword(4).setAside = true;
    ASSERT_TRUE(choice().pickOffers());
    EXPECT_EQ(choice().firstOffer, &sword(2));
    EXPECT_EQ(choice().secondOffer, &sword(4))
        << "the first set-aside sword that is not offered yet";
}

// Each offer names its sword and its damage, and the TAP hints sit clear of both.
TEST_F(SwordsLevelTest, OffersShowNameDamageAndPictureWithTheHintsBelow) {
    ASSERT_TRUE(choice().pickOffers());
    choice().offerNewSwords();
    realSeconds(3.5f);  // rolled, hints up
    // Screen bounds come from the layout, so it is brought up to date before they are measured.
    engine().system<UiSystem>()->layout();
    // Damage does not depend on the sword, so both offers must show this same text.
    const std::string damage = "DMG " + std::to_string(UpgradePanel::currentDamage());
    const auto bounds = [](const SceneObject& o) {
        return o.getComponent<UiRect>()->screenBounds();
    };
    // Boxes that only share an edge do not overlap: with x from 0 to 10 and from 10 to 20, 10 < 10
    // fails.
    const auto overlap = [](const UiRectF& a, const UiRectF& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    const struct {
        SavedSword* offer;
        Ref<Text> name, damage;
        Ref<Image> picture;
        Ref<SceneObject> hint;
    } offers[] = {{choice().firstOffer, choice().firstOfferName, choice().firstOfferDamage,
                   choice().firstOfferPicture, choice().firstHint},
                  {choice().secondOffer, choice().secondOfferName, choice().secondOfferDamage,
                   choice().secondOfferPicture, choice().secondHint}};
    for (const auto& o : offers) {
        ASSERT_TRUE(o.name && o.damage && o.picture && o.hint);
        EXPECT_EQ(o.name->text, ArmouryEntry::upperCase(o.offer->record->swordName));
        EXPECT_EQ(o.damage->text, damage);
        // A drawn sword is made of several images, so fewer than four under the picture means it
        // was not built.
        EXPECT_FALSE(o.picture->object().getComponentsInChildren<Image>().size() < 4)
            << "the sword is drawn, not a plain square";
        ASSERT_TRUE(o.hint->activeSelf());
        for (const SceneObject* other : {&o.name->object(), &o.damage->object()})
            EXPECT_FALSE(overlap(bounds(*o.hint), bounds(*other))) << other->path();
        // Screen y grows upwards here, so the hint's top edge lies under the damage text's bottom
        // edge.
        EXPECT_LT(bounds(*o.hint).max.y, bounds(o.damage->object()).min.y);
    }
}

TEST_F(SwordsLevelTest, SecondColumnRollsTwiceTheDecoysForLonger) {
    choice().offerNewSwords();
    // Decoys are siblings of the offer's picture in its column, told apart by the start of their
    // name.
    auto decoysIn = [](Image& offer) {
        int count = 0;
        for (Transform* t : offer.object().parentObject()->transform().children())
            if (t->object().name.starts_with("bogusImg")) ++count;
        return count;
    };
    EXPECT_EQ(decoysIn(*choice().firstOfferPicture), 7);
    EXPECT_EQ(decoysIn(*choice().secondOfferPicture), 14);
    auto columnY = [](Image& offer) {
        return offer.object().parentObject()->getComponent<UiRect>()->anchoredPosition.y;
    };
    realSeconds(1.2f);  // the first column has stopped, the second still rolls
    // A column travels 300 units for each decoy, so the first rests at 7 * 300 = 2100 and the
    // second at 14 * 300 = 4200.
    EXPECT_NEAR(columnY(*choice().firstOfferPicture), 7 * 300, 1);
    EXPECT_LT(columnY(*choice().secondOfferPicture), 14 * 300);
    realSeconds(1.0f);
    EXPECT_NEAR(columnY(*choice().secondOfferPicture), 14 * 300, 1);
    // 2.2 s have passed: both columns are at rest, but the hints are not due yet. The next second
    // brings it to 3.2 s.
    EXPECT_FALSE(choice().firstHint->activeSelf());
    realSeconds(1.0f);
    EXPECT_TRUE(choice().firstHint->activeSelf()) << "hints come after 3 s";
}

TEST_F(SwordsLevelTest, ALaterChoiceRollsFreshDecoysFromTheColumnsRest) {
    auto decoysIn = [](Image& offer) {
        int count = 0;
        for (Transform* t : offer.object().parentObject()->transform().children())
            if (t->object().name.starts_with("bogusImg")) ++count;
        return count;
    };
    auto columnY = [](Image& offer) {
        return offer.object().parentObject()->getComponent<UiRect>()->anchoredPosition.y;
    };
    // The first roll leaves its decoys and moved columns behind, which is the state the second one
    // has to clear.
    choice().offerNewSwords();
    realSeconds(2.5f);
    choice().onOfferClicked(false);
    realSeconds(0.5f);
    choice().offerNewSwords();
    frames(1);
    // Counts of 14 and 28 would mean the first roll's decoys were still there.
    EXPECT_EQ(decoysIn(*choice().firstOfferPicture), 7);
    EXPECT_EQ(decoysIn(*choice().secondOfferPicture), 14);
    realSeconds(2.5f);
    // The same resting places as after a first roll, so the distance does not add up from one
    // choice to the next.
    EXPECT_NEAR(columnY(*choice().firstOfferPicture), 7 * 300, 1);
    EXPECT_NEAR(columnY(*choice().secondOfferPicture), 14 * 300, 1);
}

TEST_F(SwordsLevelTest, EveryThirdPurchaseAfterANewSwordOpensTheChoiceAgain) {
    // Plenty for all six purchases, so that only their number decides when the choice opens.
    write(keys::coins, 100000);
    for (int i = 0; i < 3; ++i) panel().onDamageButtonClicked();
    ASSERT_TRUE(choiceShown());
    choice().onOfferClicked(false);
    // The chosen sword is expected in the hand only after the throw is released and some time has
    // passed.
    keeper().onSwordThrowReleased();
    realSeconds(1.5f);
    ASSERT_NE(swordInHand(), nullptr);
    EXPECT_EQ(swordInHand()->name, "Ember Blade I");
    EXPECT_EQ(swordInHand()->parentObject()->tag, "RightHand");
    EXPECT_FALSE(keeper().choosingNewSword);

    panel().onDamageButtonClicked();
    panel().onDamageButtonClicked();
    // The new sword began at level 1, and two purchases bring it to 3.
    EXPECT_EQ(equipped().currentLevel, 3);
    EXPECT_FALSE(choiceShown());
    panel().onDamageButtonClicked();
    EXPECT_TRUE(choiceShown());
    // Counts purchases over both swords, 3 + 3, while the level starts again with each new sword.
    EXPECT_EQ(read(keys::damageUpgrade), 6);
}

TEST_F(SwordsLevelTest, LastUnlockEntersPrestigeAndSavesIt) {
    const size_t count = armoury().swords.size();
    // Owns all but the last sword. Writing i + 1 < count also avoids count - 1, which would wrap
    // round for an empty catalogue.
    for (size_t i = 0; i + 1 < count; ++i) {
        armoury().swords[i].owned = true;
        armoury().swords[i].unlockedOrder = int(i);
    }
    ASSERT_TRUE(choice().pickOffers());
    EXPECT_EQ(choice().firstOffer, &armoury().swords.back());
    EXPECT_EQ(choice().secondOffer, choice().firstOffer) << "one sword left: both columns show it";
    choice().onOfferClicked(false);
    EXPECT_TRUE(armoury().prestigeMode());
    // Matched as raw text, so it relies on the save being written without spaces and with the key
    // spelled this way.
    EXPECT_NE(savedFile().find("\"perstigeMode\":true"), std::string::npos);
    // With nothing left to win there is no offer to pick, and asking for a choice must leave the
    // panel closed.
    EXPECT_FALSE(choice().pickOffers());
    choice().offerNewSwords();
    EXPECT_FALSE(choiceShown());
}

TEST_F(SwordsLevelTest, PrestigeLevelsTheSwordWithoutLimitOrChoice) {
    armoury().enterPrestige();
    // Outside prestige, the next purchase at this level opens a choice. Here it has to raise the
    // level to 4 instead.
    equipped().currentLevel = 3;
    SceneObject* before = swordInHand();
    write(keys::coins, 10000);
    panel().onDamageButtonClicked();
    frames(1);
    EXPECT_EQ(equipped().currentLevel, 4);
    EXPECT_FALSE(choiceShown());
    EXPECT_EQ(swordInHand(), before) << "the sword object is not replaced";
    // At level 4 in prestige the bar is divided by 10, so it is four tenths full.
    EXPECT_NEAR(panel().damageFillBar->sizeDelta.x, panel().fillBarWidth * 4 / 10, 1e-3);
    EXPECT_EQ(panel().damageText->text, "LVL 4");
}

// Leaves the level unloaded, so the test can change the save first and call startLevel() itself.
class EquippedMismatchTest : public SwordsLevelTest {
protected:
    void SetUp() override {}
};

TEST_F(EquippedMismatchTest, FallsBackToTheFirstOwnedSwordAndSaves) {
    // Sword 4 becomes the first owned one, so a fallback that simply took index 0 would be caught.
    armoury().swords[0].owned = false;
    armoury().swords[4].owned = true;
    armoury().save();
    // The file names a sword the catalogue does not have.
    const std::string file = savedFile();
    // Swaps everything before the first comma, which works because equippedID is the first key:
    // {"equippedID":0,"allWeapons"... becomes {"equippedID":999,"allWeapons"...
    writeSavedFile("{\"equippedID\":999" + file.substr(file.find(',')));
    newRun();
    startLevel();
    EXPECT_TRUE(Log::contains("NO EQUIPPED WEPAON MATHCING ID: 999"));
    EXPECT_EQ(&equipped(), &sword(4));
    EXPECT_EQ(armoury().equippedId(), sword(4).id());
    EXPECT_NE(savedFile().find("{\"equippedID\":" + std::to_string(sword(4).id()) + ","),
              std::string::npos);
    ASSERT_NE(swordInHand(), nullptr);
}

// Only the offers are read from the catalogue: a small one shows the set-aside order plainly.
TEST_F(SwordsLevelTest, FiveSwordCatalogueOffersTheSetAsideSwordLast) {
    std::vector<std::shared_ptr<const SwordRecord>> five(armoury().swordRecords.begin(),
                                                         armoury().swordRecords.begin() + 5);
    ArmouryData small(engine(), five);
    // This catalogue is never loaded from the file, so its ownership is set here.
    small.swords[0].owned = small.swords[1].owned = true;
    // The choice and the keeper must use the same catalogue, or the sword won in one would be
    // looked up in the other.
    choice().armouryData = &small;
    keeper().armouryData = &small;
    ASSERT_TRUE(choice().pickOffers());
    EXPECT_EQ(choice().firstOffer, &small.swords[2]);
    EXPECT_EQ(choice().secondOffer, &small.swords[3]);
    // Takes sword 3 and sets 2 aside. That leaves 4 unmarked and 2 marked, so 4 comes first
    // although 2 is earlier in the catalogue.
    choice().onOfferClicked(true);
    EXPECT_TRUE(small.swords[2].setAside);
    ASSERT_TRUE(choice().pickOffers());
    EXPECT_EQ(choice().firstOffer, &small.swords[4]);
    EXPECT_EQ(choice().secondOffer, &small.swords[2]);
}

struct OfferCase {
    const char* name;
    bool videoReady;
    bool watch;  // false: the player declines
    // The answer the caller should get: true only when a video was watched to its end.
    bool expectedUse;
};

class SpecialOfferTest : public SwordsLevelTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(SpecialOfferTest, AnswersTheCallerOnceAndCloses) {
    PowerUpOffer& offer = *PowerUpOffer::instance;
    publisher().settings().rewardedVideoReady = GetParam().videoReady;
    // A list and not a single flag, so a second call of the callback would show up in the count.
    std::vector<bool> answers;
    offer.open(
        SwordPicture{}, [&](bool use) { answers.push_back(use); }, "katana");
    EXPECT_TRUE(offer.panel->activeSelf());
    if (GetParam().watch) {
        offer.videoButton->invoke();
        // Without a ready video the button has to answer at once, so there is nothing to wait for
        // and the checks below follow directly.
        if (GetParam().videoReady) {
            ASSERT_EQ(calls("showRewardedVideo").size(), 1u);
            // The placement is the name given to open() with "specialWeapon" added to it.
            EXPECT_EQ(calls("showRewardedVideo")[0]["placement"], "katanaspecialWeapon");
            EXPECT_TRUE(answers.empty()) << "no answer before the video ends";
            watchVideo();
        }
    } else {
        offer.declineButton->invoke();
    }
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], GetParam().expectedUse);
    EXPECT_FALSE(offer.panel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Answers, SpecialOfferTest,
                         ::testing::Values(OfferCase{"Watched", true, true, true},
                                           OfferCase{"VideoNotReady", false, true, false},
                                           OfferCase{"Declined", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace bw::test
