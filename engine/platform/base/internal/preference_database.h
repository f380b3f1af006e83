#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform/base/preference_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bw {

using PreferenceValue = std::variant<int32_t, float, std::string>;

using StoredPreferences = std::vector<std::pair<std::string, PreferenceValue>>;

// A key to save with its value.
struct PreferenceRow {
    std::string_view key;
    const PreferenceValue* value;
};

// The SQLite file behind the preference cache. It holds the file exclusively while open, so a
// second copy of the game can never interleave its writes with ours.
class PreferenceDatabase {
public:
    // Opens or creates the file and reads every stored value into `loaded`. A damaged file is
    // moved aside and a fresh one started. A file that cannot be written is only read, and gives
    // null. A file that is locked or cannot be used gives null (logged) and is left untouched.
    // `storage` says which of these happened.
    static std::unique_ptr<PreferenceDatabase> open(const std::filesystem::path& file,
                                                    std::chrono::milliseconds busyTimeout,
                                                    StoredPreferences& loaded,
                                                    PreferenceStore::Storage& storage);
    ~PreferenceDatabase();
    PreferenceDatabase(const PreferenceDatabase&) = delete;
    PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;

    // Erases, then stores, in one transaction: on failure (logged) none of it is saved.
    [[nodiscard]] bool save(std::span<const PreferenceRow> stored,
                            std::span<const std::string> erased);

private:
    PreferenceDatabase(std::filesystem::path file, sqlite3* db, sqlite3_stmt* upsertOne,
                       sqlite3_stmt* upsertBatch, sqlite3_stmt* erase);

    [[nodiscard]] bool saveAll(std::span<const PreferenceRow> stored,
                               std::span<const std::string> erased);

    std::filesystem::path file_;
    sqlite3* db_;
    sqlite3_stmt* upsertOne_;
    sqlite3_stmt* upsertBatch_;
    sqlite3_stmt* erase_;
    bool failing_ = false;
};

}  // namespace bw
