/*
 * Holds the type descriptions in one list with two indexes, by name and by type. The caller of add
 * fills in the entry it gets back. Lookups in a TypeInfo walk from the type to its bases, asking
 * the registry for each, and end at a base that is not registered.
 */
#include "engine/scene/type_registry.h"

#include "engine/scene/json.h"

#include "engine/scene/component.h"

namespace bw {

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    // Own fields are searched first, so they hide a base field of the same name.
    for (const TypeInfo* t = this; t; t = t->base())
        for (const auto& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view operationName) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (const auto& o : t->operations)
            if (o.name == operationName) return &o;
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::allFields() const {
    std::vector<const FieldInfo*> out =
        base() ? base()->allFields() : std::vector<const FieldInfo*>{};
    for (const auto& f : fields) out.push_back(&f);
    return out;
}

bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base())
        if (t == &other) return true;
    return false;
}

const TypeInfo* TypeInfo::base() const {
    return baseType == typeid(void) ? nullptr : TypeRegistry::instance().find(baseType);
}

TypeRegistry& TypeRegistry::instance() {
    // Built on first use, so static registrars can call it in whatever order they run.
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::add(std::string name, std::type_index type) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = type;
    TypeInfo* raw = info.get();
    // The vector may move its pointers as it grows, but the TypeInfo stays put, so raw remains
    // valid.
    types_.push_back(std::move(info));
    // A repeated name now finds the newest entry.
    byName_[raw->name] = raw;
    byType_[type] = raw;
    return *raw;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::typeOf(const Component& component) const {
    // Looks up the exact runtime type, so an unregistered subclass gives null even if its base is
    // registered.
    return find(std::type_index(typeid(component)));
}

}  // namespace bw
