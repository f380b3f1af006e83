/*
 * Keeps enabled lights and settings in per-type lists and condenses them into one Lighting value
 * for the renderer. Components enter and leave through their enable hooks, and sceneLighting reads
 * the first of each in the current world. As joining appends, disabling and re-enabling a
 * component moves it behind the others.
 */
#include "engine/render/lighting.h"

#include "engine/render/internal/enabled_list.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"

namespace bw {

// Leaving twice is harmless: a component already disabled is simply not found in the list.
DirectionalLight::~DirectionalLight() {
    EnabledList<DirectionalLight>::leave(this);
}
void DirectionalLight::onEnable() {
    EnabledList<DirectionalLight>::join(this);
}
void DirectionalLight::onDisable() {
    EnabledList<DirectionalLight>::leave(this);
}

RenderSettings::~RenderSettings() {
    EnabledList<RenderSettings>::leave(this);
}
void RenderSettings::onEnable() {
    EnabledList<RenderSettings>::join(this);
}
void RenderSettings::onDisable() {
    EnabledList<RenderSettings>::leave(this);
}

Lighting sceneLighting() {
    const World& world = engine().world();
    Lighting lighting;
    // The settings replace the whole struct, so they must be copied before the light writes its
    // direction and colour.
    if (const RenderSettings* s = EnabledList<RenderSettings>::first(world)) lighting = s->settings;
    if (const DirectionalLight* light = EnabledList<DirectionalLight>::first(world)) {
        lighting.lightDirection = light->transform().forward();
        // Not clamped: intensity 2 turns a channel of 0.9 into 1.8.
        lighting.lightColour = light->colour * light->intensity;
    }
    return lighting;
}

BW_REFLECT(DirectionalLight) {
    BW_FIELD(colour);
    BW_FIELD(intensity);
}

// The light's direction and colour are not registered here; sceneLighting fills them from the
// enabled light.
BW_REFLECT(Lighting) {
    BW_FIELD(ambient);
    BW_FIELD(toonBands);
    BW_FIELD(bandSoftness);
    BW_FIELD(rimStrength);
    BW_FIELD(rimColour);
    BW_FIELD(skyTop);
    BW_FIELD(skyHorizon);
    BW_FIELD(skyBottom);
    BW_FIELD(fog);
    BW_FIELD(fogColour);
    BW_FIELD(fogStart);
    BW_FIELD(fogEnd);
}

BW_REFLECT(RenderSettings) {
    BW_FIELD(settings);
}

}  // namespace bw
