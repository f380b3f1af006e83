/*
 * Checks that the player's swords outlast trouble around and inside the armoury file: a broken or
 * locked preference store, something else in the file's place, writes that fail, a changed
 * catalogue and a level out of range. Tests bring the save into a known state, load it again in a
 * new run, a second engine or a second catalogue, and compare the swords, the file's bytes and
 * what was kept aside. Runs share one data folder, so what one leaves on disk is what the next one
 * loads. Files are changed after stop(), or through the running engine just before newRun().
 */
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/platform/base/preference_store.h"
#include "game/core/game_systems.h"
#include "tests/game/progression/armoury_progress.h"
#include "tests/game/progression/level_fixture.h"

namespace bw::test {

namespace {

namespace fs = std::filesystem;

// What can happen to the preference store between two runs while the armoury file is fine.
struct StoreTrouble {
    // Becomes the last part of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    void (*inflict)(const fs::path& store);
};

// Truncating first leaves nothing of the real store behind, however long it was.
void overwriteWithNoise(const fs::path& store) {
    std::ofstream(store, std::ios::binary | std::ios::trunc) << std::string(8192, '\xA5');
}
// The first 1000 bytes stay real, so the store begins well and then breaks off. A store shorter
// than that would be padded with zeros instead of cut.
void cutShort(const fs::path& store) {
    fs::resize_file(store, 1000);
}
void makeEmpty(const fs::path& store) {
    fs::resize_file(store, 0);
}
// The file has to go first, since a folder cannot be created under a name that a file still holds.
void folderInItsPlace(const fs::path& store) {
    fs::remove(store);
    fs::create_directory(store);
}

class PreferenceTroubleTest : public SwordsTest,
                              public ::testing::WithParamInterface<StoreTrouble> {};

TEST_P(PreferenceTroubleTest, LeavesTheArmouryFileAndItsSwordsAlone) {
    makeProgress(armoury());
    // Copied out as values, because stop() ends the run these swords belong to.
    const std::vector<Entry> progressed = entriesOf(armoury().swords);
    const std::string file = savedFile();
    stop();
    const fs::path store = dataDir() / PreferenceStore::kFileName;
    // These are SQLite's side files. A leftover one could bring back content that the damage is
    // meant to take away. Removing one that does not exist is no error, so it does not matter
    // which are there.
    for (const char* companion : {"-wal", "-shm", "-journal"})
        fs::remove(store.string() + companion);
    GetParam().inflict(store);

    newRun();
    EXPECT_EQ(entriesOf(armoury().swords), progressed);
    EXPECT_EQ(armoury().equippedId(), armoury().swords[2].id());
    // Equal bytes and nothing kept aside show that the armoury was neither reset nor repaired on
    // account of the store.
    EXPECT_EQ(savedFile(), file);
    EXPECT_EQ(keptAsideCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Store, PreferenceTroubleTest,
                         ::testing::Values(StoreTrouble{"Damaged", overwriteWithNoise},
                                           StoreTrouble{"Truncated", cutShort},
                                           StoreTrouble{"ZeroLength", makeEmpty},
                                           StoreTrouble{"AFolder", folderInItsPlace}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second copy of the game on the same folder finds the store locked and keeps its preferences
// in memory, where the armoury's one-time reset flag reads 0.
TEST_F(SwordsTest, ASecondCopyOfTheGameOnTheSameFolderLoadsTheSwords) {
    makeProgress(armoury());
    const std::vector<Entry> progressed = entriesOf(armoury().swords);
    const std::string file = savedFile();
    ASSERT_TRUE(engine().prefs().flush());
    {
        // The second copy ends with this block, so the checks after it also cover anything its
        // shutdown might write.
        Engine second(runOptions(dataDir()));
        installGameSystems(second, true);
        EXPECT_FALSE(second.prefs().persistent()) << "the store should be locked by the first";
        ArmouryData& seen = ArmouryData::current();
        EXPECT_EQ(entriesOf(seen.swords), progressed);
        EXPECT_EQ(second.data().readText(ArmouryData::kFileName), file);
    }
    EXPECT_EQ(savedFile(), file);
    EXPECT_EQ(keptAsideCount(), 0);
}

// Something in the armoury file's place that holds no swords: it is kept aside byte for byte and
// the catalogue starts again beside it.
struct InTheWay {
    const char* name;
    void (*put)(const fs::path& file);
    // A piece of the log text that must appear, giving the reason the file was refused.
    const char* logged;
};

// Valid JSON, but the list is under "weapons" and not "allWeapons", so parsing succeeds and still
// finds no swords.
void oldFormat(const fs::path& file) {
    std::ofstream(file) << R"({"weapons":[{"id":1,"lvl":2}],"version":1})";
}
void zeroLength(const fs::path& file) {
    std::ofstream{file};
}
// Spaces after the object keep it valid JSON. They fill kMaxSaveBytes on their own, so with the
// object in front the file is over the limit by the object's length.
void overALimit(const fs::path& file) {
    std::ofstream(file) << R"({"equippedID":0,"allWeapons":[],"perstigeMode":false})"
                        << std::string(DataFolder::kMaxSaveBytes, ' ');
}
// The file inside gives contentsOf() something to compare: the folder reads as "inside.txt: kept"
// before and after the move.
void aFolder(const fs::path& file) {
    fs::create_directory(file);
    std::ofstream(file / "inside.txt") << "kept";
}

class InTheWayTest : public SwordsTest, public ::testing::WithParamInterface<InTheWay> {};

TEST_P(InTheWayTest, IsKeptAsideAndTheSwordsStartAgain) {
    armoury();
    stop();
    const fs::path file = dataDir() / ArmouryData::kFileName;
    fs::remove(file);
    GetParam().put(file);
    // Read before newRun(), which moves the thing away from this path.
    const std::string before = contentsOf(file);

    newRun();
    EXPECT_EQ(armoury().ownedCount(), 1);
    EXPECT_TRUE(armoury().swords[0].owned);
    EXPECT_EQ(armoury().equippedId(), armoury().swords[0].id());
    EXPECT_TRUE(ArmouryFile::fromJson(savedFile()).intact);
    const auto aside = keptAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside.begin()->second, before);
    EXPECT_TRUE(Log::contains(GetParam().logged)) << "the reason is logged";
    // Lines below Warning may name the file too. At Warning and above there must be exactly one,
    // so the same trouble is not reported twice.
    EXPECT_EQ(std::count_if(Log::lines().begin(), Log::lines().end(),
                            [](const LogLine& line) {
                                return line.level >= LogLevel::Warning &&
                                       line.text.find(ArmouryData::kFileName) != std::string::npos;
                            }),
              1)
        << "one line for the file";
    EXPECT_FALSE(fs::exists(dataDir() / (std::string(ArmouryData::kFileName) + ".new")))
        << "no copy left behind";
}

// The first two cases share a message because both come down to a file without swords. The other
// texts stop inside the bracket, so the details that follow are not pinned down.
INSTANTIATE_TEST_SUITE_P(
    Save, InTheWayTest,
    ::testing::Values(
        InTheWay{"OldFormat", oldFormat, "armoryData.json: no swords in it"},
        InTheWay{"ZeroLength", zeroLength, "armoryData.json: no swords in it"},
        InTheWay{"OverTheSizeLimit", overALimit, "armoryData.json is not read (it is"},
        InTheWay{"AFolder", aFolder, "armoryData.json: could not be read (it is a folder"}),
    [](const auto& info) { return std::string(info.param.name); });

// Files this process writes stop growing past a few bytes, as on a full disk: writes fail
// (EFBIG) while renames still work.
class FullDisk {
public:
    // The signal is ignored before the limit drops, because SIGXFSZ by default ends the process
    // and write() would never get to return its error. Only the soft limit is lowered, so the
    // destructor can raise it again without special rights.
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &before_);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        limit.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse: the limit is lifted before the old handler returns, so no write can meet
    // the limit with the signal active.
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, handler_);
    }
    // A copy would put the old limit back when it died, while the first object still counted on
    // the low one.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit before_{};
    void (*handler_)(int) = nullptr;
};

TEST_F(SwordsTest, ARepairThatCannotBeSavedLeavesTheDamagedFileToBeReadAgain) {
    makeProgress(armoury());
    const std::vector<Entry> progressed = entriesOf(armoury().swords);
    // The cut falls in the fourth entry, so the three before it are whole and can be salvaged.
    writeSavedFile(cutInFourthEntry(savedFile()));
    const std::string damaged = savedFile();
    auto expectSalvaged = [&](const ArmouryData& data) {
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(entryOf(data.swords[i]), progressed[i]) << i;
        EXPECT_EQ(data.equippedId(), data.swords[2].id());
    };

    newRun();
    {
        // The armoury has to load inside this block for its save to meet the limit. The limit
        // holds for the whole process, so the block is kept to that one call.
        const FullDisk full;
        expectSalvaged(armoury());
    }
    EXPECT_EQ(keptAsideCount(), 0) << "nothing moved before the repaired copy is on disk";
    EXPECT_EQ(savedFile(), damaged);
    EXPECT_TRUE(Log::contains("left as it is until a new copy can be saved"));

    // With room to write again, the same damaged file gives the same three swords, but now it is
    // kept aside and an intact one takes its place.
    newRun();
    expectSalvaged(armoury());
    const auto aside = keptAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside.begin()->second, damaged);
    EXPECT_TRUE(ArmouryFile::fromJson(savedFile()).intact);
    EXPECT_FALSE(fs::exists(dataDir() / (std::string(ArmouryData::kFileName) + ".new")));
}

