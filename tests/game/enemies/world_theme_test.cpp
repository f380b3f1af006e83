/*
 * Checks how a scene's name chooses a world, and how an enemy's renderer takes its look from that
 * world's entry in a theme table. themed() builds an enemy with a placeholder material and a
 * WorldTheme, and the look is settled by the time it returns, so tests read the renderer without
 * stepping a frame. The colours in the real table are also compared with one another.
 */
#include "game/enemies/world_theme.h"

#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/content.h"
#include "engine/scene/world.h"
#include "game/enemies/combat_fixture.h"

namespace bw::test {
namespace {

class ColourThemes : public CombatTest {
protected:
    // Table and kind are set inside the build scope, which ends on return, so the theme starts
    // with both known. The material is new on each call, so changes to it can't reach another
    // enemy.
    MeshRenderer& themed(const std::string& table, CharacterKind type) {
        World::BuildScope build(world());
        SceneObject* o = world().createObject("Enemy");
        auto* renderer = o->addComponent<MeshRenderer>();
        renderer->sharedMaterials = {std::make_shared<Material>()};
        renderer->sharedMaterials[0]->name = "template look";
        auto* theme = o->addComponent<WorldTheme>();
        theme->themeTable = table;
        theme->kind = type;
        return *renderer;
    }
};

TEST_F(ColourThemes, SceneNameGivesTheWorldIndex) {
    struct Case {
        const char* scene;
        std::optional<int> index;
    };
    // Numbered scenes go by tens: "3" is in world 0, "12" in 1 and "47" in 4. An empty name falls
    // back to 0, while "Sandbox" has no world at all.
    const Case cases[] = {{"3", 0},     {"12", 1},     {"47", 4},      {"Sandbox", std::nullopt},
                          {"Night", 5}, {"Castle", 5}, {"Ice", 1},     {"Kyoto", 1},
                          {"Hill", 4},  {"Jungle", 4}, {"Volcano", 3}, {"Mesa", 3},
                          {"Edo", 2},   {"Fuji", 2},   {"Woods", 2},   {"BOSS_LVL", 0},
                          {"", 0}};
    for (const Case& c : cases) EXPECT_EQ(WorldTheme::themeIndex(c.scene), c.index) << c.scene;
}

TEST_F(ColourThemes, WorldsHaveDistinctEnemyAndHostageColours) {
    auto table = engine().content().record<ThemeTable>("enemyColours");
    ASSERT_TRUE(table);
    ASSERT_GE(table->normalColours.size(), 10u) << "a theme for each world up to level 99";
    // Both lists are read with the same index below, so unequal sizes must stop the test here.
    ASSERT_EQ(table->hostageColours.size(), table->normalColours.size());
    for (size_t i = 0; i < table->normalColours.size(); ++i) {
        const glm::vec4 enemy = table->normalColours[i]->getColour(MaterialProperty::Colour);
        EXPECT_GT(
            glm::distance(enemy, table->hostageColours[i]->getColour(MaterialProperty::Colour)),
            0.3f)
            << "hostages stand out in world " << i;
        // Looking only at earlier worlds compares each pair once, and never a colour with itself.
        for (size_t j = 0; j < i; ++j)
            EXPECT_GT(
                glm::distance(enemy, table->normalColours[j]->getColour(MaterialProperty::Colour)),
                0.15f)
                << "worlds " << j << " and " << i;
    }
}

TEST_F(ColourThemes, StickmanTakesItsWorldsMaterial) {
    MeshRenderer& renderer = themed("enemyColours", CharacterKind::Stickman);
    auto table = engine().content().record<ThemeTable>("enemyColours");
    // Pointers are compared: the stickman uses the table's own material, not a copy. Entry 0 is
    // the one for this test's scene.
    EXPECT_EQ(renderer.sharedMaterial(), table->normalColours[0]);
}

TEST_F(ColourThemes, GhostCopiesTheGlowOntoItsOwnMaterial) {
    MeshRenderer& renderer = themed("enemyColours", CharacterKind::FirstGhost);
    auto table = engine().content().record<ThemeTable>("enemyColours");
    const Material& theme = *table->normalColours[0];
    // The unchanged name shows that the material was kept and only its colours were written. The
    // theme's Colour goes into the ghost's BaseColour, a different property.
    EXPECT_EQ(renderer.sharedMaterial()->name, "template look");
    EXPECT_EQ(renderer.sharedMaterial()->getColour(MaterialProperty::Emission),
              theme.getColour(MaterialProperty::Emission));
    EXPECT_EQ(renderer.sharedMaterial()->getColour(MaterialProperty::BaseColour),
              theme.getColour(MaterialProperty::Colour));
}

TEST_F(ColourThemes, MissingThemeKeepsTheLookAndSaysSo) {
    for (const char* table : {"shortColours", "noSuchColours"}) {
        SCOPED_TRACE(table);
        // Cleared on each pass, so a message about the first table can't satisfy the check for the
        // second.
        Log::clear();
        MeshRenderer& renderer = themed(table, CharacterKind::Stickman);
        EXPECT_EQ(renderer.sharedMaterial()->name, "template look");
        EXPECT_FALSE(Log::lines().empty());
    }
}

}  // namespace
}  // namespace bw::test
