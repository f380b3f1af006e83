#pragma once

#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/scene/field_codec_ops.h"
#include "engine/scene/type_registry.h"

namespace bw {

// Describes a type to the registry: fields in declaration order and operations callable by name.
template <class T>
class TypeBuilder {
public:
    using Owner = T;

    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& field(std::string name, M T::*member) {
        info_.fields.push_back(codec::makeField(
            std::move(name), fieldCodecOps<M>(),
            [member](void* instance) -> void* { return &(static_cast<T*>(instance)->*member); }));
        return *this;
    }

    template <class R, class... A>
    TypeBuilder& operation(std::string name, R (T::*fn)(A...)) {
        // OperationArg carries a single value, so a longer parameter list is rejected at compile
        // time.
        static_assert(sizeof...(A) <= 1, "operations called by name take at most one argument");
        info_.operations.push_back(
            OperationInfo{std::move(name), [fn](void* instance, const OperationArg& arg) {
                              T* self = static_cast<T*>(instance);
                              // The return value is dropped. decay_t turns a const std::string&
                              // parameter into std::string, so convertArg can return it by value.
                              if constexpr (sizeof...(A) == 0) {
                                  (void)arg;
                                  (self->*fn)();
                              } else {
                                  (self->*fn)(convertArg<std::decay_t<A>...>(arg));
                              }
                          }});
        return *this;
    }

    // Fields and operations of a registered base type are inherited.
    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.baseType = typeid(B);
        return *this;
    }

private:
    template <class A>
    static A convertArg(const OperationArg& arg) {
        // A mismatch does not fail: a string parameter given a number gets an empty string.
        if constexpr (std::is_same_v<A, std::string>) {
            if (auto* s = std::get_if<std::string>(&arg)) return *s;
            return {};
        } else {
            // Numbers are cast, so 2.7 reaches an int parameter as 2; a string or no argument
            // gives a value-initialized A.
            if (auto* i = std::get_if<int>(&arg)) return static_cast<A>(*i);
            if (auto* f = std::get_if<float>(&arg)) return static_cast<A>(*f);
            return A{};
        }
    }

    // Refers to the registry's own entry, which stays at a fixed address.
    TypeInfo& info_;
};

template <class T>
struct TypeRegistrar {
    TypeRegistrar(const char* name, void (*describe)(TypeBuilder<T>&)) {
        TypeInfo& info = TypeRegistry::instance().add(name, typeid(T));
        if constexpr (std::is_base_of_v<Component, T>) {
            // Abstract types and those without a default constructor get no factory but still get
            // the conversions below.
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                info.createComponent = [] { return std::unique_ptr<Component>(new T()); };
            // Going through T* lets the compiler adjust the address if Component does not sit at
            // its start.
            info.asComponent = [](void* p) -> Component* { return static_cast<T*>(p); };
            // Null when the component is not a T.
            info.fromComponent = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
        }
        TypeBuilder<T> builder(info);
        describe(builder);
    }
};

}  // namespace bw

// Registers a component or plain struct under its own (unqualified) name. Members whose data name
// is their own are named once; the written form is for data names that differ from the member:
//   BW_REFLECT(Renderer) {
//       BW_FIELD(receiveShadows);
//       type.field("materials", &Renderer::sharedMaterials);
//   }
#define BW_REFLECT(T)                                                                        \
    static void bwDescribe##T(::bw::TypeBuilder<T>& type);                                   \
    [[maybe_unused]] static const ::bw::TypeRegistrar<T> bwRegistrar##T(#T, &bwDescribe##T); \
    static void bwDescribe##T([[maybe_unused]] ::bw::TypeBuilder<T>& type)

// Inside a BW_REFLECT body: a member registered under its own name.
#define BW_FIELD(member) \
    type.field(#member, &std::remove_reference_t<decltype(type)>::Owner::member)
#define BW_OPERATION(method) \
    type.operation(#method, &std::remove_reference_t<decltype(type)>::Owner::method)
