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

class CashAndTxtPool;
class Image;
class Shine;
class Text;
class UiRect;

// The damage and health upgrade panel of the level menu. The price and value formulas are static:
// they read the saved upgrade levels, so the rest of the game can use them with no panel present.
class Z_NewestUpgradeSystem : public Component {
public:
    static inline Ref<Z_NewestUpgradeSystem> Instance;

    // d = "UPGRADE-damageIndex", h = "UPGRADE-healthIndex".
    static int GetDamagePrice();    // 50d + 50
    static int GetHealthPrice();    // 50h + 50
    static int GetCurrentDamage();  // 5d + 10
    static int GetCurrentHealth();  // 15h + 30
    // (health price + damage price + 50) / 3; coin rewards elsewhere scale with it.
    static int GetAvaragePrice();
    // A level bar's share is level / divisor: thirds, or in prestige mode a bar that always has
    // room for the next level.
    static int LevelBarDivisor(int level, bool prestige);

    Ref<SceneObject> healthUpgradeTutObj, dmgUpgradeTutObj;
    Ref<Text> notEnoughCashTxt;
    Ref<SceneObject> notEnoughcashWarning;
    Ref<Text> swordInfoPopupTxt;
    Ref<Text> healthTxt, damageTxt;
    Ref<Text> healthPriceTxt, damagePriceTxt;
    Ref<SceneObject> healthAvailableObj, dmgAvailableObj;
    Ref<Image> healthMainImg, dmgMainImg;
    Ref<Image> healthBottom, dmgBottom, healthShadow, dmgShadow;
    Ref<UiRect> healthFillBar, dmgFillBar;
    float totalFillBarWidth = 175.25f;
    Ref<CashAndTxtPool> cashPool;
    Ref<SceneObject> buyNewWeaponObjPanel;
    glm::vec4 greenCol{55 / 255.f, 204 / 255.f, 85 / 255.f, 1};
    glm::vec4 greyCol{169 / 255.f, 169 / 255.f, 169 / 255.f, 1};
    glm::vec4 DarkergreenCol{28 / 255.f, 218 / 255.f, 65 / 255.f, 1};
    glm::vec4 DarkergreyCol{140 / 255.f, 140 / 255.f, 140 / 255.f, 1};
    glm::vec4 yellowCol{246 / 255.f, 218 / 255.f, 47 / 255.f, 1};
    Ref<Shine> healthShiner, dmgShiner;
    Ref<SceneObject> healthRVobj, dmgRVobj;
    // The running shake of the damage button.
    Tween dmgShakeTweener;
    // The endless button-shake loop, or none.
    SequenceHandle shakerCo;

    void HealthButtonCliked();
    void DamageButtonCliked();
    void HealthRVSuccess(bool isSuccess);
    void DmgRVSuccess(bool isSuccess);

    // Refreshes both bars and labels and the new-sword panel.
    void InitialSetup();
    void SetUpPrices();
    void ConfigWarnings();
    void CheckForHelp();
    void CheckForNewWeaponPrompt();
    void IncreaseHealth();
    void IncreaseDmg();
    // A one-second banner.
    void ShowWarning(std::string txt);
    // Stops the shake loop and forgets its handle.
    void StopShaking();

protected:
    void awake() override;
    void start() override;

private:
    struct UpgradeButton {
        Ref<SceneObject> rvObj;
        Ref<Image> mainImg;
        Ref<Text> priceTxt;
        Ref<Image> bottom, shadow;
        Ref<SceneObject> availableObj;
        Ref<Shine> shiner;
    };
    void ConfigButton(int price, const UpgradeButton& button);
    void OfferVideo(const std::string& placement, std::function<void(bool)> onResult);
    Sequence ShakeLoop();
    Sequence HideWarningLater();
};

}  // namespace bw
