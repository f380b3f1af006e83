/*
 * Builds layer masks from numbers or names, and reads and writes them as scene data. Masks built
 * in code drop what they can't resolve, while bad scene data is reported through the load context
 * and leaves the target mask as it was.
 */
#include "engine/physics/layer_mask.h"

#include <nlohmann/json.hpp>

#include "engine/platform/base/log.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "engine/scene/load_context.h"

namespace bw {

LayerMask LayerMask::fromLayers(std::initializer_list<int> layers) {
    LayerMask mask;
    // A number outside 0-31 adds no bits: {1, 40} gives just bit 1, the value 2.
    for (int l : layers) mask = mask | layer(l);
    return mask;
}

LayerMask LayerMask::fromNames(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        const int l = engine().content().layerFromName(name);
        if (l < 0)
            Log::warning("No layer is named \"" + std::string(name) + "\"");
        else
            mask = mask | layer(l);
    }
    return mask;
}

namespace {

// One layer of a mask in scene data: its number or its name.
int readLayer(const Json& j, LoadContext& ctx) {
    if (j.is_number_integer()) {
        // Checked at full width before narrowing, so 4294967297 is refused instead of wrapping to
        // layer 1.
        const long long l = j.get<long long>();
        if (l >= 0 && l < kLayerCount) return int(l);
    } else if (j.is_string() && ctx.content()) {
        const int l = ctx.content()->layerFromName(j.get<std::string>());
        if (l >= 0) return l;
    }
    ctx.fail("unknown layer " + j.dump());
    return -1;
}

}  // namespace

void FieldCodec<LayerMask>::read(LayerMask& out, const Json& j, LoadContext& ctx) {
    // A bare number is the bits themselves, unlike a number in a list: 5 means layers 0 and 2, [5]
    // means layer 5. The second test admits non-negative values that the Json holds as signed.
    if (j.is_number_unsigned() || (j.is_number_integer() && j.get<long long>() >= 0)) {
        const unsigned long long bits = j.get<unsigned long long>();
        if (bits > 0xffffffffull) return ctx.fail("a layer mask has 32 bits");
        out = LayerMask(uint32_t(bits));
        return;
    }
    if (j.is_string()) {
        const int l = readLayer(j, ctx);
        if (l >= 0) out = LayerMask::layer(l);
        return;
    }
    if (!j.is_array()) return ctx.fail("expected a layer mask: a number, a layer name or a list");
    LayerMask mask;
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        JsonPathScope at(ctx, i);
        const int l = readLayer(j[i], ctx);
        ok = ok && l >= 0;
        // A failed entry is -1, which adds no bits, so the loop can go on and report later bad
        // entries too.
        mask = mask | LayerMask::layer(l);
    }
    if (ok) out = mask;
}

Json FieldCodec<LayerMask>::write(const LayerMask& mask) {
    return mask.bits();
}

}  // namespace bw
