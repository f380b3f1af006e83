/*
 * Looks up bones by name and composes their rest transforms up the parent chain.
 */
#include "engine/anim/character_description.h"

#include <glm/gtc/matrix_transform.hpp>

namespace bw {

int CharacterDescription::boneIndex(std::string_view boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return int(i);
    return -1;
}

// Climbs to the root, putting each parent's transform on the left; -1 gives the identity. Listing
// parents before children keeps the walk from circling.
glm::mat4 CharacterDescription::restInRoot(int bone) const {
    glm::mat4 m(1);
    for (int b = bone; b >= 0; b = bones[size_t(b)].parent) {
        const BoneDescription& d = bones[size_t(b)];
        const glm::mat4 local = glm::translate(glm::mat4(1), d.position) *
                                glm::mat4_cast(d.rotation) * glm::scale(glm::mat4(1), d.scale);
        m = local * m;
    }
    return m;
}

}  // namespace bw
