#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/time/life_token.h"

namespace bw {

// A handle to a scene object or component that reads empty once its removal has been carried out.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), life_(target ? target->life() : Life{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : target_(other.unchecked()), life_(other.life()) {}

    T* get() const { return isAlive(life_) ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset() {
        target_ = nullptr;
        life_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    // For conversions between handle types; callers must check liveness themselves.
    T* unchecked() const { return target_; }
    const Life& life() const { return life_; }

private:
    T* target_ = nullptr;
    Life life_;
};

template <class T, class U>
Ref<T> refCast(const Ref<U>& from) {
    return Ref<T>(dynamic_cast<T*>(from.get()));
}

}  // namespace bw
