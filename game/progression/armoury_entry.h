#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "game/progression/sword_record.h"

namespace bw {

class ArmouryScreen;
class Button;
class Image;
class SavedSword;
class Text;
class UiRect;

// One sword on the armoury screen.
class ArmouryEntry : public Component {
public:
    Ref<ArmouryScreen> armouryScreen;
    bool isOwned = false;
    int swordId = 0;
    std::string swordName;
    SwordPicture picture;
    Ref<Image> pictureImage;
    int level = 1;
    Ref<SceneObject> levelDisplay;
    // The lock over a locked sword; its button plays the unlock video.
    Ref<SceneObject> lock;
    Ref<Button> unlockVideoButton;
    Ref<Button> randomUnlockButton;
    Ref<Text> randomUnlockPriceText;
    Ref<Text> levelText;
    Ref<UiRect> levelBar;
    Ref<Button> equipButton;
    Ref<Text> equipButtonText;
    SavedSword* savedSword = nullptr;

    void onEquipClicked();
    void onUnlockVideoClicked();
    void onUnlockVideoDone(bool ok);
    void onRandomUnlockClicked();

    // Shows `level` on a bar: its width is the parent's width times level / divisor.
    static void showLevelBar(UiRect& bar, int level, bool prestige);

protected:
    void awake() override;
};

}  // namespace bw
