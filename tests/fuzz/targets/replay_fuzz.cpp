// Any bytes as a replay file: the parser returns, with a bounded report when it refuses, and a
// file it takes is written back and read again the same, event for event.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/app/replay_file.h"
#include "tests/fuzz/targets/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using bw::ReplayFile;
    std::vector<std::string> problems;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<ReplayFile> file = ReplayFile::parse(text, "fuzz.replay", problems);
    bw::fuzz::check(file.has_value() == problems.empty(),
                    "a refused file says why, a taken one not");
    bw::fuzz::check(problems.size() <= ReplayFile::kMaxProblems, "the report is bounded");
    if (!file) return 0;
    std::string written = file->headerText();
    for (const bw::ReplayEvent& e : file->events) written += e.text() + "\n";
    if (file->endFrame) written += ReplayFile::endText(*file->endFrame);
    const std::optional<ReplayFile> again = ReplayFile::parse(written, "again", problems);
    bw::fuzz::check(again.has_value(), "a written replay reads back", written);
    bw::fuzz::check(again->events.size() == file->events.size() &&
                        again->endFrame == file->endFrame && again->seed == file->seed &&
                        again->contentHash == file->contentHash && again->scene == file->scene,
                    "a written replay reads back the same");
    for (size_t i = 0; i < file->events.size(); ++i)
        bw::fuzz::check(again->events[i].text() == file->events[i].text(),
                        "every event reads back the same", file->events[i].text());
    return 0;
}
