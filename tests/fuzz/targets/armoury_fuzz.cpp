// Any bytes as the text of "armoryData.json": the parser returns, and what it recovered is written
// back and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/progression/armoury_file.h"
#include "tests/fuzz/targets/fuzz_check.h"

// Parses the input once, writes the recovered data with toJson and parses that text again, then
// compares the two results. The first parse may meet damaged text, so its intact flag is not
// checked; the second reads the code's own output and must be whole. Any mismatch aborts through
// check.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using bw::ArmouryFile;
    const ArmouryFile::Parsed parsed =
        ArmouryFile::fromJson(std::string(reinterpret_cast<const char*>(data), size));
    const ArmouryFile::Parsed again = ArmouryFile::fromJson(parsed.data.toJson());
    bw::fuzz::check(again.intact && again.hasEquippedId, "a written armoury file reads back whole");
    // The sword counts must match before the loop below runs: check aborts on a difference, so an
    // index taken from the first list is also in range for the second.
    bw::fuzz::check(again.data.equippedId == parsed.data.equippedId &&
                        again.data.prestigeMode == parsed.data.prestigeMode &&
                        again.data.swords.size() == parsed.data.swords.size(),
                    "a written armoury file reads back the same");
    for (size_t i = 0; i < parsed.data.swords.size(); ++i) {
        const bw::SavedSword &a = parsed.data.swords[i], &b = again.data.swords[i];
        bw::fuzz::check(a.currentLevel == b.currentLevel && a.owned == b.owned &&
                            a.unlockedOrder == b.unlockedOrder && a.setAside == b.setAside,
                        "every sword of a written armoury file reads back the same");
    }
    return 0;
}
