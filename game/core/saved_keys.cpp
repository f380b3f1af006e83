/*
 * Maps typed keys onto the engine's preference store, so callers deal in keys and never in raw
 * names. Reads take the stored value or else the key's fallback. Int and string fallbacks are
 * functions run at that moment, so a computed default follows its source: maxOfflineCoins gives 20
 * * 24 = 480 until either value is stored.
 */
#include "game/core/saved_keys.h"

#include <ctime>

#include "engine/platform/base/preference_store.h"
#include "engine/scene/engine.h"

namespace bw {

int32_t read(const IntKey& key) {
    PreferenceStore& prefs = engine().prefs();
    return prefs.hasKey(key.name) ? prefs.getInt(key.name) : key.fallback();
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

// The fallback counts as the starting value: adding 1 to an absent LVL stores 2.
int32_t add(const IntKey& key, int32_t delta) {
    const int32_t value = read(key) + delta;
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
