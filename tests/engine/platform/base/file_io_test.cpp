/*
 * Tests the file functions on entries that are not plain files, on size limits and on replacements
 * that fail halfway. Reading and opening report through a status plus a failure text, while
 * replacing returns a KeptReplace that tells which step failed and where the old copy went. The
 * tests compare that report with the bytes and names really left in the scratch directory. Writing
 * to a full disk happens in a child process, so the limit ends with it.
 */
#include "engine/platform/base/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gmock/gmock.h>

#include "child_process.h"
#include "engine/platform/base/move_aside.h"
#include "tests/support/scratch_folder.h"

namespace bw {
namespace {

namespace fs = std::filesystem;
using test::ChildChecks;
using test::readBytes;
using test::writeBytes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

class FileIoTest : public ::testing::Test {
protected:
    // Names come in whatever order the directory yields them, so lists with several entries need
    // UnorderedElementsAre.
    std::vector<std::string> filesIn(const fs::path& dir) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        return names;
    }

    test::ScratchFolder scratch;
};

// One kind of entry that must be refused: how to create it, the link policy to open it with, and a
// word the failure text has to contain.
struct Odd {
    const char* name;
    void (*make)(const fs::path& at, const fs::path& outside);
    Links links;
    const char* why;

    friend void PrintTo(const Odd& odd, std::ostream* out) { *out << odd.name; }
};

// The FIFO and the folder are opened with Links::Follow, which shows that their refusal does not
// depend on the link policy.
const Odd kOdds[] = {
    {"LinkRefused",
     [](const fs::path& at, const fs::path& outside) { fs::create_symlink(outside, at); },
     Links::Refuse, "symbolic link"},
    {"DanglingLinkRefused",
     [](const fs::path& at, const fs::path& outside) {
         // The target does not exist. Opening such a link with O_CREAT would normally create it,
         // which the last check of the test rules out.
         fs::create_symlink(outside.string() + ".gone", at);
     },
     Links::Refuse, "symbolic link"},
    // Nothing writes to it: an open that waited for a writer would hang the test.
    {"Fifo", [](const fs::path& at, const fs::path&) { ::mkfifo(at.c_str(), 0644); }, Links::Follow,
     "FIFO"},
    {"Folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }, Links::Follow,
     "folder"},
};

class OddFileTest : public FileIoTest, public ::testing::WithParamInterface<Odd> {};

TEST_P(OddFileTest, IsRefusedForReadingAndAppending) {
    const fs::path at = scratch / "save.json";
    const fs::path outside = scratch / "outside.txt";
    writeBytes(outside, "not ours");
    GetParam().make(at, outside);

    std::string text = "left over";
    std::string failure;
    EXPECT_EQ(readWholeFile(at, text, failure, kAnySize, GetParam().links), FileRead::Failed);
    EXPECT_THAT(failure, HasSubstr(GetParam().why));
    const OpenedFile appended =
        openRegularFile(at, O_WRONLY | O_APPEND | O_CREAT, GetParam().links);
    EXPECT_FALSE(appended.fd.valid());
    // Something does exist at the path, even if it is a link to nothing, so it must count as a
    // failure and not as a missing file.
    EXPECT_FALSE(appended.missing);
    EXPECT_THAT(appended.failure, HasSubstr(GetParam().why));
    EXPECT_EQ(readBytes(outside), "not ours");
    EXPECT_FALSE(fs::exists(outside.string() + ".gone"));
}

INSTANTIATE_TEST_SUITE_P(File, OddFileTest, ::testing::ValuesIn(kOdds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileIoTest, FollowedLinkAndMissingFile) {
    writeBytes(scratch / "real.txt", "content");
    fs::create_symlink(scratch / "real.txt", scratch / "link.txt");
    std::string text;
    std::string failure;
    // Called without a limit or a link policy: the defaults follow the link.
    EXPECT_EQ(readWholeFile(scratch / "link.txt", text, failure), FileRead::Done);
    EXPECT_EQ(text, "content");
    // Refusing links must not turn an absent file into a failure; callers can still tell the two
    // apart.
    EXPECT_EQ(readWholeFile(scratch / "none.txt", text, failure, kAnySize, Links::Refuse),
              FileRead::Missing);
    EXPECT_TRUE(openRegularFile(scratch / "none.txt", O_RDONLY, Links::Refuse).missing);
}

TEST_F(FileIoTest, FileOverTheLimitIsNotRead) {
    writeBytes(scratch / "big.json", std::string(1000, 'b'));
    std::string text;
    std::string failure;
    // The limit is inclusive: a file of 1000 bytes passes with 1000 and is too large for 999.
    EXPECT_EQ(readWholeFile(scratch / "big.json", text, failure, 1000), FileRead::Done);
    EXPECT_EQ(text.size(), 1000u);
    EXPECT_EQ(readWholeFile(scratch / "big.json", text, failure, 999), FileRead::TooLarge);
    // The string still held 1000 bytes from the previous call, so this proves that a refused read
    // clears it.
    EXPECT_TRUE(text.empty());
    EXPECT_THAT(failure, HasSubstr("1000 bytes"));
    EXPECT_THAT(failure, HasSubstr("999"));
}

TEST_F(FileIoTest, ReplaceKeepingOldMovesTheOldCopyAside) {
    const fs::path target = scratch / "armoryData.json";
    writeBytes(target, "damaged");
    writeBytes(scratch / "armoryData.json.corrupt-1", "from before");

    const KeptReplace first = replaceKeepingOld(target, "repaired");
    EXPECT_TRUE(first.replaced()) << first.failure;
    // "corrupt-1" is occupied, so the next free number is used and the older copy survives.
    EXPECT_EQ(first.keptAs, scratch / "armoryData.json.corrupt-2");
    EXPECT_EQ(readBytes(target), "repaired");
    EXPECT_EQ(readBytes(first.keptAs), "damaged");
    EXPECT_EQ(readBytes(scratch / "armoryData.json.corrupt-1"), "from before");

    const fs::path fresh = scratch / "blockData.json";
    const KeptReplace second = replaceKeepingOld(fresh, "new");
    EXPECT_TRUE(second.replaced());
    // There was no file to keep, so the path stays empty although the replacement succeeded.
    EXPECT_TRUE(second.keptAs.empty());
    EXPECT_EQ(readBytes(fresh), "new");
    EXPECT_THAT(filesIn(scratch.root()),
                UnorderedElementsAre("armoryData.json", "armoryData.json.corrupt-1",
                                     "armoryData.json.corrupt-2", "blockData.json"));
}

TEST_F(FileIoTest, ReplaceKeepingOldThatCannotWriteLeavesTheOldFile) {
    const fs::path target = scratch / "armoryData.json";
    writeBytes(target, "old save");
    const auto end = test::runInChild([&] {
        ChildChecks check;
        test::fillDiskAt(4096);
        const KeptReplace result = replaceKeepingOld(target, std::string(100'000, 'n'));
        check.expect(result.failedAt == KeptReplace::Failure::Writing);
        // The new content is written before the old file is touched, so a failed write has moved
        // nothing aside.
        check.expect(result.keptAs.empty());
        check.expect(result.failure.find("cannot write") != std::string::npos);
        return check.exitCode();
    });
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.exitCode, 0) << "first failing check in the child";
    EXPECT_EQ(readBytes(target), "old save");
    EXPECT_THAT(filesIn(scratch.root()), ElementsAre("armoryData.json"));
}

// The new copy gone before its rename (taken by another process, say): the old file goes back.
TEST_F(FileIoTest, ReplacementThatCannotBeRenamedInPutsTheOldFileBack) {
    const fs::path target = scratch / "armoryData.json";
    writeBytes(target, "old save");

    // This step expects the new copy to be lying beside the target already. None was written, so
    // the old file is moved away, the second rename fails and the first is undone. That is why
    // keptAs is empty and no "corrupt" name remains.
    const KeptReplace result = renameReplacementIn(target);
    EXPECT_EQ(result.failedAt, KeptReplace::Failure::RenamingIn);
    EXPECT_TRUE(result.keptAs.empty());
    EXPECT_THAT(result.failure, HasSubstr("cannot rename the new file in"));
    EXPECT_EQ(readBytes(target), "old save");
    EXPECT_THAT(filesIn(scratch.root()), ElementsAre("armoryData.json"));
}

}  // namespace
}  // namespace bw
