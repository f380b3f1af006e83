/*
 * Puts a sword's picture on a UI image and registers the fields of the picture and of the sword
 * record for reflection. The registered names are plain strings, so renaming a member does not
 * rename its field.
 */
#include "game/progression/weapon_setup.h"

#include "engine/render/material_description.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/image.h"

namespace bw {

// Replaces the colour as well as the sprite, so any tint set on the image before is lost.
void showWeaponPicture(Image& image, const WeaponPicture& picture) {
    image.sprite = picture.sprite;
    image.color = picture.color;
}

BW_REFLECT(WeaponPicture) {
    type.field("sprite", &WeaponPicture::sprite);
    type.field("color", &WeaponPicture::color);
}

BW_REFLECT(WeaponSetup) {
    type.field("weaponID", &WeaponSetup::weaponID);
    type.field("weaponName", &WeaponSetup::weaponName);
    type.field("weaponSprite", &WeaponSetup::weaponSprite);
    type.field("allLevelsObj", &WeaponSetup::allLevelsObj);
    type.field("optionalInsideMat", &WeaponSetup::optionalInsideMat);
    type.field("optionalSplashGradient", &WeaponSetup::optionalSplashGradient);
    type.field("optionalDropletSprite", &WeaponSetup::optionalDropletSprite);
    type.field("optionalSplashSprite", &WeaponSetup::optionalSplashSprite);
}

}  // namespace bw
