/*
 * Builds Bullet shapes from collider shapes, with the object's scale worked into their dimensions.
 * buildBulletShape picks a builder by the variant's type; each result carries an offset for the
 * scaled centre and a volume, which rebuildShape uses to share out mass. A mesh becomes either a
 * triangle mesh, whose volume stays 0, or a convex hull that is shrunk by its margin, centred on
 * its centroid and resampled if it has too many points. A null shape in the result means there is
 * nothing to collide with.
 */
#include "engine/physics/internal/bullet_shapes.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btShapeHull.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <glm/gtc/constants.hpp>
#include <limits>
#include <vector>

#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/primitive_colliders.h"

namespace bw::physics_internal {

namespace {

// Hulls are shrunk by their margin, so the rounded shape Bullet collides with matches the mesh.
constexpr float kHullMargin = 0.01f;
// More hull points than this cost every contact test; such hulls are resampled.
constexpr int kMaxHullPoints = 64;

btTransform shifted(const glm::vec3& by) {
    return btTransform(btQuaternion::getIdentity(), toBullet(by));
}

BulletShape box(const BoxShape& b, const glm::vec3& scale) {
    // Half extents must not be negative, so a mirroring scale is made positive: size 2 at scale -3
    // gives 3. The centre below keeps the sign, which puts it on the mirrored side.
    const glm::vec3 half = glm::abs(b.size * scale) * 0.5f;
    BulletShape out;
    out.shape = std::make_unique<btBoxShape>(toBullet(half));
    out.offset = shifted(b.center * scale);
    out.volume = 8 * half.x * half.y * half.z;
    return out;
}

BulletShape sphere(const SphereShape& s, const glm::vec3& scale) {
    const float r = scaledRadius(s, scale);
    BulletShape out;
    out.shape = std::make_unique<btSphereShape>(r);
    out.offset = shifted(s.center * scale);
    out.volume = 4.0f / 3.0f * glm::pi<float>() * r * r * r;
    return out;
}

BulletShape capsule(const CapsuleShape& c, const glm::vec3& scale) {
    const ScaledCapsule s = scaledCapsule(c, scale);
    BulletShape out;
    // Bullet measures a capsule's height between the centres of its caps, unlike CapsuleShape,
    // which counts the caps in.
    const float height = 2 * s.halfSegment;
    // An axis out of range is clamped: -1 builds along x and 7 along z.
    switch (std::clamp(c.axis, 0, 2)) {
        case 0:
            out.shape = std::make_unique<btCapsuleShapeX>(s.radius, height);
            break;
        case 1:
            out.shape = std::make_unique<btCapsuleShape>(s.radius, height);
            break;
        default:
            out.shape = std::make_unique<btCapsuleShapeZ>(s.radius, height);
            break;
    }
    out.offset = shifted(c.center * scale);
    // A cylinder plus two half spheres: radius 0.5 and height 1 give about 1.31.
    out.volume = glm::pi<float>() * s.radius * s.radius * (height + 4.0f / 3.0f * s.radius);
    return out;
}

// `points` are the shrunk corners, while the volume, and the centroid when there is a volume, come
// from the hull before shrinking.
struct HullGeometry {
    std::vector<btVector3> points;
    btVector3 centroid{0, 0, 0};
    float volume = 0;
};

// Calls `visit(first, e)` for each edge `e` of the face after its first and before its last.
template <class Visit>
void forEachFan(const btConvexHullComputer& hull, int face, Visit visit) {
    // With corners 0 to 3, `first` runs 0-1 and the edges visited are 1-2 and 2-3. Joined to
    // corner 0 they make the triangles 0-1-2 and 0-2-3, which cover the face.
    const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[face]];
    for (const btConvexHullComputer::Edge* e = first->getNextEdgeOfFace();
         e->getTargetVertex() != first->getSourceVertex(); e = e->getNextEdgeOfFace())
        visit(*first, *e);
}

// The hull's corners with every face moved inward by `by`: each corner goes where the moved
// planes of its faces meet (the least-squares point where more than three meet). Bullet's exact
// shrink costs some fifteen times the hull itself and splits corners into many more points.
std::vector<btVector3> shrunkCorners(const btConvexHullComputer& hull, float by) {
    const int count = hull.vertices.size();
    btVector3 middle(0, 0, 0);
    // The mean of the corners, an inside point that tells outward from inward.
    for (int i = 0; i < count; ++i) middle += hull.vertices[i] / btScalar(count);

    // Sums over the faces that meet at one corner. A move d that crosses every face by one unit
    // has n.d = 1 for each normal n, and the least-squares answer solves normalSquares * d =
    // normalSum. At a cube's corner the squares add up to the identity and the sum is (1, 1, 1),
    // so the corner moves one unit along each axis.
    struct Faces {
        btMatrix3x3 normalSquares{0, 0, 0, 0, 0, 0, 0, 0, 0};
        btVector3 normalSum{0, 0, 0};
    };
    std::vector<Faces> around(static_cast<size_t>(count));
    float innerRadius = std::numeric_limits<float>::max();
    for (int f = 0; f < hull.faces.size(); ++f) {
        btVector3 area(0, 0, 0);
        const btVector3& a = hull.vertices[hull.edges[hull.faces[f]].getSourceVertex()];
        forEachFan(hull, f, [&](const auto&, const btConvexHullComputer::Edge& e) {
            // The cross products of the fan add up to a vector along the face's normal, so one
            // sliver triangle cannot spoil the direction.
            area += (hull.vertices[e.getSourceVertex()] - a)
                        .cross(hull.vertices[e.getTargetVertex()] - a);
        });
        // A face with almost no area has no usable normal, and normalizing it would divide by
        // nearly zero.
        if (area.length2() < 1e-20f) continue;
        btVector3 n = area.normalized();
        // Makes the normal point outward whichever way the face is wound.
        if (n.dot(a - middle) < 0) n = -n;
        // Ends as the distance from the middle to the nearest face plane, which caps the shrink: a
        // plate 0.02 thick has 0.01 here and is shrunk by 0.0025, not by the full margin.
        innerRadius = std::min(innerRadius, float(n.dot(a - middle)));
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        const btConvexHullComputer::Edge* e = first;
        // Walks the whole loop, unlike forEachFan, so that each corner of the face receives this
        // normal.
        do {
            Faces& at = around[size_t(e->getSourceVertex())];
            for (int r = 0; r < 3; ++r) at.normalSquares[r] += n * n[r];
            at.normalSum += n;
            e = e->getNextEdgeOfFace();
        } while (e != first);
    }
    // As Bullet does: never more than a quarter of the way to the middle.
    const float shrink = std::min(by, 0.25f * std::max(innerRadius, 0.0f));

    std::vector<btVector3> out;
    out.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const btVector3& corner = hull.vertices[i];
        Faces& at = around[size_t(i)];
        // A little damping keeps corners between nearly flat faces from running off.
        constexpr float kDamping = 1e-3f;
        for (int r = 0; r < 3; ++r) at.normalSquares[r][r] += kDamping;
        btVector3 inward = at.normalSquares.inverse() * at.normalSum * shrink;
        // However sharp a corner is, it moves at most half way to the middle. The division is
        // sound because a length above the limit is above zero.
        const float limit = 0.5f * (corner - middle).length();
        if (inward.length() > limit) inward *= limit / inward.length();
        out.push_back(corner - inward);
    }
    return out;
}

