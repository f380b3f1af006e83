#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace bw {

// Open-addressing hash map for the slicer's per-cut look-ups (vertices by position). clear() is
// O(1) and keeps the slots, so a slicer that cuts again and again stops allocating once its
// tables have grown.
// `Hash` maps a key to a well-mixed 64-bit value.
template <class Key, class Value, class Hash>
class FlatMap {
public:
    void clear() {
        if (++generation_ == 0) {  // wrapped: stale slots could look live
            for (Slot& s : slots_) s.generation = 0;
            generation_ = 1;
        }
        size_ = 0;
    }

    // The value stored for `key`, inserting `fresh` first when there is none.
    Value& findOrInsert(const Key& key, const Value& fresh, bool& inserted) {
        if ((size_ + 1) * 2 > slots_.size()) grow();
        Slot& s = slots_[indexFor(key)];
        inserted = s.generation != generation_;
        if (inserted) {
            s.key = key;
            s.value = fresh;
            s.generation = generation_;
            ++size_;
        }
        return s.value;
    }

private:
    struct Slot {
        Key key{};
        Value value{};
        uint32_t generation = 0;
    };

    // The slot holding `key`, or the free slot where it would go.
    size_t indexFor(const Key& key) const {
        const size_t mask = slots_.size() - 1;
        for (size_t i = size_t(Hash{}(key)) & mask;; i = (i + 1) & mask) {
            const Slot& s = slots_[i];
            if (s.generation != generation_ || s.key == key) return i;
        }
    }

    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        const uint32_t live = generation_;
        generation_ = 1;
        size_ = 0;
        for (Slot& s : old)
            if (s.generation == live) {
                slots_[indexFor(s.key)] = Slot{s.key, s.value, generation_};
                ++size_;
            }
    }

    std::vector<Slot> slots_;
    uint32_t generation_ = 1;
    size_t size_ = 0;
};

// Mixes 64 bits so that neighbouring keys spread over the table.
inline uint64_t mixBits(uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

}  // namespace bw