// A catalogue of the saved run's records with `change` made to it, loaded from the saved file.
ArmouryData updatedCatalogue(
    Engine& engine, const ArmouryData& saved,
    const std::function<void(std::vector<std::shared_ptr<const SwordRecord>>&)>& change) {
    // Copies the list but shares the records, so the saved catalogue stays as it is and tests can
    // compare record pointers between the two.
    std::vector<std::shared_ptr<const SwordRecord>> records = saved.swordRecords;
    change(records);
    ArmouryData updated(engine, std::move(records));
    updated.loadOrReset();
    return updated;
}

TEST_F(SwordsTest, ASwordAddedByAnUpdateMovesNoSavedState) {
    makeProgress(armoury());
    const ArmouryData& saved = armoury();
    auto added = std::make_shared<SwordRecord>();
    // Must be an id that no saved entry has, or the new sword would take over that entry's state.
    added->swordId = 42;
    const ArmouryData updated = updatedCatalogue(
        engine(), saved, [&](auto& records) { records.insert(records.begin() + 1, added); });

    ASSERT_EQ(updated.swords.size(), saved.swords.size() + 1);
    EXPECT_EQ(entryOf(updated.swords[1]), (Entry{1, false, 100, false})) << "the new sword";
    EXPECT_EQ(updated.swords[1].record, added);
    for (size_t i = 0; i < saved.swords.size(); ++i) {
        // Sword 0 keeps its place and the rest sit one further on: saved sword 2 is now at index
        // 3.
        const SavedSword& moved = updated.swords[i < 1 ? i : i + 1];
        EXPECT_EQ(entryOf(moved), entryOf(saved.swords[i])) << "sword " << i;
        EXPECT_EQ(moved.record, saved.swords[i].record);
    }
    // Holds although the equipped sword's index changed, because the save names it by id.
    EXPECT_EQ(updated.equippedId(), saved.equippedId());
    EXPECT_EQ(keptAsideCount(), 0) << "a catalogue that grew is no damage";
}

