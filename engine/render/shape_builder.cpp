#include "engine/render/shape_builder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bw {

namespace {

constexpr float kPi = 3.14159265358979f;

class MeshWriter {
public:
    MeshWriter() { mesh_.submeshes.emplace_back(); }

    uint32_t vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
        mesh_.positions.push_back(p);
        mesh_.normals.push_back(glm::normalize(n));
        mesh_.uvs.push_back(uv);
        return uint32_t(mesh_.positions.size() - 1);
    }

    // Winds the triangle to face along its vertex normals; drops it when it has no area (the
    // collapsed row at a pole or a tip).
    void triangle(uint32_t a, uint32_t b, uint32_t c) {
        const auto& p = mesh_.positions;
        const glm::vec3 n = glm::cross(p[b] - p[a], p[c] - p[a]);
        const float longest = std::max(
            {glm::length(p[b] - p[a]), glm::length(p[c] - p[b]), glm::length(p[a] - p[c])});
        if (glm::length(n) <= 1e-6f * longest * longest) return;
        const auto& ns = mesh_.normals;
        if (glm::dot(n, ns[a] + ns[b] + ns[c]) < 0) std::swap(b, c);
        mesh_.submeshes[0].insert(mesh_.submeshes[0].end(), {a, b, c});
    }

    // Quads between a grid of `columns + 1` by `rows + 1` vertices laid out row after row from
    // `first`.
    void grid(uint32_t first, int columns, int rows) {
        const auto stride = uint32_t(columns + 1);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const uint32_t a = first + uint32_t(r) * stride + uint32_t(c);
                triangle(a, a + 1, a + stride + 1);
                triangle(a, a + stride + 1, a + stride);
            }
    }

    uint32_t next() const { return uint32_t(mesh_.positions.size()); }
    Mesh take() {
        mesh_.changed();
        return std::move(mesh_);
    }

private:
    Mesh mesh_;
};

// A point of a profile turned about the Y axis: distance from the axis, height, the normal in the
// (outward, up) plane, and the V texture coordinate.
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;
    float v;
};

void revolve(MeshWriter& w, const std::vector<ProfilePoint>& profile, int segments) {
    const uint32_t first = w.next();
    for (const ProfilePoint& p : profile)
        for (int i = 0; i <= segments; ++i) {
            const float a = 2 * kPi * float(i % segments) / float(segments);
            const glm::vec3 out{std::cos(a), 0, std::sin(a)};
            w.vertex(out * p.radius + glm::vec3(0, p.y, 0),
                     out * p.normal.x + glm::vec3(0, p.normal.y, 0),
                     {float(i) / float(segments), p.v});
        }
    w.grid(first, segments, int(profile.size()) - 1);
}

// A flat cap from the rim at height `y` to the axis (duplicated rim points give the hard edge).
void appendCap(std::vector<ProfilePoint>& profile, float radius, float y, bool top) {
    const glm::vec2 n{0, top ? 1 : -1};
    if (top) {
        profile.push_back({radius, y, n, 1});
        profile.push_back({0, y, n, 1});
    } else {
        profile.insert(profile.begin(), {{0, y, n, 0}, {radius, y, n, 0}});
    }
}

// A quarter circle of latitude rows from the equator (row 0, V = v0) to a pole (V = v1), centred
// at `centreY`; the lower one is put in front of the profile so the profile runs upwards.
void appendHemisphere(std::vector<ProfilePoint>& profile, float radius, float centreY, int rows,
                      bool up, float v0, float v1) {
    for (int k = 0; k <= rows; ++k) {
        const float t = float(k) / float(rows);
        const float phi = t * kPi / 2;
        const float r = k == rows ? 0 : std::cos(phi);
        const float s = up ? std::sin(phi) : -std::sin(phi);
        const ProfilePoint p{radius * r, centreY + radius * s, {r, s}, glm::mix(v0, v1, t)};
        if (up)
            profile.push_back(p);
        else
            profile.insert(profile.begin(), p);
    }
}

// A box surface from one list of coordinates per axis, each point of each face mapped by `place`
// (to round the corners); every face shares its border points with its neighbours.
template <class Place>
void boxFaces(MeshWriter& w, const std::vector<float> coords[3], const glm::vec3& half,
              Place place) {
    for (int axis = 0; axis < 3; ++axis)
        for (int side = -1; side <= 1; side += 2) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const uint32_t first = w.next();
            for (float cv : coords[v])
                for (float cu : coords[u]) {
                    glm::vec3 p{0};
                    p[axis] = float(side) * half[axis];
                    p[u] = cu;
                    p[v] = cv;
                    glm::vec3 faceNormal{0};
                    faceNormal[axis] = float(side);
                    const auto [pos, normal] = place(p, faceNormal);
                    w.vertex(pos, normal,
                             {(cu + half[u]) / std::max(2 * half[u], 1e-6f),
                              (cv + half[v]) / std::max(2 * half[v], 1e-6f)});
                }
            w.grid(first, int(coords[u].size()) - 1, int(coords[v].size()) - 1);
        }
}

}  // namespace

