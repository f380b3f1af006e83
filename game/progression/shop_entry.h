#pragma once

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

class Button;
class Image;
class Outline;
class Text;
class TrailShop;
struct TrailItem;

// One trail on the shop's grid: its picture and price, the buy button while not bought, the equip
// button once bought.
class ShopEntry : public Component {
public:
    static constexpr glm::vec4 kAffordableColour{0, 229 / 255.f, 45 / 255.f, 1};
    static constexpr glm::vec4 kUnaffordableColour{169 / 255.f, 169 / 255.f, 169 / 255.f, 1};
    static constexpr glm::vec2 kOutline{3, 3};        // canvas units
    static constexpr glm::vec2 kChosenOutline{6, 6};  // canvas units

    Ref<Image> trailPicture;
    Ref<Image> trailGlow;
    Ref<Text> priceText;
    Ref<Text> equipText;
    Ref<SceneObject> notBoughtOverlay;
    Ref<Outline> pictureOutline;
    Ref<Image> buyBackground;
    Ref<Button> equipButton;

    void show(const TrailItem& item, int index, TrailShop& shop, bool bought);
    void showEquipped(bool equipped);
    void greyOutBuyButton();
    int index() const { return index_; }
    bool isBought() const { return bought_; }
    const TrailItem* item() const { return item_; }

    void onBuyClicked();
    void onEquipClicked();

private:
    const TrailItem* item_ = nullptr;
    TrailShop* shop_ = nullptr;
    int index_ = 0;
    bool bought_ = false;
};

}  // namespace bw
