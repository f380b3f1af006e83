#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "engine/scene/field_codec_fwd.h"

namespace bw {

inline constexpr int kLayerCount = 32;
// Queries skip this layer unless a mask names it.
inline constexpr int kIgnoreRaycastLayer = 2;

// A set of layers 0-31, as queries and collision rules take them.
class LayerMask {
public:
    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t bits) : bits_(bits) {}

    static constexpr LayerMask none() { return LayerMask(0); }
    static constexpr LayerMask all() { return LayerMask(~0u); }
    static constexpr LayerMask layer(int layer) {
        return layer >= 0 && layer < kLayerCount ? LayerMask(1u << layer) : none();
    }
    // Every layer but "Ignore Raycast": what queries use when given no mask.
    static constexpr LayerMask defaultQuery() { return ~layer(kIgnoreRaycastLayer); }
    static LayerMask fromLayers(std::initializer_list<int> layers);
    // Layer names of content/project/layers.json; an unknown name is logged and left out.
    static LayerMask fromNames(std::initializer_list<std::string_view> names);

    constexpr uint32_t bits() const { return bits_; }
    constexpr bool contains(int layer) const { return (bits_ & layerBit(layer)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }

    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(bits_ | o.bits_); }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask(bits_ & o.bits_); }
    constexpr LayerMask operator~() const { return LayerMask(~bits_); }
    constexpr bool operator==(const LayerMask&) const = default;

private:
    static constexpr uint32_t layerBit(int layer) {
        return layer >= 0 && layer < kLayerCount ? 1u << layer : 0;
    }
    uint32_t bits_ = 0;
};

// Scene data writes a mask as a number (its bits), a layer name, or a list of names and numbers.
template <>
struct FieldCodec<LayerMask> {
    static void read(LayerMask& out, const Json& j, LoadContext& ctx);
    static Json write(const LayerMask& mask);
};

}  // namespace bw
