#include "engine/scene/json_file.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace bw {

std::optional<Json> readJsonFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        return Json::parse(text.str());
    } catch (const Json::parse_error& e) {
        error = std::string("malformed JSON: ") + e.what();
        return std::nullopt;
    }
}

}  // namespace bw
