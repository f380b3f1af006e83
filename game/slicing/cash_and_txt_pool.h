#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

class CashDrop;
class NewInGame;

// The coins paid per cut, at most once per 0.1 s of real time.
class CashAndTxtPool : public Component {
public:
    static constexpr float kCoolDown = 0.1f;

    int cashAmmountToSet = 2;  // coins per paying cut
    float timer = 0;           // real-time cool-down
    std::vector<Ref<CashDrop>> cashPool;
    int swordsInstantiated = 0;
    Ref<NewInGame> newInGame;

    // Average upgrade price / 100, at least 2.
    void SetCashAmmount();
    // Average upgrade price / 5 × 3: the most pay calls one cut makes.
    int GetMaxCashPerSlice() const;
    // Pays one cut unless the cool-down runs; the arguments have no effect.
    void InitialiseCash(SceneObject* baseObj, float extraMult);
    void ReturnCashToPool(CashDrop* cashObj);

protected:
    void awake() override;
    void start() override;
    void update() override;
};

}  // namespace bw
