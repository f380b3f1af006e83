/*
 * Builds events with their parameters and hands them to the publisher SDK. Mission events use the
 * SDK's own progression methods and are skipped in boss scenes, while the others go through
 * sendAnalytics, which drops them when there is no publisher. MissionStarted saves the level
 * number as the last mission id, and the analytics events read it back to say which mission they
 * belong to. globalMissionStartedType carries the outcome of one mission into the parameters of
 * the next.
 */
#include "game/core/main_events.h"

#include "engine/platform/services/publisher.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/level_scenes.h"
#include "game/core/publisher_access.h"
#include "game/core/saved_keys.h"

namespace bw {

namespace {

// The publisher's destination flags for the game's analytics events.
constexpr int kAnalyticsDestinations = 4;

void sendAnalytics(const std::string& name, const EventParams& params) {
    if (Publisher* sdk = publisher()) sdk->analyticsEvent(kAnalyticsDestinations, name, params);
}

// MissionStarted doesn't write this id in boss scenes, so events sent there still name the last
// regular mission started.
int lastMission() {
    return read(keys::lastMissionId);
}

// With last mission 7 and index 2 the name becomes "7.2 group".
EventParams miniLevelParams(int egIndex) {
    const int mission = lastMission();
    return {
        {"missionID", mission},
        {"miniMissionID", egIndex},
        {"miniMissionName", std::to_string(mission) + "." + std::to_string(egIndex) + " group"}};
}

// Shared by both currencies so that their purchase events have the same fields. The caller must
// pass the balance of the currency it names.
EventParams purchaseParams(int balance, int cost, const char* currency, const std::string& itemName,
                           int upgradeLevel, const char* location) {
    return {{"lastMissionID", lastMission()},
            {"balance", balance},
            {"cost", cost},
            {"currencyType", currency},
            {"itemName", itemName},
            {"upgradeLevel", upgradeLevel},
            {"location", location}};
}

// The event's name says what happened; the mission id is its one parameter.
void sendWithMissionOnly(const std::string& name) {
    sendAnalytics(name, {{"lastMissionID", lastMission()}});
}

}  // namespace

// A later copy removes just its component. The first keeps its object across scene loads, so
// globalMissionStartedType set at the end of one level is still there when the next one starts.
void MainEvents::awake() {
    if (Instance && Instance.get() != this) {
        object().world().remove(this);
        return;
    }
    Instance = this;
    object().keepOnLoad();
}

// False without a publisher. Every reachability other than NotReachable counts as online.
bool MainEvents::CheckNetwork() const {
    Publisher* sdk = publisher();
    return sdk && sdk->reachability() != Reachability::NotReachable;
}

void MainEvents::SetMissionStartType(std::string missionStartedType) {
    globalMissionStartedType = std::move(missionStartedType);
}

// The id is saved after the guard, so a boss scene or a run without a publisher leaves the
// previous id in place. The start type isn't reset here, because the completion or failure event
// still reports how this attempt began.
void MainEvents::MissionStarted() {
    Publisher* sdk = publisher();
    if (activeSceneIsBoss() || !sdk) return;
    const int mission = read(keys::levelDisplay);
    sdk->missionStarted(mission, missionParams());
    write(keys::lastMissionId, mission);
}

// The parameters are built before the type goes back to "new", so winning a second attempt is
// still reported as "retry". Swapping the two steps would lose that.
void MainEvents::MissionCompleted() {
    Publisher* sdk = publisher();
    if (activeSceneIsBoss() || !sdk) return;
    sdk->missionCompleted(missionParams());
    globalMissionStartedType = "new";
}

// As with a completion, the event goes out with the current attempt's type, and "retry" holds from
// the next start on.
void MainEvents::MissionFailed() {
    Publisher* sdk = publisher();
    if (activeSceneIsBoss() || !sdk) return;
    sdk->missionFailed(missionParams());
    globalMissionStartedType = "retry";
}

// missionName is the active scene's name, whereas MissionStarted takes its mission number from the
// saved display level, so the two are separate values.
EventParams MainEvents::missionParams() const {
    return {{"missionType", "regular"},
            {"missionStartedType", globalMissionStartedType},
            {"missionName", engine().scenes().activeName()},
            {"online", CheckNetwork() ? 1 : 0}};
}

void MainEvents::MiniLevelStarted(int egIndex) {
    sendAnalytics("miniLevelStarted", miniLevelParams(egIndex));
}

void MainEvents::MiniLevelCompleted(int egIndex) {
    sendAnalytics("miniLevelCompleted", miniLevelParams(egIndex));
}

void MainEvents::MiniLevelFailed(int egIndex) {
    sendAnalytics("miniLevelFailed", miniLevelParams(egIndex));
}

// The balance comes from coinsPreLevelStart, not from the running coin balance that purchases
// report.
void MainEvents::CoinCurrencyGained(int gain) {
    sendAnalytics("CurrencyGained", {{"lastMissionID", lastMission()},
                                     {"balance", read(keys::coinsPreLevelStart)},
                                     {"gain", gain},
                                     {"currencyType", "cash"},
                                     {"location", activeSceneIsBoss() ? "boss" : "level"}});
}

// The location depends on the scene name: "ATTCK_META" contains "META" and gives "idle".
void MainEvents::GemCurrencyGained(int gain) {
    const bool inMeta = engine().scenes().activeName().find("META") != std::string::npos;
    sendAnalytics("CurrencyGained", {{"lastMissionID", lastMission()},
                                     {"balance", read(keys::gems)},
                                     {"gain", gain},
                                     {"currencyType", "gems"},
                                     {"location", inMeta ? "idle" : "level"}});
}

// The balance is read at the moment of the call, so it includes the cost or not depending on
// whether the caller has already saved the payment.
void MainEvents::CoinItemsPurchased(int cost, const std::string& itemName, int upgradeLevel) {
    sendAnalytics("itemsPurchased",
                  purchaseParams(read(keys::coins), cost, "cash", itemName, upgradeLevel, "level"));
}

void MainEvents::GemItemsPurchased(int cost, const std::string& itemName, int upgradeLevel) {
    sendAnalytics("itemsPurchased",
                  purchaseParams(read(keys::gems), cost, "gems", itemName, upgradeLevel, "idle"));
}

void MainEvents::EnterIdleMode() {
    sendWithMissionOnly("enterIdleMode");
}

void MainEvents::ExitIdleMode() {
    sendWithMissionOnly("exitIdleMode");
}

void MainEvents::ChallangeTicket() {
    sendWithMissionOnly("ChallangeTicket");
}

void MainEvents::AttackCastle() {
    sendWithMissionOnly("AttackCastle");
}

BW_REFLECT(MainEvents) {
    type.field("globalMissionStartedType", &MainEvents::globalMissionStartedType)
        .operation("MissionStarted", &MainEvents::MissionStarted)
        .operation("MissionCompleted", &MainEvents::MissionCompleted)
        .operation("MissionFailed", &MainEvents::MissionFailed)
        .operation("EnterIdleMode", &MainEvents::EnterIdleMode)
        .operation("ExitIdleMode", &MainEvents::ExitIdleMode)
        .operation("ChallangeTicket", &MainEvents::ChallangeTicket)
        .operation("AttackCastle", &MainEvents::AttackCastle)
        .operation("SetMissionStartType", &MainEvents::SetMissionStartType);
}

}  // namespace bw
