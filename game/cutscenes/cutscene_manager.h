#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/timeline/playable_director.h"

namespace bw {

// The level's story cutscenes.
class CutsceneManager : public Component {
public:
    static inline Ref<CutsceneManager> instance;

    // The level's opening cutscene; may be absent.
    Ref<PlayableDirector> levelStart;
    // Set in levels that end with a cutscene; then the game opens no win panel itself.
    Ref<PlayableDirector> levelEnd;

    void playEndCutscene();
    // The boss of the opening cutscene is seen making off ahead of the ninja's hoverboard.
    void playBossEscape();

protected:
    void awake() override;
    void start() override;
};

}  // namespace bw
