#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/time/sequence_scheduler.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace bw {

class AttackController;
class SwipeLine;
class SwordGlow;
class UiPulse;

// The in-level panel: the coin counter through which every in-level reward is paid, the fight's
// coins, the level title, notices and the critical-strike bar.
class LevelHud : public Component {
public:
    static inline Ref<LevelHud> instance;

    Ref<SwordGlow> heldSword;
    Ref<AttackController> attackController;
    Ref<SwipeLine> swipeLine;
    Ref<Text> coinsText;
    Ref<Text> fightCoinsText;
    int fightCoins = 0;
    Ref<SceneObject> coinIcon;
    Ref<UiPulse> coinPulse;
    Ref<Text> levelText;
    Ref<Text> petAdoptedText;
    Ref<SceneObject> armourHitCross;
    SequenceHandle armourHitCrossShowing;
    Ref<SceneObject> gemCounter;
    Ref<Text> gemText;
    std::vector<Ref<Image>> criticalBars;
    int criticalCharge = 0;
    // Critical-bar colours, RGBA 0 to 1.
    glm::vec4 criticalBarOn{1, 0.55f, 0.1f, 1};
    glm::vec4 criticalChargedUp{1, 0.2f, 0.15f, 1};
    glm::vec4 criticalBarOff{0.25f, 0.25f, 0.25f, 0.8f};
    std::vector<Ref<Text>> criticalStrikeLabels;
    int nextCriticalStrikeLabel = 0;

    // Pays the coins (with the level's multiplier) and shows the new total.
    void payCoins(int incrimentsNum);
    // Shows a total without paying (after purchases and the win screen's video).
    void showCoinTotal(int exactCash);
    // Resets the fight's coin counter and shows or hides it.
    void resetFightCoins(bool status);
    // In boss scenes: shows the coin multiplier badge (the first child of the coin counter).
    void showCoinMultiplier();
    void showPetCollected(std::string txt, float timer);
    // The red cross at the pointer where a swipe hit armour, and the spark at `pos`.
    void showArmourHit(glm::vec3 pos);
    void setGemCounterShown(bool status);
    // Finds the sword again after the one in the hand was replaced.
    void findSword();

    void endCriticalEffect();
    // True when the bar was overfull and has been spent.
    bool increaseCriticalBar(int incrimentNum);
    void showCriticalStrike(float x, float y);
    void flyCoinTo(float x, float y);
    // Where flying coins end: the coin icon on screen, or `fallback` without one.
    glm::vec2 coinIconOnScreen(glm::vec2 fallback) const;

protected:
    void awake() override;
    void start() override;

private:
    void colourCriticalBars(int charged, const glm::vec4& colour);
    void setCriticalEffect(bool on);
};

}  // namespace bw