Mesh boxMesh(const glm::vec3& size) {
    MeshWriter w;
    const glm::vec3 half = glm::abs(size) * 0.5f;
    const std::vector<float> coords[3] = {{-half.x, half.x}, {-half.y, half.y}, {-half.z, half.z}};
    boxFaces(w, coords, half,
             [](const glm::vec3& p, const glm::vec3& n) { return std::pair(p, n); });
    return w.take();
}

Mesh roundedBoxMesh(const glm::vec3& size, float radius, int segments) {
    const glm::vec3 half = glm::abs(size) * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    if (radius <= 0) return boxMesh(size);
    segments = std::max(segments, 1);
    const glm::vec3 inner = half - radius;
    // Per axis: the rounded border sampled along its arc, then the flat middle.
    std::vector<float> coords[3];
    // The arc's ends are exact so a flat middle of zero width leaves exactly matching points.
    auto arc = [&](int k) {
        return k == segments ? 0.0f : std::cos(kPi / 2 * float(k) / float(segments));
    };
    for (int axis = 0; axis < 3; ++axis) {
        for (int k = 0; k <= segments; ++k) coords[axis].push_back(-inner[axis] - radius * arc(k));
        for (int k = segments; k >= 0; --k) coords[axis].push_back(inner[axis] + radius * arc(k));
    }
    MeshWriter w;
    boxFaces(w, coords, half, [&](const glm::vec3& p, const glm::vec3& faceNormal) {
        const glm::vec3 core = glm::clamp(p, -inner, inner);
        const glm::vec3 d = p - core;
        const glm::vec3 n = glm::length(d) > 1e-9f ? glm::normalize(d) : faceNormal;
        return std::pair(core + n * radius, n);
    });
    return w.take();
}

Mesh sphereMesh(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    const int half = std::max(rings / 2, 1);
    std::vector<ProfilePoint> profile;
    appendHemisphere(profile, radius, 0, half, false, 0.5f, 0);
    profile.pop_back();  // the equator is shared
    appendHemisphere(profile, radius, 0, half, true, 0.5f, 1);
    MeshWriter w;
    revolve(w, profile, segments);
    return w.take();
}

Mesh capsuleMesh(float radius, float height, int segments, int rings) {
    segments = std::max(segments, 3);
    const int half = std::max(rings / 2, 1);
    const float body = std::max(height - 2 * radius, 0.0f) / 2;
    std::vector<ProfilePoint> profile;
    appendHemisphere(profile, radius, -body, half, false, 0.25f, 0);
    appendHemisphere(profile, radius, body, half, true, 0.75f, 1);
    MeshWriter w;
    revolve(w, profile, segments);
    return w.take();
}

Mesh cylinderMesh(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float h = height / 2;
    std::vector<ProfilePoint> profile{{radius, -h, {1, 0}, 0}, {radius, h, {1, 0}, 1}};
    appendCap(profile, radius, -h, false);
    appendCap(profile, radius, h, true);
    MeshWriter w;
    revolve(w, profile, segments);
    return w.take();
}

Mesh coneMesh(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float h = height / 2;
    const glm::vec2 slope = glm::normalize(glm::vec2(height, radius));
    std::vector<ProfilePoint> profile{{radius, -h, slope, 0}, {0, h, slope, 1}};
    appendCap(profile, radius, -h, false);
    MeshWriter w;
    revolve(w, profile, segments);
    return w.take();
}

Mesh planeMesh(const glm::vec2& size) {
    MeshWriter w;
    const glm::vec2 half = size * 0.5f;
    const uint32_t first = w.next();
    for (int z = 0; z <= 1; ++z)
        for (int x = 0; x <= 1; ++x)
            w.vertex({x ? half.x : -half.x, 0, z ? half.y : -half.y}, {0, 1, 0},
                     {float(x), float(z)});
    w.grid(first, 1, 1);
    return w.take();
}

Mesh torusMesh(float radius, float tube, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 3);
    std::vector<ProfilePoint> profile;
    for (int j = 0; j <= rings; ++j) {
        const float a = 2 * kPi * float(j % rings) / float(rings);
        const glm::vec2 n{std::cos(a), std::sin(a)};
        profile.push_back({radius + tube * n.x, tube * n.y, n, float(j) / float(rings)});
    }
    MeshWriter w;
    revolve(w, profile, segments);
    return w.take();
}

}  // namespace bw
