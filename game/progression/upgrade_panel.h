#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/time/sequence.h"
#include "engine/time/tween.h"

namespace bw {

class CutPayout;
class Image;
class Shine;
class Text;
class UiRect;

// The damage and health upgrade panel of the level menu. The price and value formulas are static:
// they read the saved upgrade levels, so the rest of the game can use them with no panel present.
class UpgradePanel : public Component {
public:
    static inline Ref<UpgradePanel> instance;

    // d = "UPGRADE-damageIndex", h = "UPGRADE-healthIndex".
    static int priceOfDamage();  // 50d + 50
    static int priceOfHealth();  // 50h + 50
    static int currentDamage();  // 5d + 10
    static int currentHealth();  // 15h + 30
    // (health price + damage price + 50) / 3; coin rewards elsewhere scale with it.
    static int averagePrice();
    // A level bar's share is level / divisor: thirds, or in prestige mode a bar that always has
    // room for the next level.
    static int levelBarDivisor(int level, bool prestige);

    Ref<SceneObject> healthUpgradeHint, damageUpgradeHint;
    Ref<Text> warningText;
    Ref<SceneObject> warningBanner;
    Ref<Text> healthText, damageText;
    Ref<Text> healthPriceText, damagePriceText;
    Ref<SceneObject> healthAffordableBadge, damageAffordableBadge;
    Ref<Image> healthButtonImage, damageButtonImage;
    Ref<Image> healthBottom, damageBottom, healthShadow, damageShadow;
    Ref<UiRect> healthFillBar, damageFillBar;
    float fillBarWidth = 175.25f;  // canvas pixels, a full bar [> 0]
    Ref<CutPayout> coinPool;
    Ref<SceneObject> newSwordPanel;
    // Button colours, RGBA 0 to 1.
    glm::vec4 affordableColour{55 / 255.f, 204 / 255.f, 85 / 255.f, 1};
    glm::vec4 unaffordableColour{169 / 255.f, 169 / 255.f, 169 / 255.f, 1};
    glm::vec4 affordableEdgeColour{28 / 255.f, 218 / 255.f, 65 / 255.f, 1};
    glm::vec4 unaffordableEdgeColour{140 / 255.f, 140 / 255.f, 140 / 255.f, 1};
    glm::vec4 affordablePriceColour{246 / 255.f, 218 / 255.f, 47 / 255.f, 1};
    Ref<Shine> healthShine, damageShine;
    Ref<SceneObject> healthVideoBadge, damageVideoBadge;
    // The running shake of the damage button.
    Tween damageShake;
    // The endless button-shake loop, or none.
    SequenceHandle shakeLoopHandle;

    void onHealthButtonClicked();
    void onDamageButtonClicked();
    void onHealthVideoDone(bool isSuccess);
    void onDamageVideoDone(bool isSuccess);

    // Refreshes both bars and labels and the new-sword panel.
    void refresh();
    void showPrices();
    void refreshButtons();
    void refreshHints();
    void refreshNewSwordPanel();
    void increaseHealth();
    void increaseDamage();
    // A one-second banner.
    void showWarning(std::string txt);
    // Stops the shake loop and forgets its handle.
    void stopShaking();

protected:
    void awake() override;
    void start() override;

private:
    struct UpgradeButton {
        Ref<SceneObject> videoBadge;
        Ref<Image> buttonImage;
        Ref<Text> priceText;
        Ref<Image> bottom, shadow;
        Ref<SceneObject> affordableBadge;
        Ref<Shine> shine;
    };
    void paintButton(int price, const UpgradeButton& button);
    void offerVideo(const std::string& placement, std::function<void(bool)> onResult);
    Sequence shakeLoop();
    Sequence hideWarningLater();
    // The upgrade chime, heard with every upgrade however it was paid for.
    void chime();
};

}  // namespace bw
