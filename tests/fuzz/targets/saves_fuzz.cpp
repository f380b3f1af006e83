// Any bytes as a JSON save in the data folder, read the ways the game reads its saves: as text
// for the armoury parser and as JSON, which is saved and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/base/data_folder.h"
#include "engine/platform/base/log.h"
#include "game/progression/armoury_file.h"
#include "tests/fuzz/targets/fuzz_check.h"
#include "tests/fuzz/targets/fuzz_folder.h"
#include "tests/support/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr const char* kName = "armoryData.json";
    bw::Log::setEcho(false);
    bw::Log::clear();
    // One folder a run; a damaged save moved aside each time must not pile up.
    static const bw::test::ScratchFolder scratch(bw::fuzz::scratchParent());
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.root(), ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    bw::test::writeBytes(scratch / kName, std::string(reinterpret_cast<const char*>(data), size));

    bw::DataFolder saves(scratch.root());
    if (const auto text = saves.readText(kName)) (void)bw::ArmouryFile::fromJson(*text);
    const auto json = saves.readJson(kName);
    if (!json) return 0;
    bw::fuzz::check(saves.writeJson(kName, *json), "a save that was read can be written");
    const auto again = saves.readJson(kName);
    bw::fuzz::check(again && again->dump() == json->dump(), "a written save reads back the same");
    return 0;
}
