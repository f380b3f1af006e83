/*
 * Checks how the sword catalogue is written to its JSON file, read back in a later run and
 * repaired when the file is damaged. A test gets the catalogue with armoury(), changes it or
 * overwrites the file, calls newRun() and asks for armoury() again, which reads what the file now
 * holds. States are compared as Entry values, and files as exact text. Damage cases turn a good
 * text into a bad one and say how many leading entries must survive; saved games from the fixtures
 * must load without any repair.
 */
#include <cctype>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "game/progression/armoury_file.h"
#include "tests/game/progression/armoury_progress.h"

namespace bw::test {

namespace {

TEST_F(SwordsTest, FirstRunOwnsAndEquipsOnlyTheFirstSword) {
    ArmouryData& data = armoury();
    ASSERT_GE(data.swords.size(), 8u);
    EXPECT_EQ(read(keys::initialArmouryDataReset), 1);

    const nlohmann::json file = nlohmann::json::parse(savedFile());
    EXPECT_EQ(file["equippedID"], data.swords[0].id());
    EXPECT_EQ(file["perstigeMode"], false);
    ASSERT_EQ(file["allWeapons"].size(), data.swords.size());
    for (size_t i = 0; i < data.swords.size(); ++i) {
        const auto& entry = file["allWeapons"][i];
        EXPECT_EQ(entry["currentLevel"], 1) << i;
        EXPECT_EQ(entry["available"], i == 0) << i;
        // Order 100 marks a sword not yet unlocked; the first sword has order 0.
        EXPECT_EQ(entry["unlockedOrder"], i == 0 ? 0 : 100) << i;
        EXPECT_EQ(entry["backLog"], false) << i;
        EXPECT_EQ(data.swords[i].record, data.swordRecords[i]) << i;
    }
    EXPECT_TRUE(Log::contains("69 CLEAR SAVED DATA"));
    EXPECT_TRUE(Log::contains("69 Saved data file does not exist."));
}

TEST_F(SwordsTest, FileIsOneLineWithFieldsInDeclarationOrder) {
    armoury();
    const std::string text = savedFile();
    EXPECT_EQ(text.find_first_of(" \n\t"), std::string::npos) << text;
    // rfind from position 0 can match only at the very start, so this is a test for the prefix.
    EXPECT_EQ(text.rfind("{\"equippedID\":0,\"allWeapons\":[{\"weaponSetup\":{", 0), 0u) << text;
    // In a fresh catalogue only the first sword is available with order 0, so this piece must come
    // from its entry.
    EXPECT_NE(
        text.find("},\"currentLevel\":1,\"available\":true,\"unlockedOrder\":0,\"backLog\":false}"),
        std::string::npos)
        << text;
    EXPECT_TRUE(text.ends_with("],\"perstigeMode\":false}")) << text;
}

TEST_F(SwordsTest, SavedFileComesBackByteForByteInTheNextRun) {
    makeProgress(armoury());
    armoury().enterPrestige();
    armoury().save();
    const std::string written = savedFile();
    // Copied out as plain values, so the comparison does not lean on the first run's catalogue
    // after newRun().
    std::vector<Entry> before;
    for (const SavedSword& w : armoury().swords) before.push_back(entryOf(w));

    newRun();
    ArmouryData& loaded = armoury();
    EXPECT_TRUE(Log::contains("69 file exists load it1"));
    // Checked before save() is called, or a rewrite during loading would be hidden by the one
    // asked for here.
    EXPECT_EQ(savedFile(), written) << "loading must not rewrite the file";
    loaded.save();
    EXPECT_EQ(savedFile(), written);
    std::vector<Entry> after;
    for (const SavedSword& w : loaded.swords) after.push_back(entryOf(w));
    EXPECT_EQ(after, before);
    EXPECT_TRUE(loaded.prestigeMode());
    EXPECT_EQ(loaded.equippedId(), loaded.swords[2].id());
    EXPECT_EQ(loaded.swords[4].record, loaded.swordRecords[4]);
    EXPECT_EQ(keptAsideCount(), 0);
}

TEST_F(SwordsTest, AFileThatHasGoneStartsTheCatalogueAgain) {
    makeProgress(armoury());
    std::filesystem::remove(dataDir() / ArmouryData::kFileName);
    newRun();
    // makeProgress had three swords owned and sword 2 in hand. With the file gone none of that
    // comes back, and the first sword is the one owned and equipped.
    EXPECT_EQ(armoury().ownedCount(), 1);
    EXPECT_TRUE(armoury().swords[0].owned);
    EXPECT_EQ(armoury().equippedId(), armoury().swords[0].id());
}

// Each damaged file is kept aside and what it still held survives in the repaired catalogue.
struct DamageCase {
    const char* name;
    std::string (*damage)(const std::string& good);
    // Entries of the progressed catalogue the damaged file still holds in full.
    int entriesKept;
};

// Takes the good text only to fit the function pointer in DamageCase. It holds no entry, so
// nothing can be saved from it.
std::string garbage(const std::string&) {
    return "this is not { json";
}
std::string twoExtraEntries(const std::string& good) {
    std::string text = good;
    const std::string extra =
        ",{\"weaponSetup\":{\"instanceID\":77},\"currentLevel\":2,\"available\":true,"
        "\"unlockedOrder\":3,\"backLog\":false}";
    // Put in just before the bracket that closes the list, so the text stays valid JSON and only
    // the number of entries is wrong: eleven for nine swords. The extras have no weaponID and
    // stand past the last sword, so they must not change any of the nine.
    text.insert(text.find("],\"perstigeMode\""), extra + extra);
    return text;
}
// A file of a build that wrote no sword ids, so its entries can only go by position.
std::string withoutIds(const std::string& good) {
    // The ordered type keeps the fields as they were written; the plain json type would sort them
    // by name.
    nlohmann::ordered_json file = nlohmann::ordered_json::parse(good);
    for (auto& entry : file["allWeapons"]) entry["weaponSetup"].erase("weaponID");
    return file.dump();
}
std::string onlyThreeEntries(const std::string& good) {
    // The ids go first, so the three entries left can be matched by their place alone: swords 0, 1
    // and 2.
    nlohmann::ordered_json file = nlohmann::ordered_json::parse(withoutIds(good));
    file["allWeapons"].erase(file["allWeapons"].begin() + 3, file["allWeapons"].end());
    return file.dump();
}

// Numbers too big for an int, as a hand edit or a broken disk leaves them.
constexpr long long kPastIntRange = 99999999999;

std::string equippedIdPastIntRange(const std::string& good) {
    nlohmann::ordered_json file = nlohmann::ordered_json::parse(good);
    file["equippedID"] = kPastIntRange;
    return file.dump();
}
// Sword 1 is locked at level 1, which is also what an unreadable level and order give.
std::string lockedSwordPastIntRange(const std::string& good) {
    nlohmann::ordered_json file = nlohmann::ordered_json::parse(good);
    // One number lies above the range of an int and the other below it, so both ends are tried.
    file["allWeapons"][1]["currentLevel"] = kPastIntRange;
    file["allWeapons"][1]["unlockedOrder"] = -kPastIntRange;
    return file.dump();
}
// Text the salvage once fed to a pattern that recursed per character: a long run inside an
// entry, and nesting far deeper than any file of ours.
std::string longRunThenCut(const std::string& good) {
    std::string text = cutInFourthEntry(good);
    // The first instanceID found is that of the first entry, so the long run stands ahead of all
    // three entries that have to be saved. The cut is made before, and being counted from an
    // entry's start it is not moved by the run.
    text.insert(text.find("\"instanceID\""), "\"note\":\"" + std::string(600000, 'x') + "\",");
    return text;
}
std::string deepNestingAtTheEnd(const std::string& good) {
    // Drops the closing brace of the file and opens brackets that are never closed. All nine
    // entries stand before that point and are still whole.
    return good.substr(0, good.size() - 1) + ",\"extra\":" + std::string(300000, '[');
}
std::string cutWithEquippedIdPastIntRange(const std::string& good) {
    // The number is changed first because that step parses the text, and a text already cut would
    // not parse.
    return cutInFourthEntry(equippedIdPastIntRange(good));
}
std::string cutWithLockedSwordPastIntRange(const std::string& good) {
    // Sword 1 lies before the cut, so its unreadable numbers are met while entries are being
    // picked out of a broken text, not in a whole parse.
    return cutInFourthEntry(lockedSwordPastIntRange(good));
}

class DamagedFileTest : public SwordsTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, IsKeptAsideAndTheCatalogueRepaired) {
    makeProgress(armoury());
    std::vector<Entry> progressed;
    for (const SavedSword& w : armoury().swords) progressed.push_back(entryOf(w));
    // save() is not called here: the test counts on equip(), the last step of makeProgress, having
    // written the progress to the file.
    const std::string damaged = GetParam().damage(savedFile());
    writeSavedFile(damaged);

