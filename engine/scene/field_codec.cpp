/*
 * Moves values between JSON and C++ objects by way of the type registry. readStruct() looks each
 * key up among a type's registered fields and calls that field's reader, as built by makeField();
 * nested structs and lists come back through the same functions, and writing mirrors this. Bad
 * input is reported to the LoadContext, not thrown, so one load can gather several errors.
 * References to other objects are only noted during reading and are looked up in a deferred step.
 */
#include "engine/scene/field_codec.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/scene/component_event.h"
#include "engine/scene/ease_field.h"
#include "engine/scene/math.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_ref.h"

namespace bw::codec {

namespace {

// Past float's range a number would load as infinity, which poisons every sum it reaches.
constexpr const char* kNotFinite =
    "not a finite number the field can hold; the field keeps its value";

}  // namespace

// On false `out` is untouched. A value of the wrong type goes to fail(), while a number that is
// not finite goes to skip().
bool readNumber(const Json& j, double& out, LoadContext& ctx) {
    if (!j.is_number()) {
        ctx.fail("expected a number");
        return false;
    }
    const double d = j.get<double>();
    if (!std::isfinite(d)) {
        ctx.skip(kNotFinite);
        return false;
    }
    out = d;
    return true;
}

bool readFloat(const Json& j, float& out, LoadContext& ctx) {
    double d;
    if (!readNumber(j, d, ctx)) return false;
    // Tested before narrowing: 1e39 is a finite double and passes readNumber(), but float ends
    // near 3.4e38.
    if (std::abs(d) > double(std::numeric_limits<float>::max())) {
        ctx.skip(kNotFinite);
        return false;
    }
    out = float(d);
    return true;
}

namespace {

// Gives -1 for a character that is not a hex digit.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa" into 3 or 4 floats in [0, 1].
bool readHexColour(const std::string& text, float* out, int count) {
    // A field of fewer than three floats cannot hold a colour, so text is refused for it.
    if (count < 3 || text.empty() || text[0] != '#') return false;
    const size_t digits = text.size() - 1;
    if (digits != 6 && digits != 8) return false;
    // Alpha starts at 1, so "#rrggbb" read into four floats is opaque. With eight digits and three
    // floats the alpha is parsed and then dropped.
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < digits / 2; ++i) {
        // Each channel takes two characters after the '#'. In "#ff8000" channel 1 reads positions
        // 3 and 4, '8' and '0', which give 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        const int hi = hexDigit(text[1 + 2 * i]), lo = hexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = float(hi * 16 + lo) / 255.0f;
    }
    // Copied only after every digit has parsed, so a malformed colour leaves `out` unchanged.
    for (int i = 0; i < count; ++i) out[i] = channels[i];
    return true;
}

}  // namespace

bool readFloats(const Json& j, float* out, int count, LoadContext& ctx) {
    // Text that is not a valid colour falls through to the list check and fails there, with a
    // message that mentions colours only where the field can take one.
    if (j.is_string() && readHexColour(j.get<std::string>(), out, count)) return true;
    if (!j.is_array() || int(j.size()) != count) {
        ctx.fail("expected a list of " + std::to_string(count) + " numbers" +
                 (count >= 3 ? " or a \"#rrggbb\" colour" : ""));
        return false;
    }
    for (int i = 0; i < count; ++i) {
        JsonPathScope at(ctx, size_t(i));
        if (!readFloat(j[i], out[i], ctx)) return false;
    }
    return true;
}

// Without a context a missing type is not reported and the caller must deal with the null, as
// writeStructOf() does.
const TypeInfo* structType(std::type_index type, LoadContext* ctx) {
    const TypeInfo* t = TypeRegistry::instance().find(type);
    if (!t && ctx) ctx->fail(std::string("no fields are registered for type ") + type.name());
    return t;
}

// Walks the keys of the JSON, not the fields of the type, so a field the data leaves out keeps the
// value the instance already had. An unknown key does not stop the keys after it from being read.
void readStruct(void* instance, const TypeInfo& type, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) return ctx.fail("expected an object with the fields of " + type.name);
    for (const auto& [key, value] : j.items()) {
        JsonPathScope at(ctx, key);
        const FieldInfo* f = type.field(key);
        if (!f) {
            if (!ctx.skipUnknownFields()) ctx.fail("unknown field \"" + key + "\" of " + type.name);
            continue;
        }
        f->read(instance, value, ctx);
    }
}

Json writeStruct(const void* instance, const TypeInfo& type) {
    Json out = Json::object();
    for (const FieldInfo* f : type.allFields()) out[f->name] = f->write(instance);
    return out;
}

void readBool(const Json& j, bool& out, LoadContext& ctx) {
    if (j.is_boolean())
        out = j.get<bool>();
    else
        ctx.fail("expected true or false");
}

void readString(const Json& j, std::string& out, LoadContext& ctx) {
    if (j.is_string())
        out = j.get<std::string>();
    else
        ctx.fail("expected a string");
}

// The data holds Euler angles. They are read into a local first, so a failed read does not disturb
// the rotation.
void readQuat(const Json& j, glm::quat& out, LoadContext& ctx) {
    glm::vec3 euler;
    if (readFloats(j, &euler[0], 3, ctx)) out = quatFromEuler(euler);
}

// The pointer leads into `j` itself, so it is good only while `j` lives unchanged.
const std::string* stringIn(const Json& j) {
    return j.is_string() ? &j.get_ref<const std::string&>() : nullptr;
}

