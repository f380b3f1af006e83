#pragma once

#include <fstream>
#include <optional>
#include <string>

#include "engine/platform/app/replay_file.h"
#include "engine/platform/input.h"
#include "engine/scene/engine.h"

namespace bw {

// Writes the run being played as a ReplayFile: every change made to the engine's input, whoever
// made it (the window, the bot, the monkey), the trips to the background, and each frame whose
// real time was not a 60th of a second. Lines go out as they come, flushed at the end of each frame
// that wrote one, so a run that ends badly still leaves everything that led up to it.
class ReplayRecorder : public EngineSystem, public InputObserver {
public:
    // Writes `header` to `out` before the first event, with the screen as the engine has it then
    // (a window sets its size as it opens); `fileName` names the file in the log.
    ReplayRecorder(Engine& engine, std::ofstream out, std::string fileName,
                   const ReplayFile& header);
    ~ReplayRecorder() override;

    // The last line, once the run is over.
    void finish(int frames);

    void fingerSet(int fingerId, bool down, glm::vec2 position) override;
    void keySet(Key k, bool down) override;
    void afterUpdates(float unscaledDelta) override;
    void endOfFrame() override;
    void applicationPaused(bool paused) override;

private:
    void write(const std::string& line);
    void writeHeader();

    Engine& engine_;
    std::ofstream out_;
    std::string fileName_;
    std::optional<ReplayFile> header_;  // until written
    bool unflushed_ = false;
    bool failed_ = false;
};

}  // namespace bw
