#pragma once

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

// The background music; its object survives scene loads.
class BackgroundMusic : public Component {
public:
    Ref<AudioSource> audioSource;

    // Music on when "sound" and "music" are 1, off otherwise.
    void applySoundSetting();
    // The settings switch: stores "sound" and, when on, brings back every muted source.
    void onSoundToggled(bool status);

protected:
    void awake() override;
    void start() override;
};

}  // namespace bw
