/*
 * Feeds whole and damaged texts straight to ArmouryFile::fromJson, without a catalogue or a file
 * on disk. sample() makes the good data, a damage function spoils its JSON, and the parsed result
 * is turned into State values to be compared with those taken directly from the sample. A damaged
 * text must come back as not intact, with a fault described, and still give each listed sword with
 * its id and state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/progression/armoury_file.h"

namespace bw::test {

namespace {

// Nine swords with ids 10 to 18 and states that tell them apart, sword 12 in hand.
ArmouryFile sample() {
    ArmouryFile file;
    file.equippedId = 12;
    for (int i = 0; i < 9; ++i) {
        auto record = std::make_shared<SwordRecord>();
        record->swordId = 10 + i;
        SavedSword weapon;
        weapon.record = record;
        // Levels run 1, 2, 3 and start again, and every other sword is owned. For i = 4 that gives
        // sword 14 at level 2, owned, with order 2; for i = 3, sword 13 at level 1, not owned and
        // the only one set aside.
        weapon.currentLevel = 1 + i % 3;
        weapon.owned = i % 2 == 0;
        weapon.unlockedOrder = weapon.owned ? i / 2 : SavedSword::kNotOwnedOrder;
        weapon.setAside = i == 3;
        file.swords.push_back(weapon);
    }
    return file;
}

struct State {
    int id, level;
    bool owned;
    int order;
    bool setAside;
    bool operator==(const State&) const = default;
};

std::vector<State> statesOf(const ArmouryFile::Parsed& parsed) {
    std::vector<State> states;
    for (size_t i = 0; i < parsed.data.swords.size(); ++i) {
        const SavedSword& w = parsed.data.swords[i];
        // The ids stand in a list beside the swords, matched by index. An entry read without an id
        // shows as -1, which no sword of the sample has.
        states.push_back({parsed.swordIds[i].value_or(-1), w.currentLevel, w.owned, w.unlockedOrder,
                          w.setAside});
    }
    return states;
}

std::vector<State> sampleStates(size_t count) {
    const ArmouryFile file = sample();
    std::vector<State> states;
    for (size_t i = 0; i < count; ++i) {
        const SavedSword& w = file.swords[i];
        // Read from the sample itself and not from its JSON, so a mistake in writing cannot hide
        // one in reading.
        states.push_back({w.id(), w.currentLevel, w.owned, w.unlockedOrder, w.setAside});
    }
    return states;
}

TEST(ArmouryFileRead, AWrittenFileReadsBackWholeWithItsIds) {
    const ArmouryFile::Parsed parsed = ArmouryFile::fromJson(sample().toJson());
    EXPECT_TRUE(parsed.intact) << parsed.fault;
    EXPECT_EQ(parsed.data.equippedId, 12);
    EXPECT_EQ(statesOf(parsed), sampleStates(9));
}

// The swords a damaged text still holds in full, with their ids; nothing here may crash, recurse
// per byte or take longer than one pass.
struct Damage {
    const char* name;
    std::string (*damage)(const std::string& good);
    std::vector<int> idsKept;
};

std::string cutInsideTheFifthEntry(const std::string& good) {
    size_t at = 0;
    for (int i = 0; i < 5; ++i) at = good.find("{\"weaponSetup\"", at + 1);
    // Forty bytes end inside the fifth entry's reference, before its level and state, so sword 14
    // cannot be kept.
    return good.substr(0, at + 40);
}
std::string aLongRunInAReference(const std::string& good) {
    std::string text = cutInsideTheFifthEntry(good);
    // 4 << 20 is 4,194,304 characters, placed in the first entry's reference, so the scan has to
    // get past them before it has a single sword.
    text.insert(text.find("\"instanceID\""), "\"n\":\"" + std::string(4 << 20, 'x') + "\",");
    return text;
}
std::string nestedPastAnyFile(const std::string& good) {
    return good.substr(0, good.size() - 1) + ",\"x\":" + std::string(200000, '{');
}
// Objects nested deeper than the scan keeps apart, then the file again: its swords still count.
std::string deepNestingFirst(const std::string& good) {
    // The thousand braces are closed again, so the nesting is back to nothing where the file
    // starts. The last brace of the file is dropped as well.
    return std::string(1000, '{') + std::string(1000, '}') + good.substr(0, good.size() - 1);
}
std::string aLostQuote(const std::string& good) {
    std::string text = good.substr(0, good.size() - 1);
    const size_t second = text.find("\"currentLevel\"", text.find("\"currentLevel\"") + 1);
    // The name with its quotes is 14 characters long, so offset 13 is the closing quote. It
    // belongs to the second entry, and from there on the quotes pair up wrongly, yet only sword 11
    // may be lost.
    return text.erase(second + 13, 1);
}
std::string aLostBrace(const std::string& good) {
    std::string text = good.substr(0, good.size() - 1);
    size_t at = 0;
    for (int i = 0; i < 4; ++i) at = text.find("{\"weaponSetup\"", at + 1);
    // Blanks the brace that opens the fourth entry, which leaves that entry's closing brace
    // without a partner. Its fields are all still there, so sword 13 is expected too.
    text[at] = ' ';
    return text;
}
std::string onlyNoise(const std::string&) {
    // Bytes of 0xFF cannot occur in UTF-8, and the text ends just where a level's number should
    // follow.
    return std::string(1 << 16, '\xff') + "\"currentLevel\":";
}

class ArmourySalvageTest : public ::testing::TestWithParam<Damage> {};

TEST_P(ArmourySalvageTest, KeepsEveryEntryWrittenOutInFull) {
    const ArmouryFile::Parsed parsed = ArmouryFile::fromJson(GetParam().damage(sample().toJson()));
    EXPECT_FALSE(parsed.intact);
    EXPECT_FALSE(parsed.fault.empty());
    std::vector<State> expected;
    // The expected states come out in id order because the sample is in that order. The kept ones
    // are sorted to match, so the order in which the salvage finds them does not matter.
    for (const State& state : sampleStates(9))
        for (int id : GetParam().idsKept)
            if (state.id == id) expected.push_back(state);
    std::vector<State> kept = statesOf(parsed);
    std::sort(kept.begin(), kept.end(), [](auto& a, auto& b) { return a.id < b.id; });
    EXPECT_EQ(kept, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, ArmourySalvageTest,
    ::testing::Values(
        Damage{"Cut", cutInsideTheFifthEntry, {10, 11, 12, 13}},
        Damage{"LongRunInAReference", aLongRunInAReference, {10, 11, 12, 13}},
        Damage{"NestedPastAnyFile", nestedPastAnyFile, {10, 11, 12, 13, 14, 15, 16, 17, 18}},
        Damage{"DeepNestingFirst", deepNestingFirst, {10, 11, 12, 13, 14, 15, 16, 17, 18}},
        Damage{"ALostQuote", aLostQuote, {10, 12, 13, 14, 15, 16, 17, 18}},
        Damage{"ALostBrace", aLostBrace, {10, 11, 12, 13, 14, 15, 16, 17, 18}},
        Damage{"OnlyNoise", onlyNoise, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArmouryFileRead, NumbersPastAnIntAreHeldAtItsEnds) {
    const std::string good = sample().toJson();
    const std::string level = "\"currentLevel\":1";
    // The first level in the text is that of sword 10, which is 1, and this is the place of its
    // single digit.
    const size_t at = good.find(level) + level.size() - 1;
    struct Case {
        const char* name;
        std::string text;
        int level;
    };
    // The first text is still valid JSON and goes below the range; the second is cut as well and
    // goes above it with 100,000 digits. So both ways of reading are checked, each at one end.
    const Case cases[] = {
        {"whole", std::string(good).replace(at, 1, "-99999999999"),
         std::numeric_limits<int>::min()},
        {"damaged",
         cutInsideTheFifthEntry(std::string(good).replace(at, 1, std::string(100000, '9'))),
         std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ArmouryFile::Parsed parsed = ArmouryFile::fromJson(c.text);
        // A number out of range is damage by itself, even where the JSON around it is valid.
        EXPECT_FALSE(parsed.intact);
        ASSERT_FALSE(parsed.data.swords.empty());
        EXPECT_EQ(parsed.data.swords[0].currentLevel, c.level);
        EXPECT_EQ(parsed.swordIds[0], 10);
    }
    const ArmouryFile::Parsed whole = ArmouryFile::fromJson(cases[0].text);
    EXPECT_NE(whole.fault.find("allWeapons[0].currentLevel"), std::string::npos) << whole.fault;
}

TEST(ArmouryFileRead, ADeeplyNestedValidTextIsNoArmouryAndNoCrash) {
    // The brackets are all closed, so the syntax gives no reason to refuse the text; it simply
    // holds no swords.
    const std::string text = std::string(200000, '[') + std::string(200000, ']');
    const ArmouryFile::Parsed parsed = ArmouryFile::fromJson(text);
    EXPECT_TRUE(parsed.empty());
    EXPECT_FALSE(parsed.intact);
}

}  // namespace

}  // namespace bw::test
