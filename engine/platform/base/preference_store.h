#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace bw {

// The game's key-value preferences: text keys to 32-bit ints, floats or strings, kept in
// "prefs.sqlite" in the data folder. Everything is read into memory at open; writes are seen by
// reads at once and reach the file at the next flush (the engine commits at the end of every
// frame in which something changed, so a crash loses at most that frame).
class PreferenceStore {
public:
    static constexpr std::string_view kFileName = "prefs.sqlite";
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{1000};

    // Where this run's preferences come from and go to.
    enum class Storage {
        File,          // read from the file, saved to it
        FreshFile,     // the file was damaged: moved aside, a new one started (nothing read)
        ReadOnlyFile,  // read from the file, which cannot be written: changes stay in memory
        Locked,        // another process holds the file: nothing read, memory only, file untouched
        Unusable,      // the file cannot be opened or moved aside: nothing read, memory only
        Memory,        // no file was asked for
    };

    // Never fails, and never destroys a file: when the file cannot be used (another process
    // holds it, something else is in its place) the reason is logged and the store keeps
    // everything in memory for this run. A file in a read-only folder is read and not written.
    // A damaged file is moved aside as "prefs.sqlite.corrupt-<n>" and a fresh store started.
    static std::unique_ptr<PreferenceStore> open(
        const std::filesystem::path& dataDir,
        std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);
    static std::unique_ptr<PreferenceStore> inMemory();
    // Saves what is left unsaved.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A key stored with another type reads as the fallback.
    int32_t getInt(std::string_view key, int32_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    bool hasKey(std::string_view key) const;

    // Writing the value a key already holds is no change and leaves the store clean.
    void setInt(std::string_view key, int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();

    // Saves every changed key in one transaction. On failure (logged) the keys stay changed, so
    // a later flush saves them.
    [[nodiscard]] bool flush();
    // The engine's end-of-frame commit: flushes only when something changed.
    [[nodiscard]] bool commitIfDirty();
    bool dirty() const;
    // False when this run's changes are kept in memory only.
    bool persistent() const;
    Storage storage() const;

private:
    struct State;
    explicit PreferenceStore(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;
};

}  // namespace bw
