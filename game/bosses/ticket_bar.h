#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/sequence.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace bw {

// The boss-ticket bar on the win screen: each won regular level plays ten steps of one point, and
// the hundredth point is a ticket. Points are saved at every step, so leaving early loses nothing.
class TicketBar : public Component {
public:
    static constexpr int kPointsPerTicket = 100;
    static constexpr int kStepsPerLevel = 10;

    Ref<Image> fillImage;
    Ref<Text> percentText;

    int points() const { return points_; }
    int stepsLeft() const { return stepsLeft_; }

    // Plays this level's steps: after half a second, one every tenth of a second (real time that
    // holds still at time scale 0). Once per bar: a second call restarts nothing.
    void startTicker();
    // Stops the ticker and plays the steps left at once; nothing before the ticker started.
    void collectAll();
    // One point, saved; refused once the bar is full.
    void step();

protected:
    void awake() override;

private:
    Sequence tick();
    void show();

    int points_ = 0;
    int stepsLeft_ = kStepsPerLevel;
    bool tickerStarted_ = false;
    SequenceHandle ticker_;
};

}  // namespace bw
