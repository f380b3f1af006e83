/*
 * Passes the given sword's picture to the button's image through showSwordPicture, or does nothing
 * without an image.
 */
#include "game/progression/armoury_button.h"

#include "engine/scene/type_builder.h"
#include "engine/ui/image.h"
#include "game/progression/sword_record.h"

namespace bw {

void ArmouryButton::showSword(const SwordPicture& picture) {
    if (swordPicture) showSwordPicture(*swordPicture, picture);
}

BW_REFLECT(ArmouryButton) {
    BW_FIELD(swordPicture);
}

}  // namespace bw
