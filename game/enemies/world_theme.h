#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "game/enemies/enemy_state.h"

namespace bw {

// The materials of one colour theme per world of ten levels (a record).
struct ThemeTable {
    std::vector<MaterialPtr> normalColours;
    std::vector<MaterialPtr> hostageColours;
};

// Themes an enemy or hostage mesh by the world its level belongs to.
class WorldTheme : public Component {
public:
    // The record name of the table.
    std::string themeTable = "enemyColours";
    CharacterKind kind = CharacterKind::Stickman;

    // The theme index a scene name gives; nullopt keeps the template's look.
    static std::optional<int> themeIndex(std::string_view sceneName);

protected:
    void awake() override;
};

}  // namespace bw
