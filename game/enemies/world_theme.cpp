#include "game/enemies/world_theme.h"

#include <cctype>
#include <charconv>

#include "engine/anim/skinned_character.h"
#include "engine/anim/skinned_mesh_renderer.h"
#include "engine/platform/base/log.h"
#include "engine/render/material_description.h"
#include "engine/render/renderer.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/player_settings.h"
#include "game/ui/colour_blind_palette.h"

namespace bw {

namespace {

constexpr int kLevelsPerWorld = 10;

// The characters' main colour slot.
constexpr const char* kBodySlot = "body";

void copyGlow(const Material& from, Material& to) {
    const glm::vec4 main = from.getColour(MaterialProperty::Colour);
    to.setColour(MaterialProperty::Emission, from.getColour(MaterialProperty::Emission));
    to.setColour(MaterialProperty::BaseColour, main);
    to.setColour(MaterialProperty::Colour, main);
}

// A built character has no renderer of its own: its parts share one material per colour slot.
void themeCharacter(SkinnedCharacter& character, const Material& theme, bool glow) {
    // A character that cannot be built is logged; its colours are kept all the same.
    (void)character.build();
    const glm::vec4 main = theme.getColour(MaterialProperty::Colour);
    character.setColour(kBodySlot, main);
    if (!glow) return;
    for (SkinnedMeshRenderer* part : character.parts())
        if (MaterialPtr m = part->sharedMaterial();
            m && m->getColour(MaterialProperty::Colour) == main)
            copyGlow(theme, *m);
}

// The world's material in the colour of `kind`'s role, when colour-blind mode is on and the
// palette has one; the world's own otherwise.
MaterialPtr colourBlindOr(const MaterialPtr& theme, CharacterKind kind) {
    if (!colourBlindMode()) return theme;
    auto palette = engine().content().record<ColourBlindPalette>(ColourBlindPalette::kRecord);
    const RoleLook* look =
        palette
            ? palette->look(kind == CharacterKind::Hostage ? MarkRole::Hostage : MarkRole::Enemy)
            : nullptr;
    if (!look) return theme;
    MaterialPtr shown = theme->clone();
    shown->setColour(MaterialProperty::Colour, look->colour);
    shown->setColour(MaterialProperty::BaseColour, look->colour);
    return shown;
}

}  // namespace

std::optional<int> WorldTheme::themeIndex(std::string_view name) {
    int number = 0;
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

void WorldTheme::awake() {
    applyTheme();
}

void WorldTheme::applyAll() {
    for (WorldTheme* theme : engine().world().findComponents<WorldTheme>(true)) theme->applyTheme();
}

void WorldTheme::applyTheme() {
    auto* renderer = object().getComponent<Renderer>();
    auto* character = object().getComponent<SkinnedCharacter>();
    if (!renderer && !character) {
        Log::warning("Colour theme skipped on \"" + object().name +
                     "\": it has no renderer or skinned character, so it keeps its template look");
        return;
    }
    const std::optional<int> k = themeIndex(engine().scenes().activeName());
    if (!k || kind == CharacterKind::Bat) return;
    auto table = engine().content().record<ThemeTable>(themeTable);
    if (!table) return;  // the content has logged what is missing
    const auto& list =
        kind == CharacterKind::Hostage ? table->hostageColours : table->normalColours;
    if (*k < 0 || *k >= int(list.size()) || !list[size_t(*k)]) {
        Log::warning("Colour theme skipped on \"" + object().name + "\": table \"" + themeTable +
                     "\" has no colour " + std::to_string(*k) + ", so it keeps its template look");
        return;
    }
    const MaterialPtr theme = colourBlindOr(list[size_t(*k)], kind);
    const bool glow = kind == CharacterKind::FirstGhost || kind == CharacterKind::Magma;
    if (!renderer) return themeCharacter(*character, *theme, glow);
    if (!glow) return renderer->setSharedMaterial(0, theme);
    if (MaterialPtr own = renderer->sharedMaterial()) copyGlow(*theme, *own);
}

BW_REFLECT(ThemeTable) {
    BW_FIELD(normalColours);
    BW_FIELD(hostageColours);
}

BW_REFLECT(WorldTheme) {
    BW_FIELD(themeTable);
    BW_FIELD(kind);
}

}  // namespace bw
