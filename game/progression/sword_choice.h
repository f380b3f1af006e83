#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

class ArmouryData;
class Image;
class SavedSword;
class Text;

// The new-sword choice: two unowned swords revealed by a slot-machine roll; the one not taken is
// set aside so later choices offer other swords first.
class SwordChoice : public Component {
public:
    static constexpr float kDecoySize = 300;  // canvas pixels, the side of a rolled picture

    ArmouryData* armouryData = nullptr;
    Ref<SceneObject> panel;
    Ref<Image> firstOfferPicture, secondOfferPicture;
    SavedSword* firstOffer = nullptr;
    SavedSword* secondOffer = nullptr;
    // Each offer's name and damage under its picture.
    Ref<Text> firstOfferName, secondOfferName;
    Ref<Text> firstOfferDamage, secondOfferDamage;
    Ref<SceneObject> firstHint, secondHint;
    Ref<Text> noticeText;
    Ref<SceneObject> newSwordNotice;
    Ref<Image> newSwordNoticePicture;
    Ref<SceneObject> flyingNoticePicture;
    Ref<SceneObject> armouryButton;

    void offerNewSwords();
    // False for the first offer, true for the second.
    void onOfferClicked(bool secondBtn);
    void hideNewSwordNotice();
    // Picks the two offers; with one unowned sword left both are that sword. False when no sword
    // is left to offer.
    bool pickOffers();

protected:
    void awake() override;

private:
    void rollColumn(int column);
    void clearDecoys();
    void showNewSwordNotice(const SavedSword& weapon);
    Sequence showHintsLater();

    // The last roll's pictures, cleared before the next so they never pile up.
    std::vector<Ref<SceneObject>> decoys_;
    // Where each column rests before its first roll; every roll starts there.
    std::array<std::optional<float>, 2> columnRest_;  // canvas pixels
};

}  // namespace bw
