#pragma once

#include "engine/scene/component.h"

namespace bw {

// On a boss group of a main level (added by the group): holds the start while the camera shows
// the boss.
class LevelBossShowcase : public Component {
public:
    bool bossShown = false;

    // Once: a burst at the boss, the camera's showcase and the boss-coming banner.
    void showBoss();

protected:
    void start() override;
};

}  // namespace bw
