#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

class Image;
struct WeaponPicture;

// The armoury button: shows the equipped sword's picture.
class ArmoryBtnSprite : public Component {
public:
    Ref<Image> weaponImg;

    void SetArmoryImg(const WeaponPicture& picture);
};

}  // namespace bw
