#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

class CashDrop;
class LevelHud;

// The coins paid per cut, at most once per 0.1 s of real time.
class CutPayout : public Component {
public:
    static constexpr float kCoolDown = 0.1f;  // seconds of real time

    int coinsPerCut = 2;  // coins per paying cut [>= 1]; set from the upgrade prices at start
    float timer = 0;      // seconds of real time left of the cool-down
    std::vector<Ref<CashDrop>> coinPool;
    Ref<LevelHud> levelHud;

    // Average upgrade price / 100, at least 2.
    void updateCoinsPerCut();
    // Average upgrade price / 5 × 3: the most pay calls one cut makes.
    int maxPaymentsPerCut() const;
    // Pays one cut unless the cool-down runs.
    void payForCut();
    void returnCashToPool(CashDrop* cashObj);

protected:
    void awake() override;
    void start() override;
    void update() override;
};

}  // namespace bw
