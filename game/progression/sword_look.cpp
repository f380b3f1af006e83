/*
 * Finds the colour a sword's trail starts with by searching the sword template's JSON, without
 * spawning the sword. The search returns a pointer into that JSON, which is then decoded into a
 * gradient and sampled at 0.
 */
#include "game/progression/sword_look.h"

#include "engine/render/gradient.h"
#include "engine/scene/content.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/json_fields.h"
#include "engine/scene/load_context.h"

namespace bw {

namespace {

// Depth first: a node's own components are tried before its children, so the outermost gradient on
// a branch wins. Null means that neither the node nor its descendants have one.
const Json* findParticleGradient(const Json& node) {
    if (const auto components = node.find("components");
        components != node.end() && components->is_array())
        for (const Json& component : *components)
            if (textField(component, "type") == "ParticleSystem" &&
                component.contains("colourOverLifetime"))
                return &component["colourOverLifetime"];
    if (const auto children = node.find("children"); children != node.end() && children->is_array())
        for (const Json& child : *children)
            if (const Json* found = findParticleGradient(child)) return found;
    return nullptr;
}

}  // namespace

glm::vec4 trailStartColour(const Content& content, const TemplateRef& swordLook) {
    const Json* look = swordLook ? content.templateJson(swordLook.name) : nullptr;
    const Json* gradientJson = look ? findParticleGradient(*look) : nullptr;
    if (!gradientJson) return glm::vec4(1);
    Gradient gradient;
    LoadContext ctx(&content, content.templateFile(swordLook.name));
    FieldCodec<Gradient>::read(gradient, *gradientJson, ctx);
    return gradient.evaluate(0);
}

}  // namespace bw
