/*
 * Turns material descriptions from scene data into Material objects, and writes a material back as
 * its name. A renderer's material field is read as null, an inline object or a record name; the
 * last two both go through MaterialDesc::build, which gets its textures from makeTexture. An
 * inline object yields a new material on each read, while a named record builds once and hands out
 * the same pointer afterwards. Failures are reported through the LoadContext.
 */
#include "engine/render/material_description.h"

#include "engine/scene/content.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/type_builder.h"

BW_ENUM_NAMES(bw::BlendMode, {bw::BlendMode::Opaque, "Opaque"}, {bw::BlendMode::Alpha, "Alpha"},
              {bw::BlendMode::Additive, "Additive"});
BW_ENUM_NAMES(bw::Shading, {bw::Shading::Lit, "Lit"}, {bw::Shading::Unlit, "Unlit"});

namespace bw {

MaterialPtr MaterialDesc::build(const std::string& name) const {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->shading = shading;
    m->setBlendMode(blend);
    m->setColour(colour);
    if (emission != glm::vec4(0)) m->setColour(MaterialProperty::Emission, emission);
    m->vertexColours = vertexColours;
    m->doubleSided = doubleSided;
    m->setMainTexture(makeTexture(texture));
    m->mainTextureOffset = textureOffset;
    m->mainTextureScale = textureScale;
    // A description of kind None makes a null texture, so without an overlay the property is never
    // set.
    if (TexturePtr t = makeTexture(overlay)) m->setTexture(MaterialProperty::OverlayTexture, t);
    m->setProperties(properties);
    return m;
}

MaterialPtr defaultMaterial() {
    static const MaterialPtr m = [] {
        auto d = std::make_shared<Material>();
        d->name = "Default";
        return d;
    }();
    return m;
}

// One instance serves every caller; clone it before changing it, as the particle system does for
// its own default.
MaterialPtr defaultEffectMaterial() {
    static const MaterialPtr m = [] {
        auto d = std::make_shared<Material>();
        d->name = "Default Effect";
        d->shading = Shading::Unlit;
        d->setBlendMode(BlendMode::Alpha);
        d->vertexColours = true;
        d->doubleSided = true;
        return d;
    }();
    return m;
}

void FieldCodec<MaterialProperties>::read(MaterialProperties& out, const Json& j,
                                          LoadContext& ctx) {
    if (!j.is_object()) return ctx.fail("expected an object of named values");
    // Values collect here first, so a failure on one leaves the caller's properties untouched.
    MaterialProperties read;
    for (const auto& [key, value] : j.items()) {
        JsonPathScope at(ctx, key);
        if (value.is_number()) {
            read.floats.emplace_back(key, value.get<float>());
            continue;
        }
        glm::vec4 v{0, 0, 0, 1};
        // Three numbers leave the alpha at the preset 1: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
        // Anything else is asked for as four.
        const int count = value.is_array() && value.size() == 3 ? 3 : 4;
        if (!codec::readFloats(value, &v[0], count, ctx)) continue;
        read.vectors.emplace_back(key, v);
    }
    if (!ctx.failed()) out = std::move(read);
}

Json FieldCodec<MaterialProperties>::write(const MaterialProperties& p) {
    Json out = Json::object();
    for (const auto& [key, v] : p.vectors) out[key] = FieldCodec<glm::vec4>::write(v);
    for (const auto& [key, f] : p.floats) out[key] = f;
    return out;
}

void FieldCodec<MaterialPtr>::read(MaterialPtr& out, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (j.is_object()) {
        MaterialDesc desc;
        FieldCodec<MaterialDesc>::read(desc, j, ctx);
        out = desc.build("Inline");
        return;
    }
    if (!j.is_string()) return ctx.fail("expected a material name or an inline material");
    const std::string name = j.get<std::string>();
    if (!ctx.content()) return ctx.fail("named materials need a content folder");
    if (!ctx.content()->hasRecord(name)) return ctx.fail("no material record \"" + name + "\"");
    auto record = ctx.content()->record<MaterialRecord>(name);
    if (!record) return ctx.fail("the material record \"" + name + "\" cannot be read");
    // The first renderer to name the record builds its material; later ones get the same pointer,
    // so a change made through one shows in all.
    if (!record->shared) record->shared = record->build(name);
    out = record->shared;
}

Json FieldCodec<MaterialPtr>::write(const MaterialPtr& m) {
    return m ? Json(m->name) : Json();
}

BW_REFLECT(MaterialDesc) {
    BW_FIELD(shading);
    BW_FIELD(blend);
    BW_FIELD(colour);
    BW_FIELD(emission);
    BW_FIELD(vertexColours);
    BW_FIELD(doubleSided);
    BW_FIELD(texture);
    BW_FIELD(textureOffset);
    BW_FIELD(textureScale);
    BW_FIELD(overlay);
    BW_FIELD(properties);
}
// Only the base's fields are listed, so the built material in shared stays out of the scene data.
BW_REFLECT(MaterialRecord) {
    type.base<MaterialDesc>();
}

}  // namespace bw
