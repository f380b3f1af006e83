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
class SliceStar;

// The three slice stars of each fight and the coins a full star pays.
class SliceStarRow : public Component {
public:
    static inline Ref<SliceStarRow> instance;

    Ref<SceneObject> holder;
    Ref<SceneObject> rowContent;
    std::vector<Ref<SliceStar>> rowStars;
    int slicesPerStar = 15;  // cut pieces [> 0]
    // Full stars (the index of the star now filling), or the star count + 1 when all are full.
    int fullStars = 0;
    int fightSlices = 0;
    TemplateRef rewardCoin;
    Ref<Image> timerFill;

    // Recounts the pieces below the group and refills the stars.
    void refillStars(EnemyGroup* enemyGroup);
    // True when a fight starts; false when it ends (pays the full stars, then hides the row).
    void setShown(bool status);
    void addFightSlicesToTotal();
    // The pieces of every fight of the level so far.
    int totalSlices() const { return totalSlices_; }
    Sequence timerCountdown(float time);

protected:
    void awake() override;
    void start() override;

private:
    void payStarReward();
    void flyStarCoin(int star, int reward, bool last);
    Sequence hideFightCoins();

    int totalSlices_ = 0;
};

}  // namespace bw
