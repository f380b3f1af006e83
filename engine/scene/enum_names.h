#pragma once

#include <string_view>
#include <utility>

namespace bw {

// Names of an enumeration's values for scene data. Specialise with BW_ENUM_NAMES.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = requires {
    EnumNames<E>::values;
};

template <NamedEnum E>
constexpr std::string_view enumName(E value) {
    for (const auto& [v, name] : EnumNames<E>::values)
        if (v == value) return name;
    return {};
}

}  // namespace bw

// BW_ENUM_NAMES(GameState, {GameState::Menu, "Menu"}, {GameState::GamePlay, "GamePlay"})
#define BW_ENUM_NAMES(E, ...)                                                     \
    template <>                                                                   \
    struct bw::EnumNames<E> {                                                     \
        static constexpr std::pair<E, std::string_view> values[] = {__VA_ARGS__}; \
    }
