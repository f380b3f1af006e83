/*
 * Tests PreferenceStore on real files, mostly by writing through one instance, closing it by
 * destroying the pointer, and reading through a new one. Changes are visible at once but stay
 * dirty until flush(), commitIfDirty() or closing saves them. When the file cannot be used, the
 * store carries on in memory, and storage() and persistent() tell which case applies. Kills, a
 * full disk and a read-only folder are played out in child processes, with the parent inspecting
 * what they left on disk.
 */
#include "engine/platform/base/preference_store.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <bit>
#include <csignal>
#include <limits>
#include <map>

#include "child_process.h"
#include "engine/platform/base/log.h"
#include "tests/support/scratch_folder.h"

namespace bw {
namespace {

using namespace std::chrono_literals;
using test::ChildChecks;
using test::runInChild;
using Storage = PreferenceStore::Storage;

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
    }

    std::unique_ptr<PreferenceStore> open() { return PreferenceStore::open(folder.root(), 50ms); }
    std::filesystem::path file() const { return folder / std::string(PreferenceStore::kFileName); }
    // Name of the n-th copy moved aside, the file name plus ".corrupt-n". Tests occupy number 1
    // and expect the damaged file at number 2, or check that number 1 was never created.
    std::filesystem::path aside(int n) const {
        return folder / (std::string(PreferenceStore::kFileName) + ".corrupt-" + std::to_string(n));
    }

    test::ScratchFolder folder;
};

