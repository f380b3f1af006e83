#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/timeline/playable_director.h"

namespace bw {

// The level's story cutscenes.
class CutsceneManager : public Component {
public:
    static inline Ref<CutsceneManager> Instance;

    // Set in levels that end with a cutscene; then the game opens no win panel itself.
    Ref<PlayableDirector> levelEnd;

    void PlayEndCutscene();

protected:
    void awake() override;
};

}  // namespace bw
