/*
 * Turns a recorded run into lines of text and back. Writing goes through the header, event and end
 * functions, which return text and leave the file handling to the caller. Reading goes from the
 * size checks on the file to a loop over its lines, where a line reader fills one replay object
 * and remembers the frame of the last event to enforce the order. Bad lines are collected as
 * problems while reading goes on, and the object is handed out only when there are none. Writer
 * and reader must change together, since both spell out the same words and field order.
 */
#include "engine/platform/app/replay_file.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>

namespace bw {

namespace {

// Compared with the whole first line, so even a trailing space or carriage return makes the file
// no replay.
constexpr std::string_view kMagic = "bladewarp replay 1";

// Key names in the order of the enumeration.
constexpr std::array<std::string_view, size_t(Key::Count)> kKeyNames = {
    "A", "B", "C", "D",    "E",     "F",  "G",    "H",     "I",      "J",     "K",
    "L", "M", "N", "O",    "P",     "Q",  "R",    "S",     "T",      "U",     "V",
    "W", "X", "Y", "Z",    "0",     "1",  "2",    "3",     "4",      "5",     "6",
    "7", "8", "9", "Left", "Right", "Up", "Down", "Space", "Escape", "Enter", "Back"};

// The match is exact, case included, and the position in the table becomes the enumeration value.
// Writing an event indexes the same table, so a key without a name there could not be read back.
std::optional<Key> keyNamed(std::string_view name) {
    for (size_t i = 0; i < kKeyNames.size(); ++i)
        if (kKeyNames[i] == name) return Key(i);
    return std::nullopt;
}

// The shortest text that reads back as the same float, so a replay feeds bit-equal positions.
std::string exact(float v) {
    // to_chars adds no terminating zero, so the string is built up to the returned end.
    std::array<char, 32> text;
    const auto end = std::to_chars(text.data(), text.data() + text.size(), v).ptr;
    return std::string(text.data(), end);
}

// The words of a line, split at single spaces.
std::vector<std::string_view> wordsOf(std::string_view line) {
    // The views point into the caller's line and live no longer than it. Two spaces in a row give
    // an empty word, which the word counts and number checks then refuse; a single space at the
    // end of the line adds no word.
    std::vector<std::string_view> words;
    while (!line.empty()) {
        const size_t space = line.find(' ');
        words.push_back(line.substr(0, space));
        if (space == std::string_view::npos) break;
        line.remove_prefix(space + 1);
    }
    return words;
}

template <class T>
bool number(std::string_view text, T& out) {
    // The end check refuses trailing characters such as "12x", which from_chars alone would accept
    // as 12. It skips no leading space and takes no plus sign either.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool wholeIn(std::string_view text, long long low, long long high, int& out) {
    long long wide = 0;
    // Parsed wide and checked before the cast, so a number beyond int is refused instead of
    // wrapped; `out` stays untouched on failure.
    if (!number(text, wide) || wide < low || wide > high) return false;
    out = int(wide);
    return true;
}

bool coordinate(std::string_view text, float& out) {
    // from_chars also reads "inf" and "nan", so finiteness is checked as well as the range.
    return number(text, out) && std::isfinite(out) && std::fabs(out) <= ReplayFile::kMaxCoordinate;
}

// Reads one line into `file`; the reason when it cannot.
class LineReader {
public:
    // Holds a reference, so the replay object must outlive the reader.
    explicit LineReader(ReplayFile& file) : file_(file) {}

