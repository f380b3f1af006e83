/*
 * Turns a sound's JSON into a checked SoundRecipe. readSoundRecipe reads the top level and calls
 * readLayer for each layer, which in turn reads its envelope, filters and notes. Each reader gets
 * the JSON path of the part it reads, so that an error can say where it is. The first problem
 * throws RecipeProblem through all of them, and only readSoundRecipe catches it.
 */
#include "engine/audio/internal/sound_recipe.h"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "engine/audio/internal/note_pattern.h"

namespace bw {

namespace {

// Bounds the sound, and also each time read within a layer.
constexpr float kMaxSeconds = 90;
constexpr float kMaxFrequency = 20000;

// Thrown by the readers below and turned into the error text at the top: a recipe is read once,
// at load, and any problem ends the read.
struct RecipeProblem {
    std::string text;
};

// `at` is a path such as "/layers/0/filters/1/cutoff", and the text becomes that path, a colon and
// the problem.
[[noreturn]] void fail(const std::string& at, const std::string& problem) {
    throw RecipeProblem{at + ": " + problem};
}

// Stream output keeps messages short: 0.5 prints as "0.5", where std::to_string gives "0.500000".
std::string show(float n) {
    std::ostringstream out;
    out << n;
    return out.str();
}

// Refusing unknown keys turns a misspelt optional field into an error instead of a silent default.
// The other readers rely on this check before they look up keys.
void requireObject(const Json& json, const std::string& at,
                   std::initializer_list<const char*> keys) {
    if (!json.is_object()) fail(at.empty() ? "/" : at, "expected an object");
    for (const auto& [key, value] : json.items())
        if (std::none_of(keys.begin(), keys.end(),
                         [&key = key](const char* k) { return key == k; }))
            fail(at + "/" + key, "unknown field");
}

// The fallback is returned as it is, without the range check; only a value present in the file is
// held to min..max, both ends included.
float number(const Json& json, const std::string& at, const char* key, float fallback, float min,
             float max) {
    if (!json.contains(key)) return fallback;
    const Json& value = json[key];
    if (!value.is_number()) fail(at + "/" + key, "expected a number");
    const float n = value.get<float>();
    if (n < min || n > max)
        fail(at + "/" + key, show(n) + " is outside " + show(min) + ".." + show(max));
    return n;
}

float requiredNumber(const Json& json, const std::string& at, const char* key, float min,
                     float max) {
    if (!json.contains(key)) fail(at + "/" + key, "missing");
    // The fallback of 0 is never used, since the key is known to be there.
    return number(json, at, key, 0, min, max);
}

bool boolean(const Json& json, const std::string& at, const char* key) {
    if (!json.contains(key)) return false;
    if (!json[key].is_boolean()) fail(at + "/" + key, "expected true or false");
    return json[key].get<bool>();
}

// Maps a name to its enum value, matching case exactly. A value that is not a string gets the same
// error as an unknown name.
template <class E>
E named(const Json& json, const std::string& at, const char* key,
        std::initializer_list<std::pair<const char*, E>> names) {
    if (!json.contains(key)) fail(at + "/" + key, "missing");
    const Json& value = json[key];
    if (value.is_string())
        for (const auto& [name, e] : names)
            if (value.get<std::string>() == name) return e;
    fail(at + "/" + key, "unknown " + std::string(key) + " " + value.dump());
}

// Takes a note name or a number of hertz: "A4" and 440 give the same result. Names skip the range
// check but cannot leave it, as they run from about 15 Hz ("Cb0") to about 16.7 kHz ("B#9").
float frequency(const Json& json, const std::string& at) {
    if (!json.contains("frequency")) return 440;
    if (json["frequency"].is_string()) {
        if (auto f = noteFrequency(json["frequency"].get<std::string>())) return *f;
        fail(at + "/frequency", "not a note name: " + json["frequency"].dump());
    }
    return number(json, at, "frequency", 440, 1, kMaxFrequency);
}

EnvelopeRecipe readEnvelope(const Json& json, const std::string& at) {
    EnvelopeRecipe e;
    if (!json.contains("envelope")) return e;
    const std::string here = at + "/envelope";
    const Json& j = json["envelope"];
    requireObject(j, here, {"attack", "decay", "sustain", "release"});
    // Each missing field keeps the default that the struct already holds.
    e.attack = number(j, here, "attack", e.attack, 0, kMaxSeconds);
    e.decay = number(j, here, "decay", e.decay, 0, kMaxSeconds);
    e.sustain = number(j, here, "sustain", e.sustain, 0, 1);
    e.release = number(j, here, "release", e.release, 0, kMaxSeconds);
    return e;
}

FilterRecipe readFilter(const Json& j, const std::string& at) {
    requireObject(j, at, {"type", "cutoff", "cutoffEnd", "q"});
    FilterRecipe f;
    f.type = named<FilterType>(j, at, "type",
                               {{"lowpass", FilterType::LowPass},
                                {"highpass", FilterType::HighPass},
                                {"bandpass", FilterType::BandPass}});
    f.cutoff = requiredNumber(j, at, "cutoff", 10, kMaxFrequency);
    // Defaults to the cutoff just read, so a filter without an end value does not sweep.
    f.cutoffEnd = number(j, at, "cutoffEnd", f.cutoff, 10, kMaxFrequency);
    f.q = number(j, at, "q", f.q, 0.1f, 30);
    return f;
}

// The pattern's strikes within the layer's window; a repeating pattern fills the window.
std::vector<NoteEvent> readNotes(const Json& j, const std::string& at, const LayerRecipe& layer) {
    // The caller has checked that the key exists; a const lookup of a missing key is undefined in
    // this JSON library.
    const Json& pattern = j["notes"];
    if (!pattern.is_array() || pattern.empty()) fail(at + "/notes", "expected a list of notes");
    const float step = requiredNumber(j, at, "step", 0.005f, kMaxSeconds);
    // The share of its steps that a note stays open; above 1 it overlaps what follows.
    const float gate = number(j, at, "gate", 1, 0.01f, 4);
    const bool repeat = boolean(j, at, "repeat");
    std::vector<PatternEntry> entries;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const std::string here = at + "/notes/" + std::to_string(i);
        std::optional<PatternEntry> entry;
        // An entry that is not a string leaves `entry` empty and so meets the same error as
        // unreadable text.
        if (pattern[i].is_string())
            entry = readPatternEntry(pattern[i].get<std::string>(), layer.frequency);
        if (!entry) fail(here, "not a note, chord, \"x\" or \"-\": " + pattern[i].dump());
        entries.push_back(std::move(*entry));
    }
    int patternSteps = 0;
    for (const PatternEntry& e : entries) patternSteps += e.steps;
    // Held steps and rests count too: "C4", "-", "E4*2" is four steps, 2 s at step 0.5. The small
    // slack absorbs float rounding. A repeating pattern may be longer, as it is cut at the end of
    // the layer.
    if (!repeat && float(patternSteps) * step > layer.length + 1e-4f)
        fail(at + "/notes", "the pattern is longer than the layer");
    std::vector<NoteEvent> events;
    // Starts are counted in steps so that a long repeating pattern does not drift.
    int stepIndex = 0;
    const auto startOf = [&](int index) { return float(index) * step; };
    // With step 0.5, gate 0.8 and "C4", "-", "E4*2" repeating over 4 s, notes start at 0, 1, 2 and
    // 3 s, open for 0.4 and 0.8 s in turn. Step 8 falls at 4 s and returns. The repeat is sure to
    // end because the list is not empty, each entry lasts at least one step and a step has a
    // minimum length.
    do {
        for (const PatternEntry& e : entries) {
            // The slack keeps rounding from adding a stray note right at the end of the layer.
            if (startOf(stepIndex) >= layer.length - 1e-4f) return events;
            if (!e.frequencies.empty())
                events.push_back({startOf(stepIndex), float(e.steps) * step * gate, e.frequencies});
            stepIndex += e.steps;
        }
    } while (repeat);
    return events;
}

// The order of reading matters: the default length needs the start, "x" notes need the frequency
// and length, and the default gate needs the envelope.
LayerRecipe readLayer(const Json& j, const std::string& at, float soundLength) {
    requireObject(j, at,
                  {"wave", "frequency", "sweep", "sweepTime", "detune", "volume", "drive", "start",
                   "length", "envelope", "filters", "notes", "step", "gate", "repeat"});
    LayerRecipe layer;
    layer.wave = named<Wave>(j, at, "wave",
                             {{"sine", Wave::Sine},
                              {"square", Wave::Square},
                              {"saw", Wave::Saw},
                              {"triangle", Wave::Triangle},
                              {"noise", Wave::Noise}});
    layer.frequency = frequency(j, at);
    layer.sweep = number(j, at, "sweep", 0, -96, 96);
    layer.sweepTime = number(j, at, "sweepTime", 0, 0, kMaxSeconds);
    layer.detune = number(j, at, "detune", 0, -1200, 1200);
    layer.volume = number(j, at, "volume", 1, 0, 4);
    layer.drive = number(j, at, "drive", 0, 0, 20);
    layer.start = number(j, at, "start", 0, 0, soundLength);
    // The range above still lets the start equal the sound's length, which would leave the layer
    // no time.
    if (layer.start >= soundLength) fail(at + "/start", "the layer starts after the sound ends");
    // By default the layer fills what is left: a start of 0.5 in a 2 s sound gives 1.5.
    layer.length = number(j, at, "length", soundLength - layer.start, 0.001f, kMaxSeconds);
    if (layer.start + layer.length > soundLength + 1e-4f)
        fail(at + "/length", "the layer runs past the end of the sound");
    layer.envelope = readEnvelope(j, at);
    if (j.contains("filters")) {
        const Json& filters = j["filters"];
        if (!filters.is_array()) fail(at + "/filters", "expected a list");
        for (size_t i = 0; i < filters.size(); ++i)
            layer.filters.push_back(readFilter(filters[i], at + "/filters/" + std::to_string(i)));
    }
    if (j.contains("notes")) {
        layer.notes = readNotes(j, at, layer);
    } else {
        // These fields would have no effect without notes, so they are refused rather than
        // ignored.
        for (const char* key : {"step", "gate", "repeat"})
            if (j.contains(key)) fail(at + "/" + key, "only a note pattern takes this");
        // Closes the gate early enough for the release to finish inside the layer: length 1 with
        // release 0.2 gives a gate of 0.8. A release longer than the layer gives 0.
        const float gate = std::max(0.0f, layer.length - layer.envelope.release);
        layer.notes.push_back({0, gate, {layer.frequency}});
    }
    return layer;
}

}  // namespace

