/*
 * Gives short JSON recipes to the recipe reader and checks what comes back. Broken ones must yield
 * no recipe and an error that begins with the path of the faulty field, while good ones must yield
 * layers whose note patterns have been turned into start times, gates and frequencies. The last
 * test calls the two note parsers directly, without a recipe around them.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/audio/internal/note_pattern.h"
#include "engine/audio/internal/sound_recipe.h"

namespace bw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::HasSubstr;

// Json::parse throws on malformed text, so the recipes here must be valid JSON that breaks only
// the recipe rules. Callers that do not care about the error can leave the pointer null.
std::optional<SoundRecipe> read(const std::string& text, std::string* error = nullptr) {
    std::string e;
    auto recipe = readSoundRecipe(Json::parse(text), e);
    if (error) *error = e;
    return recipe;
}

struct BrokenCase {
    const char* recipe;
    // Matched as a part of the error. A case that ends after the path, such as "/peak: ",
    // therefore fixes the place but leaves the wording free.
    const char* problem;
};

class BrokenRecipe : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenRecipe, SaysWhereAndWhat) {
    std::string error;
    EXPECT_FALSE(read(GetParam().recipe, &error));
    EXPECT_THAT(error, HasSubstr(GetParam().problem));
}

// Each recipe holds a single mistake, so the result does not depend on the order in which the
// reader checks fields. The misspelt "lenght" is intended. The two length cases are sums: 0.5 +
// 0.6 runs past a sound of 1 s, and three steps of 0.1 s do not fit into 0.25 s.
INSTANTIATE_TEST_SUITE_P(
    Recipes, BrokenRecipe,
    ::testing::Values(
        BrokenCase{R"({"layers": [{"wave": "sine"}]})", "/length: missing"},
        BrokenCase{R"({"length": 1, "lenght": 2, "layers": [{"wave": "sine"}]})",
                   "/lenght: unknown field"},
        BrokenCase{R"({"length": 1, "layers": []})", "/layers: expected a list"},
        BrokenCase{R"({"length": 1, "peak": 1.2, "layers": [{"wave": "sine"}]})", "/peak: "},
        BrokenCase{R"({"length": 1, "layers": [{"wave": "sawtooth"}]})",
                   "/layers/0/wave: unknown wave \"sawtooth\""},
        BrokenCase{R"({"length": 1, "layers": [{"wave": "sine", "frequency": "H4"}]})",
                   "/layers/0/frequency: not a note name"},
        BrokenCase{R"({"length": 1, "layers": [{"wave": "sine", "start": 0.5, "length": 0.6}]})",
                   "/layers/0/length: the layer runs past the end"},
        BrokenCase{R"({"length": 1, "layers": [{"wave": "sine", "envelope": {"sustain": 2}}]})",
                   "/layers/0/envelope/sustain: "},
        BrokenCase{
            R"({"length": 1, "layers": [{"wave": "sine", "filters": [{"type": "notch", "cutoff": 9}]}]})",
            "/layers/0/filters/0/type: unknown type"},
        BrokenCase{
            R"({"length": 1, "layers": [{"wave": "sine", "filters": [{"type": "lowpass"}]}]})",
            "/layers/0/filters/0/cutoff: missing"},
        BrokenCase{
            R"({"length": 1, "layers": [{"wave": "sine", "notes": ["A4", "Q"], "step": 0.1}]})",
            "/layers/0/notes/1: not a note"},
        BrokenCase{R"({"length": 1, "layers": [{"wave": "sine", "notes": ["A4"]}]})",
                   "/layers/0/step: missing"},
        BrokenCase{
            R"({"length": 0.25, "layers": [{"wave": "sine", "notes": ["A4", "B4", "C5"], "step": 0.1}]})",
            "/layers/0/notes: the pattern is longer than the layer"},
        BrokenCase{R"({"length": 1, "layers": [{"wave": "sine", "step": 0.1}]})",
                   "/layers/0/step: only a note pattern takes this"}));

TEST(SoundRecipe, ALayerWithoutNotesIsOneNoteReleasedAtItsEnd) {
    auto recipe = read(R"({"length": 2, "layers": [
        {"wave": "saw", "frequency": "A3", "start": 0.5, "length": 1,
         "envelope": {"attack": 0.1, "release": 0.3}}]})");
    ASSERT_TRUE(recipe);
    const LayerRecipe& layer = recipe->layers[0];
    EXPECT_EQ(layer.wave, Wave::Saw);
    ASSERT_EQ(layer.notes.size(), 1u);
    // Note times count from the start of the layer, so this is 0 although the layer itself begins
    // at 0.5 s.
    EXPECT_EQ(layer.notes[0].start, 0);
    // The gate is the layer's length less its release: 1 - 0.3 = 0.7.
    EXPECT_NEAR(layer.notes[0].gate, 0.7f, 1e-6f) << "the release ends with the layer";
    EXPECT_THAT(layer.notes[0].frequencies, ElementsAre(FloatNear(220, 1e-3f)));
}

TEST(SoundRecipe, NotePatternsBecomeTimedStrikes) {
    auto recipe = read(R"({"length": 1, "layers": [
        {"wave": "sine", "frequency": 100, "notes": ["A4", "-", "x*2", "C4+E4"], "step": 0.1,
         "gate": 0.5}]})");
    ASSERT_TRUE(recipe);
    const auto& notes = recipe->layers[0].notes;
    // Four entries give three notes, because the rest only takes up time.
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_NEAR(notes[0].start, 0, 1e-6f);
    EXPECT_NEAR(notes[0].gate, 0.05f, 1e-6f);
    EXPECT_NEAR(notes[1].start, 0.2f, 1e-6f);
    // The gate share applies to the whole held time: 2 steps * 0.1 s * 0.5 = 0.1 s.
    EXPECT_NEAR(notes[1].gate, 0.1f, 1e-6f) << "held two steps, half of them gated";
    EXPECT_THAT(notes[1].frequencies, ElementsAre(100.0f)) << "x strikes the layer's own pitch";
    // The entries before it take 1 + 1 + 2 steps, so the chord falls on step 4.
    EXPECT_NEAR(notes[2].start, 0.4f, 1e-6f);
    EXPECT_EQ(notes[2].frequencies.size(), 2u);
}

TEST(SoundRecipe, ARepeatingPatternFillsItsLayerWithoutDrift) {
    auto recipe = read(R"({"length": 12, "loop": true, "layers": [
        {"wave": "noise", "notes": ["x", "-", "-"], "step": 0.01, "repeat": true}]})");
    ASSERT_TRUE(recipe);
    const auto& notes = recipe->layers[0].notes;
    // One pass lasts 0.03 s, so 12 s hold exactly 400. Rounding 12 / 0.03 down from just below 400
    // would lose the last strike.
    ASSERT_EQ(notes.size(), 400u);
    // Strike 399 belongs at 399 * 0.03 = 11.97. Adding a float step over and over would gather
    // rounding error, which the small tolerance is there to catch.
    EXPECT_NEAR(notes.back().start, 11.97f, 1e-4f);
}

TEST(NotePattern, NamesAndEntries) {
    EXPECT_NEAR(*noteFrequency("A4"), 440, 1e-3f);
    // An octave doubles the frequency, and a semitone multiplies it by the twelfth root of two. C4
    // is nine semitones below A4, so 440 / 2^(9/12) = 261.626.
    EXPECT_NEAR(*noteFrequency("A5"), 880, 1e-3f);
    EXPECT_NEAR(*noteFrequency("C4"), 261.626f, 1e-2f);
    EXPECT_NEAR(*noteFrequency("C#4"), 277.183f, 1e-2f);
    EXPECT_NEAR(*noteFrequency("Bb3"), 233.082f, 1e-2f);
    // A name needs a capital letter from A to G and a single octave digit, with nothing after it,
    // not even a space.
    for (const char* bad : {"", "A", "H4", "A10", "C#", "a4", "A4 "})
        EXPECT_FALSE(noteFrequency(bad)) << bad;

    auto chord = readPatternEntry("C4+E4+G4*3", 50);
    ASSERT_TRUE(chord);
    // The count after the star belongs to the whole chord, not to its last note.
    EXPECT_EQ(chord->steps, 3);
    EXPECT_EQ(chord->frequencies.size(), 3u);
    // A rest is a valid entry with no frequencies, whereas an unreadable entry gives no value at
    // all.
    EXPECT_TRUE(readPatternEntry("-*4", 50)->frequencies.empty());
    // Covers a chord with an empty side, a count with no note, a zero or missing count, and text
    // left over after a valid strike.
    for (const char* bad : {"C4+", "+C4", "*2", "C4*0", "C4*", "xx"})
        EXPECT_FALSE(readPatternEntry(bad, 50)) << bad;
}

}  // namespace
}  // namespace bw::test
