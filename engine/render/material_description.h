#pragma once

#include <string>

#include "engine/render/material.h"
#include "engine/render/procedural_texture.h"
#include "engine/scene/field_codec_fwd.h"

namespace bw {

// A material as scene data writes it, inline in a renderer or as a named record
// (content/records/materials/<name>.json).
struct MaterialDesc {
    Shading shading = Shading::Lit;
    BlendMode blend = BlendMode::Opaque;
    glm::vec4 colour{1};
    glm::vec4 emission{0};
    bool vertexColours = false;
    bool doubleSided = false;
    TextureDesc texture;
    glm::vec2 textureOffset{0};
    glm::vec2 textureScale{1};
    TextureDesc overlay;
    MaterialProperties properties;  // {"_Colour1": "#ff8000", "_Outline": 0.03, ...}

    MaterialPtr build(const std::string& name) const;
};

// A named record, with the one material every renderer naming it shares.
struct MaterialRecord : MaterialDesc {
    mutable MaterialPtr shared;
};

// The default look of an object without a material, and of particles and ribbons.
MaterialPtr defaultMaterial();
MaterialPtr defaultEffectMaterial();

// Named values: a number is a float property, a colour ("#rrggbb") or a list of 3 or 4 numbers a
// vector property.
template <>
struct FieldCodec<MaterialProperties> {
    static void read(MaterialProperties& out, const Json& j, LoadContext& ctx);
    static Json write(const MaterialProperties& p);
};

// A renderer's material: the name of a record (shared) or an inline description (its own).
template <>
struct FieldCodec<MaterialPtr> {
    static void read(MaterialPtr& out, const Json& j, LoadContext& ctx);
    static Json write(const MaterialPtr& m);
};

}  // namespace bw