// `error` is written only on failure and names the first problem found, not all of them. Other
// exceptions pass through to the caller.
std::optional<SoundRecipe> readSoundRecipe(const Json& json, std::string& error) {
    try {
        requireObject(json, "", {"length", "loop", "peak", "seed", "layers"});
        SoundRecipe recipe;
        // Read before the layers, which are checked against it.
        recipe.length = requiredNumber(json, "", "length", 0.01f, kMaxSeconds);
        recipe.loop = boolean(json, "", "loop");
        recipe.peak = number(json, "", "peak", recipe.peak, 0.01f, 0.99f);
        // The upper limit fits in 32 bits, so the conversion cannot overflow.
        recipe.seed = uint32_t(number(json, "", "seed", 1, 0, 1e9f));
        // A pointer lets a missing list and an empty or wrongly typed one share the error below.
        const Json* layers = json.contains("layers") ? &json["layers"] : nullptr;
        if (!layers || !layers->is_array() || layers->empty())
            fail("/layers", "expected a list of at least one layer");
        for (size_t i = 0; i < layers->size(); ++i)
            recipe.layers.push_back(
                readLayer((*layers)[i], "/layers/" + std::to_string(i), recipe.length));
        return recipe;
    } catch (const RecipeProblem& problem) {
        error = problem.text;
        return std::nullopt;
    }
}

}  // namespace bw