TEST_F(SwordsTest, ASwordTakenOutByAnUpdateKeepsTheOthersAndItsStateAside) {
    makeProgress(armoury());
    const ArmouryData& saved = armoury();
    const std::string file = savedFile();
    // Index 2 is the sword that makeProgress() leaves equipped, so the update removes the one in
    // use.
    const ArmouryData updated = updatedCatalogue(
        engine(), saved, [](auto& records) { records.erase(records.begin() + 2); });

    ASSERT_EQ(updated.swords.size(), saved.swords.size() - 1);
    for (size_t i = 0; i < updated.swords.size(); ++i) {
        // Maps a new index to the old one across the gap: 0 and 1 stay, 2 was 3, 3 was 4.
        const size_t was = i < 2 ? i : i + 1;
        EXPECT_EQ(entryOf(updated.swords[i]), entryOf(saved.swords[was])) << "sword " << was;
    }
    EXPECT_TRUE(Log::contains("names sword 2, which the catalogue does not have"));
    const auto aside = keptAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside.begin()->second, file) << "the taken-out sword's state is not lost";
}

// A hand-edited or damaged file with a level far past play: held to the top level, so levelling
// and the level bar stay inside an int.
TEST_F(SwordsLevelTest, ASwordLevelPastTheTopIsHeldThereAndLevelsNoFurther) {
    nlohmann::ordered_json file = nlohmann::ordered_json::parse(savedFile());
    for (auto& entry : file["allWeapons"]) {
        entry["available"] = true;
        entry["unlockedOrder"] = 0;
    }
    // The largest int: adding one to it, as a level-up or the bar's divisor does, would overflow.
    file["allWeapons"][0]["currentLevel"] = std::numeric_limits<int>::max();
    file["perstigeMode"] = true;
    writeSavedFile(file.dump());
    newRun();
    // Coins for the click below, so the level is not held back for want of money.
    startLevel(1000);

    EXPECT_EQ(equipped().currentLevel, SavedSword::kHighestLevel);
    // Lowering the level counts as a repair, so the file as it was edited is kept aside.
    EXPECT_EQ(keptAsideCount(), 1);
    panel().onDamageButtonClicked();
    frames(2);
    EXPECT_EQ(equipped().currentLevel, SavedSword::kHighestLevel);
    EXPECT_EQ(panel().damageText->text, "LVL " + std::to_string(SavedSword::kHighestLevel));
    EXPECT_EQ(UpgradePanel::levelBarDivisor(equipped().currentLevel, true),
              SavedSword::kHighestLevel + 1);
}

}  // namespace

}  // namespace bw::test
