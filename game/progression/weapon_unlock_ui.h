#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

class ArmoryData;
class Image;
class SingleWeapon;
class Text;

// The new-sword choice: two unowned swords revealed by a slot-machine roll; the one not taken is
// set aside so later choices offer other swords first.
class WeaponUnlockUI : public Component {
public:
    static constexpr float kDecoySize = 300;

    ArmoryData* armoryData = nullptr;
    Ref<SceneObject> myCanv;
    Ref<Image> firstWeaponImg, secondWeaponImg;
    SingleWeapon* firstWeapon = nullptr;
    SingleWeapon* secondWeapon = nullptr;
    Ref<SceneObject> helpOneObj, helpTwoObj;
    Ref<Text> descriptionTxt;
    Ref<SceneObject> fullPostObj;
    Ref<Image> newWeaponPostImg;
    Ref<SceneObject> imgToMovePostObj;
    Ref<SceneObject> armoryBtnPos;

    void ShowcaseNewWeapon();
    // False for the first offer, true for the second.
    void UnlockWeaponClicked(bool secondBtn);
    void DisableNewPostWarn();
    // Picks the two offers; with one unowned sword left both are that sword. False when no sword
    // is left to offer.
    bool FindTheNextWeaponsToDisplay();

protected:
    void awake() override;

private:
    void RollColumn(int column);
    void ShowNewWeaponPost(const SingleWeapon& weapon);
    Sequence ShowHintsLater();
};

}  // namespace bw
