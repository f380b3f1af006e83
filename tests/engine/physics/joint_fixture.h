#pragma once

#include <cmath>
#include <string>

#include "engine/physics/joint.h"
#include "engine/scene/scene_object.h"
#include "physics_fixture.h"

namespace bw::test {

// Bars and links to hang from the world or from each other.
class JointTest : public PhysicsTest {
protected:
    // A 1 m bar along x, its middle at `middle`, with a body.
    Rigidbody* bar(const std::string& name, const glm::vec3& middle) {
        SceneObject* o = object(name, middle);
        box(o, {1, 0.1f, 0.1f});
        return o->addComponent<Rigidbody>();
    }
    // A joint on `body`'s object at the bar's left end (local -0.5 on x).
    Joint* joint(Rigidbody* body, JointKind kind, Rigidbody* connected = nullptr,
                 const glm::vec3& axis = {0, 0, 1}) {
        auto* j = body->object().addComponent<Joint>();
        j->kind = kind;
        j->connectedBody = connected;
        j->anchor = {-0.5f, 0, 0};
        j->axis = axis;
        return j;
    }
    static glm::vec3 leftEnd(const Rigidbody* body) {
        return body->transform().transformPoint({-0.5f, 0, 0});
    }
    static glm::vec3 rightEnd(const Rigidbody* body) {
        return body->transform().transformPoint({0.5f, 0, 0});
    }
    // How far the bar has turned about z from lying along +x, in degrees.
    static float angleAboutZ(const Rigidbody* body) {
        const glm::vec3 x = body->transform().right();
        return glm::degrees(std::atan2(x.y, x.x));
    }
};

}  // namespace bw::test
