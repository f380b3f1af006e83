#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_ref.h"

namespace bw {

class ArmoryData;
class Button;
class Image;
class Text;
class UiRect;
class Weapon;

// The armoury screen: every sword in the order it was unlocked; owned ones can be equipped,
// locked ones unlocked by a video or a random unlock.
class Armory : public Component {
public:
    ArmoryData* armoryData = nullptr;
    // One entry of the list, with a Weapon on its root.
    TemplateRef weaponEntry;
    Ref<SceneObject> contentT;
    std::vector<Ref<Weapon>> allWeapons;
    Ref<Image> showcaseImg;
    Ref<UiRect> showcaseLevelFill;
    Ref<Text> showcaseLvlTxt;
    Ref<Text> coinsTxt;
    Ref<Button> closeBtn;
    // The screen itself, shown by Open and hidden by Close.
    Ref<SceneObject> screen;

    // Builds the screen again from the catalogue.
    void SetUp();
    void Open();
    void Close();
    void AssignEquipped(Weapon& weapon);

protected:
    void awake() override;

private:
    void ShowEntry(Weapon& entry);
    void RefreshShowcase();
};

}  // namespace bw
