#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace bw {

// The application's data folder, where the game keeps its JSON saves. Files are addressed by
// plain names ("armouryData.json"); a name with a path separator or ".." is refused (logged) so
// outside input cannot reach other paths. Every failure is logged with the file's name.
class DataFolder {
public:
    // Creates the folder if it is missing; when that fails, writable() is false.
    explicit DataFolder(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    bool writable() const { return writable_; }

    // The full path of a file in the folder; empty (logged) for a refused name.
    std::filesystem::path path(std::string_view name) const;
    bool exists(std::string_view name) const;

    // nullopt when the file is missing (quietly) or cannot be read (logged).
    [[nodiscard]] std::optional<std::string> readText(std::string_view name) const;
    // A file that cannot be parsed is moved aside as "<name>.corrupt-<n>" and nullopt returned,
    // so the caller starts from defaults and the damaged save is kept.
    [[nodiscard]] std::optional<nlohmann::json> readJson(std::string_view name);

    // Either the whole new content is saved or the old file stays as it was.
    [[nodiscard]] bool writeTextAtomic(std::string_view name, std::string_view text);
    [[nodiscard]] bool writeJson(std::string_view name, const nlohmann::json& value);

private:
    std::filesystem::path root_;
    bool writable_ = false;
};

}  // namespace bw
