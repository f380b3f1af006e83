/*
 * Stores a material's named colours, numbers and textures in small lists searched from the front,
 * and derives the blend mode it is drawn with. Vector access goes through one name mapping, so
 * both names of the main colour reach the same entry. The setters overwrite an existing entry or
 * append a new one, so a name appears once per list.
 */
#include "engine/render/material.h"

#include <algorithm>

#include "engine/platform/base/assert.h"
#include "engine/scene/math.h"

namespace bw {

namespace {

std::string_view canonical(std::string_view property) {
    return property == MaterialProperty::BaseColour ? MaterialProperty::Colour : property;
}

// Stores are small lists of (name, value); `Store` may be const.
template <class Store>
auto* find(Store& store, std::string_view key) {
    auto it =
        std::find_if(store.begin(), store.end(), [&](const auto& e) { return e.first == key; });
    return it == store.end() ? nullptr : &it->second;
}

template <class Value>
void put(std::vector<std::pair<std::string, Value>>& store, std::string_view key, Value value) {
    if (Value* v = find(store, key))
        *v = std::move(value);
    else
        store.emplace_back(std::string(key), std::move(value));
}

}  // namespace

BlendMode Material::drawnBlendMode() const {
    // An opaque material at alpha 0.5 draws as Alpha, while 0.9995 still counts as opaque. The
    // stored mode is untouched, so restoring the alpha restores opaque drawing.
    if (blend_ == BlendMode::Opaque && colour().a < 0.999f) return BlendMode::Alpha;
    return blend_;
}

void Material::setColour(std::string_view property, const glm::vec4& value) {
    BW_ASSERT(isFinite(value), "a material colour or vector must be finite");
    put(properties_.vectors, canonical(property), value);
}

glm::vec4 Material::getColour(std::string_view property) const {
    const std::string_view key = canonical(property);
    if (const glm::vec4* v = find(properties_.vectors, key)) return *v;
    return key == MaterialProperty::Colour ? glm::vec4(1) : glm::vec4(0);
}

bool Material::hasColour(std::string_view property) const {
    return find(properties_.vectors, canonical(property)) != nullptr;
}

void Material::setFloat(std::string_view property, float value) {
    BW_ASSERT(isFinite(value), "a material number must be finite");
    put(properties_.floats, property, value);
}

float Material::getFloat(std::string_view property, float fallback) const {
    const float* v = find(properties_.floats, property);
    return v ? *v : fallback;
}

bool Material::hasFloat(std::string_view property) const {
    return find(properties_.floats, property) != nullptr;
}

// With no main colour set, this stores white with the given alpha.
void Material::setAlpha(float alpha) {
    glm::vec4 c = colour();
    c.a = alpha;
    setColour(c);
}

// A null texture is stored as an entry, yet reads back the same as an unset one.
void Material::setTexture(std::string_view property, TexturePtr texture) {
    put(textures_, property, std::move(texture));
}

TexturePtr Material::getTexture(std::string_view property) const {
    const TexturePtr* t = find(textures_, property);
    return t ? *t : nullptr;
}

// Merges rather than replaces: names absent from the input keep their values. Using the setters
// keeps the name mapping and the finite check; if both main colour names occur, the later one
// wins.
void Material::setProperties(const MaterialProperties& properties) {
    for (const auto& [key, value] : properties.vectors) setColour(key, value);
    for (const auto& [key, value] : properties.floats) setFloat(key, value);
}

// The copy has its own values but shares the texture objects. Cloning a clone adds the suffix
// again.
std::shared_ptr<Material> Material::clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    return copy;
}

}  // namespace bw
