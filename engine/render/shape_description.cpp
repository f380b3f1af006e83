/*
 * Converts shapes between scene JSON, ShapeDesc and finished meshes. One table ties each shape
 * name to the parameters it accepts; reading checks keys against it and writing walks it, so both
 * directions follow the same list. A loaded description goes to buildShapeMesh, which picks the
 * matching builder. sharedShapeMesh puts a cache in front of that and uses the written JSON text
 * as the key, so the writer also decides which descriptions share a mesh.
 */
#include "engine/render/shape_description.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/render/internal/shared_cache.h"
#include "engine/render/shape_builder.h"
#include "engine/scene/field_codec.h"

namespace bw {

namespace {

// A name added to `parameters` also needs a branch in readParameter and in write. Without the
// first, the key would be accepted and its value dropped; without the second, shapes that differ
// only there would get the same cache key.
struct KindInfo {
    ShapeKind kind;
    std::string_view name;
    std::vector<std::string_view> parameters;
};

// ShapeKind::None has no row, so infoOf gives null for it and scene data cannot ask for it by
// name.
const std::vector<KindInfo>& kinds() {
    static const std::vector<KindInfo> all = {
        {ShapeKind::Box, "box", {"size"}},
        {ShapeKind::RoundedBox, "roundedBox", {"size", "radius", "segments"}},
        {ShapeKind::Sphere, "sphere", {"radius", "segments", "rings"}},
        {ShapeKind::Capsule, "capsule", {"radius", "height", "segments", "rings"}},
        {ShapeKind::Cylinder, "cylinder", {"radius", "height", "segments"}},
        {ShapeKind::Cone, "cone", {"radius", "height", "segments"}},
        {ShapeKind::Plane, "plane", {"size"}},
        {ShapeKind::Torus, "torus", {"radius", "tube", "segments", "rings"}},
    };
    return all;
}

const KindInfo* infoOf(ShapeKind kind) {
    for (const KindInfo& k : kinds())
        if (k.kind == kind) return &k;
    return nullptr;
}

// `out.kind` must be set before this runs, because a plane reads two numbers and the others three.
// A single number fills all three axes, even for a plane, whose y is not used when it is built.
void readSize(ShapeDesc& out, const Json& j, LoadContext& ctx) {
    if (j.is_number()) {
        out.size = glm::vec3(j.get<float>());
    } else if (out.kind == ShapeKind::Plane) {
        // A plane's pair is width and depth, so [4, 6] becomes {4, 0, 6}. Reading into a copy
        // leaves the size as it was when the read fails.
        glm::vec2 s{out.size.x, out.size.z};
        if (codec::readFloats(j, &s[0], 2, ctx)) out.size = {s.x, 0, s.y};
    } else {
        codec::readFloats(j, &out.size[0], 3, ctx);
    }
}

void readParameter(ShapeDesc& out, std::string_view key, const Json& j, LoadContext& ctx) {
    if (key == "size") return readSize(out, j, ctx);
    if (key == "radius") return FieldCodec<float>::read(out.radius, j, ctx);
    if (key == "height") return FieldCodec<float>::read(out.height, j, ctx);
    if (key == "tube") return FieldCodec<float>::read(out.tube, j, ctx);
    if (key == "segments") return FieldCodec<int>::read(out.segments, j, ctx);
    if (key == "rings") return FieldCodec<int>::read(out.rings, j, ctx);
}

}  // namespace

// Null resets the shape to its defaults. A malformed object or an unknown kind returns before
// `out` is touched, while a bad parameter is reported and the loop goes on to the next key.
void FieldCodec<ShapeDesc>::read(ShapeDesc& out, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        out = {};
        return;
    }
    // The order of these tests matters: indexing a const Json by key needs an object that already
    // holds the key.
    if (!j.is_object() || !j.contains("kind") || !j["kind"].is_string())
        return ctx.fail("expected a shape such as {\"kind\": \"box\", \"size\": [1, 1, 1]}");
    const std::string kindName = j["kind"].get<std::string>();
    const auto& all = kinds();
    auto info =
        std::find_if(all.begin(), all.end(), [&](const KindInfo& k) { return k.name == kindName; });
    if (info == all.end()) {
        JsonPathScope at(ctx, std::string("kind"));
        std::string known;
        for (const KindInfo& k : all) known += (known.empty() ? "" : ", ") + std::string(k.name);
        return ctx.fail("unknown shape \"" + kindName + "\" (known: " + known + ")");
    }
    // Starts from the defaults rather than the old value of `out`, so {"kind": "sphere"} gives
    // radius 0.5, 24 segments and 12 rings whatever was there before.
    ShapeDesc shape;
    shape.kind = info->kind;
    for (const auto& [key, value] : j.items()) {
        if (key == "kind") continue;
        JsonPathScope at(ctx, key);
        if (std::find(info->parameters.begin(), info->parameters.end(), key) ==
            info->parameters.end()) {
            ctx.fail("a " + kindName + " has no parameter \"" + key + "\"");
            continue;
        }
        readParameter(shape, key, value, ctx);
    }
    out = shape;
}

