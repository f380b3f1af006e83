/*
 * Appends fixed-length lines to a log file with a 100-byte cap and checks how it rolls over and
 * how it copes with failing writes. A line takes 30 bytes with its break, so three fit (90) and a
 * fourth (120) forces the move to the older name. Failures that need process-wide limits or
 * another user are staged in a forked child, which reports through its exit code. Files written
 * there remain visible to the parent, but the child's log entries do not, so those are checked
 * inside it.
 */
#include "engine/platform/base/capped_log_file.h"

#include <gmock/gmock.h>

#include "child_process.h"
#include "engine/platform/base/data_folder.h"
#include "engine/platform/base/log.h"
#include "tests/support/scratch_folder.h"

namespace bw {
namespace {

using test::ChildChecks;
using test::readBytes;

// 29 characters and a line break.
std::string line(int n) {
    std::string text = "event " + std::to_string(n);
    // Pads with dots to a fixed length: "event 3" is 7 characters and gets 22 dots.
    text.resize(29, '.');
    return text;
}

std::string lines(int first, int last) {
    std::string text;
    for (int n = first; n <= last; ++n) text += line(n) + "\n";
    return text;
}

int errorsNaming(const std::string& fragment) {
    int errors = 0;
    for (const auto& logged : Log::lines())
        if (logged.level == LogLevel::Error && logged.text.find(fragment) != std::string::npos)
            ++errors;
    return errors;
}

class CappedLogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
    }

    // The order matters: the folder is built from the scratch root and the log from the folder,
    // and members are constructed as declared.
    test::ScratchFolder scratch;
    DataFolder folder{scratch.root()};
    CappedLogFile log{folder, "analytics.jsonl", 100};
};

TEST_F(CappedLogFileTest, FullFileMovesToTheOlderNameAndOnlyTwoAreKept) {
    for (int n = 0; n < 3; ++n) ASSERT_TRUE(log.append(line(n)));
    EXPECT_EQ(readBytes(log.path()), lines(0, 2));
    EXPECT_FALSE(std::filesystem::exists(log.olderPath()));

    ASSERT_TRUE(log.append(line(3)));
    EXPECT_EQ(readBytes(log.olderPath()), lines(0, 2));
    EXPECT_EQ(readBytes(log.path()), lines(3, 3));

    for (int n = 4; n < 7; ++n) ASSERT_TRUE(log.append(line(n)));
    EXPECT_EQ(log.olderPath(), scratch / "analytics.jsonl.1");
    EXPECT_EQ(readBytes(log.olderPath()), lines(3, 5));
    EXPECT_EQ(readBytes(log.path()), lines(6, 6));
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(CappedLogFileTest, FailedWritesAreLoggedOnceAndLeaveWholeLines) {
    ASSERT_TRUE(log.append(line(0)));
    const auto end = test::runInChild([&] {
        ChildChecks check;
        test::fillDiskAt(45);
        for (int n = 1; n < 20; ++n) check.expect(!log.append(line(n)));
        // Nineteen appends fail in a row, yet one error is logged; the success after freeDisk is
        // announced as well.
        check.expect(errorsNaming(log.path().string()) == 1);
        check.expect(readBytes(log.path()) == lines(0, 0));
        test::freeDisk();
        check.expect(log.append(line(20)));
        check.expect(Log::contains("works again"));
        return check.exitCode();
    });
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.exitCode, 0) << "first failing check in the child";
    EXPECT_EQ(readBytes(log.path()), line(0) + "\n" + line(20) + "\n");
}

TEST_F(CappedLogFileTest, OlderNameThatCannotBeReplacedStopsTheFileAtItsCap) {
    // A directory with something in it cannot be replaced by renaming a file onto it, so the
    // rollover fails and the file stays at its first three lines.
    std::filesystem::create_directories(log.olderPath() / "inside");
    for (int n = 0; n < 10; ++n) (void)log.append(line(n));
    EXPECT_EQ(readBytes(log.path()), lines(0, 2));
    EXPECT_EQ(errorsNaming(log.path().string()), 1);
    EXPECT_TRUE(std::filesystem::is_directory(log.olderPath() / "inside"));
}

TEST_F(CappedLogFileTest, FolderThatTurnsReadOnlyIsSaidOnceForEveryWriter) {
    ASSERT_TRUE(log.append(line(0)));
    namespace fs = std::filesystem;
    // Others need read and search rights as well, because a child started as root becomes a user
    // who does not own the folder.
    fs::permissions(scratch.root(), fs::perms::owner_read | fs::perms::owner_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    const auto end = test::runInChild([&] {
        ChildChecks check;
        check.expect(test::dropToOrdinaryUser());
        for (int n = 1; n < 5; ++n) {
            check.expect(!log.append(line(n)));
            check.expect(!folder.writeTextAtomic("armoryData.json", "{}"));
        }
        check.expect(folder.readOnly());
        // Four rounds with two writers make eight failed writes, and together they leave a single
        // entry in the log.
        check.expect(Log::lines().size() == 1 && Log::contains("is read-only"));
        return check.exitCode();
    });
    // Write permission returns before the assertions, since a failing ASSERT leaves the test at
    // once and the scratch folder would stay read-only.
    fs::permissions(scratch.root(), fs::perms::owner_all);
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.exitCode, 0) << "first failing check in the child";
    EXPECT_EQ(readBytes(log.path()), lines(0, 0));
}

}  // namespace
}  // namespace bw
