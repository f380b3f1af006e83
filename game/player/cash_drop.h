#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

class CutPayout;
class LevelHud;

// A coin released by a kill: flies in real time to the on-screen coin counter and pays there.
class CashDrop : public Component {
public:
    float speed = 11;  // units per second of real time [> 0]
    // The coin counter (tagged "moveToMe").
    Ref<SceneObject> target;
    float coinsMultiplier = 1;  // coins paid per coin carried [>= 0]
    Ref<CutPayout> cutPayout;
    Ref<LevelHud> levelHud;

    // What the coin pays on arrival: never less than 2.
    int payout() const;
    // The coins this drop carries from now on (1 when it is created).
    void carry(int cash);

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void arrive();

    int cashAmount_ = 1;  // coins [>= 0]
};

}  // namespace bw
