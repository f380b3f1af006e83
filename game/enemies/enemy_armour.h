#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

class ArmourPiece;
class EnemyController;
class EnemyGroup;
class Image;
class Text;

// An armoured enemy's pool of points, shown above it; cuts wear it down until it breaks.
class EnemyArmour : public Component {
public:
    int healthPoints = 10;
    int startHealth = 10;
    float healthMultiplier = 1;
    bool isBoss = false;
    bool colliderShrunk = false;
    std::vector<Ref<ArmourPiece>> armourPieces;
    Ref<Text> healthText;
    Ref<Image> fillBar;
    Ref<EnemyController> enemyController;
    Ref<EnemyGroup> enemyGroup;

    // True only for the hit that took the last points; later hits do nothing.
    bool takeDamage(int exactAmmount, bool chainedStun);
    void scaleCollider(float mutliplier);
    // A flying piece hit the armour.
    void onHitByFlyingPiece();
    void resetPoints();
    void updateFillColour();
    // The points a fresh armour gets at the current level counter and sword.
    static int pointsFor(float healthMultiplier, bool boss, bool tutorial);

protected:
    void awake() override;
    void start() override;

private:
    void showPoints();
    void breakArmour();
    bool broken_ = false;
};

}  // namespace bw
