#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

class Image;
class Text;

// A pad in the dojo that sells one body colour: standing on it for a second buys it (when the
// coins are there) or, once bought, puts it on. Stepping off early does nothing.
class ColourPad : public Component {
public:
    static constexpr float kStandTime = 1;  // seconds of game time on the pad

    bool isUnlocked = false;
    float progress = 0;  // [0, 1]
    int price = 100;     // coins [>= 0]
    int colourIndex = 0;
    std::string customDesc;
    Ref<Image> progressFill;
    Ref<Text> priceText;  // the first text under the pad when not set
    Ref<Text> descText;
    Ref<SceneObject> equippedMark;

    void stepOn();
    void stepOff();
    void loadFromSave();

protected:
    void start() override;
    void update() override;

private:
    void finish();
    void showBought();
    void setFill(float amount);
    bool standing_ = false;
};

}  // namespace bw
