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
    // In colour-blind mode every enemy, and every hostage, takes its role's colour from the
    // colour-blind palette whatever the world.
    void applyTheme();
    // Every themed mesh in the scene, after the colour-blind setting changed.
    static void applyAll();

protected:
    void awake() override;
};

}  // namespace bw
