#pragma once

#include <string>

#include "engine/platform/services/publisher.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

// Reports the player's progress to the publisher SDK: mission starts, completions and failures as
// progression events, everything else as analytics events. Lives for the whole run; callers send
// nothing when there is no instance.
class MainEvents : public Component {
public:
    static inline Ref<MainEvents> Instance;

    // How the next mission starts: "new", or "retry" after a failure or a restart.
    std::string globalMissionStartedType = "new";

    void MissionStarted();
    void MissionCompleted();
    void MissionFailed();

    void MiniLevelStarted(int egIndex);
    void MiniLevelCompleted(int egIndex);
    void MiniLevelFailed(int egIndex);

    void CoinCurrencyGained(int gain);
    void GemCurrencyGained(int gain);
    void CoinItemsPurchased(int cost, const std::string& itemName, int upgradeLevel);
    void GemItemsPurchased(int cost, const std::string& itemName, int upgradeLevel);

    void EnterIdleMode();
    void ExitIdleMode();
    void ChallangeTicket();
    void AttackCastle();

    void SetMissionStartType(std::string missionStartedType);
    bool CheckNetwork() const;

protected:
    void awake() override;

private:
    EventParams missionParams() const;
};

}  // namespace bw
