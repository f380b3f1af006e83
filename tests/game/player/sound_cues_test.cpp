#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace bw::test {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = BW_CONTENT_DIR;
const fs::path kSources = kContent.parent_path();

std::string textOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The cue names written as a quoted string somewhere in `texts`.
std::set<std::string> named(const std::vector<std::string>& cues,
                            const std::vector<std::string>& texts) {
    std::set<std::string> found;
    for (const std::string& cue : cues)
        for (const std::string& text : texts)
            if (text.find('"' + cue + '"') != std::string::npos) found.insert(cue);
    return found;
}

std::vector<std::string> filesUnder(const fs::path& root, const std::set<std::string>& extensions,
                                    const fs::path& leaveOut = {}) {
    std::vector<std::string> texts;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || !extensions.contains(entry.path().extension().string()))
            continue;
        if (!leaveOut.empty() && entry.path().parent_path() == leaveOut) continue;
        texts.push_back(textOf(entry.path()));
    }
    return texts;
}

std::vector<std::string> cues() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kContent / "sounds"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    return names;
}

// A recipe nothing plays is a sound the player never hears: a scene, template or record names
// it, or the game's or engine's code does (a clip name in a call).
TEST(SoundCues, EveryCueIsPlayedByContentOrCode) {
    std::vector<std::string> texts = filesUnder(kContent, {".json"}, kContent / "sounds");
    for (const char* folder : {"game", "engine"})
        for (std::string& text : filesUnder(kSources / folder, {".cpp", ".h"}))
            texts.push_back(std::move(text));
    const std::vector<std::string> all = cues();
    ASSERT_FALSE(all.empty());
    const std::set<std::string> played = named(all, texts);
    for (const std::string& cue : all)
        EXPECT_TRUE(played.contains(cue)) << cue << " is never played";
}

// The check itself: only the quoted name counts, not a longer word that holds it.
TEST(SoundCues, ACueNamedNowhereElseIsReported) {
    const std::vector<std::string> texts = {R"({ "clip": "coin" })", R"(play("slice1");)",
                                            "coins and slice10"};
    const std::set<std::string> played = named({"coin", "slice1", "explosion"}, texts);
    EXPECT_EQ(played, (std::set<std::string>{"coin", "slice1"}));
}

}  // namespace
}  // namespace bw::test