// The hull's corners, shrunk by `shrink`, and its centroid and volume from tetrahedra fanned over
// its faces.
HullGeometry hullOf(const std::vector<glm::vec3>& points, float shrink) {
    btConvexHullComputer hull;
    // The zeros turn off Bullet's own shrinking, as shrunkCorners does that. `points` must not be
    // empty; meshShape checks this.
    hull.compute(&points[0].x, int(sizeof(glm::vec3)), int(points.size()), 0, 0);
    HullGeometry out;
    if (hull.vertices.size() == 0) {
        // With no hull to work from, the input points are used unshrunk. There are no faces
        // either, so the volume stays 0.
        for (const glm::vec3& p : points) out.points.push_back(toBullet(p));
    } else {
        out.points = shrunkCorners(hull, shrink);
    }
    // The signed volumes add up to the same total from any apex; a corner of the hull makes the
    // faces that touch it count as zero.
    const btVector3 apex = hull.vertices.size() > 0 ? hull.vertices[0] : out.points.front();
    btVector3 weighted(0, 0, 0);
    for (int f = 0; f < hull.faces.size(); ++f) {
        forEachFan(
            hull, f,
            [&](const btConvexHullComputer::Edge& first, const btConvexHullComputer::Edge& e) {
                const btVector3& a = hull.vertices[first.getSourceVertex()];
                const btVector3& b = hull.vertices[e.getSourceVertex()];
                const btVector3& c = hull.vertices[e.getTargetVertex()];
                // A tetrahedron's signed volume is a sixth of the triple product, and its centroid
                // is the mean of its four corners.
                const float v = (a - apex).dot((b - apex).cross(c - apex)) / 6;
                out.volume += v;
                weighted += v * (apex + a + b + c) / 4;
            });
    }
    if (std::abs(out.volume) > 1e-9f) {
        // The winding decides the sign of both sums. Dividing by the signed volume cancels it, so
        // the absolute value may be taken only afterwards.
        out.centroid = weighted / out.volume;
        out.volume = std::abs(out.volume);
    } else {
        // A flat hull has no volume to weigh by, so the plain mean of the points stands in for the
        // centroid.
        for (const btVector3& p : out.points) out.centroid += p / btScalar(out.points.size());
        out.volume = 0;
    }
    return out;
}

