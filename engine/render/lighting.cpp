#include "engine/render/lighting.h"

#include "engine/render/internal/enabled_list.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"

namespace bw {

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
    if (const RenderSettings* s = EnabledList<RenderSettings>::first(world)) lighting = s->settings;
    if (const DirectionalLight* light = EnabledList<DirectionalLight>::first(world)) {
        lighting.lightDirection = light->transform().forward();
        lighting.lightColor = light->color * light->intensity;
    }
    return lighting;
}

BW_REFLECT(DirectionalLight) {
    type.field("color", &DirectionalLight::color).field("intensity", &DirectionalLight::intensity);
}

BW_REFLECT(Lighting) {
    type.field("ambient", &Lighting::ambient)
        .field("toonBands", &Lighting::toonBands)
        .field("bandSoftness", &Lighting::bandSoftness)
        .field("rimStrength", &Lighting::rimStrength)
        .field("rimColor", &Lighting::rimColor)
        .field("skyTop", &Lighting::skyTop)
        .field("skyHorizon", &Lighting::skyHorizon)
        .field("skyBottom", &Lighting::skyBottom)
        .field("fog", &Lighting::fog)
        .field("fogColor", &Lighting::fogColor)
        .field("fogStart", &Lighting::fogStart)
        .field("fogEnd", &Lighting::fogEnd);
}

BW_REFLECT(RenderSettings) {
    type.field("settings", &RenderSettings::settings);
}

}  // namespace bw
