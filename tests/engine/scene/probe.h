#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/template_ref.h"

namespace bw::test {

enum class ProbeMode { Slow, Fast };

struct ProbeSettings {
    int gain = 0;
    std::vector<std::string> names;
};

// A component that writes every hook it receives into a shared journal ("label:hook"), with a field
// of each kind scene data can set.
class Probe : public Component {
public:
    static std::vector<std::string>& journal();

    float speed = 0;
    int count = 0;
    std::string label = "probe";
    ProbeMode mode = ProbeMode::Slow;
    glm::vec3 offset{0};
    glm::vec4 tint{1};
    Ref<SceneObject> target;
    Ref<Probe> partner;
    TemplateRef spawn;
    std::vector<ProbeMode> modes;
    ProbeSettings settings;

    // Runs inside the hook of the same name, after it is written down.
    std::function<void(Probe&)> onAwake, onStart, onUpdate;
    int pings = 0;
    void Ping() { ++pings; }

protected:
    void awake() override;
    void onEnable() override { note("enable"); }
    void start() override;
    void update() override;
    void lateUpdate() override { note("late"); }
    void fixedUpdate() override { note("fixed"); }
    void onDisable() override { note("disable"); }
    void onRemove() override { note("remove"); }
    void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }
    void onApplicationQuit() override { note("quit"); }

private:
    void note(const char* hook) { journal().push_back(label + ":" + hook); }
};

}  // namespace bw::test
