/*
 * Checks that a list of file names and wildcard patterns recognises the game's own files and their
 * derived copies, and that erasing by that list touches nothing else. Both tests build the same
 * list through one helper. The first asks about bare names without touching the disk; the second
 * runs the list against a real scratch folder holding a mix of matching and foreign entries.
 */
#include "engine/platform/base/written_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/base/log.h"
#include "tests/support/scratch_folder.h"

namespace bw::test {
namespace {

WrittenFiles gameLike() {
    WrittenFiles files;
    // The suffixes in braces belong to their own entry alone: "prefs.sqlite-wal" is a written file
    // while "save.json-wal" is not.
    files.add("prefs.sqlite", {"-wal", "-shm"})
        .add("save.json")
        .add("navmesh-*.bin")
        .add("analytics.jsonl", {".1"});
    return files;
}

TEST(WrittenFiles, NamesTheFilesAndTheCopiesTheFolderMakesOfThemOnly) {
    const WrittenFiles files = gameLike();
    const struct {
        const char* name;
        bool written;
    } cases[] = {
        {"prefs.sqlite", true},
        {"prefs.sqlite-wal", true},
        {"prefs.sqlite.corrupt-3", true},
        {"prefs.sqlite.corrupt-3-shm", true},
        {"save.json.new", true},
        {"save.json.tmp-Ab12Cd", true},
        {"save.json.new.tmp-x9Y8z7", true},
        {"save.json.corrupt-12", true},
        {"navmesh-4.bin", true},
        {"navmesh-BOSS_LVL.bin.tmp-000000", true},
        {"navmesh-.bin", true},
        {"analytics.jsonl.1", true},
        // Look-alikes the game never makes.
        {"prefs.sqlite.bak", false},
        {"save.json-wal", false},
        {"save.json.1", false},
        {"save.json.corrupt-", false},
        {"save.json.corrupt-1x", false},
        {"save.json.tmp-abc", false},
        {"save.json.tmp-ab.de!", false},
        {"navmesh-4.json", false},
        {"navmesh.bin", false},
        {"xprefs.sqlite", false},
        {"notes.txt", false},
        {"", false},
        {"sub/save.json", false},
    };
    for (const auto& c : cases) EXPECT_EQ(files.contains(c.name), c.written) << c.name;
}

TEST(WrittenFiles, ErasingLeavesLinksFoldersAndStrangersAlone) {
    Log::setEcho(false);
    const ScratchFolder folder, outside;
    writeBytes(outside / "target.json", "elsewhere");
    for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal", "navmesh-1.bin", "notes.txt"})
        writeBytes(folder / name, "x");
    // The link's name is on the list, so only its being a link can keep it.
    std::filesystem::create_symlink(outside / "target.json", folder / "save.json");
    // The folder matches navmesh-*.bin and holds a listed name, so this covers both removing it
    // and descending into it.
    std::filesystem::create_directory(folder / "navmesh-2.bin");
    writeBytes(folder / "navmesh-2.bin" / "prefs.sqlite", "inside");

    const std::vector<std::string> removed = gameLike().eraseFrom(folder.root());
    // The comparison includes order: the names come back sorted, not in the order they were
    // created above.
    EXPECT_EQ(removed,
              (std::vector<std::string>{"navmesh-1.bin", "prefs.sqlite", "prefs.sqlite-wal"}));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "save.json"));
    EXPECT_EQ(readBytes(outside / "target.json"), "elsewhere");
    EXPECT_EQ(readBytes(folder / "navmesh-2.bin" / "prefs.sqlite"), "inside");
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt"));
    // A folder that is gone is nothing to erase.
    EXPECT_TRUE(gameLike().eraseFrom(folder / "missing").empty());
    Log::clear();
    Log::setEcho(true);
}

}  // namespace
}  // namespace bw::test
