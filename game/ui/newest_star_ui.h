#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_ref.h"
#include "engine/time/sequence.h"
#include "engine/ui/image.h"

namespace bw {

class EnemyGroup;
class IndivisualSTar;

// The three slice stars of each fight and the coins a full star pays.
class NewestStarUI : public Component {
public:
    static inline Ref<NewestStarUI> Instance;

    Ref<SceneObject> holder;
    Ref<SceneObject> contentDisabler;
    std::vector<Ref<IndivisualSTar>> allStar;
    int slicesPerStar = 15;
    // Full stars (the index of the star now filling), or the star count + 1 when all are full.
    int fullStar = 0;
    int currentGroupSlices = 0;
    int totalSlices = 0;
    TemplateRef cashRewardObj;
    Ref<Image> timerFillImg;

    // Recounts the pieces below the group and refills the stars.
    void UpdateFills(EnemyGroup* eg);
    // True when a fight starts; false when it ends (pays the full stars, then hides the row).
    void ChangeEnableStatus(bool status);
    void AddSlicesToOverall();
    Sequence TimerCountdown(float time);

protected:
    void awake() override;
    void start() override;

private:
    void payStarReward();
    void flyStarCoin(int star, int reward, bool last);
    Sequence hideFightCoins();
};

}  // namespace bw
