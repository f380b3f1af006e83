#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

class Button;
class Image;
struct SwordPicture;

// The offer a special-weapon pickup opens: watch a video to use the weapon, or decline it. The
// pickup has frozen play and resumes it in its callback.
class PowerUpOffer : public Component {
public:
    static inline Ref<PowerUpOffer> instance;

    Ref<SceneObject> panel;
    Ref<Button> videoButton, declineButton;
    Ref<Image> weaponPicture;
    std::function<void(bool)> onAnswer;
    std::string offeredSwordName;

    void open(const SwordPicture& imgSprite, std::function<void(bool)> callback,
              const std::string& nameOfSpecialWeapon);
    void onWatchVideoClicked();
    void onVideoFinished(bool isSuccess);
    void onDeclineClicked();

protected:
    void awake() override;

private:
    // Hands the answer over once: the panel closes first so a callback may open it again.
    void answer(bool use);
};

}  // namespace bw
