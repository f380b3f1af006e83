/*
 * Reads and writes the game's saved values through the engine's preference store. Integer reads
 * pass through a range check that also repairs the store, and add and isOn build on that read;
 * float and text reads return what is stored as it is. Writes store the value as given, so an
 * integer out of range is corrected only at its next read.
 */
#include "game/core/saved_keys.h"

#include <algorithm>
#include <ctime>

#include "engine/platform/base/log.h"
#include "engine/platform/base/preference_store.h"
#include "engine/scene/engine.h"

namespace bw {

namespace {

int32_t clampTo(const IntRange& range, int64_t value) {
    return int32_t(std::clamp<int64_t>(value, range.lowest, range.highest));
}

}  // namespace

int32_t read(const IntKey& key) {
    PreferenceStore& prefs = engine().prefs();
    // The fallback is neither clamped nor stored, so a computed default is worked out again on
    // each read: maxOfflineCoins gives 20 * 24 = 480 until a value is written.
    if (!prefs.hasKey(key.name)) return key.fallback();
    const int32_t stored = prefs.getInt(key.name);
    const int32_t value = clampTo(key.range, stored);
    if (value != stored) {
        // Stored back, so the line is logged once and the store holds what the game uses.
        Log::warning(std::string(PreferenceStore::kFileName) + ": \"" + key.name + "\" held " +
                     std::to_string(stored) + ", outside " + std::to_string(key.range.lowest) +
                     " to " + std::to_string(key.range.highest) + "; read as " +
                     std::to_string(value));
        prefs.setInt(key.name, value);
    }
    return value;
}

float read(const FloatKey& key) {
    return engine().prefs().getFloat(key.name, key.fallback);
}

std::string read(const StringKey& key) {
    PreferenceStore& prefs = engine().prefs();
    return prefs.hasKey(key.name) ? prefs.getString(key.name) : key.fallback();
}

void write(const IntKey& key, int32_t value) {
    engine().prefs().setInt(key.name, value);
}

void write(const FloatKey& key, float value) {
    engine().prefs().setFloat(key.name, value);
}

void write(const StringKey& key, std::string_view value) {
    engine().prefs().setString(key.name, value);
}

int32_t add(const IntKey& key, int32_t delta) {
    // Summed in 64 bits so that the addition cannot overflow before the clamp: coins at 2147483647
    // plus 5 stay there, and 3 coins minus 10 give 0.
    const int32_t value = clampTo(key.range, int64_t(read(key)) + delta);
    write(key, value);
    return value;
}

bool isOn(const IntKey& setting) {
    return read(setting) == 1;
}

std::string currentDateTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace bw