// Goes by how the number is stored: 3 is accepted, but 3.0 is kept as floating point and gives
// nothing.
std::optional<long long> integerIn(const Json& j) {
    if (!j.is_number_integer()) return std::nullopt;
    return j.get<long long>();
}

// The list's element type is known only to the two callbacks. The list takes the length of the
// JSON before any element is read, so an element that fails still has its place and later ones
// keep their index.
void readList(const Json& j, LoadContext& ctx, void* list, void (*resize)(void*, size_t),
              void (*readAt)(void*, size_t, const Json&, LoadContext&)) {
    if (!j.is_array()) return ctx.fail("expected a list");
    resize(list, j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        JsonPathScope at(ctx, i);
        readAt(list, i, j[i], ctx);
    }
}

void readStructOf(std::type_index type, void* instance, const Json& j, LoadContext& ctx) {
    if (const TypeInfo* t = structType(type, &ctx)) readStruct(instance, *t, j, ctx);
}

// `out` is held by reference until the deferred step runs, so the field must not move before then.
// A type name after a colon is ignored, since the field refers to the object itself.
void readSceneObjectRef(const Json& j, Ref<SceneObject>& out, LoadContext& ctx) {
    readObjectRef(j, ctx, [&out](SceneObject* o, const std::string&) { out = o; });
}

void writeBool(bool v, Json& out) {
    out = v;
}

void writeNumber(double v, Json& out) {
    out = v;
}

void writeInteger(long long v, Json& out) {
    out = v;
}

void writeUnsigned(unsigned long long v, Json& out) {
    out = v;
}

void writeString(const std::string& v, Json& out) {
    out = v;
}

void writeFloats(const float* v, int count, Json& out) {
    out = Json::array();
    for (int i = 0; i < count; ++i) out.push_back(v[i]);
}

void writeQuat(const glm::quat& q, Json& out) {
    const glm::vec3 euler = eulerFromQuat(q);
    writeFloats(&euler[0], 3, out);
}

void writeNull(Json& out) {
    out = nullptr;
}

void writeList(const void* list, size_t count, void (*writeAt)(const void*, size_t, Json&),
               Json& out) {
    out = Json::array();
    // emplace_back() appends a null and returns it, and writeAt fills it in place before the next
    // append can move it.
    for (size_t i = 0; i < count; ++i) writeAt(list, i, out.emplace_back());
}

// An unregistered type is written as null, with no error.
void writeStructOf(std::type_index type, const void* instance, Json& out) {
    const TypeInfo* t = structType(type, nullptr);
    out = t ? writeStruct(instance, *t) : Json();
}

// `at` turns the address of the owning object into that of the field. The ops see only the field,
// so the same ops can serve fields of one type in different structs.
FieldInfo makeField(std::string name, FieldCodecOps ops, std::function<void*(void*)> at) {
    // Writing only reads the field; the accessor serves both.
    return FieldInfo{std::move(name),
                     [read = ops.read, at](void* instance, const Json& value, LoadContext& ctx) {
                         read(at(instance), value, ctx);
                     },
                     [write = ops.write, at](const void* instance) {
                         Json out;
                         write(at(const_cast<void*>(instance)), out);
                         return out;
                     }};
}

void readObjectRef(const Json& j, LoadContext& ctx,
                   std::function<void(SceneObject*, const std::string&)> assign) {
    if (j.is_null()) return assign(nullptr, {});
    if (!j.is_string()) return ctx.fail("expected a path such as \"/Root/Child\" or null");
    const std::string text = j.get<std::string>();
    // "/Panels/Win:ButtonManager" splits into the path "/Panels/Win" and the type name
    // "ButtonManager". Without a colon the whole text is the path and the type name is empty.
    const size_t colon = text.find(':');
    const std::string path = text.substr(0, colon);
    const std::string typeName = colon == std::string::npos ? "" : text.substr(colon + 1);
    // The lookup waits because the data may name an object that has not been built yet. The
    // strings are captured by value, as `j` may be gone by then; whatever `assign` refers to must
    // still exist.
    ctx.defer([path, typeName, assign = std::move(assign)](LoadContext& c) {
        SceneObject* o = c.resolvePath(path);
        if (!o) return c.fail("no object at \"" + path + "\"");
        assign(o, typeName);
    });
}

// Returns the first match in the object's component order. A component of a derived type counts as
// a match, and one whose type is not registered is passed over.
Component* findComponentOfType(SceneObject& object, const TypeInfo& type) {
    for (const auto& c : object.components()) {
        const TypeInfo* t = TypeRegistry::instance().typeOf(*c);
        if (t && t->isA(type)) return c.get();
    }
    return nullptr;
}

}  // namespace bw::codec

namespace bw {

// This writer and the two after it forward to the types' own codecs, whose headers are included
// here.
void OwnCodecWriter<ComponentEvent>::write(const ComponentEvent& v, Json& out) {
    out = FieldCodec<ComponentEvent>::write(v);
}

void OwnCodecWriter<Ease>::write(const Ease& v, Json& out) {
    out = FieldCodec<Ease>::write(v);
}

void OwnCodecWriter<TemplateRef>::write(const TemplateRef& v, Json& out) {
    out = FieldCodec<TemplateRef>::write(v);
}

}  // namespace bw
