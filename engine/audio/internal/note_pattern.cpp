/*
 * Reads the text of note patterns into frequencies and step counts. readPatternEntry takes off the
 * hold suffix, then splits a chord and passes each name to noteFrequency; text that does not fit
 * gives null.
 */
#include "engine/audio/internal/note_pattern.h"

#include <charconv>
#include <cmath>

namespace bw {

namespace {

// The whole text must be the number, so "3x" is refused. A minus sign is accepted, which is why
// the callers check the range.
std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// Semitones above the C of the same octave.
std::optional<int> semitoneOfLetter(char letter) {
    switch (letter) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<float> noteFrequency(std::string_view name) {
    // A name needs at least a letter and an octave digit, so a character is left to look at once
    // the letter is removed.
    if (name.size() < 2) return std::nullopt;
    std::optional<int> semitone = semitoneOfLetter(name[0]);
    if (!semitone) return std::nullopt;
    name.remove_prefix(1);
    if (name.front() == '#' || name.front() == 'b') {
        *semitone += name.front() == '#' ? 1 : -1;
        name.remove_prefix(1);
    }
    std::optional<int> octave = parseInt(name);
    if (!octave || *octave < 0 || *octave > 9) return std::nullopt;
    // MIDI numbering, where A4 is 69: "Bb3" is 12 * 4 + 10 = 58, about 233 Hz. An accidental may
    // cross the octave, so "Cb4" is the same as "B3".
    const int midi = 12 * (*octave + 1) + *semitone;
    return float(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

std::optional<PatternEntry> readPatternEntry(std::string_view text, float ownFrequency) {
    PatternEntry entry;
    // The suffix belongs to the whole entry: "C4+E4*3" is a two-note chord held for three steps.
    if (size_t star = text.find('*'); star != std::string_view::npos) {
        std::optional<int> steps = parseInt(text.substr(star + 1));
        if (!steps || *steps < 1) return std::nullopt;
        entry.steps = *steps;
        text = text.substr(0, star);
    }
    if (text == "-") return entry;
    if (text == "x") {
        entry.frequencies.push_back(ownFrequency);
        return entry;
    }
    while (!text.empty()) {
        const size_t plus = text.find('+');
        std::optional<float> frequency = noteFrequency(text.substr(0, plus));
        if (!frequency) return std::nullopt;
        entry.frequencies.push_back(*frequency);
        text = plus == std::string_view::npos ? std::string_view{} : text.substr(plus + 1);
        // A trailing plus, as in "C4+", would otherwise end the loop as a valid chord.
        if (plus != std::string_view::npos && text.empty()) return std::nullopt;
    }
    // Reached by an empty text or a bare "*3"; a rest has to be written "-".
    if (entry.frequencies.empty()) return std::nullopt;
    return entry;
}

}  // namespace bw