    std::optional<std::string> read(std::string_view line) {
        const std::vector<std::string_view> w = wordsOf(line);
        if (w.empty() || w[0].empty()) return "an empty line";
        if (file_.endFrame) return "a line after the end";
        if (w[0] == "seed")
            return w.size() == 2 && number(w[1], file_.seed) ? none()
                                                             : "seed needs 0 to 4294967295";
        if (w[0] == "content")
            return w.size() == 2 && w[1].size() == 16 && hex(w[1]) ? none()
                                                                   : "content needs 16 hex digits";
        if (w[0] == "scene")
            return w.size() == 2 && sceneName(w[1]) ? none() : "scene needs an index or a name";
        if (w[0] == "levels")
            return w.size() == 2 && wholeIn(w[1], 1, 10'000, file_.levels)
                       ? none()
                       : "levels needs 1 to 10000";
        if (w[0] == "screen") return screen(w);
        if (w[0] == "end") {
            int frames = 0;
            // The count may equal the last event's frame but not be lower: after an event at frame
            // 120, "end 119" is refused and "end 120" accepted.
            if (w.size() != 2 || !wholeIn(w[1], lastFrame_, ReplayFile::kMaxFrame, frames))
                return "end needs the frame count, not before the last event";
            file_.endFrame = frames;
            return none();
        }
        return event(w);
    }

private:
    // Gives the conditional expressions above a common type: std::nullopt and a string literal
    // have none, while a literal converts to this optional.
    static std::optional<std::string> none() { return std::nullopt; }

    // The caller has checked for 16 characters, which is the most a 64-bit value can need, so a
    // valid one cannot overflow.
    bool hex(std::string_view text) {
        auto [end, ec] =
            std::from_chars(text.data(), text.data() + text.size(), file_.contentHash, 16);
        return ec == std::errc() && end == text.data() + text.size();
    }

    // A name containing a space never gets here, because it splits into more than the two words
    // the caller allows.
    bool sceneName(std::string_view text) {
        if (text.size() > 64) return false;
        file_.scene = std::string(text);
        return true;
    }

    std::optional<std::string> screen(const std::vector<std::string_view>& w) {
        constexpr int kMaxSide = 1 << 15;  // pixels
        Screen& s = file_.screen;
        int* sides[] = {&s.width,          &s.height,           &s.safeInsets.left,
                        &s.safeInsets.top, &s.safeInsets.right, &s.safeInsets.bottom};
        const char* why = "screen needs width, height, dots per inch and four insets";
        if (w.size() != 8) return why;
        // Word 3 is the dots per inch, which is no whole number, so the index skips it: sides 0
        // and 1 come from words 1 and 2, the insets from words 4 to 7. Width and height must be at
        // least 1, while insets may be 0.
        for (size_t i = 0; i < 6; ++i)
            if (!wholeIn(w[i < 2 ? i + 1 : i + 2], i < 2 ? 1 : 0, kMaxSide, *sides[i])) return why;
        if (!number(w[3], s.reportedDpi) || !std::isfinite(s.reportedDpi) || s.reportedDpi < 0 ||
            s.reportedDpi > 10'000)
            return why;
        return none();
    }

    std::optional<std::string> event(const std::vector<std::string_view>& w) {
        ReplayEvent e;
        // Header words were handled before this, so a misspelt one also ends here, failing as a
        // frame number.
        if (w.size() < 2 || !wholeIn(w[0], 0, ReplayFile::kMaxFrame, e.frame))
            return "not a known line (an event starts with its frame number)";
        // Several events may share a frame; they keep the order of their lines.
        if (e.frame < lastFrame_) return "an event before the one above it";
        const std::string_view kind = w[1];
        if (kind == "touch" || kind == "lift") {
            e.kind = kind == "touch" ? ReplayEvent::Kind::Touch : ReplayEvent::Kind::Lift;
            if (w.size() != 5 || !wholeIn(w[2], 0, ReplayFile::kMaxFinger, e.finger) ||
                !coordinate(w[3], e.position.x) || !coordinate(w[4], e.position.y))
                return std::string(kind) + " needs a finger number and a position in range";
        } else if (kind == "press" || kind == "release") {
            e.kind = kind == "press" ? ReplayEvent::Kind::Press : ReplayEvent::Kind::Release;
            const std::optional<Key> key = w.size() == 3 ? keyNamed(w[2]) : std::nullopt;
            if (!key) return std::string(kind) + " needs a key name";
            e.key = *key;
        } else if (kind == "away" || kind == "back") {
            e.kind = kind == "away" ? ReplayEvent::Kind::Away : ReplayEvent::Kind::Back;
            if (w.size() != 2) return std::string(kind) + " takes nothing more";
        } else if (kind == "step") {
            e.kind = ReplayEvent::Kind::Step;
            // The negated comparison refuses NaN too, which `e.seconds < 0` would let through.
            if (w.size() != 3 || !number(w[2], e.seconds) || !(e.seconds >= 0) ||
                e.seconds > ReplayFile::kMaxStep)
                return "step needs 0 to 1 seconds";
        } else {
            return "unknown event \"" + std::string(kind) + "\"";
        }
        // Reached only by a fully valid event, so a refused line neither moves the order check nor
        // leaves a half-filled event behind.
        lastFrame_ = e.frame;
        file_.events.push_back(e);
        return none();
    }

    ReplayFile& file_;
    int lastFrame_ = 0;
};

}  // namespace

// The inverse of the line reader's event branch. A touch by finger 0 at frame 12 and position
// (270.5, 480) becomes "12 touch 0 270.5 480".
std::string ReplayEvent::text() const {
    const std::string at = std::to_string(frame) + " ";
    const auto fingerAt = [&](const char* word) {
        return at + word + " " + std::to_string(finger) + " " + exact(position.x) + " " +
               exact(position.y);
    };
    switch (kind) {
        case Kind::Touch:
            return fingerAt("touch");
        case Kind::Lift:
            return fingerAt("lift");
        case Kind::Press:
            return at + "press " + std::string(kKeyNames[size_t(key)]);
        case Kind::Release:
            return at + "release " + std::string(kKeyNames[size_t(key)]);
        case Kind::Away:
            return at + "away";
        case Kind::Back:
            return at + "back";
        case Kind::Step:
            return at + "step " + exact(seconds);
    }
    return at;
}

// The scene goes in as it is, so it must be 1 to 64 characters without spaces or line breaks for
// the reader to accept it.
std::string ReplayFile::headerText() const {
    std::array<char, 17> hash;
    const auto end = std::to_chars(hash.data(), hash.data() + hash.size(), contentHash, 16).ptr;
    std::string digits(hash.data(), end);
    // to_chars drops leading zeros but the reader insists on 16 digits, so a hash of 0xabc gets 13
    // zeros in front.
    digits.insert(0, 16 - digits.size(), '0');
    const SafeInsets& i = screen.safeInsets;
    return std::string(kMagic) + "\nseed " + std::to_string(seed) + "\ncontent " + digits +
           "\nscene " + scene + "\nlevels " + std::to_string(levels) + "\nscreen " +
           std::to_string(screen.width) + " " + std::to_string(screen.height) + " " +
           exact(screen.reportedDpi) + " " + std::to_string(i.left) + " " + std::to_string(i.top) +
           " " + std::to_string(i.right) + " " + std::to_string(i.bottom) + "\n";
}

std::string ReplayFile::endText(int frames) {
    return "end " + std::to_string(frames) + "\n";
}

std::optional<ReplayFile> ReplayFile::parse(std::string_view text, const std::string& fileName,
                                            std::vector<std::string>& problems) {
    problems.clear();
    const auto problem = [&](size_t line, const std::string& why) {
        if (problems.size() < kMaxProblems)
            problems.push_back(fileName + ":" + std::to_string(line) + ": " + why);
    };
    if (text.size() > kMaxBytes) {
        problem(1, "larger than " + std::to_string(kMaxBytes) + " bytes; not read");
        return std::nullopt;
    }
    ReplayFile file;
    LineReader reader(file);
    size_t number = 0;
    bool headerSeen = false, contentSeen = false;
    while (!text.empty()) {
        ++number;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a line break is still read, and a break at the very end does not
        // produce an extra empty line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.size() > kMaxLineLength) {
            problem(number, "a line longer than " + std::to_string(kMaxLineLength) + " characters");
            continue;
        }
        if (number == 1) {
            if (line != kMagic) {
                problem(1, "not a replay (it does not begin \"" + std::string(kMagic) + "\")");
                return std::nullopt;
            }
            headerSeen = true;
            continue;
        }
        // Set by the prefix alone, so a malformed content line is reported once, as itself, and
        // not again as missing.
        contentSeen = contentSeen || line.starts_with("content ");
        // A bad line does not stop the loop, so one pass can report several problems.
        if (const std::optional<std::string> why = reader.read(line)) problem(number, *why);
        if (problems.size() >= kMaxProblems) break;
    }
    // Empty text never enters the loop, so the missing header has to be noticed here. A missing
    // end line is no problem and just leaves `endFrame` unset.
    if (!headerSeen) problem(1, "empty");
    if (headerSeen && !contentSeen) problem(number, "no content line: the run cannot be checked");
    if (!problems.empty()) return std::nullopt;
    return file;
}

std::optional<ReplayFile> ReplayFile::read(const std::filesystem::path& file,
                                           std::vector<std::string>& problems) {
    problems.clear();
    std::error_code ec;
    // Never a FIFO or a device, which could keep the game waiting.
    if (!std::filesystem::is_regular_file(file, ec)) {
        problems.push_back(file.string() + ": not a file that can be read");
        return std::nullopt;
    }
    const uintmax_t size = std::filesystem::file_size(file, ec);
    // The error code is tested first because the size means nothing when the query failed.
    if (ec || size > kMaxBytes) {
        problems.push_back(file.string() + ": larger than " + std::to_string(kMaxBytes) +
                           " bytes, or of no size that can be read; not read");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    // The loop below may take one byte more than the cap, and that extra byte is what makes
    // parse() refuse a file that grew after the size check.
    std::string text;
    text.reserve(size_t(size));
    // Never more than the cap, should the file grow meanwhile.
    for (std::istreambuf_iterator<char> it(in), end; it != end && text.size() <= kMaxBytes; ++it)
        text.push_back(*it);
    // A file that could not be opened arrives as empty text and is reported as empty.
    return parse(text, file.string(), problems);
}

}  // namespace bw
