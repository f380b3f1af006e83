#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bw {

// Open-addressing hash map for the slicer's per-cut look-ups. Each cut starts it for the most
// keys it can get, so an insert never has to grow it, and only the part of the table that many
// keys need is used: a slicer that once cut a big mesh still probes a small table on a small
// one. Starting is O(1) and keeps the slots, so a slicer that cuts again and again stops
// allocating once its table has grown.
// `Hash` maps a key to a 64-bit value whose low bits spread neighbouring keys over the table.
template <class Key, class Value, class Hash>
class FlatMap {
    struct Slot;

public:
    // Empties the map, with room for `most` keys.
    void start(size_t most) {
        size_t slots = 64;
        while (slots < 2 * most) slots *= 2;
        if (slots_.size() < slots) {
            slots_.assign(slots, Slot{});
            generation_ = 0;
        }
        mask_ = slots - 1;
        if (++generation_ == 0) {  // wrapped: stale slots could look live
            for (Slot& s : slots_) s.generation = 0;
            generation_ = 1;
        }
    }

    // The value stored for `key`, inserting `fresh` first when there is none. At most as many
    // keys as the map was started for.
    Value& findOrInsert(const Key& key, const Value& fresh, bool& inserted) {
        return inserter().findOrInsert(key, fresh, inserted);
    }

    // The table as it stands, by value, for a loop of inserts: held in registers, it is not
    // reloaded from the map after every store the loop makes through a pointer that could alias
    // it (a byte store can alias anything). Valid until the map is started again.
    class Inserter {
    public:
        [[gnu::always_inline]] Value& findOrInsert(const Key& key, const Value& fresh,
                                                   bool& inserted) const {
            size_t i = size_t(Hash{}(key)) & mask_;
            while (slots_[i].generation == generation_ && !(slots_[i].key == key))
                i = (i + 1) & mask_;
            Slot& s = slots_[i];
            inserted = s.generation != generation_;
            if (inserted) {
                s.key = key;
                s.value = fresh;
                s.generation = generation_;
            }
            return s.value;
        }

    private:
        friend class FlatMap;
        Inserter(Slot* slots, size_t mask, uint32_t generation)
            : slots_(slots), mask_(mask), generation_(generation) {}
        Slot* slots_;
        size_t mask_;
        uint32_t generation_;
    };
    Inserter inserter() { return {slots_.data(), mask_, generation_}; }

private:
    struct Slot {
        Key key{};
        Value value{};
        uint32_t generation = 0;
    };

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    uint32_t generation_ = 0;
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
