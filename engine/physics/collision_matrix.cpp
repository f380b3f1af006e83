/*
 * Fills the layer matrix from the project's layers file and keeps it symmetric. The matrix starts
 * with every pair colliding, and each valid entry under "ignore" clears one pair; a bad entry is
 * logged and skipped, so the others still apply.
 */
#include "engine/physics/collision_matrix.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/base/log.h"
#include "engine/scene/content.h"
#include "engine/scene/json.h"

namespace bw {

// Writes both rows, so the order of the two layers never matters: clearing (2, 5) clears bit 5 of
// row 2 and bit 2 of row 5. A layer out of range changes nothing.
void CollisionMatrix::setCollides(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    const auto set = [collide](uint32_t& row, int bit) {
        row = collide ? row | (1u << bit) : row & ~(1u << bit);
    };
    set(rows_[size_t(a)], b);
    set(rows_[size_t(b)], a);
}

namespace {

int layerOf(const Json& j, const Content& content) {
    if (j.is_number_integer()) {
        // Read as a wide integer, so the range check comes before the narrowing to int.
        const long long l = j.get<long long>();
        return l >= 0 && l < kLayerCount ? int(l) : -1;
    }
    return j.is_string() ? content.layerFromName(j.get<std::string>()) : -1;
}

}  // namespace

CollisionMatrix CollisionMatrix::fromProject(const Content& content) {
    CollisionMatrix matrix;
    const std::string file = (content.root() / "project" / "layers.json").string();
    std::ifstream in(file);
    const Json project = Json::parse(in, nullptr, false);
    // A missing or broken project file is reported by Content already.
    if (project.is_discarded() || !project.is_object() || !project.contains("collisionMatrix"))
        return matrix;
    const Json& section = project["collisionMatrix"];
    const auto problem = [&file](const std::string& path, const std::string& message) {
        Log::error(file + ": /collisionMatrix" + path + ": " + message);
    };
    if (!section.is_object() || !section.contains("ignore") || !section["ignore"].is_array()) {
        problem("", "expected {\"ignore\": [[layer, layer], ...]}");
        return matrix;
    }
    const Json& ignore = section["ignore"];
    for (size_t i = 0; i < ignore.size(); ++i) {
        const Json& pair = ignore[i];
        const int a = pair.is_array() && pair.size() == 2 ? layerOf(pair[0], content) : -1;
        // A bad first layer makes this -1 too, so one test covers both, and `pair[1]` is read only
        // when the pair has two entries.
        const int b = a >= 0 ? layerOf(pair[1], content) : -1;
        if (b < 0)
            problem("/ignore/" + std::to_string(i),
                    "expected two layer names or numbers, got " + pair.dump());
        else
            matrix.setCollides(a, b, false);
    }
    return matrix;
}

}  // namespace bw
