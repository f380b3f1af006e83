/*
 * Exercises DataFolder on a real temporary directory: creating it, saving and loading JSON or
 * text, and what is left on disk when something fails. A typical test prepares entries with raw
 * file calls, drives the folder, then checks the return value, the lines collected in the shared
 * Log and the names left in the directory. Conditions that must not leak into the test process,
 * such as a full disk or a changed user, are set up in a child process, which reports through its
 * exit code. The fixture clears the Log before each test, so an expected line count covers that
 * test alone.
 */
#include "engine/platform/base/data_folder.h"

#include <sys/stat.h>

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <set>

#include "child_process.h"
#include "engine/platform/base/log.h"
#include "tests/support/scratch_folder.h"

namespace bw {
namespace {

using test::ChildChecks;
using test::readBytes;
using test::writeBytes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
    }

    // Directory iteration has no defined order. The set sorts the names, so ElementsAre can list
    // them alphabetically, and an exact match also proves that no temporary file was left.
    std::set<std::string> filesIn(const std::filesystem::path& dir) const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            names.insert(entry.path().filename().string());
        return names;
    }

    test::ScratchFolder scratch;
    // Built from scratch, so it must stay declared after it. This is just a path: the directory
    // appears when a test constructs a DataFolder on it.
    std::filesystem::path root = scratch / "saves";
};

TEST_F(DataFolderTest, CreatesAMissingFolder) {
    // Both "a" and "b" are missing, so creating just the last level would fail.
    DataFolder folder(scratch / "a" / "b");
    EXPECT_TRUE(folder.writable());
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "a" / "b"));
    EXPECT_TRUE(folder.writeTextAtomic("note.txt", "hello"));
    EXPECT_EQ(folder.readText("note.txt"), "hello");
}

TEST_F(DataFolderTest, FolderThatCannotBeCreatedIsReportedAndWritesFail) {
    // Tests may run as root, where permissions stop nothing: a file in the way stops everyone.
    writeBytes(scratch / "file", "a regular file");
    DataFolder folder(scratch / "file" / "saves");
    EXPECT_FALSE(folder.writable());
    EXPECT_TRUE(Log::contains((scratch / "file" / "saves").string()));
    EXPECT_FALSE(folder.writeJson("armoryData.json", {{"gold", 1}}));
    // The constructor was never given this name, so a line containing it must come from the failed
    // write.
    EXPECT_TRUE(Log::contains("armoryData.json"));
}

TEST_F(DataFolderTest, JsonRoundTripReplacesTheOldFileAndLeavesNothingElse) {
    DataFolder folder(root);
    ASSERT_TRUE(folder.writeJson("armoryData.json", {{"gold", 1}, {"swords", {"a", "b"}}}));
    // The second document lacks "swords". If writing merged into the old file, that key would
    // survive and the comparison below would fail.
    ASSERT_TRUE(folder.writeJson("armoryData.json", {{"gold", 2}}));
    // The extra parentheses keep the preprocessor from splitting the macro arguments at the comma
    // inside the braces.
    EXPECT_EQ(folder.readJson("armoryData.json"), (nlohmann::json{{"gold", 2}}));
    EXPECT_TRUE(folder.exists("armoryData.json"));
    EXPECT_EQ(folder.path("armoryData.json"), root / "armoryData.json");
    EXPECT_THAT(filesIn(root), ElementsAre("armoryData.json"));
}

TEST_F(DataFolderTest, JsonThatCannotBeWrittenOutKeepsTheOldFile) {
    DataFolder folder(root);
    ASSERT_TRUE(folder.writeJson("armoryData.json", {{"gold", 1}}));
    // The bytes 0xff and 0xfe never occur in UTF-8, and nlohmann's dump throws on such a string by
    // default. The write has to turn that into a false result, with the save holding gold 1 still
    // in place.
    EXPECT_FALSE(folder.writeJson("armoryData.json", {{"name", "\xff\xfe not text"}}));
    EXPECT_TRUE(Log::contains((root / "armoryData.json").string()));
    EXPECT_EQ(folder.readJson("armoryData.json"), (nlohmann::json{{"gold", 1}}));
}

TEST_F(DataFolderTest, MissingFileReadsAsNothingWithoutComplaint) {
    DataFolder folder(root);
    EXPECT_EQ(folder.readJson("blockData.json"), std::nullopt);
    EXPECT_EQ(folder.readText("blockData.json"), std::nullopt);
    EXPECT_FALSE(folder.exists("blockData.json"));
    // A save that does not exist yet is a normal state, so looking for it must not add a log line.
    EXPECT_TRUE(Log::lines().empty());
}

