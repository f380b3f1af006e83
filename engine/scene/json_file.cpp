#include "engine/scene/json_file.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace bw {

namespace {

// Where the brackets first nest deeper than kMaxJsonNesting, counted outside strings; the byte
// offset, or nullopt when the text stays within the limit.
std::optional<size_t> tooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonNesting) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Json> parseJsonText(std::string_view text, std::string& error) {
    if (const auto at = tooDeepAt(text)) {
        const auto line = 1 + std::count(text.begin(), text.begin() + std::ptrdiff_t(*at), '\n');
        error = "nests arrays and objects more than " + std::to_string(kMaxJsonNesting) +
                " deep at line " + std::to_string(line) + " (byte " + std::to_string(*at) + ")";
        return std::nullopt;
    }
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        // Not only parse errors: a number past a double's range throws out_of_range.
        error = std::string("malformed JSON: ") + e.what();
        return std::nullopt;
    }
}

std::optional<Json> readJsonFile(const std::filesystem::path& file, std::string& error) {
    const std::string limit =
        std::to_string(kMaxContentFileBytes) + " bytes a content file may hold";
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    if (!ec && bytes > kMaxContentFileBytes) {
        error = "is " + std::to_string(bytes) + " bytes, over the " + limit + "; not read";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    // In pieces, so that a file whose size was not known, or that grew since, stops at the limit.
    std::string text;
    char piece[64 * 1024];
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, size_t(in.gcount()));
        if (text.size() > kMaxContentFileBytes) {
            error = "holds more than the " + limit + "; not read further";
            return std::nullopt;
        }
    }
    return parseJsonText(text, error);
}

}  // namespace bw
