// Any bytes as "prefs.sqlite", then a script of reads and writes with any keys and values. The
// store opens whatever the file holds; what it saved, a fresh open reads back.
//
// Input: the file's bytes, optionally followed by "\n#ops\n" and the script, one operation after
// another: a code byte, a key length byte and the key, then for a write a value length byte and
// the value (ints and floats take the first four bytes of theirs).
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/platform/base/log.h"
#include "engine/platform/base/preference_store.h"
#include "tests/fuzz/targets/fuzz_check.h"
#include "tests/fuzz/targets/fuzz_folder.h"
#include "tests/support/scratch_folder.h"

namespace {

using Value = std::variant<int32_t, float, std::string>;

class Script {
public:
    explicit Script(std::string_view bytes) : bytes_(bytes) {}
    bool done() const { return bytes_.empty(); }
    uint8_t byte() {
        if (bytes_.empty()) return 0;
        const auto b = static_cast<uint8_t>(bytes_.front());
        bytes_.remove_prefix(1);
        return b;
    }
    std::string_view text() {
        const size_t wanted = byte();  // before size(): byte() takes one off
        const size_t length = std::min(wanted, bytes_.size());
        const std::string_view out = bytes_.substr(0, length);
        bytes_.remove_prefix(length);
        return out;
    }
    template <class T>
    T number() {
        char raw[sizeof(T)] = {};
        const std::string_view from = text();
        std::memcpy(raw, from.data(), std::min(from.size(), sizeof(T)));
        return std::bit_cast<T>(raw);
    }

private:
    std::string_view bytes_;
};

bool sameValue(const bw::PreferenceStore& store, const std::string& key, const Value& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) return store.getInt(key, ~*i) == *i;
    // SQLite keeps a NaN as NULL, which reads back as the one quiet NaN.
    if (const auto* f = std::get_if<float>(&value)) {
        const float read = store.getFloat(key, -*f);
        if (std::isnan(*f)) return std::isnan(read);
        return std::bit_cast<uint32_t>(read) == std::bit_cast<uint32_t>(*f);
    }
    const auto& s = std::get<std::string>(value);
    return store.hasKey(key) && store.getString(key, s + "?") == s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr std::string_view kScriptMark = "\n#ops\n";
    bw::Log::setEcho(false);
    bw::Log::clear();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t mark = input.find(kScriptMark);
    const std::string_view file = input.substr(0, mark);
    Script script(mark == std::string_view::npos ? std::string_view()
                                                 : input.substr(mark + kScriptMark.size()));

    const bw::test::ScratchFolder scratch(bw::fuzz::scratchParent());
    bw::test::writeBytes(scratch / std::string(bw::PreferenceStore::kFileName), std::string(file));
    // What the script leaves each key holding; nullopt once deleted.
    std::map<std::string, std::optional<Value>> expected;
    bool saved = false;
    {
        auto store = bw::PreferenceStore::open(scratch.root(), std::chrono::milliseconds(0));
        while (!script.done()) {
            const uint8_t code = script.byte() % 8;
            const std::string key(script.text());
            std::optional<Value> written;
            switch (code) {
                case 0:
                    written = script.number<int32_t>();
                    break;
                case 1:
                    written = script.number<float>();
                    break;
                case 2:
                    written = std::string(script.text());
                    break;
                case 3:
                    store->deleteKey(key);
                    break;
                case 4:
                    (void)store->getInt(key);
                    break;
                case 5:
                    (void)store->getFloat(key);
                    break;
                case 6:
                    (void)store->getString(key);
                    break;
                default:
                    (void)store->flush();
                    break;
            }
            if (code == 3) expected[key] = std::nullopt;
            if (!written) continue;
            if (const auto* i = std::get_if<int32_t>(&*written)) store->setInt(key, *i);
            if (const auto* f = std::get_if<float>(&*written)) store->setFloat(key, *f);
            if (const auto* t = std::get_if<std::string>(&*written)) store->setString(key, *t);
            expected[key] = written;
            bw::fuzz::check(sameValue(*store, key, *written), "a write is read at once");
        }
        saved = store->persistent() && store->flush();
    }
    if (!saved) return 0;
    const auto reopened = bw::PreferenceStore::open(scratch.root(), std::chrono::milliseconds(0));
    for (const auto& [key, value] : expected) {
        if (value)
            bw::fuzz::check(sameValue(*reopened, key, *value), "a saved value reads back:",
                            "key \"" + key + "\" of type " + std::to_string(value->index()));
        else
            bw::fuzz::check(!reopened->hasKey(key), "a deleted key stays deleted");
    }
    return 0;
}
