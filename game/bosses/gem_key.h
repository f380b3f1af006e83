#pragma once

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/sequence.h"

namespace bw {

// A gem carried by an enemy group: flies to the ninja when the group is cleared and pays 10 gems.
class GemKey : public Component {
public:
    Ref<AudioSource> collectSound;

    void collect();

protected:
    void awake() override;

private:
    Sequence flyToNinja();
};

}  // namespace bw
