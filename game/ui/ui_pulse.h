#pragma once

#include <string>

#include "engine/scene/component.h"

namespace bw {

// The UI's little animation player: plays a named pulse ("cashPulse", "pulseStar", "smallPulse")
// as a scale bounce of its object in real time, so it runs at full speed in slow motion.
class UiPulse : public Component {
public:
    // Unknown names play the small pulse.
    void play(const std::string& state);

    const std::string& lastPlayed() const { return lastPlayed_; }
    int playCount() const { return playCount_; }

private:
    std::string lastPlayed_;
    int playCount_ = 0;
};

}  // namespace bw
