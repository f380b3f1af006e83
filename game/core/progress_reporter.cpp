/*
 * Turns game progress into publisher events. The mission calls have their own publisher methods
 * and skip boss scenes; the rest go through sendAnalytics as named events with parameters.
 * missionStarted saves the level number as the last mission and later analytics events name that
 * number, so it has to run before the events that belong to the mission. missionStartType_ carries
 * the outcome of one mission into the start of the next. Without a publisher nothing is sent.
 */
#include "game/core/progress_reporter.h"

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

// Without a publisher the event is dropped silently; nothing is kept to send later.
void sendAnalytics(const std::string& name, const EventParams& params) {
    if (Publisher* sdk = publisher()) sdk->analyticsEvent(kAnalyticsDestinations, name, params);
}

int lastMission() {
    return read(keys::lastMissionId);
}

// With last mission 12 and egIndex 3, the ids are 12 and 3 and the name is "12.3 group".
EventParams miniLevelParams(int egIndex) {
    const int mission = lastMission();
    return {
        {"missionID", mission},
        {"miniMissionID", egIndex},
        {"miniMissionName", std::to_string(mission) + "." + std::to_string(egIndex) + " group"}};
}

// The balance is what the caller read from the saved key at that moment, so whether the cost is
// already taken off depends on whether the spending came before the report.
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

void sendWithMissionOnly(const std::string& name) {
    sendAnalytics(name, {{"lastMissionID", lastMission()}});
}

}  // namespace

void ProgressReporter::awake() {
    if (instance && instance.get() != this) {
        // Only the duplicate component goes and its object stays; the first instance is kept
        // across scene loads.
        object().world().remove(this);
        return;
    }
    instance = this;
    object().keepOnLoad();
}

// A missing publisher counts as offline.
bool ProgressReporter::isOnline() const {
    Publisher* sdk = publisher();
    return sdk && sdk->reachability() != Reachability::NotReachable;
}

void ProgressReporter::setMissionStartType(std::string missionStartedType) {
    missionStartType_ = std::move(missionStartedType);
}

void ProgressReporter::retryNextMission() {
    missionStartType_ = "retry";
}

void ProgressReporter::missionStarted() {
    Publisher* sdk = publisher();
    if (activeSceneIsBoss() || !sdk) return;
    const int mission = read(keys::levelDisplay);
    sdk->missionStarted(mission, missionParams());
    // Not reached in boss scenes, so events sent there still name the last regular mission
    // started.
    write(keys::lastMissionId, mission);
}

void ProgressReporter::missionCompleted() {
    Publisher* sdk = publisher();
    if (activeSceneIsBoss() || !sdk) return;
    sdk->missionCompleted(missionParams());
    // Reset after the event is sent, so the completion still reports how this mission began.
    missionStartType_ = "new";
}

void ProgressReporter::missionFailed() {
    Publisher* sdk = publisher();
    if (activeSceneIsBoss() || !sdk) return;
    sdk->missionFailed(missionParams());
    // This too follows the event: the failure reports its own start type, and the next start
    // reports "retry".
    retryNextMission();
}

EventParams ProgressReporter::missionParams() const {
    return {{"missionType", "regular"},
            {"missionStartedType", missionStartType_},
            {"missionName", engine().scenes().activeName()},
            {"online", isOnline() ? 1 : 0}};
}

void ProgressReporter::miniLevelStarted(int egIndex) {
    sendAnalytics("miniLevelStarted", miniLevelParams(egIndex));
}

void ProgressReporter::miniLevelCompleted(int egIndex) {
    sendAnalytics("miniLevelCompleted", miniLevelParams(egIndex));
}

void ProgressReporter::miniLevelFailed(int egIndex) {
    sendAnalytics("miniLevelFailed", miniLevelParams(egIndex));
}

// The balance comes from coinsPreLevelStart, not from the current coins, and the gain is sent
// beside it without being added in.
void ProgressReporter::coinCurrencyGained(int gain) {
    sendAnalytics("CurrencyGained", {{"lastMissionID", lastMission()},
                                     {"balance", read(keys::coinsPreLevelStart)},
                                     {"gain", gain},
                                     {"currencyType", "cash"},
                                     {"location", activeSceneIsBoss() ? "boss" : "level"}});
}

void ProgressReporter::gemCurrencyGained(int gain) {
    // Matches "ATTCK_META" but no numbered level, so gems gained there are reported as "idle".
    const bool inMeta = engine().scenes().activeName().find("META") != std::string::npos;
    sendAnalytics("CurrencyGained", {{"lastMissionID", lastMission()},
                                     {"balance", read(keys::gems)},
                                     {"gain", gain},
                                     {"currencyType", "gems"},
                                     {"location", inMeta ? "idle" : "level"}});
}

void ProgressReporter::coinItemsPurchased(int cost, const std::string& itemName, int upgradeLevel) {
    sendAnalytics("itemsPurchased",
                  purchaseParams(read(keys::coins), cost, "cash", itemName, upgradeLevel, "level"));
}

void ProgressReporter::gemItemsPurchased(int cost, const std::string& itemName, int upgradeLevel) {
    sendAnalytics("itemsPurchased",
                  purchaseParams(read(keys::gems), cost, "gems", itemName, upgradeLevel, "idle"));
}

void ProgressReporter::enterIdleMode() {
    sendWithMissionOnly("enterIdleMode");
}

void ProgressReporter::exitIdleMode() {
    sendWithMissionOnly("exitIdleMode");
}

void ProgressReporter::challengeTicket() {
    // This string is the name the publisher receives, independent of the method's name; changing
    // it would report under a different event.
    sendWithMissionOnly("ChallangeTicket");
}

void ProgressReporter::attackCastle() {
    sendWithMissionOnly("AttackCastle");
}

BW_REFLECT(ProgressReporter) {
    BW_OPERATION(missionStarted);
    BW_OPERATION(missionCompleted);
    BW_OPERATION(missionFailed);
    BW_OPERATION(enterIdleMode);
    BW_OPERATION(exitIdleMode);
    BW_OPERATION(challengeTicket);
    BW_OPERATION(attackCastle);
    BW_OPERATION(setMissionStartType);
}

}  // namespace bw