    newRun();
    ArmouryData& data = armoury();
    ASSERT_EQ(data.swords.size(), progressed.size());
    EXPECT_TRUE(Log::contains("armoryData.json: ")) << "the repair is logged";
    ASSERT_EQ(keptAsideCount(), 1);
    // The file is looked for by the start of its name, and its text must be the damaged one byte
    // for byte, so that nothing is lost by the repair.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("armoryData.json.corrupt")) {
            EXPECT_EQ(DataFolder(dataDir()).readText(name), damaged);
        }
    }

    // The state of a sword never unlocked: level 1, not owned, order 100, not set aside.
    const Entry locked{1, false, 100, false};
    for (size_t i = 0; i < progressed.size(); ++i) {
        // With 3 entries kept, swords 0 to 2 must have their progress, while sword 5, owned at
        // order 2 before the damage, is back to locked and sword 3 is no longer set aside.
        const Entry expected = int(i) < GetParam().entriesKept ? progressed[i] : locked;
        // The first sword stands apart because it must be owned even when nothing was saved, where
        // the locked state would be wrong for it.
        if (i == 0) {
            EXPECT_TRUE(data.swords[0].owned) << "the first sword stays owned";
            if (GetParam().entriesKept > 0) {
                EXPECT_EQ(entryOf(data.swords[0]), progressed[0]);
            }
            continue;
        }
        EXPECT_EQ(entryOf(data.swords[i]), expected) << "sword " << i;
        EXPECT_EQ(data.swords[i].record, data.swordRecords[i]);
    }

    // The repaired catalogue is saved whole, and the next run reads it without a repair.
    const auto reparsed = ArmouryFile::fromJson(savedFile());
    EXPECT_TRUE(reparsed.intact);
    EXPECT_EQ(reparsed.data.swords.size(), progressed.size());
    newRun();
    armoury();
    // Still the one copy from the first repair. A second would mean that the repaired file was
    // found damaged again.
    EXPECT_EQ(keptAsideCount(), 1);
}

