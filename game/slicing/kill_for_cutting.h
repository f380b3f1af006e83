#pragma once

namespace bw {

class BakeMesh;
class SceneObject;

// Makes an enemy ready to be cut: dead, without its bullet and agent, its weapon dropped, its body
// baked into static meshes. `dropWeaponForGood` also takes the weapon's EnemyWeapon away, so the
// dropped weapon is never put back under its group (the trap dicing).
void killForCutting(SceneObject& target, BakeMesh& bake, bool dropWeaponForGood);

}  // namespace bw
