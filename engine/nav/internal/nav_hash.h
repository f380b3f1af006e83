#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace bw {

// FNV-1a over raw bytes: floats hash by bit pattern, so equal inputs give equal keys on every run.
class NavHash {
public:
    template <class T>
    requires std::is_trivially_copyable_v<T>
    void add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        addBytes(bytes, sizeof(T));
    }
    template <class T>
    void addAll(const std::vector<T>& values) {
        add(values.size());
        for (const T& v : values) add(v);
    }
    uint64_t value() const { return value_; }

private:
    void addBytes(const unsigned char* bytes, size_t count) {
        for (size_t i = 0; i < count; ++i) value_ = (value_ ^ bytes[i]) * 1099511628211ull;
    }

    uint64_t value_ = 1469598103934665603ull;
};

}  // namespace bw
