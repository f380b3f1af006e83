#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

class Image;
struct SwordPicture;

// The armoury button: shows the equipped sword's picture.
class ArmouryButton : public Component {
public:
    Ref<Image> swordPicture;

    void showSword(const SwordPicture& picture);
};

}  // namespace bw
