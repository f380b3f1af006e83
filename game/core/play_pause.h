#pragma once

namespace bw {

// The play's time scale, set through the ninja when there is one so its own slow motion follows.
void setPlayTimeScale(float scale);
// Pauses or resumes every sound (a modal screen, the background).
void pauseAllAudio(bool paused);

}  // namespace bw