TEST_F(PreferenceStoreTest, ValuesSurviveClosingAndReopening) {
    // The length is given because the text contains a NUL: 6 + 1 + 5 = 12 bytes. Without it the
    // string would end after "before".
    const std::string withNul("before\0after", 12);
    const std::string large(200'000, 'x');
    // Values that a detour through text or an ordinary comparison could lose: the sign of zero,
    // the smallest denormal, infinity and NaN.
    const float floats[] = {0.1f, -0.0f, std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    {
        auto store = open();
        ASSERT_TRUE(store->persistent());
        store->setInt("min", std::numeric_limits<int32_t>::min());
        store->setInt("max", std::numeric_limits<int32_t>::max());
        for (size_t i = 0; i < std::size(floats); ++i)
            store->setFloat("float" + std::to_string(i), floats[i]);
        store->setString("empty", "");
        store->setString("nul", withNul);
        store->setString("large", large);
        store->setString("key with 'quotes' and ünïcode", "välue");
        // Left unflushed: closing saves it.
    }
    auto store = open();
    EXPECT_EQ(store->getInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store->getInt("max"), std::numeric_limits<int32_t>::max());
    // Compared by bits, since NaN is unequal to itself and -0.0f equals 0.0f under ==.
    for (size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(store->getFloat("float" + std::to_string(i))),
                  std::bit_cast<uint32_t>(floats[i]))
            << "float " << i;
    EXPECT_TRUE(store->hasKey("empty"));
    // A stored empty string is a value, so the fallback must not replace it.
    EXPECT_EQ(store->getString("empty", "fallback"), "");
    EXPECT_EQ(store->getString("nul"), withNul);
    // A plain comparison inside EXPECT_TRUE keeps 200'000 characters out of the failure message.
    EXPECT_TRUE(store->getString("large") == large);
    EXPECT_EQ(store->getString("key with 'quotes' and ünïcode"), "välue");
    // Loading the saved values does not count as a change.
    EXPECT_FALSE(store->dirty());
}

TEST_F(PreferenceStoreTest, ReplacedTypesAndDeletionsAreSaved) {
    {
        auto store = open();
        store->setInt("level", 3);
        store->setInt("coins", 10);
        store->setInt("gems", 5);
        ASSERT_TRUE(store->flush());
        // The key changes from integer to string after a flush. The old integer must not survive
        // beside it, which the getInt fallback below confirms.
        store->setString("level", "three");
        store->deleteKey("coins");
        ASSERT_TRUE(store->flush());
    }
    {
        auto store = open();
        EXPECT_EQ(store->getString("level"), "three");
        EXPECT_EQ(store->getInt("level", -1), -1);
        EXPECT_FALSE(store->hasKey("coins"));
        EXPECT_EQ(store->getInt("gems"), 5);
        // Deleting everything and the new key below share one unflushed batch. Their order must
        // hold on saving, or "fresh" would vanish with the rest.
        store->deleteAll();
        store->setInt("fresh", 1);
    }
    auto store = open();
    EXPECT_FALSE(store->hasKey("level"));
    EXPECT_FALSE(store->hasKey("gems"));
    EXPECT_EQ(store->getInt("fresh"), 1);
}

TEST_F(PreferenceStoreTest, ReadingWithAnotherTypeGivesTheFallback) {
    {
        auto store = open();
        store->setInt("int", 7);
        store->setFloat("float", 2.5f);
        store->setString("string", "text");
    }
    // Reopened so that the types are the ones read back from the file, not those still in memory.
    auto store = open();
    // There is no conversion between types: the stored 7 does not come back as 7.0f.
    EXPECT_EQ(store->getFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store->getString("int", "fallback"), "fallback");
    EXPECT_EQ(store->getInt("float", -1), -1);
    EXPECT_EQ(store->getString("float", "fallback"), "fallback");
    EXPECT_EQ(store->getInt("string", -1), -1);
    EXPECT_EQ(store->getFloat("string", -1.0f), -1.0f);
    EXPECT_EQ(store->getInt("missing", -1), -1);
    EXPECT_TRUE(store->hasKey("int"));
    EXPECT_FALSE(store->hasKey("missing"));
}

TEST_F(PreferenceStoreTest, WritesAreReadableAtOnceAndDirtyUntilFlushed) {
    auto store = open();
    EXPECT_FALSE(store->dirty());
    store->setInt("coins", 5);
    store->setFloat("zero", 0.0f);
    EXPECT_EQ(store->getInt("coins"), 5);
    EXPECT_TRUE(store->dirty());
    EXPECT_TRUE(store->commitIfDirty());
    EXPECT_FALSE(store->dirty());

    // Re-setting what is already there is no change.
    store->setInt("coins", 5);
    store->deleteKey("never stored");
    // Neither writing the same value again nor deleting an unknown key may cause another save.
    EXPECT_FALSE(store->dirty());
    // But another type, or another float that compares equal, is.
    store->setFloat("coins", 5.0f);
    EXPECT_TRUE(store->dirty());
    EXPECT_TRUE(store->flush());
    // 0.0f == -0.0f is true, so a change test based on == would miss this. The store has to tell
    // the two apart.
    store->setFloat("zero", -0.0f);
    EXPECT_TRUE(store->dirty());
}

TEST_F(PreferenceStoreTest, KillRightAfterFlushLosesNothing) {
    const auto end = runInChild([&] {
        auto store = open();
        for (int i = 0; i < 1000; ++i) store->setInt("key" + std::to_string(i), i);
        store->setString("save", std::string(100'000, 's'));
        // Exit codes 1 and 2 mark a failed flush and a kill that did not happen. The parent
        // expects neither, but a death by SIGKILL.
        if (!store->flush()) return 1;
        // SIGKILL runs no destructors, so closing cannot save anything here. What the parent finds
        // must have been written by flush().
        std::raise(SIGKILL);
        return 2;
    });
    ASSERT_EQ(end.signal, SIGKILL) << "child exit code " << end.exitCode;
    auto store = open();
    ASSERT_TRUE(store->persistent());
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(store->getInt("key" + std::to_string(i), -1), i);
    EXPECT_TRUE(store->getString("save") == std::string(100'000, 's'));
}

TEST_F(PreferenceStoreTest, KillMidFrameLosesOnlyThatFrame) {
    const auto end = runInChild([&] {
        auto store = open();
        store->setInt("first frame", 1);
        // Marks the end of the first frame: from here on, its value must survive the kill.
        if (!store->commitIfDirty()) return 1;
        // Overwrites a committed key without committing again. After the kill the value must be 1,
        // not 2, and the key added beside it must be absent.
        store->setInt("first frame", 2);
        store->setInt("second frame", 2);
        std::raise(SIGKILL);
        return 2;
    });
    ASSERT_EQ(end.signal, SIGKILL) << "child exit code " << end.exitCode;
    auto store = open();
    EXPECT_EQ(store->getInt("first frame"), 1);
    EXPECT_FALSE(store->hasKey("second frame"));
}

TEST_F(PreferenceStoreTest, FailedFlushKeepsChangesAndRetries) {
    const std::string save(1'000'000, 'z');
    const auto end = runInChild([&] {
        ChildChecks check;
        // Opened before the disk fills up, so that the failure hits the flush and not the opening.
        auto store = open();
        check.expect(store->persistent());
        // 64 * 1024 is 65'536 bytes, far too little for the save of 1'000'000.
        test::fillDiskAt(64 * 1024);
        store->setString("save", save);
        check.expect(!store->flush());
        // After a failed flush the value is still readable and still marked as unsaved, which is
        // what makes a retry possible.
        check.expect(store->dirty() && store->getString("save") == save);
        check.expect(!store->commitIfDirty());
        int errors = 0;
        for (const auto& line : Log::lines())
            if (line.level == LogLevel::Error &&
                line.text.find(file().string()) != std::string::npos)
                ++errors;
        check.expect(errors == 1);  // the engine retries every frame; one line is enough
        // With room again, the next commit saves the kept value without it being set a second
        // time, and the recovery is logged.
        test::freeDisk();
        check.expect(store->commitIfDirty());
        check.expect(!store->dirty());
        check.expect(Log::contains("works again"));
        return check.exitCode();
    });
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.exitCode, 0) << "first failing check in the child";
    EXPECT_TRUE(open()->getString("save") == save);
}

// One way to damage the store file. The function receives the file's path and leaves the damaged
// file there.
struct Damage {
    const char* name;
    void (*apply)(const std::filesystem::path& file);

    friend void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }
};

// Cases that start from a real store close it in an inner block before touching the bytes, so that
// the values are in the main file by then. They also store "key1", which lets the test check that
// no old value shows up in the fresh store.
const Damage kDamages[] = {
    {"NotADatabase",
     [](const std::filesystem::path& file) { test::writeBytes(file, std::string(10'000, '#')); }},
    {"TrashedPages",
     [](const std::filesystem::path& file) {
         {
             auto store = PreferenceStore::open(file.parent_path());
             for (int i = 0; i < 2000; ++i) store->setInt("key" + std::to_string(i), i);
         }
         std::string bytes = test::readBytes(file);
         // The next line overwrites bytes 4096 up to 12'288, so the file must be longer than that.
         // The 2000 keys make it large enough, and the first 4096 bytes stay intact.
         ASSERT_GT(bytes.size(), 16'384u);
         bytes.replace(4096, 8192, 8192, '\xff');
         test::writeBytes(file, bytes);
     }},
    {"Truncated",
     [](const std::filesystem::path& file) {
         {
             auto store = PreferenceStore::open(file.parent_path());
             for (int i = 0; i < 2000; ++i) store->setInt("key" + std::to_string(i), i);
         }
         const std::string bytes = test::readBytes(file);
         test::writeBytes(file, bytes.substr(0, bytes.size() / 2));
     }},
    {"HalfAHeader",
     [](const std::filesystem::path& file) {
         {
             auto store = PreferenceStore::open(file.parent_path());
             store->setInt("key1", 1);
         }
         // Leaves 50 bytes: the file is not empty, which would count as a valid new store, but far
         // too short to hold one.
         test::writeBytes(file, test::readBytes(file).substr(0, 50));
     }},
};

class DamagedPreferencesTest : public PreferenceStoreTest,
                               public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedPreferencesTest, FileIsMovedAsideAndAFreshStoreStarts) {
    GetParam().apply(file());
    // Taken before the store is opened, for comparison with the copy moved aside.
    const std::string damaged = test::readBytes(file());
    test::writeBytes(aside(1), "kept from an earlier run");
    // Some cases open a store themselves, so their lines are dropped before the behaviour under
    // test starts.
    Log::clear();

    {
        auto store = open();
        EXPECT_TRUE(store->persistent());
        // FreshFile tells a store that replaced a damaged file from one that opened an existing
        // file.
        EXPECT_EQ(store->storage(), Storage::FreshFile);
        EXPECT_FALSE(store->hasKey("key1"));
        store->setInt("after", 1);
    }
    EXPECT_EQ(test::readBytes(aside(1)), "kept from an earlier run");
    EXPECT_TRUE(test::readBytes(aside(2)) == damaged) << "the damaged file is kept as it was";
    EXPECT_TRUE(Log::contains(file().string()));
    EXPECT_TRUE(Log::contains(aside(2).string()));
    // The replacement is a working file: the value set in it survives another opening.
    EXPECT_EQ(open()->getInt("after"), 1);
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedPreferencesTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, ZeroLengthFileIsAnEmptyStoreAndIsKept) {
    test::writeBytes(file(), "");
    {
        auto store = open();
        // An empty file is taken as a store without values. It is neither reported as fresh nor
        // moved aside.
        EXPECT_EQ(store->storage(), Storage::File);
        EXPECT_FALSE(store->hasKey("LVL"));
        store->setInt("LVL", 2);
    }
    EXPECT_EQ(open()->getInt("LVL"), 2);
    EXPECT_FALSE(std::filesystem::exists(aside(1)));
}

// Something other than a regular file at the store's path. The second argument is a real store
// elsewhere, which the link case points to.
struct InTheWay {
    const char* name;
    void (*make)(const std::filesystem::path& file, const std::filesystem::path& outside);
};

// A store elsewhere reached through a link would be written by us and by whoever owns it.
const InTheWay kInTheWay[] = {
    {"Folder", [](const std::filesystem::path& file,
                  const std::filesystem::path&) { std::filesystem::create_directory(file); }},
    {"Link",
     [](const std::filesystem::path& file, const std::filesystem::path& outside) {
         std::filesystem::create_symlink(outside, file);
     }},
    // Nothing writes to it: waiting for a writer would hang the test.
    {"Fifo", [](const std::filesystem::path& file,
                const std::filesystem::path&) { ::mkfifo(file.c_str(), 0644); }},
};

TEST_F(PreferenceStoreTest, SomethingElseInPlaceOfTheFileIsLeftAloneAndMemoryUsed) {
    const std::filesystem::path elsewhere = folder / "elsewhere";
    {
        // A valid store for the link to point at. If the link were followed, opening would succeed
        // and "theirs" would be readable.
        auto store = PreferenceStore::open(elsewhere);
        store->setInt("theirs", 1);
    }
    const std::string theirs = test::readBytes(elsewhere / std::string(PreferenceStore::kFileName));
    for (const InTheWay& way : kInTheWay) {
        SCOPED_TRACE(way.name);
        // Clears the entry of the previous round. For a link this removes the link itself, not the
        // store behind it.
        std::filesystem::remove_all(file());
        way.make(file(), elsewhere / std::string(PreferenceStore::kFileName));
        // symlink_status looks at the entry itself, so the later comparison notices a link
        // replaced by a file.
        const auto type = std::filesystem::symlink_status(file()).type();
        Log::clear();
        {
            auto store = open();
            EXPECT_EQ(store->storage(), Storage::Unusable);
            EXPECT_FALSE(store->persistent());
            EXPECT_FALSE(store->hasKey("theirs"));
            EXPECT_TRUE(Log::contains(file().string()));
            store->setInt("ours", 2);
            // In memory a flush has nothing to write and reports success. persistent() is what
            // shows that the values will be lost.
            EXPECT_TRUE(store->flush());
        }
        EXPECT_EQ(std::filesystem::symlink_status(file()).type(), type);
        EXPECT_FALSE(std::filesystem::exists(aside(1)));
    }
    EXPECT_TRUE(test::readBytes(elsewhere / std::string(PreferenceStore::kFileName)) == theirs);
}

TEST_F(PreferenceStoreTest, UnusableLocationFallsBackToMemory) {
    // Tests may run as root, where permissions stop nothing: make the paths impossible instead.
    test::writeBytes(folder / "file", "a regular file");
    std::filesystem::create_directory(file());
    // In the first location a regular file stands where a parent folder is needed. In the second
    // the folder is fine, but a directory occupies the store's own path.
    const std::filesystem::path unusable[] = {folder / "file" / "data", folder.root()};
    for (const auto& dataDir : unusable) {
        SCOPED_TRACE(dataDir.string());
        Log::clear();
        auto store = PreferenceStore::open(dataDir);
        EXPECT_FALSE(store->persistent());
        EXPECT_TRUE(Log::contains((dataDir / std::string(PreferenceStore::kFileName)).string()));
        store->setInt("coins", 3);
        EXPECT_EQ(store->getInt("coins"), 3);
        // Success also clears the dirty state, so the memory store does not stay permanently
        // unsaved.
        EXPECT_TRUE(store->flush());
        EXPECT_FALSE(store->dirty());
    }
    EXPECT_TRUE(std::filesystem::is_directory(file()));
}

TEST_F(PreferenceStoreTest, FileLockedByAnotherProcessIsLeftUntouched) {
    // Two pipes keep the processes in step: the child reports that its store is saved and open,
    // and later waits for the parent's byte before closing it.
    int toParent[2];
    int toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    // A plain fork, because the parent has to run its checks while the child is still alive and
    // holding the file.
    const pid_t owner = ::fork();
    if (owner == 0) {
        auto store = open();
        store->setInt("owner", 1);
        const char ready = store->flush() ? 'y' : 'n';
        char done;
        if (::write(toParent[1], &ready, 1) != 1 || ::read(toChild[0], &done, 1) != 1) ::_exit(1);
        // _exit runs no destructors, so the store has to be closed by hand.
        store.reset();
        ::_exit(0);
    }
    char ready = 0;
    // Blocks until the child has flushed, so the file is certain to be in use when the parent
    // opens it.
    ASSERT_EQ(::read(toParent[0], &ready, 1), 1);
    ASSERT_EQ(ready, 'y');

    {
        auto store = open();
        EXPECT_FALSE(store->persistent());
        EXPECT_EQ(store->storage(), Storage::Locked);
        EXPECT_TRUE(Log::contains(file().string()));
        EXPECT_TRUE(Log::contains("locked"));
        store->setInt("intruder", 1);
        // The flush succeeds in memory only: "intruder" must be missing from the file at the end.
        EXPECT_TRUE(store->flush());
    }
    // Lets the child go on. Waiting for it to exit before reopening ensures that the lock is gone.
    ASSERT_EQ(::write(toChild[1], "x", 1), 1);
    int status = 0;
    ::waitpid(owner, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) ::close(fd);

    auto store = open();
    EXPECT_EQ(store->getInt("owner"), 1);
    EXPECT_FALSE(store->hasKey("intruder"));
    EXPECT_FALSE(std::filesystem::exists(aside(1)));
}

struct ReadOnlyCase {
    const char* name;
    bool killed;  // the last run ended without closing, leaving its commits in the "-wal" file
    friend void PrintTo(const ReadOnlyCase& c, std::ostream* out) { *out << c.name; }
};

class ReadOnlyFolderTest : public PreferenceStoreTest,
                           public ::testing::WithParamInterface<ReadOnlyCase> {
protected:
    // Maps each file name to its content, so one comparison finds files that were added, removed
    // or altered.
    std::map<std::string, std::string> snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder.root()))
            files[entry.path().filename().string()] = test::readBytes(entry.path());
        return files;
    }
};

TEST_P(ReadOnlyFolderTest, SavedValuesAreReadAndNothingIsWritten) {
    // Prepared in a child because the killed case has to end without closing the store. In the
    // other case, leaving the function closes it normally.
    const auto saved = runInChild([&] {
        auto store = open();
        store->setInt("LVL", 5);
        store->setString("name", "kept");
        if (!store->flush()) return 1;
        if (GetParam().killed) std::raise(SIGKILL);
        return 0;
    });
    ASSERT_TRUE(GetParam().killed ? saved.signal == SIGKILL : saved.exitCode == 0);
    const auto before = snapshot();
    // Confirms the starting point: the "-wal" file is there after the kill and absent after a
    // clean close. Otherwise both cases would test the same thing.
    ASSERT_EQ(before.count(std::string(PreferenceStore::kFileName) + "-wal"),
              GetParam().killed ? 1u : 0u);
    namespace fs = std::filesystem;
    // Without write permission on the folder no helper file can be created beside the store, and
    // the loop below makes the files themselves read-only too.
    fs::permissions(folder.root(), fs::perms::owner_read | fs::perms::owner_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    for (const auto& [name, bytes] : before)
        fs::permissions(folder / name, fs::perms::owner_read | fs::perms::others_read);

    const auto end = runInChild([&] {
        ChildChecks check;
        // Needed because root could write in spite of the permissions.
        check.expect(test::dropToOrdinaryUser());
        {
            auto store = open();
            check.expect(store->storage() == Storage::ReadOnlyFile);
            check.expect(!store->persistent());
            check.expect(store->getInt("LVL") == 5);
            check.expect(store->getString("name") == "kept");
            // The store still accepts changes for this run. They live in memory, and the final
            // snapshot shows that the 5 on disk was not replaced.
            store->setInt("LVL", 6);
            check.expect(store->getInt("LVL") == 6);
            check.expect(store->flush());
        }
        check.expect(Log::contains("read-only"));
        // The condition has to be reported as a read-only store, not as a raw input/output error.
        check.expect(!Log::contains("disk I/O"));
        return check.exitCode();
    });
    // Given back before the ASSERT, so that an early return does not leave a folder that cannot be
    // emptied.
    fs::permissions(folder.root(), fs::perms::owner_all);
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.exitCode, 0) << "first failing check in the child";
    EXPECT_TRUE(snapshot() == before) << "nothing in the folder changed";
}

INSTANTIATE_TEST_SUITE_P(Store, ReadOnlyFolderTest,
                         ::testing::Values(ReadOnlyCase{"ClosedCleanly", false},
                                           ReadOnlyCase{"AfterACrash", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bw
