#include "game/progression/newest_weapon_manager.h"

#include "engine/scene/type_builder.h"

namespace bw {

void NewestWeaponManager::CutBackToNormCam() {
    if (tierUpCo) stopSequence(tierUpCo);
    tierUpCo = {};
}

BW_REFLECT(NewestWeaponManager) {
    type.operation("CutBackToNormCam", &NewestWeaponManager::CutBackToNormCam);
}

}  // namespace bw
