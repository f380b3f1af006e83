/*
 * Keeps the preferences in an in-memory map and tracks how it differs from the database. Setters
 * and deletes change the map at once and note the change in one of two lists: entries to store, or
 * keys to remove. flush() hands both lists to the database in one call and clears them only when
 * that succeeds, so a failed save is retried with the same changes. Without a database the same
 * path runs and the lists are simply cleared.
 */
#include "engine/platform/base/preference_store.h"

#include <bit>
#include <unordered_map>
#include <vector>

#include "engine/platform/base/internal/preference_database.h"
#include "engine/platform/base/log.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// With is_transparent here and std::equal_to<> in the map, a string_view key is looked up without
// building a std::string.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept {
        return std::hash<std::string_view>{}(key);
    }
};

struct Entry {
    PreferenceValue value;
    // True exactly while State::unsaved holds a pointer to this entry, which keeps an entry from
    // being listed twice.
    bool unsaved = false;
};

using Entries = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

// Floats compare by their bits, so that -0 replaces 0 and a NaN equals itself.
bool sameValue(const PreferenceValue& a, const PreferenceValue& b) {
    const auto* floatA = std::get_if<float>(&a);
    const auto* floatB = std::get_if<float>(&b);
    if (floatA && floatB)
        return std::bit_cast<uint32_t>(*floatA) == std::bit_cast<uint32_t>(*floatB);
    // Values of different types are never equal, so setting the int 1 over the float 1.0 is a
    // change.
    return a == b;
}

}  // namespace

struct PreferenceStore::State {
    Entries entries;
    // Map nodes never move, so these stay valid until their entry is erased.
    std::vector<Entries::value_type*> unsaved;
    // Copies of the keys, since their entries are gone. A key deleted and then set again before a
    // flush is in both lists, so the order in which save() applies them matters.
    std::vector<std::string> erased;
    std::unique_ptr<PreferenceDatabase> database;
    Storage storage = Storage::Memory;

    template <typename T>
    const T* find(std::string_view key) const {
        // A missing key and a value of another type both give null, which the getters turn into
        // their fallback.
        const auto found = entries.find(key);
        return found == entries.end() ? nullptr : std::get_if<T>(&found->second.value);
    }

    // Writing the value a key already has changes nothing, so the game may re-set its values
    // every frame without a commit each time.
    void set(std::string_view key, PreferenceValue value) {
        // A new key skips the comparison, so setting 0 on a key that does not exist still counts
        // as a change.
        auto found = entries.find(key);
        if (found == entries.end())
            found = entries.emplace(std::string(key), Entry{}).first;
        else if (sameValue(found->second.value, value))
            return;
        found->second.value = std::move(value);
        // Setting 1, 2 and 3 between two flushes leaves one pointer in the list, and the flush
        // reads 3 through it.
        if (!found->second.unsaved) {
            found->second.unsaved = true;
            unsaved.push_back(&*found);
        }
    }

    void erase(Entries::iterator entry) {
        // The pointer must leave the list, and the key must be copied, before erase() destroys the
        // node that both refer to.
        if (entry->second.unsaved) std::erase(unsaved, &*entry);
        erased.push_back(entry->first);
        entries.erase(entry);
    }

    void markSaved() {
        // The flags are reset through the pointers, so this has to come before the list is
        // cleared.
        for (Entries::value_type* entry : unsaved) entry->second.unsaved = false;
        unsaved.clear();
        erased.clear();
    }
};

std::unique_ptr<PreferenceStore> PreferenceStore::open(const fs::path& dataDir,
                                                       std::chrono::milliseconds busyTimeout) {
    const fs::path file = dataDir / kFileName;
    std::error_code error;
    fs::create_directories(dataDir, error);
    auto state = std::make_unique<State>();
    if (error) {
        Log::error("preferences: cannot create the folder for " + file.string() + " (" +
                   error.message() + "); keeping preferences in memory for this run");
        state->storage = Storage::Unusable;
        return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(state)));
    }
    StoredPreferences loaded;
    state->database = PreferenceDatabase::open(file, busyTimeout, loaded, state->storage);
    // Loaded values go straight into the map rather than through set(), so a freshly opened store
    // is not dirty.
    for (auto& [key, value] : loaded)
        state->entries.emplace(std::move(key), Entry{std::move(value)});
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(state)));
}

std::unique_ptr<PreferenceStore> PreferenceStore::inMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::make_unique<State>()));
}

PreferenceStore::PreferenceStore(std::unique_ptr<State> state) : state_(std::move(state)) {}

// The save runs in the body, while state_ is still alive. The destructor is defined here because
// deleting State needs its full definition.
PreferenceStore::~PreferenceStore() {
    // The last chance to save: a failure is logged, and nothing is left to retry it.
    (void)commitIfDirty();
}

int32_t PreferenceStore::getInt(std::string_view key, int32_t fallback) const {
    const int32_t* value = state_->find<int32_t>(key);
    return value ? *value : fallback;
}

float PreferenceStore::getFloat(std::string_view key, float fallback) const {
    const float* value = state_->find<float>(key);
    return value ? *value : fallback;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view fallback) const {
    const std::string* value = state_->find<std::string>(key);
    return value ? *value : std::string(fallback);
}

bool PreferenceStore::hasKey(std::string_view key) const {
    // Looks at the key only: it can be true while getInt() returns its fallback because the value
    // is a string.
    return state_->entries.find(key) != state_->entries.end();
}

void PreferenceStore::setInt(std::string_view key, int32_t value) {
    state_->set(key, value);
}
void PreferenceStore::setFloat(std::string_view key, float value) {
    state_->set(key, value);
}
void PreferenceStore::setString(std::string_view key, std::string_view value) {
    state_->set(key, std::string(value));
}

void PreferenceStore::deleteKey(std::string_view key) {
    if (const auto found = state_->entries.find(key); found != state_->entries.end())
        state_->erase(found);
}

void PreferenceStore::deleteAll() {
    // The keys are copied before clear() frees them, and are added to those from earlier deletes
    // that are not yet saved. The unsaved pointers would dangle after clear(), so they go too.
    for (const auto& [key, entry] : state_->entries) state_->erased.push_back(key);
    state_->entries.clear();
    state_->unsaved.clear();
}

bool PreferenceStore::flush() {
    if (state_->database) {
        std::vector<PreferenceRow> stored;
        stored.reserve(state_->unsaved.size());
        // Each row points at the value inside the map, so the map must not change until save()
        // returns.
        for (const Entries::value_type* entry : state_->unsaved)
            stored.push_back({entry->first, &entry->second.value});
        if (!state_->database->save(stored, state_->erased)) return false;
    }
    // Reached without a database too: a memory-only store becomes clean here although nothing was
    // written.
    state_->markSaved();
    return true;
}

bool PreferenceStore::commitIfDirty() {
    return !dirty() || flush();
}

bool PreferenceStore::dirty() const {
    // A key set and deleted before it was ever saved still leaves the store dirty, through the
    // erased list.
    return !state_->unsaved.empty() || !state_->erased.empty();
}

bool PreferenceStore::persistent() const {
    return state_->database != nullptr;
}

PreferenceStore::Storage PreferenceStore::storage() const {
    return state_->storage;
}

}  // namespace bw