// One damaged save: the label of the test, the file's content, and the place in it that the log
// line has to name.
struct BrokenJson {
    const char* name;
    const char* text;
    const char* position;

    // GoogleTest finds this by argument lookup and prints the label. Without it, a failing case
    // would be shown as raw bytes of the struct.
    friend void PrintTo(const BrokenJson& json, std::ostream* out) { *out << json.name; }
};

// WithParamInterface adds GetParam() without a second ::testing::Test base, which TestWithParam
// would bring in beside the one from the fixture.
class BrokenJsonTest : public DataFolderTest, public ::testing::WithParamInterface<BrokenJson> {};

TEST_P(BrokenJsonTest, IsMovedAsideToTheFirstFreeNameAndDefaultsAreUsed) {
    DataFolder folder(root);
    writeBytes(root / "metaMapData.json", GetParam().text);
    // With the first name taken, the damaged save has to go to "corrupt-2". Reusing "corrupt-1"
    // would destroy the earlier copy.
    writeBytes(root / "metaMapData.json.corrupt-1", "an earlier broken save");

    EXPECT_EQ(folder.readJson("metaMapData.json"), std::nullopt);
    EXPECT_EQ(readBytes(root / "metaMapData.json.corrupt-1"), "an earlier broken save");
    EXPECT_EQ(readBytes(root / "metaMapData.json.corrupt-2"), GetParam().text);
    EXPECT_FALSE(folder.exists("metaMapData.json"));
    // Must be an ASSERT, because the next lines index the first element.
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_THAT(Log::lines()[0].text, HasSubstr((root / "metaMapData.json").string()));
    EXPECT_THAT(Log::lines()[0].text, HasSubstr(GetParam().position));

    // The game starts over from defaults and saves normally.
    EXPECT_TRUE(folder.writeJson("metaMapData.json", {{"map", 1}}));
    EXPECT_EQ(folder.readJson("metaMapData.json"), (nlohmann::json{{"map", 1}}));
}

