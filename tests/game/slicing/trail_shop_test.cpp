/*
 * Builds a small trail shop in code, calls its entries' click handlers and checks that the saved
 * values, the look of the entries and the trail under the camera agree afterwards. openShop writes
 * the save before it creates any component, then runs frames so that the entries can be filled in
 * and the equipped trail put on. The tests can then call a handler and look at the result without
 * running another frame.
 */
#include "game/progression/trail_shop.h"
#include "engine/platform/base/log.h"
#include "engine/platform/base/preference_store.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/core/saved_keys.h"
#include "game/progression/shop_entry.h"
#include "game/slicing/sword_trail.h"
#include "slicing_test.h"

namespace bw::test {
namespace {

// A shop of three trails on the real entry template: the free line, sparks for 300 and a second
// line for 500, with the swipe trail under the camera.
class TrailShopTest : public SlicingTest {
protected:
    void openShop(int coins, int savedIndex = 0) {
        write(keys::coins, coins);
        write(keys::equippedTrailIndex, savedIndex);
        Camera& camera = makeCamera();
        SceneObject* root = world().createObject("Shop");
        SceneObject* grid = world().createObject("Grid");
        grid->transform().setParent(&root->transform());
        grid->addComponent<UiRect>();
        shop = root->addComponent<TrailShop>();
        // Two items share the line template but have their own ids, so ownership cannot be told
        // from the template. The id is what keys::trailShop takes to find the saved flag.
        shop->items = {{TemplateRef{"trailLine"}, 0, "line"},
                       {TemplateRef{"trailSparks"}, 300, "sparks"},
                       {TemplateRef{"trailLine"}, 500, "second"}};
        shop->entryTemplate = TemplateRef{"trailEntry"};
        shop->entryList = grid;
        trails = camera.object().addComponent<SwordTrail>();
        frames();
        ASSERT_EQ(shop->entries.size(), 3u);
    }
    // Does no range check of its own; it relies on openShop having found three entries, so i must
    // be 0 to 2.
    ShopEntry& entry(int i) { return *shop->entries[size_t(i)]; }
    // Reads the overlay rather than isBought(), so the display is checked apart from the state
    // behind it.
    bool shownBought(int i) { return !entry(i).notBoughtOverlay->activeSelf(); }
    // The text, the outline and the disabled button must all agree; false means that at least one
    // of them is missing.
    bool shownEquipped(int i) {
        return entry(i).equipText->text == "EQUIPPED" &&
               entry(i).pictureOutline->effectDistance == ShopEntry::kChosenOutline &&
               !entry(i).equipButton->interactable;
    }
    // A line trail sets trail, while the sparks leave it null and set trailEffect instead.
    bool wearsLine() { return trails->trail != nullptr; }

    TrailShop* shop = nullptr;
    SwordTrail* trails = nullptr;
};

TEST_F(TrailShopTest, TheFirstTrailIsOwnedWithoutAFlagAndTheOthersWaitToBeBought) {
    openShop(0);
    EXPECT_TRUE(entry(0).isBought());
    EXPECT_TRUE(shownBought(0));
    EXPECT_FALSE(shownBought(1));
    EXPECT_FALSE(shownBought(2));
    EXPECT_TRUE(shownEquipped(0));
    EXPECT_FALSE(shownEquipped(1));
    EXPECT_EQ(entry(1).pictureOutline->effectDistance, ShopEntry::kOutline);
    EXPECT_EQ(entry(1).priceText->text, "300");
    EXPECT_EQ(entry(1).buyBackground->colour, ShopEntry::kUnaffordableColour);
    EXPECT_FALSE(engine().prefs().hasKey("TRAIL-SHOP:line"))
        << "nothing is saved for the free trail";
    EXPECT_NE(entry(0).object().getComponent<UiRect>()->anchoredPosition,
              entry(1).object().getComponent<UiRect>()->anchoredPosition)
        << "entries stand side by side on the grid";
}

TEST_F(TrailShopTest, ABuyPaysSavesAndPutsTheTrailOnInTheSameFrame) {
    openShop(350);
    // 350 coins cover the 300 of the sparks but not the 500 of the second line; after the purchase
    // 350 - 300 = 50 remain.
    EXPECT_EQ(entry(1).buyBackground->colour, ShopEntry::kAffordableColour);
    EXPECT_EQ(entry(2).buyBackground->colour, ShopEntry::kUnaffordableColour);
    ASSERT_TRUE(wearsLine());
    entry(1).onBuyClicked();
    EXPECT_EQ(read(keys::coins), 50);
    EXPECT_EQ(read(keys::trailShop("sparks")), 1);
    EXPECT_EQ(read(keys::equippedTrailIndex), 1);
    EXPECT_TRUE(shownBought(1));
    EXPECT_TRUE(shownEquipped(1));
    EXPECT_FALSE(shownEquipped(0));
    EXPECT_TRUE(trails->trailEffect) << "the sparks are worn before the next frame";
    EXPECT_FALSE(wearsLine());
    EXPECT_EQ(trails->trailIndex, 1);

    // Too few coins: the buy does nothing.
    entry(2).onBuyClicked();
    EXPECT_EQ(read(keys::coins), 50);
    EXPECT_FALSE(entry(2).isBought());
    EXPECT_EQ(read(keys::equippedTrailIndex), 1);

    // A bought trail is equipped again by its button.
    entry(0).onEquipClicked();
    EXPECT_TRUE(shownEquipped(0));
    EXPECT_TRUE(wearsLine());
}

TEST_F(TrailShopTest, ASavedIndexOffTheListFallsBackToTheFirstTrail) {
    // Valid indices are 0 to 2, so these are one below the list, one past its end and far beyond
    // it.
    for (int saved : {-1, 3, 40}) {
        SCOPED_TRACE(saved);
        // Cleared each round so that the message found below comes from this index and not the one
        // before.
        Log::clear();
        openShop(0, saved);
        EXPECT_TRUE(shownEquipped(0));
        EXPECT_TRUE(wearsLine()) << "a trail is still worn";
        // The bad index is also replaced in the save, not just passed over for display.
        EXPECT_EQ(read(keys::equippedTrailIndex), 0);
        EXPECT_TRUE(Log::contains("EquippedTrailIndex"));
        // The swipe trail sits on the camera object and goes with it. Both objects must be gone
        // before the next round builds its own, or Camera::main() could still give the old one.
        world().remove(&Camera::main()->object());
        world().remove(&shop->object());
        frames();
    }
}

}  // namespace
}  // namespace bw::test
