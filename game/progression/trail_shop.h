#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_ref.h"

namespace bw {

class Image;
class ShopEntry;
class Text;

// One sword trail of the shop, in shop order.
struct TrailItem {
    TemplateRef effectTemplate;         // the effect the swipe trail system spawns
    int price = 0;                      // coins [>= 0]
    std::string uniqueId;               // suffix of its bought flag
    glm::vec4 pictureColour{1};         // the streak drawn on its entry
    glm::vec4 pictureGlow{1, 1, 1, 0};  // the halo round the streak
};

// The trail shop: every trail with its price; the first is free, bought ones can be equipped, and
// the swipe trail spawns the equipped entry's effect.
class TrailShop : public Component {
public:
    static inline Ref<TrailShop> instance;

    std::vector<TrailItem> items;
    // One entry, with a ShopEntry on its root, spawned under `entryList` for every trail.
    TemplateRef entryTemplate;
    Ref<SceneObject> entryList;
    std::vector<Ref<ShopEntry>> entries;
    Ref<ShopEntry> selected;
    Ref<Image> equippedPicture;
    Ref<Text> coinsText;
    // The shop itself, shown by open and hidden by close.
    Ref<SceneObject> panel;
    int gridColumns = 2;           // [>= 1]
    glm::vec2 gridCell{320, 270};  // canvas units, entry centre to centre

    // The saved equipped index, or trail 0 when the save points past the list.
    int equippedIndex() const;
    void changeEquipped(ShopEntry& entry);
    // Coin total and the green or grey buy buttons.
    void refreshCoins();
    void open();
    void close();

protected:
    void awake() override;
    void start() override;
    void onRemove() override;

private:
    void buildEntries();
    void placeInGrid(SceneObject& entry, int index) const;
};

}  // namespace bw
