#pragma once

#include <vector>

#include "engine/camera/virtual_camera.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/time/sequence.h"
#include "engine/ui/text.h"

namespace bw {

class BossMarks;

// The boss level: sets the coin multiplier from the chosen boss, shows that boss (one object per
// boss, in menu order), lets the fight begin once the camera has shown it, and takes the player
// back to the current level when the fight is over.
class BossSpawner : public Component {
public:
    static inline Ref<BossSpawner> instance;
    // A boss level was finished (after its boss fell).
    static inline Event<> bossBeaten;

    Ref<Text> multiplierText;
    Ref<Text> coinsText;
    std::vector<Ref<SceneObject>> bosses;
    Ref<VirtualCamera> showcaseCamera;
    float showcaseSeconds = 1.6f;  // game seconds [>= 0]

    // "BossNumberClicked", kept inside the list of bosses.
    int chosenBoss() const;
    BossMarks* marks() const;
    // Pays through the coin account (the multiplier applies) and shows the new balance.
    void pay(int coins);
    // Once: beating the highest open boss opens the next one; then home.
    void completeBoss();
    // To the current level through the level loader, which mends a pointer out of range.
    void goHome();

protected:
    void awake() override;
    void start() override;

private:
    void setUpCoinMultiplier();
    void spawnBoss();
    Sequence showcase();
    void showCoins(int balance);

    bool completed_ = false;
};

}  // namespace bw
