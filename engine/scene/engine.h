#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/math.h"

namespace bw {

class Time;
class SequenceScheduler;
class TweenManager;
class Random;
class World;
class Content;
class SceneManager;
class SceneLoader;
class PreferenceStore;
class DataFolder;
class WrittenFiles;
class SceneObject;
class Transform;

// A part of the engine that joins the frame at fixed points (physics, camera rig, renderer...).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void physicsStep(float /*fixedDelta*/) {}
    virtual void afterUpdates(float /*unscaledDelta*/) {}
    virtual void render() {}
    virtual void endOfFrame() {}
    // A scene has just been built (its created hooks have run).
    virtual void sceneLoaded(const std::string& /*name*/) {}
    // The app went to the background (true) or came back.
    virtual void applicationPaused(bool /*paused*/) {}
    // Every saved file and preference has just been wiped: what was read from them is stale.
    virtual void savedDataErased() {}
};

struct EngineOptions {
    std::filesystem::path contentDir = BW_CONTENT_DIR;
    // Optional folder whose scenes, templates and records add to and override the content's.
    std::filesystem::path contentOverlayDir;
    // No data folder: preferences and data files live in memory only (tests).
    std::optional<std::filesystem::path> dataDir;
    uint32_t seed = 1;
    Screen screen;
};

// Owns every engine service and runs the frame order. One engine is current at a time; game code
// reaches it through engine().
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    Time& time() { return *time_; }
    SequenceScheduler& sequences() { return *sequences_; }
    TweenManager& tweens() { return *tweens_; }
    Random& random() { return *random_; }
    World& world() { return *world_; }
    Content& content() { return *content_; }
    SceneManager& scenes() { return *scenes_; }
    PreferenceStore& prefs() { return *prefs_; }
    DataFolder& data() { return *data_; }
    Input& input() { return input_; }
    Screen& screen() { return screen_; }
    const EngineOptions& options() const { return options_; }

    void setInputSource(InputSource* source) { inputSource_ = source; }

    // Systems owned by the engine, joining the frame in the order installed.
    template <class T, class... Args>
    T& install(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* system() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // One frame of `realDelta` seconds of real time.
    void frame(float realDelta);
    // The app goes to the background (true) or comes back; and the app ends. Components hear both,
    // and the preferences are flushed.
    void setPaused(bool paused);
    void quit();
    // A start as on a fresh install, at the end of this frame: every object goes (removal hooks
    // run), the files of `files` in the data folder and every preference are wiped, the systems
    // hear savedDataErased(), and the scene at `buildIndex` loads. A file that cannot be removed is
    // logged and left; while another copy of the game holds the folder nothing happens (logged).
    void requestFreshStart(const WrittenFiles& files, int buildIndex);

    // A template copied into the active scene; null (with the reason logged) when it cannot be.
    SceneObject* instantiate(const std::string& templateName, const glm::vec3& position,
                             const glm::quat& rotation, Transform* parent = nullptr);

private:
    EngineOptions options_;
    std::unique_ptr<Time> time_;
    std::unique_ptr<SequenceScheduler> sequences_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<Content> content_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<DataFolder> data_;
    Input input_;
    Screen screen_;
    InputSource* inputSource_ = nullptr;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unique_ptr<WrittenFiles> freshStartWipes_;  // set while a fresh start is asked for
    int freshStartScene_ = 0;
    Engine* previous_ = nullptr;

    void startAfresh();
};

inline Engine& engine() {
    return Engine::current();
}

}  // namespace bw
