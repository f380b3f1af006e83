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
    float speed = 11;
    // The coin counter (tagged "moveToMe").
    Ref<SceneObject> target;
    float coinsMultiplier = 1;
    int cashAmount = 1;
    Ref<CutPayout> cutPayout;
    Ref<LevelHud> levelHud;

    // What the coin pays on arrival: never less than 2.
    int payout() const;

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void arrive();
};

}  // namespace bw
