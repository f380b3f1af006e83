/*
 * Turns a sword's 3D template into a flat side view made of UI images. swordParts reads the
 * template's JSON and reduces each child with a mesh shape to a centre, a size and a colour in the
 * plane of the blade. drawSword measures the box around those parts, scales it to fit the frame,
 * and lays one image per part inside a child object that later draws reuse. If no parts can be
 * read, a plain three-part sword takes their place, so there is always something to measure and
 * draw.
 */
#include "game/progression/sword_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/base/log.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/json_fields.h"
#include "engine/scene/load_context.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/progression/sword_record.h"

namespace bw {

namespace {

constexpr const char* kDrawingName = "Sword Drawing";
// Tall frames draw the sword upright; squarer ones lean it across the diagonal.
constexpr float kUprightAspect = 1.5f;  // frame height / width at or above which
// Swords are long and thin; drawn small they read better a little stouter.
constexpr float kWidthBoost = 1.8f;
constexpr float kLean = -45;     // degrees, the tip to the upper right
constexpr float kMargin = 0.9f;  // share of the frame the drawing may fill

// Looks only at the first rotation angle and accepts a quarter turn either way within one degree:
// -90.4 counts, 270 does not. A missing or malformed rotation counts as unturned.
bool turnedAboutX(const Json& part) {
    const auto transform = part.find("transform");
    if (transform == part.end() || !transform->contains("rotation")) return false;
    const Json& rotation = (*transform)["rotation"];
    return rotation.is_array() && !rotation.empty() && rotation[0].is_number() &&
           std::abs(std::abs(rotation[0].get<float>()) - 90) < 1;
}

// The side view drops x: the template's y becomes the position across the blade and its z the
// position along it. A part without a usable position sits at the origin.
glm::vec2 sideViewPosition(const Json& part) {
    const auto transform = part.find("transform");
    if (transform == part.end() || !transform->contains("position")) return glm::vec2(0);
    const Json& p = (*transform)["position"];
    if (!p.is_array() || p.size() != 3 || !p[1].is_number() || !p[2].is_number())
        return glm::vec2(0);
    return {p[1].get<float>(), p[2].get<float>()};
}

// Width across and length along the blade of a shape whose own axis is y, turned onto the blade's
// axis (z) when rotated a quarter turn about x.
glm::vec2 sideViewSize(const Json& shape, bool turned) {
    const std::string_view kind = textField(shape, "kind");
    const float radius = numberField(shape, "radius");
    const float height = numberField(shape, "height");
    glm::vec2 size(0);
    if (kind == "box" && shape.contains("size") && shape["size"].is_array() &&
        shape["size"].size() == 3) {
        const Json& s = shape["size"];
        // A box is already given along the template's axes, so y and z are read directly and a
        // quarter turn swaps them. A size of {0.02, 0.1, 1.2} gives 0.1 across by 1.2 along, or
        // 1.2 by 0.1 when turned.
        size = {numberAt(s, 1), numberAt(s, 2)};
        return turned ? glm::vec2(size.y, size.x) : size;
    }
    // Sizes from here on are written as if the shape were turned. A cylinder of radius 0.03 and
    // height 0.3 gives 0.06 by 0.3 when turned and 0.3 by 0.06 when not. An unknown kind keeps a
    // zero size.
    if (kind == "cylinder" || kind == "cone") size = {2 * radius, height};
    if (kind == "torus") {
        const float tube = numberField(shape, "tube");
        // A ring is seen edge on: as thick as its tube, and as long as its outer diameter.
        size = {2 * tube, 2 * (radius + tube)};
    }
    if (kind == "sphere") size = glm::vec2(2 * radius);
    // These shapes stand along y; unturned they lie across the blade.
    return turned ? size : glm::vec2(size.y, size.x);
}

// Uses the first material of the first MeshRenderer. A missing or unreadable colour gives white.
glm::vec4 partColour(const Json& part, const Content& content, const std::string& file) {
    const auto components = part.find("components");
    if (components == part.end() || !components->is_array()) return glm::vec4(1);
    for (const Json& component : *components) {
        if (textField(component, "type") != "MeshRenderer") continue;
        const auto materials = component.find("materials");
        if (materials == component.end() || !materials->is_array() || materials->empty() ||
            !(*materials)[0].contains("colour"))
            break;
        glm::vec4 colour(1);
        LoadContext ctx(&content, file);
        if (codec::readFloats((*materials)[0]["colour"], &colour.x, 4, ctx)) return colour;
        break;
    }
    return glm::vec4(1);
}

// The result points into the caller's JSON and is valid only as long as that JSON is.
const Json* meshShape(const Json& part) {
    const auto components = part.find("components");
    if (components == part.end() || !components->is_array()) return nullptr;
    for (const Json& component : *components)
        if (textField(component, "type") == "MeshFilter" && component.contains("shape") &&
            component["shape"].is_object())
            return &component["shape"];
    return nullptr;
}

// A blade, a guard and a grip in the picture's colour.
std::vector<SwordPart> plainSword(const SwordRecord& record) {
    const glm::vec4 blade = record.picture.colour;
    const glm::vec4 dark{blade.r * 0.35f, blade.g * 0.35f, blade.b * 0.35f, 1};
    // The blade runs from 0.05 to 1.05 along y, the guard crosses just below it, and the grip runs
    // down from 0 to -0.3. The whole sword is 0.3 wide and 1.35 long.
    return {{{0, 0.55f}, {0.12f, 1.0f}, blade, false},
            {{0, 0.02f}, {0.3f, 0.05f}, dark, false},
            {{0, -0.15f}, {0.06f, 0.3f}, dark, true}};
}

// Finds the drawing by its name among the frame's children, so drawing again reuses the same
// object instead of stacking a second one on top.
SceneObject* drawingOf(Image& frame) {
    for (Transform* child : frame.transform().children())
        if (child->object().name == kDrawingName) return &child->object();
    SceneObject* drawing = engine().world().createObject(kDrawingName, &frame.transform());
    drawing->setLayer(frame.object().layer());
    drawing->addComponent<UiRect>();
    return drawing;
}

// The frame's size in canvas units: its own size, or what it last laid out at.
glm::vec2 frameSize(const Image& frame) {
    const auto* rect = frame.object().getComponent<UiRect>();
    if (!rect) return glm::vec2(100);
    // sizeDelta equals the real size only while both anchors coincide; a stretched frame is
    // treated as 100 by 100. The floor of 1 keeps the later scale above zero.
    if (rect->anchorMin == rect->anchorMax) return glm::max(rect->sizeDelta, glm::vec2(1));
    return glm::vec2(100);
}

}  // namespace

std::vector<SwordPart> swordParts(const Content& content, const SwordRecord& record, int level) {
    // Levels outside the range use the nearest look, so 0 is drawn as level 1.
    const size_t look = size_t(std::clamp(level, 1, SwordRecord::kLevelLooks) - 1);
    if (look >= record.levelLooks.size() || !record.levelLooks[look]) return {};
    const std::string& name = record.levelLooks[look].name;
    const Json* root = content.templateJson(name);
    if (!root || !root->contains("children") || !(*root)["children"].is_array()) return {};
    const std::string file = content.templateFile(name);
    std::vector<SwordPart> parts;
    // Only direct children of the template's root are read; shapes nested deeper do not appear.
    for (const Json& part : (*root)["children"]) {
        const Json* shape = meshShape(part);
        if (!shape) continue;
        const bool turned = turnedAboutX(part);
        const std::string kind = shape->value("kind", "");
        // The boost applies to positions as well as sizes, so parts that touch still touch after
        // widening.
        const glm::vec2 across(kWidthBoost, 1);
        parts.push_back({sideViewPosition(part) * across, sideViewSize(*shape, turned) * across,
                         partColour(part, content, file), kind != "box"});
    }
    return parts;
}

void drawSword(Image& frame, const SwordRecord& record, int level, glm::vec4 tint) {
    std::vector<SwordPart> parts = swordParts(engine().content(), record, level);
    if (parts.empty()) {
        Log::debug("Sword " + std::to_string(record.swordId) +
                   ": no readable look to draw; drawn from its picture colour");
        parts = plainSword(record);
    }
    glm::vec2 low(1e9f), high(-1e9f);
    for (const SwordPart& p : parts) {
        low = glm::min(low, p.centre - p.size * 0.5f);
        high = glm::max(high, p.centre + p.size * 0.5f);
    }
    // Keeps the divisions below away from zero when the parts have no width or no length.
    const glm::vec2 extent = glm::max(high - low, glm::vec2(1e-4f));

    frame.colour.a = 0;
    SceneObject* drawing = drawingOf(frame);
    for (Transform* old : drawing->transform().children()) engine().world().remove(&old->object());

    // Fitted to the frame, leaning when the frame is too square for an upright sword.
    const glm::vec2 room = frameSize(frame) * kMargin;
    const bool upright = room.y >= room.x * kUprightAspect;
    // A leaning sword may use the diagonal. A 300 by 300 frame leaves room for 270 by 270, which
    // gives a length of about 382. The plain sword, 0.3 by 1.35, is then scaled by about 283 to
    // roughly 85 by 382. The smaller of the two ratios wins, so neither side outgrows its limit.
    const float length = upright ? room.y : std::min(room.x, room.y) * std::sqrt(2.0f);
    const float scale = std::min(length / extent.y, (upright ? room.x : length) / extent.x);
    auto* rect = drawing->getComponent<UiRect>();
    rect->anchorMin = rect->anchorMax = glm::vec2(0.5f);
    rect->sizeDelta = extent * scale;
    drawing->transform().setLocalEulerAngles({0, 0, upright ? 0.0f : kLean});

    for (const SwordPart& p : parts) {
        SceneObject* piece = engine().world().createObject("Part", &drawing->transform());
        piece->setLayer(frame.object().layer());
        auto* pieceRect = piece->addComponent<UiRect>();
        // Each part is placed by anchors, as fractions of the drawing's box, so with a zero
        // sizeDelta it scales along with the drawing. The plain blade spans 0.3 to 0.7 across and
        // about 0.26 to 1 along.
        pieceRect->anchorMin = (p.centre - p.size * 0.5f - low) / extent;
        pieceRect->anchorMax = (p.centre + p.size * 0.5f - low) / extent;
        pieceRect->sizeDelta = glm::vec2(0);
        auto* image = piece->addComponent<Image>();
        image->sprite = p.round ? SpriteShape::Circle : SpriteShape::RoundedRect;
        // Part sizes are in template units, so the radius needs the scale to become canvas units.
        image->cornerRadius = std::min(p.size.x, p.size.y) * scale * 0.3f;
        image->colour = p.colour * tint;
        image->raycastTarget = false;
    }
}

}  // namespace bw
