#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/enum_names.h"
#include "engine/scene/field_codec_fwd.h"
#include "engine/scene/load_context.h"
#include "engine/scene/ref.h"
#include "engine/scene/type_registry.h"

namespace bw {

class SceneObject;
class Component;

// The codecs every field type is built from, for the .cpp files that read and write fields (through
// type_builder.h, field_serializer.h or directly); headers include field_codec_fwd.h instead.

namespace codec {
// False when the value is not a number (failed) or not finite (skipped, the caller keeps its own).
bool readNumber(const Json& j, double& out, LoadContext& ctx);
// The same, also skipping a number past float's range.
bool readFloat(const Json& j, float& out, LoadContext& ctx);
bool readFloats(const Json& j, float* out, int count, LoadContext& ctx);
void readStruct(void* instance, const TypeInfo& type, const Json& j, LoadContext& ctx);
Json writeStruct(const void* instance, const TypeInfo& type);
const TypeInfo* structType(std::type_index type, LoadContext* ctx);
// "/Path/To/Object" or "/Path/To/Object:TypeName", resolved after the file is built.
void readObjectRef(const Json& j, LoadContext& ctx,
                   std::function<void(SceneObject*, const std::string& typeName)> assign);
Component* findComponentOfType(SceneObject& object, const TypeInfo& type);
}  // namespace codec

template <>
struct FieldCodec<bool> {
    static void read(bool& out, const Json& j, LoadContext& ctx) {
        if (j.is_boolean())
            out = j.get<bool>();
        else
            ctx.fail("expected true or false");
    }
    static Json write(bool v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void read(T& out, const Json& j, LoadContext& ctx) {
        if constexpr (std::is_same_v<T, float>) {
            float f;
            if (codec::readFloat(j, f, ctx)) out = f;
        } else {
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
        }
    }
    static Json write(T v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void read(std::string& out, const Json& j, LoadContext& ctx) {
        if (j.is_string())
            out = j.get<std::string>();
        else
            ctx.fail("expected a string");
    }
    static Json write(const std::string& v) { return v; }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void read(V& out, const Json& j, LoadContext& ctx) {
        V v = out;
        if (codec::readFloats(j, &v[0], N, ctx)) out = v;
    }
    static Json write(const V& v) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<glm::quat> {
    static void read(glm::quat& out, const Json& j, LoadContext& ctx);
    static Json write(const glm::quat& q);
};

template <NamedEnum E>
struct FieldCodec<E> {
    static void read(E& out, const Json& j, LoadContext& ctx) {
        if (j.is_string()) {
            for (const auto& [v, name] : EnumNames<E>::values)
                if (name == j.get<std::string>()) {
                    out = v;
                    return;
                }
            return ctx.fail("unknown value \"" + j.get<std::string>() + "\"");
        }
        if (j.is_number_integer()) {
            for (const auto& [v, name] : EnumNames<E>::values)
                if (static_cast<long long>(v) == j.get<long long>()) {
                    out = v;
                    return;
                }
        }
        ctx.fail("expected the name of a value");
    }
    static Json write(E v) { return std::string(enumName(v)); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(std::vector<T>& out, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) return ctx.fail("expected a list");
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            JsonPathScope at(ctx, i);
            if constexpr (std::is_same_v<T, bool>) {
                bool b = false;
                FieldCodec<bool>::read(b, j[i], ctx);
                out[i] = b;
            } else {
                FieldCodec<T>::read(out[i], j[i], ctx);
            }
        }
    }
    static Json write(const std::vector<T>& v) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(FieldCodec<T>::write(e));
        return a;
    }
};

// References are read as paths within the file and written as null (data files never hold them).
template <>
struct FieldCodec<Ref<SceneObject>> {
    static void read(Ref<SceneObject>& out, const Json& j, LoadContext& ctx);
    static Json write(const Ref<SceneObject>&) { return nullptr; }
};

template <class T>
requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
    static void read(Ref<T>& out, const Json& j, LoadContext& ctx) {
        codec::readObjectRef(j, ctx, [&out, &ctx](SceneObject* o, const std::string& typeName) {
            if (!o) {
                out = nullptr;
                return;
            }
            const TypeInfo* wanted = TypeRegistry::instance().find<T>();
            if (!typeName.empty()) wanted = TypeRegistry::instance().find(typeName);
            if (!wanted) return ctx.fail("unknown component type \"" + typeName + "\"");
            T* found = dynamic_cast<T*>(codec::findComponentOfType(*o, *wanted));
            if (!found) return ctx.fail("the object has no component of that type");
            out = found;
        });
    }
    static Json write(const Ref<T>&) { return nullptr; }
};

template <class T>
inline constexpr bool isSharedPtr = false;
template <class T>
inline constexpr bool isSharedPtr<std::shared_ptr<T>> = true;

// Plain structs registered with BW_REFLECT are written as objects of their fields.
template <class T, class Enable>
struct FieldCodec {
    // A handle type's codec lives in its own header; without it the field would read as a struct.
    static_assert(!isSharedPtr<T> && !std::is_pointer_v<T>,
                  "include the header that defines this field type's FieldCodec");
    static void read(T& out, const Json& j, LoadContext& ctx) {
        if (const TypeInfo* t = codec::structType(typeid(T), &ctx))
            codec::readStruct(&out, *t, j, ctx);
    }
    static Json write(const T& v) {
        const TypeInfo* t = codec::structType(typeid(T), nullptr);
        return t ? codec::writeStruct(&v, *t) : Json();
    }
};

}  // namespace bw
