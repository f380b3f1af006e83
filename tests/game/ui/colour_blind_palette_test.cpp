/*
 * Checks that the colours and shapes marking game roles can be told apart by players with normal
 * and colour-deficient sight. Hex colours become RGB, pass through a vision matrix in linear light
 * and end up in CIE Lab, where the distance between two points says how different they look. The
 * fixture starts an engine to read the palette record and gathers floor colours from the level
 * files. One test calibrates the simulation itself, so the limits in the palette tests mean
 * something.
 */
#include "game/ui/colour_blind_palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/base/log.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"

namespace bw::test {
namespace {

using Json = nlohmann::ordered_json;
using Matrix = std::array<std::array<double, 3>, 3>;

// Full-strength deficiencies in linear RGB (Machado, Oliveira and Fernandes, 2009).
struct Vision {
    const char* name;
    Matrix m;
};
// Rows are output channels and columns are input channels. Each row sums to 1 within rounding, so
// greys look the same under all four. The tests pick entries by index, 0 for normal vision and 2
// for deuteranopia, so keep the order.
const Vision kVisions[] = {
    {"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

// Told apart at a glance (CIE 1976 colour difference).
constexpr double kRolesApart = 30;
// A role's colour against any floor it stands on; the shape marks carry the rest.
constexpr double kApartFromFloors = 10;

// Undoes the sRGB transfer curve, because the matrices and the XYZ conversion work on linear
// light. For example, 0.5 becomes about 0.214.
double linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::array<double, 3> labSeenWith(glm::vec3 srgb, const Vision& v) {
    const double in[3] = {linear(srgb.r), linear(srgb.g), linear(srgb.b)};
    double rgb[3];
    // Negative coefficients can push a channel out of range, hence the clamp: pure green under
    // protanopia gives red 1.05 and blue -0.05, which become 1 and 0.
    for (int i = 0; i < 3; ++i)
        rgb[i] = std::clamp(v.m[i][0] * in[0] + v.m[i][1] * in[1] + v.m[i][2] * in[2], 0.0, 1.0);
    // Dividing X and Z by the D65 white point makes white come out as about 1, 1, 1, so its
    // lightness is 100 and its two colour axes are near 0.
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    // The straight segment near black avoids the cube root's endless slope at 0. Black gives
    // 16/116, which makes its lightness exactly 0.
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double difference(glm::vec3 a, glm::vec3 b, const Vision& v) {
    const auto la = labSeenWith(a, v), lb = labSeenWith(b, v);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

// Skips the leading mark and reads six digits, so anything after them is ignored. "#d62728"
// becomes 214, 39, 40 over 255. Text without hex digits there makes the standard library throw.
glm::vec3 hex(const std::string& text) {
    const unsigned long v = std::stoul(text.substr(1, 6), nullptr, 16);
    return glm::vec3((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff) / 255.0f;
}

// With exceptions off, a missing or malformed file yields a discarded value, which is not an
// object; levelFloors() relies on that to pass over such a scene.
Json readJson(const std::string& path) {
    std::ifstream in(path);
    return Json::parse(in, nullptr, false);
}

class ColourBlindPaletteTest : public ::testing::Test {
protected:
    // quiet() is static because it runs before engine_ exists, which silences the log echo before
    // the engine starts.
    ColourBlindPaletteTest() : engine_(quiet()) {}
    static EngineOptions quiet() {
        Log::setEcho(false);
        return {};
    }

    // The floor colours of every level in the build list, as the scenes paint their slabs.
    std::vector<glm::vec3> levelFloors() {
        std::vector<glm::vec3> out;
        const std::string dir = std::string(BW_CONTENT_DIR) + "/scenes/";
        const Json list = readJson(dir + "list.json");
        for (const Json& name : list["scenes"]) {
            const Json scene = readJson(dir + name.get<std::string>() + ".json");
            if (!scene.is_object() || !scene.contains("objects")) continue;
            for (const Json& o : scene["objects"]) {
                const Json* base =
                    o.contains("template")
                        ? engine_.content().templateJson(o["template"].get<std::string>())
                        : nullptr;
                // The layer comes from the template, not from the scene's object, so an object
                // without a template is passed over.
                if (!base || base->value("layer", "") != "Floor") continue;
                // Takes the first material's colour as overridden in the scene. A floor that keeps
                // its template's colour adds nothing to the list.
                const Json::json_pointer colour("/overrides/MeshRenderer/materials/0/colour");
                if (o.contains(colour) && o[colour].is_string())
                    out.push_back(hex(o[colour].get<std::string>()));
            }
        }
        return out;
    }

    Engine engine_;
};

// Proves the simulation before it is trusted with the palette: the same red and green must be over
// 100 apart in normal vision and under 10 for a deuteranope.
TEST_F(ColourBlindPaletteTest, TheSimulationConfusesRedAndGreenForADeuteranope) {
    const glm::vec3 red = hex("#d62728"), green = hex("#2ca02c");
    EXPECT_GT(difference(red, green, kVisions[0]), 100);
    EXPECT_LT(difference(red, green, kVisions[2]), 10);
}

TEST_F(ColourBlindPaletteTest, RolesStayApartUnderEachDeficiencyAndAgainstEveryLevelFloor) {
    auto palette = engine_.content().record<ColourBlindPalette>(ColourBlindPalette::kRecord);
    ASSERT_TRUE(palette);
    for (MarkRole role : {MarkRole::Enemy, MarkRole::Hostage, MarkRole::Hazard, MarkRole::Pickup})
        ASSERT_NE(palette->look(role), nullptr) << enumName(role);
    const std::vector<glm::vec3> floors = levelFloors();
    // Without this, an empty floor list would let the floor comparisons below pass without
    // checking anything.
    ASSERT_GT(floors.size(), 12u) << "every level paints its floor";
    for (const Vision& v : kVisions) {
        SCOPED_TRACE(v.name);
        for (size_t i = 0; i < palette->roles.size(); ++i) {
            const RoleLook& a = palette->roles[i];
            // Starting at i + 1 compares each pair once and never a role with itself; four roles
            // would give six pairs per kind of vision.
            for (size_t j = i + 1; j < palette->roles.size(); ++j) {
                const RoleLook& b = palette->roles[j];
                EXPECT_GE(difference(a.colour, b.colour, v), kRolesApart)
                    << enumName(a.role) << " and " << enumName(b.role);
            }
            for (const glm::vec3& floor : floors)
                EXPECT_GE(difference(a.colour, floor, v), kApartFromFloors)
                    << enumName(a.role) << " on a floor of " << floor.r << ", " << floor.g << ", "
                    << floor.b;
        }
    }
}

// Shape has to carry the meaning where colour is weak, so two roles may not share a kind even if
// their colours differ.
TEST_F(ColourBlindPaletteTest, EveryRoleHasItsOwnShape) {
    auto palette = engine_.content().record<ColourBlindPalette>(ColourBlindPalette::kRecord);
    ASSERT_TRUE(palette);
    for (size_t i = 0; i < palette->roles.size(); ++i)
        for (size_t j = i + 1; j < palette->roles.size(); ++j)
            EXPECT_NE(palette->roles[i].shape.kind, palette->roles[j].shape.kind)
                << enumName(palette->roles[i].role) << " and " << enumName(palette->roles[j].role);
}

}  // namespace
}  // namespace bw::test
