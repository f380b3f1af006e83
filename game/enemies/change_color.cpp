/*
 * Gives a character the colours of the world its scene belongs to, once, on waking. ThemeIndex
 * turns the active scene's name into an index, which picks a theme material from a ColorTable
 * record. The theme goes to the object's Renderer or, when it has none, to its SkinnedCharacter.
 * Glowing types have the theme's colours copied into the material they already use, while other
 * renderers take the theme material itself.
 */
#include "game/enemies/change_color.h"

#include <cctype>
#include <charconv>

#include "engine/anim/skinned_character.h"
#include "engine/anim/skinned_mesh_renderer.h"
#include "engine/platform/base/log.h"
#include "engine/render/material_description.h"
#include "engine/render/renderer.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"

namespace bw {

namespace {

constexpr int kLevelsPerWorld = 10;

// The characters' main colour slot.
constexpr const char* kBodySlot = "body";

// Writes colours only, so the target's other properties stay; the theme's main colour goes into
// both colour properties to keep them equal.
void copyGlow(const Material& from, Material& to) {
    const glm::vec4 main = from.getColor(MaterialProperty::Color);
    to.setColor(MaterialProperty::Emission, from.getColor(MaterialProperty::Emission));
    to.setColor(MaterialProperty::BaseColor, main);
    to.setColor(MaterialProperty::Color, main);
}

// A built character has no renderer of its own: its parts share one material per colour slot.
void themeCharacter(SkinnedCharacter& character, const Material& theme, bool glow) {
    // A character that cannot be built is logged; its colours are kept all the same.
    (void)character.build();
    const glm::vec4 main = theme.getColor(MaterialProperty::Color);
    character.setColor(kBodySlot, main);
    if (!glow) return;
    // The body's parts are recognised by the colour just set on their slot, so setColor has to
    // come before this search.
    for (SkinnedMeshRenderer* part : character.parts())
        if (MaterialPtr m = part->sharedMaterial();
            m && m->getColor(MaterialProperty::Color) == main)
            copyGlow(theme, *m);
}

}  // namespace

std::optional<int> ChangeColor::ThemeIndex(std::string_view name) {
    int number = 0;
    // The whole name must be a number: "37" gives 37 / 10 = 3, while "3b" goes on to the switch
    // and, starting with no listed letter, gives 0.
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (!name.empty() && error == std::errc() && end == name.data() + name.size())
        return number / kLevelsPerWorld;
    switch (name.empty() ? '\0' : name.front()) {
        case 'S':
            return std::nullopt;
        case 'N':
        case 'C':
            return 5;
        case 'I':
        case 'K':
            return 1;
        case 'H':
        case 'J':
            return 4;
        case 'V':
        case 'M':
            return 3;
        case 'E':
        case 'F':
        case 'W':
            return 2;
        default:
            return 0;
    }
}

void ChangeColor::awake() {
    auto* renderer = object().getComponent<Renderer>();
    auto* character = object().getComponent<SkinnedCharacter>();
    if (!renderer && !character) {
        Log::warning("ChangeColor needs a renderer on " + object().name);
        return;
    }
    const std::optional<int> k = ThemeIndex(engine().scenes().activeName());
    // Bats, and everything in a scene whose name begins with S, keep the colours they came with.
    if (!k || myType == TypeOfEn::BAT) return;
    auto table = engine().content().record<ColorTable>(myCols);
    if (!table) return;  // the content has logged what is missing
    const auto& list = myType == TypeOfEn::HOSTAGE ? table->hostageColors : table->normalColors;
    // A scene named "-15" gives index -1, and a high level number can run past the list; these and
    // an empty entry are logged and change no colour.
    if (*k < 0 || *k >= int(list.size()) || !list[size_t(*k)]) {
        Log::warning("No colour " + std::to_string(*k) + " in the table \"" + myCols + "\"");
        return;
    }
    const MaterialPtr& theme = list[size_t(*k)];
    const bool glow = myType == TypeOfEn::FIRST_GHOST || myType == TypeOfEn::MAGMA;
    if (!renderer) return themeCharacter(*character, *theme, glow);
    // Puts the theme in slot 0 in place of the material there, where the glow path below keeps
    // that material and recolours it.
    if (!glow) return renderer->setSharedMaterial(0, theme);
    if (MaterialPtr own = renderer->sharedMaterial()) copyGlow(*theme, *own);
}

BW_REFLECT(ColorTable) {
    type.field("normalColors", &ColorTable::normalColors)
        .field("hostageColors", &ColorTable::hostageColors);
}

BW_REFLECT(ChangeColor) {
    type.field("myCols", &ChangeColor::myCols).field("myType", &ChangeColor::myType);
}

}  // namespace bw
