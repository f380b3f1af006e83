/*
 * Passes a sword picture on to the button's image, and does nothing when no image is linked.
 */
#include "game/progression/armory_btn_sprite.h"

#include "engine/scene/type_builder.h"
#include "engine/ui/image.h"
#include "game/progression/weapon_setup.h"

namespace bw {

void ArmoryBtnSprite::SetArmoryImg(const WeaponPicture& picture) {
    if (weaponImg) showWeaponPicture(*weaponImg, picture);
}

BW_REFLECT(ArmoryBtnSprite) {
    type.field("weaponImg", &ArmoryBtnSprite::weaponImg);
}

}  // namespace bw
