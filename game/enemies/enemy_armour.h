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
    // What changes a fresh armour's points besides the level counter and sword.
    struct PointsRules {
        bool boss = false;      // five times the points
        bool tutorial = false;  // the guided tutorial's fixed points
    };

    float healthMultiplier = 1;  // factor on the points [> 0]
    bool isBoss = false;
    bool colliderShrunk = false;
    std::vector<Ref<ArmourPiece>> armourPieces;
    Ref<Text> healthText;
    Ref<Image> fillBar;
    Ref<EnemyController> enemyController;
    Ref<EnemyGroup> enemyGroup;

    // True only for the hit that took the last points; later hits do nothing.
    bool takeDamage(int amount, bool chainedStun);
    void scaleCollider(float factor);
    // A flying piece hit the armour.
    void onHitByFlyingPiece();
    void resetPoints();
    void updateFillColour();
    int pointsLeft() const { return pointsLeft_; }
    int startingPoints() const { return startingPoints_; }
    // Leaves `points` to wear down (the starting points stay) and shows them.
    void setPointsLeft(int points);
    // The points a fresh armour gets at the current level counter and sword.
    static int pointsFor(float healthMultiplier, PointsRules rules);

protected:
    void awake() override;
    void start() override;

private:
    void showPoints();
    void breakArmour();
    int pointsLeft_ = 10;
    int startingPoints_ = 10;
    bool broken_ = false;
};

}  // namespace bw
