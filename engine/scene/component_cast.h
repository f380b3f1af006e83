#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace bw {

// dynamic_cast compares type names on every step of a cast that fails, which made look-ups over a
// whole world (or every component of an object) a large part of a frame. Its answer depends only
// on the object's dynamic type, so a small table per wanted type remembers it: the pointer shift,
// or that there is none. Two types sharing a slot only cost a fresh dynamic_cast.
template <class T, class Base>
T* cachedCast(Base* from) {
    static_assert(std::is_polymorphic_v<Base>);
    if (!from) return nullptr;
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t shift = 0;
    };
    constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    constexpr std::size_t kSlots = 64;
    thread_local std::array<Slot, kSlots> slots{};
    const std::type_info* type = &typeid(*from);
    Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots];
    if (slot.type != type) {
        T* to = dynamic_cast<T*>(from);
        slot.type = type;
        slot.shift = to ? reinterpret_cast<const volatile char*>(to) -
                              reinterpret_cast<const volatile char*>(from)
                        : kNone;
    }
    if (slot.shift == kNone) return nullptr;
    using Bytes = std::conditional_t<std::is_const_v<Base>, const char, char>;
    return reinterpret_cast<T*>(reinterpret_cast<Bytes*>(from) + slot.shift);
}

}  // namespace bw
