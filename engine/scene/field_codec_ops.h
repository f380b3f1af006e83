#pragma once

#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/scene/enum_names.h"
#include "engine/scene/field_codec_fwd.h"
#include "engine/scene/load_context.h"
#include "engine/scene/ref.h"
#include "engine/scene/type_registry.h"

namespace bw {

class SceneObject;
class Component;

// How one field type is read from JSON and written to it, through the field's address. Numbers,
// strings, vectors, rotations, enums, lists, references and registered structs are read and
// written by the functions below, which touch JSON only through references, so the files that
// register fields (type_builder.h) never parse the JSON library. A type with a FieldCodec of its
// own is read the same way but written through field_codec.h.
struct FieldCodecOps {
    void (*read)(void* field, const Json& value, LoadContext& ctx);
    void (*write)(const void* field, Json& out);
};

namespace codec {
// False when the value is not a number (failed) or not finite (skipped, the caller keeps its own).
bool readNumber(const Json& j, double& out, LoadContext& ctx);
// The same, also skipping a number past float's range.
bool readFloat(const Json& j, float& out, LoadContext& ctx);
bool readFloats(const Json& j, float* out, int count, LoadContext& ctx);
void readBool(const Json& j, bool& out, LoadContext& ctx);
void readString(const Json& j, std::string& out, LoadContext& ctx);
// Rotations are written as Euler angles in degrees.
void readQuat(const Json& j, glm::quat& out, LoadContext& ctx);
// The text or whole number `j` holds; null or nullopt when it holds none.
const std::string* stringIn(const Json& j);
std::optional<long long> integerIn(const Json& j);
// A list of `j`'s length: `resize` makes it that long (every element new), `readAt` reads each.
void readList(const Json& j, LoadContext& ctx, void* list, void (*resize)(void*, size_t),
              void (*readAt)(void* list, size_t i, const Json& value, LoadContext& ctx));
void readStructOf(std::type_index type, void* instance, const Json& j, LoadContext& ctx);
// "/Path/To/Object" or "/Path/To/Object:TypeName", resolved after the file is built.
void readObjectRef(const Json& j, LoadContext& ctx,
                   std::function<void(SceneObject*, const std::string& typeName)> assign);
void readSceneObjectRef(const Json& j, Ref<SceneObject>& out, LoadContext& ctx);
Component* findComponentOfType(SceneObject& object, const TypeInfo& type);

void writeBool(bool v, Json& out);
void writeNumber(double v, Json& out);
void writeInteger(long long v, Json& out);
void writeUnsigned(unsigned long long v, Json& out);
void writeString(const std::string& v, Json& out);
void writeFloats(const float* v, int count, Json& out);
void writeQuat(const glm::quat& q, Json& out);
void writeNull(Json& out);
void writeList(const void* list, size_t count,
               void (*writeAt)(const void* list, size_t i, Json& out), Json& out);
void writeStructOf(std::type_index type, const void* instance, Json& out);

// A registered field: `at` takes an instance of its type to the field.
FieldInfo makeField(std::string name, FieldCodecOps ops, std::function<void*(void*)> at);
}  // namespace codec

class ComponentEvent;
enum class Ease;
struct TemplateRef;

// Writes a field whose type has a FieldCodec of its own: defined in field_codec.h, and once in
// field_codec.cpp for the types of this module that many files register.
template <class T>
struct OwnCodecWriter;
template <>
struct OwnCodecWriter<ComponentEvent> {
    static void write(const ComponentEvent& v, Json& out);
};
template <>
struct OwnCodecWriter<Ease> {
    static void write(const Ease& v, Json& out);
};
template <>
struct OwnCodecWriter<TemplateRef> {
    static void write(const TemplateRef& v, Json& out);
};

template <class T>
inline constexpr bool isSharedPtr = false;
template <class T>
inline constexpr bool isSharedPtr<std::shared_ptr<T>> = true;
template <class T>
inline constexpr bool isFieldList = false;
template <class T>
inline constexpr bool isFieldList<std::vector<T>> = true;
template <class T>
inline constexpr bool isFloatVector = false;
template <int N>
inline constexpr bool isFloatVector<glm::vec<N, float, glm::defaultp>> = true;
template <class T>
struct FieldRefTarget {
    using type = void;
};
template <class T>
struct FieldRefTarget<Ref<T>> {
    using type = T;
};
template <class T>
inline constexpr bool isComponentRef =
    std::is_base_of_v<Component, typename FieldRefTarget<T>::type>;

// A FieldCodec specialised for the type in its own header; field_codec.h's general one says so.
template <class T>
concept HasOwnFieldCodec = requires {
    sizeof(FieldCodec<T>);
}
&&!requires {
    typename FieldCodec<T>::General;
};

template <class T>
void readField(void* field, const Json& j, LoadContext& ctx);
template <class T>
void writeField(const void* field, Json& out);

namespace codec {

template <class V>
void resizeList(void* list, size_t count) {
    V& v = *static_cast<V*>(list);
    v.clear();
    v.resize(count);
}

template <class V>
void readListAt(void* list, size_t i, const Json& j, LoadContext& ctx) {
    using E = typename V::value_type;
    V& v = *static_cast<V*>(list);
    if constexpr (std::is_same_v<E, bool>) {
        bool b = false;
        readField<bool>(&b, j, ctx);
        v[i] = b;
    } else {
        readField<E>(&v[i], j, ctx);
    }
}

template <class V>
void writeListAt(const void* list, size_t i, Json& out) {
    using E = typename V::value_type;
    const V& v = *static_cast<const V*>(list);
    if constexpr (std::is_same_v<E, bool>) {
        const bool b = v[i];
        writeField<bool>(&b, out);
    } else {
        writeField<E>(&v[i], out);
    }
}

}  // namespace codec

template <class T>
void readField(void* field, const Json& j, LoadContext& ctx) {
    T& out = *static_cast<T*>(field);
    if constexpr (HasOwnFieldCodec<T>) {
        FieldCodec<T>::read(out, j, ctx);
    } else if constexpr (std::is_same_v<T, bool>) {
        codec::readBool(j, out, ctx);
    } else if constexpr (std::is_same_v<T, float>) {
        float f;
        if (codec::readFloat(j, f, ctx)) out = f;
    } else if constexpr (std::is_arithmetic_v<T>) {
        double d;
        if (!codec::readNumber(j, d, ctx)) return;
        if constexpr (std::is_integral_v<T>) {
            if (d != std::trunc(d)) return ctx.fail("expected a whole number");
            // T's lowest value and its highest plus one are powers of two, exact as doubles.
            using Limits = std::numeric_limits<T>;
            if (d < double(Limits::min()) || d >= std::ldexp(1.0, Limits::digits))
                return ctx.skip("out of range for this field; the field keeps its value");
        }
        out = static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
        codec::readString(j, out, ctx);
    } else if constexpr (isFloatVector<T>) {
        T v = out;
        if (codec::readFloats(j, &v[0], T::length(), ctx)) out = v;
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        codec::readQuat(j, out, ctx);
    } else if constexpr (NamedEnum<T>) {
        if (const std::string* name = codec::stringIn(j)) {
            for (const auto& [v, n] : EnumNames<T>::values)
                if (n == *name) {
                    out = v;
                    return;
                }
            return ctx.fail("unknown value \"" + *name + "\"");
        }
        if (const std::optional<long long> i = codec::integerIn(j)) {
            for (const auto& [v, n] : EnumNames<T>::values)
                if (static_cast<long long>(v) == *i) {
                    out = v;
                    return;
                }
        }
        ctx.fail("expected the name of a value");
    } else if constexpr (isFieldList<T>) {
        codec::readList(j, ctx, field, &codec::resizeList<T>, &codec::readListAt<T>);
    } else if constexpr (std::is_same_v<T, Ref<SceneObject>>) {
        codec::readSceneObjectRef(j, out, ctx);
    } else if constexpr (isComponentRef<T>) {
        using C = typename FieldRefTarget<T>::type;
        codec::readObjectRef(j, ctx, [&out, &ctx](SceneObject* o, const std::string& typeName) {
            if (!o) {
                out = nullptr;
                return;
            }
            const TypeInfo* wanted = TypeRegistry::instance().find<C>();
            if (!typeName.empty()) wanted = TypeRegistry::instance().find(typeName);
            if (!wanted) return ctx.fail("unknown component type \"" + typeName + "\"");
            C* found = dynamic_cast<C*>(codec::findComponentOfType(*o, *wanted));
            if (!found) return ctx.fail("the object has no component of that type");
            out = found;
        });
    } else {
        // A handle type's codec lives in its own header; without it the field would read as a
        // struct.
        static_assert(!isSharedPtr<T> && !std::is_pointer_v<T>,
                      "include the header that defines this field type's FieldCodec");
        codec::readStructOf(typeid(T), field, j, ctx);
    }
}

template <class T>
void writeField(const void* field, Json& out) {
    const T& v = *static_cast<const T*>(field);
    if constexpr (HasOwnFieldCodec<T>) {
        static_assert(
            requires { OwnCodecWriter<T>::write; },
            "a field type with a FieldCodec of its own is written as a JSON value: "
            "include engine/scene/field_codec.h where the field is registered");
        OwnCodecWriter<T>::write(v, out);
    } else if constexpr (std::is_same_v<T, bool>) {
        codec::writeBool(v, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        codec::writeNumber(v, out);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        codec::writeInteger(v, out);
    } else if constexpr (std::is_integral_v<T>) {
        codec::writeUnsigned(v, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        codec::writeString(v, out);
    } else if constexpr (isFloatVector<T>) {
        codec::writeFloats(&v[0], T::length(), out);
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        codec::writeQuat(v, out);
    } else if constexpr (NamedEnum<T>) {
        codec::writeString(std::string(enumName(v)), out);
    } else if constexpr (isFieldList<T>) {
        codec::writeList(field, v.size(), &codec::writeListAt<T>, out);
    } else if constexpr (std::is_same_v<T, Ref<SceneObject>>) {
        codec::writeNull(out);  // data files never hold references
    } else if constexpr (isComponentRef<T>) {
        codec::writeNull(out);
    } else {
        codec::writeStructOf(typeid(T), field, out);
    }
}

template <class T>
constexpr FieldCodecOps fieldCodecOps() {
    return {&readField<T>, &writeField<T>};
}

}  // namespace bw
