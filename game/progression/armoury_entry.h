#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

class ArmouryScreen;
class Button;
class Image;
class SavedSword;
class Text;
class UiRect;

// One sword on the armoury screen, as the sword was when the screen was built.
class ArmouryEntry : public Component {
public:
    Ref<Image> pictureImage;
    Ref<Text> nameText;
    Ref<Text> damageText;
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

    // Shows `sword` on `screen`'s list: owned swords with their level and the equip button,
    // locked ones behind the lock with the random-unlock price.
    void show(SavedSword& sword, ArmouryScreen& screen);
    // Marks an owned sword as the one in hand, or as one that can be equipped.
    void showEquipped(bool equipped);

    int swordId() const { return swordId_; }
    bool isOwned() const { return isOwned_; }
    int level() const { return level_; }
    SavedSword* savedSword() const { return savedSword_; }

    void onEquipClicked();
    void onUnlockVideoClicked();
    void onUnlockVideoDone(bool ok);
    void onRandomUnlockClicked();

    // Shows `level` on a bar: its width is the parent's width times level / divisor.
    static void showLevelBar(UiRect& bar, int level, bool prestige);
    // "LVL 3".
    static std::string levelLabel(int level);
    // "DMG 25": what every hit of the sword takes.
    static std::string damageLabel(int damage);
    // Names are written as the player reads them on every button: in capitals.
    static std::string upperCase(std::string name);

protected:
    void awake() override;

private:
    Ref<ArmouryScreen> armouryScreen_;
    SavedSword* savedSword_ = nullptr;
    int swordId_ = 0;
    bool isOwned_ = false;
    int level_ = 1;
};

}  // namespace bw
