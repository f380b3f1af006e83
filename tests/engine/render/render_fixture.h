/*
 * Builds a fresh engine for each test, with a render system that draws into a null backend which
 * records what it is given. Helpers put cameras and meshes into the world, frames() steps the
 * engine, and the draw helpers read back the backend's last frame. A change to the scene shows in
 * those results only after another frame, so tests change, step and then look.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/base/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_backend.h"
#include "engine/render/render_system.h"
#include "engine/scene/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace bw::test {

// An engine on the render fixtures with the render system on the null backend, a 540 x 960
// screen and a quiet log.
class RenderTest : public ::testing::Test {
protected:
    RenderTest() {
        Log::setEcho(false);
        Log::clear();
        EngineOptions options;
        options.contentDir = BW_TEST_FIXTURES "/render";
        options.screen.width = 540;
        options.screen.height = 960;
        engine_ = std::make_unique<Engine>(options);
        auto backend = std::make_unique<NullBackend>();
        // Taken before the move below empties `backend`. The pointer does not own anything and is
        // good only as long as engine_ lives.
        backend_ = backend.get();
        renderer_ = &engine_->install<RenderSystem>(std::move(backend));
    }

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    NullBackend& backend() { return *backend_; }
    RenderSystem& renderer() { return *renderer_; }
    const RenderFrame& drawn() { return backend_->lastFrame(); }
    // Each step is 1/60 s of real time, so 30 frames make half a second.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->frame(1.0f / 60.0f);
    }

    // The main camera at `position` looking at `target`.
    Camera* addCamera(const glm::vec3& position = {0, 0, -10},
                      const glm::vec3& target = {0, 0, 0}) {
        SceneObject* o = world().createObject("Main Camera");
        o->tag = "MainCamera";
        o->transform().setPosition(position);
        o->transform().lookAt(target);
        return o->addComponent<Camera>();
    }

    MeshRenderer* addMesh(const std::string& name, MeshPtr mesh, std::vector<MaterialPtr> materials,
                          const glm::vec3& position = {0, 0, 0}) {
        SceneObject* o = world().createObject(name);
        o->transform().setPosition(position);
        o->addComponent<MeshFilter>()->setSharedMesh(std::move(mesh));
        auto* r = o->addComponent<MeshRenderer>();
        r->sharedMaterials = std::move(materials);
        return r;
    }

    static MaterialPtr material(const std::string& name, const glm::vec4& colour = glm::vec4(1)) {
        auto m = std::make_shared<Material>();
        m->name = name;
        m->setColour(colour);
        return m;
    }

    // Every draw of this frame, opaque then transparent.
    std::vector<DrawItem> allDraws() {
        std::vector<DrawItem> out = drawn().opaque;
        out.insert(out.end(), drawn().transparent.begin(), drawn().transparent.end());
        return out;
    }
    // Matches by renderer address and keeps the order of allDraws(), so opaque submeshes come
    // before blended ones. The list is empty when the renderer was not drawn.
    std::vector<DrawItem> drawsOf(const Renderer* r) {
        std::vector<DrawItem> out;
        for (const DrawItem& d : allDraws())
            if (d.source == r) out.push_back(d);
        return out;
    }

    // Owns the world and the render system; the two raw pointers below refer into it.
    std::unique_ptr<Engine> engine_;
    NullBackend* backend_ = nullptr;
    RenderSystem* renderer_ = nullptr;
};

}  // namespace bw::test
