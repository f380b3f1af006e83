#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_ref.h"
#include "engine/time/sequence.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace bw {

// The win screen; it also keeps the coins the current level has paid.
class WinUi : public Component {
public:
    static inline Ref<WinUi> Instance;

    // Coins this level paid, before the coin multiplier.
    int cashGainedThisLvl = 0;
    bool collectedBossTicket = false;

    Ref<Text> winTxt;
    Ref<Text> cashEarnedTxt;
    Ref<Text> slicesDoneTxt;
    Ref<Text> rankGivenTxt;
    std::vector<std::string> allRanks;
    Ref<SceneObject> settingsobj;
    TemplateRef confettiParticle;
    Ref<SceneObject> lebelT;
    Ref<Image> rocketFillImg;
    Ref<Text> rocketProgressTxt;
    std::vector<SpriteShape> rocketSprites;
    Ref<SceneObject> rocketEarnedObj;
    Ref<SceneObject> bossTicektEarnedObj;
    Ref<SceneObject> x3BtnObj;

    WinUi();

    // Opens the win screen: the level's coins, the rank title, the rocket progress and a boss
    // ticket when one was earned. The rewards are credited once per level, however often it opens.
    void WinCanvasEnabled();
    // The triple-coins button: a rewarded video that pays the level's coins twice more.
    void TimesThreeRVClicked();
    void TimesThreeRVDone(bool isSuccess);
    void AsjudtWinCashtxt();

protected:
    void awake() override;
    void start() override;

private:
    bool rewardsCredited_ = false;
    bool tripled_ = false;

    Sequence rocketProgress();
    void showRocketFill(float fill, const std::string& text);
};

}  // namespace bw
