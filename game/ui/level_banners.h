#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_ref.h"
#include "engine/time/sequence.h"
#include "engine/ui/text.h"

namespace bw {

// The in-level banners that slide across the screen (boss coming, pickups, hostages, perfect
// kills); a saved hostage also pays coins. Slides run in real time.
class LevelBanners : public Component {
public:
    static inline Ref<LevelBanners> instance;

    Ref<Text> bannerText;
    // Screen points (pixels) the banners slide from and to.
    glm::vec2 slideFrom{0};
    Ref<SceneObject> slideTo;
    Ref<SceneObject> hostageAppearedBanner;
    Ref<SceneObject> hostageSavedBanner;
    Ref<SceneObject> hostageDiedBanner;
    TemplateRef rewardCoin;

    Sequence showBossIncoming();
    Sequence showPickup(std::string txt);
    Sequence showHostageAppeared();
    Sequence showHostageSaved();
    Sequence showHostageDied();
    Sequence showPerfectKill();
    // Adds `cashGained` to the level's sum and flies a coin from the screen point to the counter,
    // which pays it on arrival.
    void flyRewardCoin(glm::vec2 point, int cashGained);
    void hideBanners();

protected:
    void awake() override;
    void start() override;

private:
    // How a banner crosses the screen.
    struct Slide {
        float seconds = 1.4f;  // real seconds [> 0]
        // Hidden the moment it arrives rather than when the time is up.
        bool hideOnArrival = false;
        // Slows down toward the end instead of moving evenly.
        bool easeOut = false;
    };
    Sequence slide(SceneObject* banner, Slide how);
};

}  // namespace bw
