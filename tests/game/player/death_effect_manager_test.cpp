/*
 * Checks how DeathEffectManager hands a sword's colours and materials to the effects of a cut.
 * SetUp loads a scene and plugs one test object into each of three places: the manager's
 * sliceables, the droplets of the DragDetector and the splatters of the SplashPool.
 * SetUpWeaponEffects_2 is then called with a WeaponSetup, and the tests read the results back from
 * those objects.
 */
#include "game/player/death_effect_manager.h"

#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/slice/sliceable.h"
#include "game/progression/weapon_setup.h"
#include "game/slicing/drag_detector.h"
#include "game/slicing/splash_pool.h"
#include "tests/game/ui/ui_test.h"

namespace bw::test {
namespace {

class DeathEffectManagerTest : public UiTest {
protected:
    void SetUp() override {
        // The load comes first because the manager, the detector and the pool used below belong to
        // the loaded scene.
        load();
        ASSERT_TRUE(DeathEffectManager::Instance);
        body_ = world().createObject("Body")->addComponent<Sliceable>();
        DeathEffectManager::Instance->allSliceables.emplace_back(body_);
        droplet_ = world().createObject("Droplets")->addComponent<ParticleSystem>();
        // Replaces the scene's own list, as does the splash list below, whereas the body is added
        // to the sliceables already there.
        find<DragDetector>().splashParticles = {&droplet_->object()};
        splatter_ = world().createObject("Splatter")->addComponent<ParticleSystem>();
        SplashPool::Instance->allSplashes = {splatter_};
    }
    static Gradient twoColours() { return Gradient::between({1, 0, 0, 1}, {0, 0, 1, 1}); }

    // Plain pointers to components that the world owns; the fixture must not delete them.
    Sliceable* body_ = nullptr;
    ParticleSystem* droplet_ = nullptr;
    ParticleSystem* splatter_ = nullptr;
};

TEST_F(DeathEffectManagerTest, ASwordsColoursReachSplashesSplattersAndCutFaces) {
    WeaponSetup sword;
    sword.optionalSplashGradient = twoColours();
    sword.optionalInsideMat = std::make_shared<Material>();
    // This colour differs from both ends of the gradient, so the checks can tell which source a
    // value came from.
    sword.optionalInsideMat->setColor(MaterialProperty::Color, {0.2f, 0.9f, 0.3f, 1});
    sword.optionalDropletSprite = std::make_shared<Material>();
    DeathEffectManager::Instance->SetUpWeaponEffects_2(sword);

    for (ParticleSystem* ps : {droplet_, splatter_}) {
        EXPECT_EQ(ps->startColorMode, ParticleColorMode::RandomFromGradient);
        ASSERT_EQ(ps->startGradient.keys.size(), 2u);
    }
    // The cut face takes the colour of the inside material, not one from the gradient.
    EXPECT_EQ(body_->insideColor, glm::vec4(0.2f, 0.9f, 0.3f, 1));
    // The two ends of the gradient are written into the sword's own material, red as _Color1 and
    // blue as _Color2, so whoever shares that material sees them too.
    EXPECT_EQ(sword.optionalInsideMat->getColor("_Color1"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(sword.optionalInsideMat->getColor("_Color2"), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(droplet_->sharedMaterial(0), sword.optionalDropletSprite);
}

TEST_F(DeathEffectManagerTest, ASwordWithoutEffectValuesLeavesThePreviousColours) {
    WeaponSetup first;
    first.optionalSplashGradient = twoColours();
    first.optionalInsideMat = std::make_shared<Material>();
    first.optionalInsideMat->setColor(MaterialProperty::Color, {0.2f, 0.9f, 0.3f, 1});
    DeathEffectManager::Instance->SetUpWeaponEffects_2(first);
    // An empty setup has no gradient and no materials, so nothing is overwritten and the first
    // sword's values remain.
    DeathEffectManager::Instance->SetUpWeaponEffects_2(WeaponSetup{});
    EXPECT_EQ(body_->insideColor, glm::vec4(0.2f, 0.9f, 0.3f, 1));
    EXPECT_EQ(splatter_->startGradient.keys.size(), 2u);
    EXPECT_EQ(droplet_->startColorMode, ParticleColorMode::RandomFromGradient);
}

}  // namespace
}  // namespace bw::test