INSTANTIATE_TEST_SUITE_P(
    Json, BrokenJsonTest,
    ::testing::Values(BrokenJson{"Truncated", "{\n  \"levels\": [1, 2,", "line 2, column 19"},
                      BrokenJson{"Garbage", "{\n  \"a\": 1,\n  oops\n}", "line 3, column 3"},
                      BrokenJson{"Empty", "", "line 1, column 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFolderTest, FullDiskLeavesTheOldFileIntact) {
    DataFolder folder(root);
    ASSERT_TRUE(folder.writeTextAtomic("armoryData.json", "old save"));
    // The disk limit is set in a child so that it cannot affect the checks made afterwards. The
    // child has its own copy of the Log, so its lines must be checked there too.
    const auto end = test::runInChild([&] {
        ChildChecks check;
        test::fillDiskAt(4096);
        // 100'000 bytes are far more than the 4096 given to fillDiskAt, so the new text cannot be
        // written in full.
        check.expect(!folder.writeTextAtomic("armoryData.json", std::string(100'000, 'n')));
        check.expect(Log::contains((root / "armoryData.json").string()));
        return check.exitCode();
    });
    // Checked first because the exit code means nothing if a signal ended the child.
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.exitCode, 0) << "first failing check in the child";
    EXPECT_EQ(folder.readText("armoryData.json"), "old save");
    EXPECT_THAT(filesIn(root), ElementsAre("armoryData.json"));
}

TEST_F(DataFolderTest, FailedReplaceRemovesTheTemporaryFile) {
    DataFolder folder(root);
    // A regular file cannot be renamed over a directory, and the inner folder keeps this one from
    // being removed as if it were empty. The new copy can therefore be written but not put in
    // place, and has to be cleaned up.
    std::filesystem::create_directories(root / "blockData.json" / "inside");
    EXPECT_FALSE(folder.writeJson("blockData.json", {{"blocks", 3}}));
    EXPECT_TRUE(Log::contains((root / "blockData.json").string()));
    EXPECT_THAT(filesIn(root), ElementsAre("blockData.json"));
    EXPECT_TRUE(std::filesystem::is_directory(root / "blockData.json" / "inside"));
    EXPECT_EQ(folder.readText("blockData.json"), std::nullopt);
}

TEST_F(DataFolderTest, NamesThatLeaveTheFolderAreRefused) {
    DataFolder folder(root);
    // Valid JSON at the place "../outside.json" leads to from root: if the name were followed, the
    // read would succeed and the test would notice.
    writeBytes(scratch / "outside.json", "{}");
    // Joining an absolute path to root with the path operator would discard root altogether, so
    // that form needs refusing as well. The last entry passes its length, 9, because a plain
    // literal would end at the NUL and become the acceptable name "nul".
    const std::string unsafe[] = {"../outside.json",
                                  "sub/inner.json",
                                  "/tmp/absolute.json",
                                  "..",
                                  ".",
                                  "",
                                  "back\\slash.json",
                                  std::string("nul\0.json", 9)};
    for (const std::string& name : unsafe) {
        SCOPED_TRACE(name);
        // Cleared for each name, so that "refused" has to be logged anew and cannot come from the
        // previous round.
        Log::clear();
        EXPECT_FALSE(folder.writeJson(name, {{"x", 1}}));
        EXPECT_FALSE(folder.writeTextAtomic(name, "x"));
        EXPECT_EQ(folder.readJson(name), std::nullopt);
        EXPECT_EQ(folder.readText(name), std::nullopt);
        EXPECT_FALSE(folder.exists(name));
        EXPECT_TRUE(folder.path(name).empty());
        EXPECT_TRUE(Log::contains("refused"));
    }
    EXPECT_TRUE(filesIn(root).empty());
    EXPECT_THAT(filesIn(scratch.root()), ElementsAre("outside.json", "saves"));
    EXPECT_EQ(readBytes(scratch / "outside.json"), "{}");
}

TEST_F(DataFolderTest, SaveOverTheLimitIsMovedAsideUnread) {
    DataFolder folder(root);
    // Leading spaces are legal in JSON, so they pad a valid document to a chosen size. The limit
    // plus "{}" is two bytes too long; with two spaces dropped, the file is exactly kMaxSaveBytes
    // and must still be read.
    const std::string limit(DataFolder::kMaxSaveBytes, ' ');
    writeBytes(root / "blockData.json", limit + "{}");
    writeBytes(root / "metaMapData.json", limit.substr(2) + "{}");

    EXPECT_EQ(folder.readJson("metaMapData.json"), nlohmann::json::object());
    // Checked between the two reads, so the single line expected below belongs to the oversized
    // file.
    EXPECT_TRUE(Log::lines().empty());
    EXPECT_EQ(folder.readJson("blockData.json"), std::nullopt);
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_THAT(Log::lines()[0].text, HasSubstr((root / "blockData.json").string()));
    EXPECT_THAT(Log::lines()[0].text, HasSubstr("corrupt-1"));
    // The full size, two bytes over the limit, shows that the file was moved whole and not cut.
    EXPECT_EQ(std::filesystem::file_size(root / "blockData.json.corrupt-1"),
              DataFolder::kMaxSaveBytes + 2);
    EXPECT_FALSE(folder.exists("blockData.json"));
}

// A stop between moving the old file aside and renaming its replacement in: the next read takes
// the replacement, but one beside a file that is still there is no sign of such a stop.
TEST_F(DataFolderTest, ReplacementLeftByAStopBetweenRenamesIsTakenWhenTheFileIsMissing) {
    DataFolder folder(root);
    // This ".new" file has no "metaMapData.json" beside it, whereas the one for "blockData.json"
    // does. That difference decides which of them is taken.
    writeBytes(root / "metaMapData.json.new", "finished");
    writeBytes(root / "blockData.json", "current");
    writeBytes(root / "blockData.json.new", "unfinished");

    EXPECT_EQ(folder.readText("metaMapData.json"), "finished");
    EXPECT_TRUE(Log::contains((root / "metaMapData.json").string() + ": taken from the copy"));
    EXPECT_EQ(folder.readText("blockData.json"), "current");
    // The first replacement was renamed to its final name, so its ".new" entry is gone. The other
    // one is left where it was.
    EXPECT_EQ(filesIn(root),
              (std::set<std::string>{"metaMapData.json", "blockData.json", "blockData.json.new"}));
}

TEST_F(DataFolderTest, ReadSaysWhatStandsInTheWayWithoutLogging) {
    DataFolder folder(root);
    std::filesystem::create_directory(root / "armoryData.json");
    writeBytes(root / "blockData.json", std::string(DataFolder::kMaxSaveBytes + 1, ' '));

    // The order matters: Missing and Unreadable are reported through the result alone, so the Log
    // must still be empty before the oversized file is read, which moves it aside and logs one
    // line.
    EXPECT_EQ(folder.read("metaMapData.json").status, SaveRead::Status::Missing);
    const SaveRead folderInTheWay = folder.read("armoryData.json");
    EXPECT_EQ(folderInTheWay.status, SaveRead::Status::Unreadable);
    EXPECT_THAT(folderInTheWay.failure, HasSubstr("folder"));
    EXPECT_TRUE(Log::lines().empty());
    EXPECT_EQ(folder.read("blockData.json").status, SaveRead::Status::KeptAside);
    EXPECT_EQ(Log::lines().size(), 1u) << "kept aside by the folder, which says so";
}

TEST_F(DataFolderTest, LinkOrFifoUnderASaveNameIsNeitherFollowedNorWaitedOn) {
    DataFolder folder(root);
    writeBytes(scratch / "outside.json", R"({"secret": 1})");
    std::filesystem::create_symlink(scratch / "outside.json", root / "armoryData.json");
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
    // A read that did not guard against that would hang the test.
    ASSERT_EQ(::mkfifo((root / "blockData.json").c_str(), 0644), 0);

    for (const char* name : {"armoryData.json", "blockData.json"}) {
        SCOPED_TRACE(name);
        Log::clear();
        EXPECT_FALSE(folder.exists(name));
        EXPECT_EQ(folder.readJson(name), std::nullopt);
        // One line for both calls above: the entry is reported once, although exists() met it as
        // well.
        ASSERT_EQ(Log::lines().size(), 1u);
        EXPECT_THAT(Log::lines()[0].text, HasSubstr((root / name).string()));
        // Saving replaces the odd entry with a file of our own.
        EXPECT_TRUE(folder.writeJson(name, {{"fresh", 1}}));
        EXPECT_EQ(folder.readJson(name), (nlohmann::json{{"fresh", 1}}));
    }
    // Unchanged content shows that saving replaced the link itself and did not write through it.
    EXPECT_EQ(readBytes(scratch / "outside.json"), R"({"secret": 1})");
}

TEST_F(DataFolderTest, ReadOnlyFolderReadsSavesAndSaysOnceThatNothingIsSaved) {
    {
        // This first folder writes the save while the directory is still writable, and is gone
        // before the permissions change.
        DataFolder folder(root);
        ASSERT_TRUE(folder.writeJson("armoryData.json", {{"gold", 7}}));
    }
    // The save is the player's own; this test reads it as another user.
    std::filesystem::permissions(root / "armoryData.json", std::filesystem::perms::others_read,
                                 std::filesystem::perm_options::add);
    // Execute permission for others lets the child's user pass through the scratch directory to
    // reach root, without being able to list it.
    std::filesystem::permissions(
        scratch.root(), std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
    // Creating, renaming or removing an entry needs write permission on the directory, which
    // nobody has here.
    std::filesystem::permissions(
        root, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                  std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    const auto end = test::runInChild([&] {
        ChildChecks check;
        // Root ignores permission bits, so the child must give up its privileges before it opens
        // the folder.
        check.expect(test::dropToOrdinaryUser());
        DataFolder folder(root);
        check.expect(folder.readOnly() && !folder.writable());
        check.expect(folder.readJson("armoryData.json") == nlohmann::json{{"gold", 7}});
        check.expect(!folder.writeJson("armoryData.json", {{"gold", 8}}));
        check.expect(!folder.writeJson("blockData.json", {{"blocks", 1}}));
        check.expect(folder.replaceKeepingOld("armoryData.json", "{}").failedAt ==
                     KeptReplace::Failure::Writing);
        // Opening the folder and three refused writes together produce a single line. The size is
        // tested again in the next check so that the index is not evaluated on an empty log.
        check.expect(Log::lines().size() == 1);
        check.expect(Log::lines().size() == 1 &&
                     Log::lines()[0].text == "data folder " + root.string() +
                                                 " is read-only: progress of this run will "
                                                 "not be saved");
        return check.exitCode();
    });
    // Restored before the ASSERT, which could return early and leave a directory whose entries
    // cannot be deleted.
    std::filesystem::permissions(root, std::filesystem::perms::owner_all);
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.exitCode, 0) << "first failing check in the child";
    EXPECT_THAT(filesIn(root), ElementsAre("armoryData.json"));
    EXPECT_EQ(DataFolder(root).readJson("armoryData.json"), (nlohmann::json{{"gold", 7}}));
}

}  // namespace
}  // namespace bw