Json FieldCodec<ShapeDesc>::write(const ShapeDesc& shape) {
    const KindInfo* info = infoOf(shape.kind);
    // ShapeKind::None becomes null, which read turns back into a default description.
    if (!info) return nullptr;
    Json out = Json::object();
    out["kind"] = std::string(info->name);
    // Parameters are written even when they hold their defaults, so {"kind": "box"} and a box with
    // size [1, 1, 1] produce the same text. Fields the kind does not use are left out and cannot
    // split the cache.
    for (std::string_view p : info->parameters) {
        const std::string key(p);
        if (p == "size")
            out[key] = shape.kind == ShapeKind::Plane
                           ? FieldCodec<glm::vec2>::write({shape.size.x, shape.size.z})
                           : FieldCodec<glm::vec3>::write(shape.size);
        else if (p == "radius")
            out[key] = shape.radius;
        else if (p == "height")
            out[key] = shape.height;
        else if (p == "tube")
            out[key] = shape.tube;
        else if (p == "segments")
            out[key] = shape.segments;
        else if (p == "rings")
            out[key] = shape.rings;
    }
    return out;
}

Mesh buildShapeMesh(const ShapeDesc& s) {
    switch (s.kind) {
        case ShapeKind::Box:
            return boxMesh(s.size);
        case ShapeKind::RoundedBox:  // each rounded edge is a quarter turn
            // The default 24 segments give 6 per edge; fewer than 4 would divide to 0, so the
            // result is held at 1 or more.
            return roundedBoxMesh(s.size, s.radius, std::max(s.segments / 4, 1));
        case ShapeKind::Sphere:
            return sphereMesh(s.radius, s.segments, s.rings);
        case ShapeKind::Capsule:
            return capsuleMesh(s.radius, s.height, s.segments, s.rings);
        case ShapeKind::Cylinder:
            return cylinderMesh(s.radius, s.height, s.segments);
        case ShapeKind::Cone:
            return coneMesh(s.radius, s.height, s.segments);
        case ShapeKind::Plane:
            return planeMesh({s.size.x, s.size.z});
        case ShapeKind::Torus:
            return torusMesh(s.radius, s.tube, s.segments, s.rings);
        case ShapeKind::None:
            break;
    }
    // Reached for ShapeKind::None, which gives an empty mesh, where sharedShapeMesh gives a null
    // pointer.
    return {};
}

MeshPtr sharedShapeMesh(const ShapeDesc& shape) {
    if (shape.kind == ShapeKind::None) return nullptr;
    static SharedCache<Mesh> cache;
    return cache.get(FieldCodec<ShapeDesc>::write(shape).dump(),
                     [&] { return std::make_shared<Mesh>(buildShapeMesh(shape)); });
}

}  // namespace bw
