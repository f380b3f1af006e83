/*
 * Applies a sword's effect values through the death effect manager and checks where they end up:
 * on the droplets, on the splatters and on the cut faces of a tracked body. The set-up puts one
 * object of each kind in the place of the scene's own, so each test can read the result straight
 * from them. The second test applies an empty record after a full one to show that missing values
 * overwrite nothing.
 */
#include "game/player/death_effect_manager.h"

#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/slice/sliceable.h"
#include "game/progression/sword_record.h"
#include "game/slicing/slice_resolver.h"
#include "game/slicing/splash_pool.h"
#include "tests/game/ui/ui_test.h"

namespace bw::test {
namespace {

class DeathEffectManagerTest : public UiTest {
protected:
    void SetUp() override {
        load();
        ASSERT_TRUE(DeathEffectManager::instance);
        body_ = world().createObject("Body")->addComponent<Sliceable>();
        // The body is made by hand, so it is registered here for the manager to recolour it later.
        DeathEffectManager::instance->track(*body_);
        droplet_ = world().createObject("Droplets")->addComponent<ParticleSystem>();
        // Both lists are replaced, not extended, which leaves exactly one droplet system and one
        // splatter system to inspect.
        find<SliceResolver>().splashParticles = {&droplet_->object()};
        splatter_ = world().createObject("Splatter")->addComponent<ParticleSystem>();
        SplashPool::instance->allSplashes = {splatter_};
    }
    static Gradient twoColours() { return Gradient::between({1, 0, 0, 1}, {0, 0, 1, 1}); }

    Sliceable* body_ = nullptr;
    ParticleSystem* droplet_ = nullptr;
    ParticleSystem* splatter_ = nullptr;
};

TEST_F(DeathEffectManagerTest, ASwordsColoursReachSplashesSplattersAndCutFaces) {
    SwordRecord sword;
    sword.splashGradient = twoColours();
    sword.insideMaterial = std::make_shared<Material>();
    sword.insideMaterial->setColour(MaterialProperty::Colour, {0.2f, 0.9f, 0.3f, 1});
    sword.dropletMaterial = std::make_shared<Material>();
    DeathEffectManager::instance->applyWeaponColours(sword);

    for (ParticleSystem* particles : {droplet_, splatter_}) {
        EXPECT_EQ(particles->startColourMode, ParticleColourMode::RandomFromGradient);
        ASSERT_EQ(particles->startGradient.keys.size(), 2u);
    }
    EXPECT_EQ(body_->insideColour, glm::vec4(0.2f, 0.9f, 0.3f, 1));
    // The gradient's two ends are written into the sword's own inside material: red as _Colour1
    // and blue as _Colour2.
    EXPECT_EQ(sword.insideMaterial->getColour("_Colour1"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(sword.insideMaterial->getColour("_Colour2"), glm::vec4(0, 0, 1, 1));
    // Compares pointers, so the droplets must share the sword's material and not hold a copy of
    // it.
    EXPECT_EQ(droplet_->sharedMaterial(0), sword.dropletMaterial);
}

TEST_F(DeathEffectManagerTest, ASwordWithoutEffectValuesLeavesThePreviousColours) {
    SwordRecord first;
    first.splashGradient = twoColours();
    first.insideMaterial = std::make_shared<Material>();
    first.insideMaterial->setColour(MaterialProperty::Colour, {0.2f, 0.9f, 0.3f, 1});
    DeathEffectManager::instance->applyWeaponColours(first);
    DeathEffectManager::instance->applyWeaponColours(SwordRecord{});
    EXPECT_EQ(body_->insideColour, glm::vec4(0.2f, 0.9f, 0.3f, 1));
    EXPECT_EQ(splatter_->startGradient.keys.size(), 2u);
    EXPECT_EQ(droplet_->startColourMode, ParticleColourMode::RandomFromGradient);
}

}  // namespace
}  // namespace bw::test
