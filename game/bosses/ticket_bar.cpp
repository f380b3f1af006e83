#include "game/bosses/ticket_bar.h"

#include <string>

#include "engine/platform/base/log.h"
#include "engine/scene/type_builder.h"
#include "game/core/saved_keys.h"
#include "game/core/unpaused_wait.h"

namespace bw {

namespace {

constexpr float kFirstStepDelay = 0.5f;  // real seconds
constexpr float kStepSeconds = 0.1f;     // real seconds

}  // namespace

void TicketBar::awake() {
    points_ = read(keys::swordsCollectedForBoss);
    show();
}

void TicketBar::show() {
    if (fillImage) fillImage->fillAmount = float(points_) / kPointsPerTicket;
    if (percentText) percentText->text = std::to_string(points_ * 100 / kPointsPerTicket) + "%";
}

void TicketBar::startTicker() {
    if (tickerStarted_) return;
    tickerStarted_ = true;
    ticker_ = startSequence(tick());
}

Sequence TicketBar::tick() {
    co_await waitUnpausedRealSeconds(kFirstStepDelay);
    while (stepsLeft_ > 0) {
        --stepsLeft_;
        step();
        co_await waitUnpausedRealSeconds(kStepSeconds);
    }
}

void TicketBar::collectAll() {
    // Only the steps this screen started: a boss level's screen has none to give.
    if (!tickerStarted_) return;
    stopSequence(ticker_);
    for (; stepsLeft_ > 0; --stepsLeft_) step();
}

void TicketBar::step() {
    if (points_ >= kPointsPerTicket) return;
    ++points_;
    write(keys::swordsCollectedForBoss, points_);
    show();
    if (points_ < kPointsPerTicket) return;
    Log::debug("BOSS UNLOCKED!!!!");
    if (percentText) percentText->text = "TICKET UNLOCKED!";
    add(keys::bossTicketsLeft, 1);
    // The bar stays full on this screen; the next one starts from nothing.
    write(keys::swordsCollectedForBoss, 0);
}

BW_REFLECT(TicketBar) {
    BW_FIELD(fillImage);
    BW_FIELD(percentText);
    BW_OPERATION(startTicker);
    BW_OPERATION(collectAll);
}

}  // namespace bw
