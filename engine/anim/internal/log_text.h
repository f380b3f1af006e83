#pragma once

#include <string>
#include <string_view>

namespace bw::animlog {

// `text` in double quotes, for log lines. Lines are built by appending to it: GCC 12 misreports
// a short literal put in front of a string at -O3.
inline std::string inQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

}  // namespace bw::animlog
