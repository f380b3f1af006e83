#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "game/progression/weapon_setup.h"

namespace bw {

class Armory;
class Button;
class Image;
class SingleWeapon;
class Text;
class UiRect;

// One sword on the armoury screen.
class Weapon : public Component {
public:
    Ref<Armory> myArmory;
    bool isAvailable = false;
    int ID = 0;
    std::string weaponName;
    WeaponPicture weaponSprite;
    Ref<Image> weaponDisplayImg;
    int levelAmmountInt = 1;
    Ref<SceneObject> levelShowcaseContentObj;
    // The lock over a locked sword; its button plays the unlock video.
    Ref<SceneObject> lockObj;
    Ref<Button> lockBtn;
    Ref<Button> randomUnlockBtn;
    Ref<Text> randomUnlockTxt;
    Ref<Text> levelTxt;
    Ref<UiRect> levelFillBarImg;
    Ref<Button> equipBtn;
    Ref<Text> equipBtnTxt;
    SingleWeapon* mySingleWeaponReference = nullptr;

    void EquipClicked();
    void BuyMeCliked();
    void BuyMeSuccess(bool ok);
    void BuyRandomClicked();

    // Shows `level` on a bar: its width is the parent's width times level / divisor.
    static void ShowLevelBar(UiRect& bar, int level, bool prestige);

protected:
    void awake() override;
};

}  // namespace bw
