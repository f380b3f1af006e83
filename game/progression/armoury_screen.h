#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_ref.h"

namespace bw {

class ArmouryData;
class Button;
class Image;
class Text;
class UiRect;
class ArmouryEntry;

// The armoury screen: every sword in the order it was unlocked; owned ones can be equipped,
// locked ones unlocked by a video or a random unlock.
class ArmouryScreen : public Component {
public:
    ArmouryData* armouryData = nullptr;
    // One entry of the list, with an ArmouryEntry on its root.
    TemplateRef entryTemplate;
    Ref<SceneObject> entryList;
    std::vector<Ref<ArmouryEntry>> swords;
    Ref<Image> showcasePicture;
    Ref<UiRect> showcaseLevelFill;
    Ref<Text> showcaseLevelText;
    Ref<Text> showcaseName;
    Ref<Text> coinsText;
    Ref<Button> closeButton;
    // The screen itself, shown by open and hidden by Close.
    Ref<SceneObject> screen;

    // Builds the screen again from the catalogue.
    void rebuild();
    void open();
    void Close();
    // Puts the entry's sword in the ninja's hand and saves the choice.
    void equip(ArmouryEntry& weapon);

protected:
    void awake() override;

private:
    void refreshShowcase();
};

}  // namespace bw
