/*
 * Builds an Engine on the physics fixture content, installs physics in it, and gives tests short
 * calls to place named objects, give them boxes or bodies and run time forward. PhysicsTest does
 * its setup in the constructor, so a derived fixture can already create objects in its own.
 * Simulated motion happens only while steps() runs frames; contacts met on the way reach a
 * ContactRecorder, which turns them into strings a test can count or react to.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collision.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/world.h"

namespace bw::test {

// Seconds per frame, so 50 steps are one second. Expected speeds and distances in the tests are
// computed from it.
inline constexpr float kStep = 0.02f;

// Writes down every contact hook its object hears ("trigger enter Other", "collision stay Floor")
// and keeps the last collision; `react` runs inside each hook, after it is written down.
class ContactRecorder : public Component {
public:
    std::vector<std::string> events;
    Collision lastCollision;
    std::function<void(const std::string& event)> react;

    // Matches the whole entry, object name included: "trigger enter" alone counts nothing.
    int count(const std::string& event) const {
        return int(std::count(events.begin(), events.end(), event));
    }

    void onTriggerEnter(Collider& other) override { note("trigger enter", other); }
    void onTriggerStay(Collider& other) override { note("trigger stay", other); }
    void onTriggerExit(Collider& other) override { note("trigger exit", other); }
    void onCollisionEnter(const Collision& c) override { noteCollision("collision enter", c); }
    void onCollisionStay(const Collision& c) override { noteCollision("collision stay", c); }
    void onCollisionExit(const Collision& c) override { noteCollision("collision exit", c); }

private:
    void noteCollision(const std::string& kind, const Collision& c) {
        // Stored before note(), so that react can already read the collision it is being told
        // about.
        lastCollision = c;
        note(kind, *c.collider);
    }
    void note(const std::string& kind, Collider& other) {
        events.push_back(kind + " " + other.object().name);
        if (react) react(events.back());
    }
};

// A fresh engine on the physics fixtures with the physics world installed. Each frame is one
// physics step.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        Log::setEcho(false);
        // The log is shared by the whole process; clearing it keeps lines of an earlier test out
        // of this one's failure messages.
        Log::clear();
        EngineOptions options;
        options.contentDir = BW_TEST_FIXTURES "/physics";
        engine_ = std::make_unique<Engine>(options);
        physics_ = &installPhysics(*engine_);
    }

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    PhysicsWorld& physics() { return *physics_; }
    void steps(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->frame(kStep);
    }

    // The position is in world space even under a parent: a child made at z 30 below a parent at z
    // 30 stays at 30, not 60.
    SceneObject* object(const std::string& name, const glm::vec3& position, int layer = 0,
                        SceneObject* parent = nullptr) {
        SceneObject* o = world().createObject(name, parent ? &parent->transform() : nullptr);
        o->setLayer(layer);
        o->transform().setPosition(position);
        return o;
    }
    // The size is in full edge lengths, so the default box reaches 0.5 from its centre on each
    // axis.
    BoxCollider* box(SceneObject* o, const glm::vec3& size = glm::vec3(1)) {
        auto* c = o->addComponent<BoxCollider>();
        c->size = size;
        return c;
    }
    // A static floor whose top is at y = 0.
    SceneObject* floor(int layer = 3) {
        // Centre -0.5 plus half the height of 1 puts the top at 0. The slab reaches 20 units from
        // the origin along x and z.
        SceneObject* f = object("Floor", {0, -0.5f, 0}, layer);
        box(f, {40, 1, 40});
        return f;
    }
    Rigidbody* dynamicBox(const std::string& name, const glm::vec3& position, int layer = 0) {
        SceneObject* o = object(name, position, layer);
        box(o);
        return o->addComponent<Rigidbody>();
    }
    ContactRecorder* recorder(SceneObject* o) { return o->addComponent<ContactRecorder>(); }

    std::unique_ptr<Engine> engine_;
    PhysicsWorld* physics_ = nullptr;
};

}  // namespace bw::test