BulletShape convexHull(const Mesh& mesh, const glm::vec3& scale) {
    std::vector<glm::vec3> scaled;
    scaled.reserve(mesh.positions.size());
    for (const glm::vec3& p : mesh.positions) scaled.push_back(p * scale);
    HullGeometry hull = hullOf(scaled, kHullMargin);
    // The origin moves to the centroid and `offset` moves it back. rebuildShape relies on this
    // when it takes a single solid's pose as the body's centre of mass.
    for (btVector3& p : hull.points) p -= hull.centroid;
    auto shape = std::make_unique<btConvexHullShape>(&hull.points[0].x(), int(hull.points.size()),
                                                     int(sizeof(btVector3)));
    if (int(hull.points.size()) > kMaxHullPoints) {
        // Sampling reads support points that include the margin, so a margin left on would swell
        // the hull.
        shape->setMargin(0);
        btShapeHull resampled(shape.get());
        resampled.buildHull(0);
        shape = std::make_unique<btConvexHullShape>(
            &resampled.getVertexPointer()->x(), resampled.numVertices(), int(sizeof(btVector3)));
    }
    // Set after the choice above, so that original and resampled points both get back the margin
    // they were shrunk by.
    shape->setMargin(kHullMargin);
    BulletShape out;
    out.shape = std::move(shape);
    out.offset = btTransform(btQuaternion::getIdentity(), hull.centroid);
    out.volume = hull.volume;
    return out;
}

BulletShape triangleMesh(const Mesh& mesh, const glm::vec3& scale) {
    BulletShape out;
    out.triangles = std::make_unique<btTriangleMesh>();
    const auto& p = mesh.positions;
    for (const auto& submesh : mesh.submeshes)
        for (size_t i = 0; i + 2 < submesh.size(); i += 3) {
            if (submesh[i] >= p.size() || submesh[i + 1] >= p.size() || submesh[i + 2] >= p.size())
                continue;
            out.triangles->addTriangle(toBullet(p[submesh[i]] * scale),
                                       toBullet(p[submesh[i + 1]] * scale),
                                       toBullet(p[submesh[i + 2]] * scale));
        }
    if (out.triangles->getNumTriangles() == 0) return {};
    // The shape reads the triangles in place instead of copying them, so they must outlive it.
    // BulletShape owns both and declares `triangles` first, which destroys it last.
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.triangles.get(), true);
    return out;
}

BulletShape meshShape(const MeshShape& m, const glm::vec3& scale, bool allowTriangles) {
    if (!m.mesh || m.mesh->positions.empty()) return {};
    if (m.convex || !allowTriangles) {
        BulletShape out = convexHull(*m.mesh, scale);
        // Set only when the mesh was not marked convex, so a hull that was asked for does not
        // count as a fallback.
        out.fellBackToHull = !m.convex;
        return out;
    }
    return triangleMesh(*m.mesh, scale);
}

}  // namespace

BulletShape buildBulletShape(const ColliderShape& shape, const glm::vec3& scale,
                             bool allowTriangles) {
    if (const auto* b = std::get_if<BoxShape>(&shape)) return box(*b, scale);
    if (const auto* s = std::get_if<SphereShape>(&shape)) return sphere(*s, scale);
    if (const auto* c = std::get_if<CapsuleShape>(&shape)) return capsule(*c, scale);
    // The last alternative is taken without a test: a new type in ColliderShape needs its own
    // branch above, or std::get throws.
    return meshShape(std::get<MeshShape>(shape), scale, allowTriangles);
}

}  // namespace bw::physics_internal