// A count of 9 is the whole catalogue: the damage lies outside the entries, or in an entry whose
// fallback equals its real state. The cut files keep 3, as the cut falls in the fourth entry.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedFileTest,
    ::testing::Values(
        DamageCase{"Truncated", cutInFourthEntry, 3}, DamageCase{"Unparseable", garbage, 0},
        DamageCase{"TooLong", twoExtraEntries, 9}, DamageCase{"TooShort", onlyThreeEntries, 3},
        DamageCase{"EquippedIdPastIntRange", equippedIdPastIntRange, 9},
        DamageCase{"LevelPastIntRange", lockedSwordPastIntRange, 9},
        DamageCase{"TruncatedWithEquippedIdPastIntRange", cutWithEquippedIdPastIntRange, 3},
        DamageCase{"TruncatedWithLevelPastIntRange", cutWithLockedSwordPastIntRange, 3},
        DamageCase{"LongRunThenTruncated", longRunThenCut, 3},
        DamageCase{"DeepNesting", deepNestingAtTheEnd, 9}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwordsTest, TruncatedFileKeepsTheEquippedSword) {
    makeProgress(armoury());
    writeSavedFile(cutInFourthEntry(savedFile()));
    newRun();
    // equippedID is written ahead of the list, so the cut does not reach it, and sword 2 is among
    // the three entries still whole.
    EXPECT_EQ(armoury().equippedId(), armoury().swords[2].id());
}

