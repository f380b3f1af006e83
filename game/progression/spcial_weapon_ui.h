#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

class Button;
class Image;
struct WeaponPicture;

// The offer a special-weapon pickup opens: watch a video to use the weapon, or decline it. The
// pickup has frozen play and resumes it in its callback.
class SpcialWeaponUI : public Component {
public:
    static inline Ref<SpcialWeaponUI> Instance;

    Ref<SceneObject> myPanel;
    Ref<Button> rvBtn, noThanksBtn;
    Ref<Image> specialWepaonImg;
    std::function<void(bool)> myCallback;
    std::string nameOfMyWeapon;

    void ActivatePanel(const WeaponPicture& imgSprite, std::function<void(bool)> callback,
                       const std::string& nameOfSpecialWeapon);
    void StartRv();
    void RVFinished(bool isSuccess);
    void LoseItClicked();

protected:
    void awake() override;

private:
    // Hands the answer over once: the panel closes first so a callback may open it again.
    void Answer(bool use);
};

}  // namespace bw
