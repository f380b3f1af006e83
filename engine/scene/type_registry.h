#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/scene/json.h"

namespace bw {

class Component;
class LoadContext;

// The argument an operation called by name may take (animation events, buttons, delayed calls).
using OperationArg = std::variant<std::monostate, int, float, std::string>;

struct FieldInfo {
    std::string name;
    std::function<void(void* instance, const Json& value, LoadContext& ctx)> read;
    std::function<Json(const void* instance)> write;
};

struct OperationInfo {
    std::string name;
    std::function<void(void* instance, const OperationArg& arg)> call;
};

// What scene data and data files may know about a type: its name, fields in declaration order, and
// the operations that can be called by name. Component types also have a factory.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    // Resolved on use, so registration order across files does not matter.
    std::type_index baseType = typeid(void);
    const TypeInfo* base() const;
    std::function<std::unique_ptr<Component>()> createComponent;
    // Upcast from the registered type to Component (components only).
    std::function<Component*(void*)> asComponent;
    std::function<void*(Component*)> fromComponent;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* field(std::string_view fieldName) const;
    const OperationInfo* operation(std::string_view operationName) const;
    // Own fields after the base's, as a serializer writes them.
    std::vector<const FieldInfo*> allFields() const;
    bool isA(const TypeInfo& other) const;
};

class TypeRegistry {
public:
    static TypeRegistry& instance();

    TypeInfo& add(std::string name, std::type_index type);
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    template <class T>
    const TypeInfo* find() const {
        return find(std::type_index(typeid(T)));
    }
    // The registered type of a live component (its most derived registered type).
    const TypeInfo* typeOf(const Component& component) const;

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace bw
