#pragma once

#include <vector>

#include "engine/anim/character_description.h"
#include "engine/anim/skinned_mesh.h"

namespace bw {

// One closed mesh per body part, in part order, placed in the character's root space at rest
// and bound to the part's bone (and bent with its second bone).
std::vector<SkinnedMeshPtr> buildBodyMeshes(const CharacterDescription& character);

}  // namespace bw
