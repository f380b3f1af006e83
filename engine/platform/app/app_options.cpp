#include "engine/platform/app/app_options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace bw {

namespace {

template <class T>
bool parseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "<left>,<top>,<right>,<bottom>", each a whole number of pixels >= 0.
bool parseInsets(std::string_view text, SafeInsets& out) {
    int* sides[] = {&out.left, &out.top, &out.right, &out.bottom};
    for (size_t i = 0; i < 4; ++i) {
        const size_t comma = i < 3 ? text.find(',') : text.size();
        if (comma == std::string_view::npos || !parseNumber(text.substr(0, comma), *sides[i]) ||
            *sides[i] < 0)
            return false;
        text.remove_prefix(std::min(comma + 1, text.size()));
    }
    return true;
}

}  // namespace

const char* AppOptions::usage() {
    return "usage: bladewarp [options]\n"
           "  --scene <index|name>    scene to start (default: the boot scene)\n"
           "  --headless              no window, virtual clock at 60 frames per second\n"
           "  --frames <n>            stop after n frames\n"
           "  --bot                   a bot plays (headless: the run ends with the level)\n"
           "  --bot-style <style>     exact (default): even strokes through each target;\n"
           "                          person: a person's reactions, long strokes, some misses\n"
           "  --levels <n>            n attempts in a row; the summary counts wins and losses\n"
           "  --check-levels          check every scene of the build list and exit\n"
           "  --data-dir <folder>     where progress is saved\n"
           "  --seed <n>              random seed (default 1)\n"
           "  --size <w>x<h>          window size (default 540x960)\n"
           "  --safe-area <l>,<t>,<r>,<b>  pixels the screen's notch and bars take per edge\n"
           "  --screenshot <file.png> save a screenshot ...\n"
           "  --screenshot-frame <n>  ... at this frame (default 60)\n"
           "  --log <level>           lowest log level shown: debug, info (default), warning, "
           "error\n";
}

std::optional<AppOptions> AppOptions::parse(int argc, const char* const* argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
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
        } else if (arg == "--check-levels") {
            o.checkLevels = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--scene") {
            if (!value(v)) return std::nullopt;
            o.scene = v;
        } else if (arg == "--frames") {
            int n = 0;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, n) || n < 0) {
                error = "--frames needs a whole number of frames, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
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
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, n) || n < 1) {
                error = "--levels needs a number of attempts of 1 or more, not \"" +
                        std::string(v) + "\"";
                return std::nullopt;
            }
            o.levels = n;
        } else if (arg == "--log") {
            if (!value(v)) return std::nullopt;
            const auto level = Log::levelNamed(v);
            if (!level) {
                error = "--log needs debug, info, warning or error, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            o.logLevel = *level;
        } else if (arg == "--data-dir") {
            if (!value(v)) return std::nullopt;
            o.dataDir = std::string(v);
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, o.seed)) {
                error = "--seed needs a whole number, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
        } else if (arg == "--size") {
            if (!value(v)) return std::nullopt;
            const size_t x = v.find('x');
            if (x == std::string_view::npos || !parseNumber(v.substr(0, x), o.width) ||
                !parseNumber(v.substr(x + 1), o.height) || o.width <= 0 || o.height <= 0) {
                error = "--size needs <width>x<height>, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
        } else if (arg == "--safe-area") {
            if (!value(v)) return std::nullopt;
            if (!parseInsets(v, o.safeArea)) {
                error = "--safe-area needs <left>,<top>,<right>,<bottom> pixels, not \"" +
                        std::string(v) + "\"";
                return std::nullopt;
            }
        } else if (arg == "--screenshot") {
            if (!value(v)) return std::nullopt;
            o.screenshot = std::string(v);
        } else if (arg == "--screenshot-frame") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, o.screenshotFrame)) {
                error = "--screenshot-frame needs a frame number";
                return std::nullopt;
            }
        } else {
            error = "unknown option \"" + std::string(arg) + "\"";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace bw