// Files as the game writes them today (tests/fixtures/saves/<name>/armoryData.json): they load
// whole, sword by sword, and are written back byte for byte.
struct SavedGame {
    const char* name;
    int equippedId;
    bool prestige;
    // Each row is level, owned, unlock order and set aside, in catalogue order.
    std::vector<Entry> swords;
};

std::string fixtureText(const char* name) {
    std::ifstream in(std::string(BW_TEST_FIXTURES "/saves/") + name + "/armoryData.json");
    // Blanks at the end are then taken off, since the game writes none and the text is later
    // compared byte for byte. A file that cannot be opened gives an empty text, which the test
    // refuses. The extra brackets around the first iterator keep this line from being read as a
    // function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

class SavedGameTest : public SwordsTest, public ::testing::WithParamInterface<SavedGame> {};

TEST_P(SavedGameTest, LoadsWithItsSwordsLevelsAndPrestige) {
    const SavedGame& game = GetParam();
    const std::string text = fixtureText(game.name);
    ASSERT_FALSE(text.empty()) << game.name;
    armoury();  // the first run, which writes a fresh file
    writeSavedFile(text);

    newRun();
    ArmouryData& data = armoury();
    EXPECT_EQ(keptAsideCount(), 0) << "nothing to repair";
    EXPECT_EQ(data.equippedId(), game.equippedId);
    EXPECT_EQ(data.prestigeMode(), game.prestige);
    ASSERT_EQ(data.swords.size(), game.swords.size());
    for (size_t i = 0; i < game.swords.size(); ++i) {
        EXPECT_EQ(entryOf(data.swords[i]), game.swords[i]) << "sword " << i;
        EXPECT_EQ(data.swords[i].id(), int(i)) << "linked to its record by position";
    }
    // Written back with nothing changed but each sword's id added to its record reference.
    data.save();
    std::string withIds = text;
    for (size_t i = 0; i < game.swords.size(); ++i) {
        const std::string reference = "{\"instanceID\":" + std::to_string(i) + "}";
        // The closing brace is part of what is searched for, so a reference already given its
        // weaponID no longer matches and each step finds its own sword. For sword 2,
        // {"instanceID":2} becomes {"instanceID":2,"weaponID":2}.
        const size_t at = withIds.find(reference);
        ASSERT_NE(at, std::string::npos) << reference;
        withIds.replace(
            at, reference.size(),
            "{\"instanceID\":" + std::to_string(i) + ",\"weaponID\":" + std::to_string(i) + "}");
    }
    EXPECT_EQ(savedFile(), withIds);
}

// In the first game swords 0, 2 and 4 are owned, and two locked ones have been set aside. In the
// second all nine are owned, with the orders 0 to 8 each used once, and the sword in hand is the
// last one unlocked.
INSTANTIATE_TEST_SUITE_P(Saves, SavedGameTest,
                         ::testing::Values(SavedGame{"midgame",
                                                     2,
                                                     false,
                                                     {{3, true, 0, false},
                                                      {1, false, 100, true},
                                                      {2, true, 1, false},
                                                      {1, false, 100, true},
                                                      {1, true, 2, false},
                                                      {1, false, 100, false},
                                                      {1, false, 100, false},
                                                      {1, false, 100, false},
                                                      {1, false, 100, false}}},
                                           SavedGame{"prestige",
                                                     5,
                                                     true,
                                                     {{7, true, 0, false},
                                                      {3, true, 3, false},
                                                      {4, true, 1, true},
                                                      {3, true, 6, false},
                                                      {5, true, 2, false},
                                                      {3, true, 8, true},
                                                      {3, true, 4, false},
                                                      {2, true, 7, false},
                                                      {1, true, 5, false}}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace bw::test
