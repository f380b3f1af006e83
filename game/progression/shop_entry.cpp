/*
 * Shows one trail in the shop and carries out its purchase and equipping. TrailShop's data reaches
 * it through show, which must run before the buttons have any effect. A purchase pays, saves and
 * then equips at once, leaving the shop to decide which entry is marked as chosen.
 */
#include "game/progression/shop_entry.h"

#include "engine/scene/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"
#include "game/core/cash_format.h"
#include "game/core/game_manager.h"
#include "game/core/progress_reporter.h"
#include "game/core/saved_keys.h"
#include "game/progression/trail_shop.h"
#include "game/progression/upgrade_panel.h"
#include "game/ui/level_hud.h"

namespace bw {

void ShopEntry::show(const TrailItem& item, int index, TrailShop& shop, bool bought) {
    // Only the addresses are kept, so the item and the shop must outlive this entry's use of them.
    item_ = &item;
    shop_ = &shop;
    index_ = index;
    bought_ = bought;
    if (trailPicture) trailPicture->colour = item.pictureColour;
    if (trailGlow) trailGlow->colour = item.pictureGlow;
    if (priceText) priceText->text = formatCash(item.price, 2);
    if (notBoughtOverlay) notBoughtOverlay->setActive(!bought);
}

void ShopEntry::showEquipped(bool equipped) {
    if (equipText) equipText->text = equipped ? "EQUIPPED" : "EQUIP";
    if (pictureOutline) pictureOutline->effectDistance = equipped ? kChosenOutline : kOutline;
    // The equipped trail can't be equipped again from its own button.
    if (equipButton) equipButton->interactable = !equipped;
}

// Sets only the colour, green or grey; onBuyClicked does its own check of the coins.
void ShopEntry::greyOutBuyButton() {
    if (buyBackground && item_)
        buyBackground->colour =
            GameManager::hasEnoughCoins(item_->price) ? kAffordableColour : kUnaffordableColour;
}

void ShopEntry::onBuyClicked() {
    // The bought_ test keeps a second click from paying twice.
    if (!item_ || bought_ || !GameManager::hasEnoughCoins(item_->price)) return;
    if (ProgressReporter::instance)
        ProgressReporter::instance->coinItemsPurchased(item_->price, "trail", index_);
    const int total = GameManager::adjustAndGetCoins(-item_->price);
    if (LevelHud::instance) LevelHud::instance->showCoinTotal(total);
    // Must be set before onEquipClicked, which refuses an entry that isn't bought.
    bought_ = true;
    write(keys::trailShop(item_->uniqueId), 1);
    if (notBoughtOverlay) notBoughtOverlay->setActive(false);
    onEquipClicked();
    // The coins have just dropped, so the upgrade buttons are refreshed as well.
    if (UpgradePanel::instance) UpgradePanel::instance->refreshButtons();
}

void ShopEntry::onEquipClicked() {
    if (!shop_ || !bought_) return;
    shop_->changeEquipped(*this);
    shop_->refreshCoins();
}

BW_REFLECT(ShopEntry) {
    BW_FIELD(trailPicture);
    BW_FIELD(trailGlow);
    BW_FIELD(priceText);
    BW_FIELD(equipText);
    BW_FIELD(notBoughtOverlay);
    BW_FIELD(pictureOutline);
    BW_FIELD(buyBackground);
    BW_FIELD(equipButton);
    BW_OPERATION(onBuyClicked);
    BW_OPERATION(onEquipClicked);
}

}  // namespace bw
