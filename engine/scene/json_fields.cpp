/*
 * Looks up single values in parsed scene data without throwing: the kind of the node, then of the
 * value, is checked before any conversion, and a mismatch gives the fallback or an empty view.
 */
#include "engine/scene/json_fields.h"

#include <nlohmann/json.hpp>

namespace bw {

namespace {

const Json* fieldOf(const Json& node, std::string_view key) {
    if (!node.is_object()) return nullptr;
    const auto found = node.find(key);
    return found == node.end() ? nullptr : &*found;
}

}  // namespace

std::string_view textField(const Json& node, std::string_view key) {
    const Json* field = fieldOf(node, key);
    // The view points into the node's own string, so it must not outlive or survive a change to
    // it.
    return field && field->is_string() ? std::string_view(field->get_ref<const std::string&>())
                                       : std::string_view();
}

float numberField(const Json& node, std::string_view key, float fallback) {
    const Json* field = fieldOf(node, key);
    return field && field->is_number() ? field->get<float>() : fallback;
}

float numberAt(const Json& array, size_t index, float fallback) {
    return array.is_array() && index < array.size() && array[index].is_number()
               ? array[index].get<float>()
               : fallback;
}

}  // namespace bw
