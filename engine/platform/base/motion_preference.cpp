/*
 * Reads GTK's animation switch from the user's settings files and inverts it. The environment
 * gives the configuration folder, the two toolkit folders under it are tried in turn, and the
 * first file that has the setting decides.
 */
#include "engine/platform/base/motion_preference.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace bw {

namespace {

// In text of nothing but spaces `begin` lands behind `end`, hence the comparison. The unsigned
// char matters because isspace is undefined for negative values.
std::string trimmed(const std::string& s) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    const auto begin = std::find_if(s.begin(), s.end(), notSpace);
    const auto end = std::find_if(s.rbegin(), s.rend(), notSpace).base();
    return begin < end ? std::string(begin, end) : std::string();
}

// The "gtk-enable-animations" line of one settings.ini; nullopt when the file or line is absent.
std::optional<bool> animationsEnabled(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::optional<bool> found;
    for (std::string line; std::getline(in, line);) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        if (trimmed(line.substr(0, equals)) != "gtk-enable-animations") continue;
        std::string value = trimmed(line.substr(equals + 1));
        std::transform(value.begin(), value.end(), value.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        // The last matching line wins. Values other than these three count as on, so "FALSE" turns
        // animations off but an empty value does not.
        found = !(value == "false" || value == "0" || value == "no");
    }
    return found;
}

}  // namespace

bool reducedMotionAskedIn(const std::filesystem::path& configHome) {
    // The newer toolkit's file wins where both say something.
    for (const char* folder : {"gtk-4.0", "gtk-3.0"})
        if (const std::optional<bool> on = animationsEnabled(configHome / folder / "settings.ini"))
            return !*on;
    return false;
}

bool platformAsksForReducedMotion() {
    // An empty variable is treated like an unset one.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return reducedMotionAskedIn(config);
    if (const char* home = std::getenv("HOME"); home && *home)
        return reducedMotionAskedIn(std::filesystem::path(home) / ".config");
    return false;
}

}  // namespace bw
