#pragma once

// Small pieces the attack controller's files share.

#include "engine/render/mesh.h"

namespace bw {

class EnemyGroup;
class SceneObject;
class Transform;

// The world box of the target's collider (its own, else one below it); a point box at its
// position without one.
Bounds targetBounds(SceneObject& target);
// The x and z Euler angles become the group's; the heading stays.
void keepHeadingOnly(Transform& t, const EnemyGroup* group);
// Enemy groups in the scene, inactive ones included.
int sceneGroupCount();

}  // namespace bw
