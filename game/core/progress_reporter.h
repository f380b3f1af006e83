#pragma once

#include <string>

#include "engine/platform/services/publisher.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

// Reports the player's progress to the publisher SDK: mission starts, completions and failures as
// progression events, everything else as analytics events. Lives for the whole run; callers send
// nothing when there is no instance.
class ProgressReporter : public Component {
public:
    static inline Ref<ProgressReporter> instance;

    void missionStarted();
    void missionCompleted();
    void missionFailed();

    void miniLevelStarted(int egIndex);
    void miniLevelCompleted(int egIndex);
    void miniLevelFailed(int egIndex);

    void coinCurrencyGained(int gain);
    void gemCurrencyGained(int gain);
    void coinItemsPurchased(int cost, const std::string& itemName, int upgradeLevel);
    void gemItemsPurchased(int cost, const std::string& itemName, int upgradeLevel);

    void enterIdleMode();
    void exitIdleMode();
    void challengeTicket();
    void attackCastle();

    // How the next mission starts: "new", or "retry" after a failure or a restart.
    const std::string& missionStartType() const { return missionStartType_; }
    void setMissionStartType(std::string missionStartedType);
    // The player restarts the level: the next mission is reported as a retry.
    void retryNextMission();
    bool isOnline() const;

protected:
    void awake() override;

private:
    EventParams missionParams() const;

    std::string missionStartType_ = "new";
};

}  // namespace bw
