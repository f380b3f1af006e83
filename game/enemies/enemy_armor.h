#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

class ArmorPeice;
class EnemyController;
class EnemyGroup;
class Image;
class Text;

// An armoured enemy's pool of points, shown above it; cuts wear it down until it breaks.
class EnemyArmor : public Component {
public:
    int healthPoints = 10;
    int initHealth = 10;
    float healthMultiplier = 1;
    bool isABoss = false;
    bool decreasedCol = false;
    std::vector<Ref<ArmorPeice>> armourPeices;
    Ref<Text> armorTxt;
    Ref<Image> fillBar;
    Ref<EnemyController> ec;
    Ref<EnemyGroup> eg;

    // True only for the hit that took the last points; later hits do nothing.
    bool TakeDamage(int exactAmmount, bool chainedStun);
    void ChangeColSize(float mutliplier);
    // A flying piece hit the armour.
    void DeathChunkStun();
    void SetUpMyHealth();
    void SetUpFillColor();
    // The points a fresh armour gets at the current level counter and sword.
    static int PointsFor(float healthMultiplier, bool boss, bool tutorial);

protected:
    void awake() override;
    void start() override;

private:
    void showPoints();
    void breakArmour();
    bool broken_ = false;
};

}  // namespace bw
