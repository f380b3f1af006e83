/*
 * Turns the command line into an AppOptions, or into an error text for the user. parse() walks the
 * arguments once, left to right, and stops at the first bad one; numbers go through helpers that
 * check both form and range. checkCombination() runs only after the whole line is read, so
 * conflicts are found whatever the order of the options. A value option given twice keeps the last
 * value.
 */
#include "engine/platform/app/app_options.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

namespace bw {

namespace {

// Wide enough for any real run, narrow enough that no count overflows an int downstream.
constexpr int kMaxFrames = 100'000'000;  // frames, about 19 days at 60 per second
constexpr int kMaxLevels = 10'000;       // attempts
constexpr int kMaxSceneIndex = 9'999;    // build index
constexpr uint32_t kMaxSeed = std::numeric_limits<uint32_t>::max();
constexpr int kMinWindowSide = 64, kMaxWindowSide = 8192;  // points

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

template <class T>
bool parseNumber(std::string_view text, T& out) {
    // from_chars stops at the first character that does not fit, so the test on `end` is what
    // refuses "12x". It also refuses empty text, leading spaces and a plus sign. `out` can change
    // even on failure: "12x" leaves 12 in it.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "<left>,<top>,<right>,<bottom>", each a whole number of pixels >= 0.
bool parseInsets(std::string_view text, SafeInsets& out) {
    // Sides are stored as they are read, so a failure at the third leaves the first two changed.
    // parse() then returns nothing, and the half-filled value goes with it.
    int* sides[] = {&out.left, &out.top, &out.right, &out.bottom};
    for (size_t i = 0; i < 4; ++i) {
        // The last side takes all the text that is left, so a fifth number is refused: in
        // "1,2,3,4,5" it would have to read "4,5" as one number.
        const size_t comma = i < 3 ? text.find(',') : text.size();
        // A missing comma must be refused before the step below, where npos + 1 would wrap to 0
        // and remove nothing.
        if (comma == std::string_view::npos || !parseNumber(text.substr(0, comma), *sides[i]) ||
            *sides[i] < 0 || *sides[i] > kMaxWindowSide)
            return false;
        // After the last side, comma + 1 is one past the size; the minimum keeps the removal
        // within the text.
        text.remove_prefix(std::min(comma + 1, text.size()));
    }
    return true;
}

// A whole number within [low, high]; otherwise `error` names the option and the range.
template <class T>
bool parseInRange(std::string_view option, std::string_view text, T low, T high, T& out,
                  std::string& error) {
    // Read wide, so that a number past T's range is reported as out of range, not as no number.
    long long wide = 0;
    // Both limits are compared as long long, so a seed of -1 stays negative and fails the low
    // limit instead of wrapping to a large unsigned value. 4294967296 likewise fails the high
    // limit. `out` is written only on success.
    if (parseNumber(text, wide) && wide >= static_cast<long long>(low) &&
        wide <= static_cast<long long>(high)) {
        out = static_cast<T>(wide);
        return true;
    }
    error = std::string(option) + " needs a whole number from " + std::to_string(low) + " to " +
            std::to_string(high) + ", not " + quoted(text);
    return false;
}

// Splits at the first lower-case x, so "540x960" gives 540 and 960, while "540x960x2" fails on
// "960x2". Width and height change only when both sides are good.
bool parseSize(std::string_view text, int& width, int& height, std::string& error) {
    const size_t x = text.find('x');
    long long w = 0, h = 0;
    const auto inRange = [](long long side) {
        return side >= kMinWindowSide && side <= kMaxWindowSide;
    };
    // The npos test must come first. Without an x, npos + 1 wraps to 0 and both halves would be
    // the whole text, so "540" would pass as 540x540.
    if (x != std::string_view::npos && parseNumber(text.substr(0, x), w) &&
        parseNumber(text.substr(x + 1), h) && inRange(w) && inRange(h)) {
        width = int(w);
        height = int(h);
        return true;
    }
    error = "--size needs <width>x<height>, each from " + std::to_string(kMinWindowSide) + " to " +
            std::to_string(kMaxWindowSide) + ", not " + quoted(text);
    return false;
}

// A scene in digits is a build index; any other text is a scene name.
bool checkScene(std::string_view text, std::string& error) {
    if (text.empty()) {
        error = "--scene needs a build index or a scene name";
        return false;
    }
    // One character that is not a digit is enough to make a name, so "-1" and "3a" are names,
    // while "10000" is an index and out of range.
    if (text.find_first_not_of("0123456789") != std::string_view::npos) return true;
    // The index is only checked and then dropped; parse() stores the text itself.
    int index = 0;
    return parseInRange("--scene", text, 0, kMaxSceneIndex, index, error);
}

// Options that cannot work together, found after every option is read.
bool checkCombination(const AppOptions& o, std::string& error) {
    // Sets the message and returns false in one go, so each rule fits in one return. The first
    // rule broken gives the message, even when several are.
    const auto refuse = [&](const std::string& why) {
        error = why;
        return false;
    };
    if (o.record && o.replay) return refuse("--record and --replay: give one");
    // For the options that take a value, it counts that they were given, not what they hold:
    // --frames 0 and --monkey 0 are refused here too.
    if (o.replay && (o.bot || o.monkey || o.levels || o.frames || !o.scene.empty() ||
                     o.screenshot || o.checkLevels))
        return refuse(
            "--replay plays the recorded run as it was: it takes none of --bot, --monkey, "
            "--levels, --frames, --scene, --screenshot, --check-levels");
    if (o.record && o.checkLevels) return refuse("--check-levels plays nothing to --record");
    if (o.headless && o.screenshot) return refuse("--screenshot needs the window, not --headless");
    // The frame has a default, so its value alone cannot tell whether the user gave one; the
    // separate flag can.
    if (o.screenshotFrameGiven && !o.screenshot)
        return refuse("--screenshot-frame needs --screenshot");
    // The two may be equal: with --screenshot-frame at 60, --frames 60 passes and --frames 59 is
    // refused. The default frame is held to the same rule.
    if (o.screenshot && o.frames && *o.frames < o.screenshotFrame)
        return refuse("--frames " + std::to_string(*o.frames) + " ends before --screenshot-frame " +
                      std::to_string(o.screenshotFrame));
    if (o.bot && o.monkey) return refuse("--bot and --monkey both drive the input; give one");
    if (o.monkey && !o.headless) return refuse("--monkey needs --headless");
    if (o.monkey && o.levels) return refuse("--monkey runs until --frames, not --levels");
    // --record and --replay are not in this list because the rules above have already refused them
    // with --check-levels.
    if (o.checkLevels && (o.bot || o.monkey || o.levels || o.frames || !o.scene.empty() ||
                          o.screenshot || o.dataDir))
        return refuse(
            "--check-levels plays nothing and saves nothing: it takes none of --bot, --monkey, "
            "--levels, --frames, --scene, --screenshot, --data-dir");
    if (o.recordAudio && !o.headless)
        return refuse("--record-audio records a --headless run; a window plays to the device");
    if (o.exportSounds && (o.bot || o.monkey || o.levels || o.frames || !o.scene.empty() ||
                           o.screenshot || o.checkLevels || o.recordAudio || o.record || o.replay))
        return refuse(
            "--export-sounds writes the sounds and exits: it takes none of --bot, --monkey, "
            "--levels, --frames, --scene, --screenshot, --check-levels, --record-audio, "
            "--record, --replay");
    if (o.bakeNavMeshes && (o.checkLevels || o.bot || o.monkey || o.levels || o.frames ||
                            !o.scene.empty() || o.screenshot || o.dataDir))
        return refuse(
            "--bake-navmeshes plays nothing and saves no progress: it takes none of "
            "--check-levels, --bot, --monkey, --levels, --frames, --scene, --screenshot, "
            "--data-dir");
    return true;
}

}  // namespace

// The defaults are typed out in this text, so a changed default or a new option must be changed
// here by hand as well.
const char* AppOptions::usage() {
    return "usage: bladewarp [options]\n"
           "  --scene <index|name>    scene to start (default: the boot scene)\n"
           "  --headless              no window, virtual clock at 60 frames per second\n"
           "  --frames <n>            stop after n frames\n"
           "  --bot                   a bot plays (headless: the run ends with the level)\n"
           "  --bot-style <style>     exact (default): even strokes through each target;\n"
           "                          person: a person's reactions, long strokes, some misses\n"
           "  --monkey <seed>         random touches, strokes, keys and pauses (headless)\n"
           "  --levels <n>            n attempts in a row; the summary counts wins and losses\n"
           "  --check-levels          check the build list, every scene and record, and exit\n"
           "  --bake-navmeshes <dir>  bake every scene's navmesh into dir, and exit\n"
           "  --data-dir <folder>     where progress is saved\n"
           "  --seed <n>              random seed (default 1)\n"
           "  --size <w>x<h>          window size (default 540x960)\n"
           "  --safe-area <l>,<t>,<r>,<b>  pixels the screen's notch and bars take per edge\n"
           "  --screenshot <file.png> save a screenshot (windowed) ...\n"
           "  --screenshot-frame <n>  ... at this frame (default 60)\n"
           "  --log <level>           lowest log level shown: debug, info (default), warning, "
           "error\n"
           "  --export-sounds <folder>  write every sound cue as a WAV file and exit\n"
           "  --record-audio <file.wav> write the game's mix of a --headless run\n"
           "  --record <file>         write the run's input, seed and content hash to the file\n"
           "  --replay <file>         play a recorded run again, headless\n"
           "  --developer             the developer keys work: T restarts, O freezes, 1 slows "
           "time, arrows change armour\n";
}

// On failure the result is empty and `error` says why; the options read so far are dropped, so a
// caller cannot see a half-read set.
std::optional<AppOptions> AppOptions::parse(int argc, const char* const* argv, std::string& error) {
    AppOptions o;
    // Starts at 1 because argv[0] is the program's own name.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument and moves `i` past it, so the loop does not read it again as an
        // option. It takes whatever stands there: "--scene --bot" asks for a scene named "--bot"
        // and starts no bot.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--bot") {
            o.bot = true;
        } else if (arg == "--developer") {
            o.developer = true;
        } else if (arg == "--check-levels") {
            o.checkLevels = true;
        } else if (arg == "--bake-navmeshes") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                error = "--bake-navmeshes needs a folder name, not an empty one";
                return std::nullopt;
            }
            o.bakeNavMeshes = std::string(v);
        } else if (arg == "--help" || arg == "-h") {
            // Reading goes on after this, so a bad option later on the line still fails the parse.
            // Showing the usage is left to the caller, who has to look at `help`.
            o.help = true;
        } else if (arg == "--scene") {
            // The order matters: the value is checked only once it is known to be there, and
            // `error` comes from the step that failed.
            if (!value(v) || !checkScene(v, error)) return std::nullopt;
            o.scene = v;
        } else if (arg == "--frames") {
            int n = 0;
            // 0 is accepted and stored as a given count, which differs from leaving the option
            // out.
            if (!value(v) || !parseInRange(arg, v, 0, kMaxFrames, n, error)) return std::nullopt;
            o.frames = n;
        } else if (arg == "--bot-style") {
            if (!value(v)) return std::nullopt;
            if (v != "exact" && v != "person") {
                error = "--bot-style needs exact or person, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            o.botStyle = v;
        } else if (arg == "--levels") {
            int n = 0;
            if (!value(v) || !parseInRange(arg, v, 1, kMaxLevels, n, error)) return std::nullopt;
            o.levels = n;
        } else if (arg == "--monkey") {
            uint32_t seed = 0;
            // The type is spelled out because the literal 0 is an int and kMaxSeed is not, so the
            // compiler could not settle on one T.
            if (!value(v) || !parseInRange<uint32_t>(arg, v, 0, kMaxSeed, seed, error))
                return std::nullopt;
            o.monkey = seed;
        } else if (arg == "--log") {
            if (!value(v)) return std::nullopt;
            const auto level = Log::levelNamed(v);
            if (!level) {
                error = "--log needs debug, info, warning or error, not " + quoted(v);
                return std::nullopt;
            }
            o.logLevel = *level;
        } else if (arg == "--data-dir") {
            if (!value(v)) return std::nullopt;
            // An empty name would mean the working folder.
            if (v.empty()) {
                error = "--data-dir needs a folder name, not an empty one";
                return std::nullopt;
            }
            o.dataDir = std::string(v);
        } else if (arg == "--seed") {
            if (!value(v) || !parseInRange<uint32_t>(arg, v, 0, kMaxSeed, o.seed, error))
                return std::nullopt;
        } else if (arg == "--size") {
            if (!value(v) || !parseSize(v, o.width, o.height, error)) return std::nullopt;
        } else if (arg == "--safe-area") {
            if (!value(v)) return std::nullopt;
            // The helper's result carries no reason, so the message shows the expected form and
            // the whole text for any fault in it.
            if (!parseInsets(v, o.safeArea)) {
                error = "--safe-area needs <left>,<top>,<right>,<bottom> pixels, not \"" +
                        std::string(v) + "\"";
                return std::nullopt;
            }
        } else if (arg == "--screenshot") {
            if (!value(v)) return std::nullopt;
            o.screenshot = std::string(v);
        } else if (arg == "--screenshot-frame") {
            if (!value(v) || !parseInRange(arg, v, 1, kMaxFrames, o.screenshotFrame, error))
                return std::nullopt;
            o.screenshotFrameGiven = true;
        } else if (arg == "--export-sounds" || arg == "--record-audio") {
            // One branch serves both options. The conditional below yields the chosen field
            // itself, so the assignment goes straight into it.
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                error = std::string(arg) + " needs a name, not an empty one";
                return std::nullopt;
            }
            (arg == "--export-sounds" ? o.exportSounds : o.recordAudio) = std::string(v);
        } else if (arg == "--record" || arg == "--replay") {
            // Both names can be stored here; giving the two together is refused by
            // checkCombination(), once the whole line is read.
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                error = std::string(arg) + " needs a file name, not an empty one";
                return std::nullopt;
            }
            (arg == "--record" ? o.record : o.replay) = std::string(v);
        } else {
            // Bare words end up here too, as does "--seed=5": a value must be an argument of its
            // own.
            error = "unknown option " + quoted(arg);
            return std::nullopt;
        }
    }
    // Has to wait for the loop to end, as an option early on the line may depend on a later one,
    // such as --monkey before --headless.
    if (!checkCombination(o, error)) return std::nullopt;
    // A replay turns headless on by itself. It cannot meet --screenshot, which needs a window,
    // because that pair was refused above.
    if (o.replay) o.headless = true;
    return o;
}

}  // namespace bw
