/*
 * Builds the engine's services, drives them through each frame and takes them down in a set order.
 * A frame goes from input through fixed steps, updates, sequences, tweens and late updates to
 * rendering. Removals, the preference commit, a requested fresh start and the pending scene load
 * come after that, when no update is under way. The constructor makes the new engine current and
 * the destructor puts the earlier one back, so engines must be destroyed in the reverse order of
 * their creation.
 */
#include "engine/scene/engine.h"

#include <unistd.h>
#include <algorithm>
#include <cassert>

#include "engine/platform/base/data_folder.h"
#include "engine/platform/base/log.h"
#include "engine/platform/base/preference_store.h"
#include "engine/platform/base/written_files.h"
#include "engine/scene/content.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/time/sequence_scheduler.h"
#include "engine/time/time.h"
#include "engine/time/tween_manager.h"

namespace bw {

namespace {

Engine* currentEngine = nullptr;

// The process id keeps copies of the game apart and the counter keeps engines within one process
// apart: the second engine of process 812 gets a name ending in "812-2".
std::filesystem::path scratchDataDir() {
    static int counter = 0;
    return std::filesystem::temp_directory_path() /
           ("bladewarp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
}

}  // namespace

// Members are built in the order the class declares them, which matters here: the options are read
// by later members, the clock is handed to sequences and tweens, and the world and content to the
// scene manager.
Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      time_(std::make_unique<Time>()),
      sequences_(std::make_unique<SequenceScheduler>(*time_)),
      tweens_(std::make_unique<TweenManager>(*time_)),
      random_(std::make_unique<Random>(options_.seed)),
      content_(std::make_unique<Content>(options_.contentDir, options_.contentOverlayDir)),
      world_(std::make_unique<World>(*sequences_)),
      scenes_(std::make_unique<SceneManager>(*world_, *content_)),
      screen_(options_.screen),
      previous_(currentEngine) {
    if (options_.dataDir) {
        prefs_ = PreferenceStore::open(*options_.dataDir);
        data_ = std::make_unique<DataFolder>(*options_.dataDir);
    } else {
        prefs_ = PreferenceStore::inMemory();
        data_ = std::make_unique<DataFolder>(scratchDataDir());
    }
    // The list of systems is walked when the event is raised, so those installed after
    // construction hear it too.
    scenes_->loaded.add([this](const std::string& name) {
        for (const auto& s : systems_) s->sceneLoaded(name);
    });
    currentEngine = this;
}

// Objects are removed while the other services and the systems still exist, because removal hooks
// may reach them through engine(). The flush comes later so that preferences set by those hooks
// are saved too, and the current engine changes last for the same reason.
Engine::~Engine() {
    tweens_->killAll();
    world_->removeAll();
    world_.reset();
    systems_.clear();
    sequences_->stopAll();
    // A failed save is logged; the store tries once more as it closes.
    (void)prefs_->flush();
    if (!options_.dataDir) {
        std::error_code ec;
        std::filesystem::remove_all(data_->root(), ec);
    }
    currentEngine = previous_;
}

Engine& Engine::current() {
    assert(currentEngine && "no engine is running");
    return *currentEngine;
}

bool Engine::exists() {
    return currentEngine != nullptr;
}

void Engine::frame(float realDelta) {
    time_->beginFrame(realDelta);

    input_.beginFrame();
    if (inputSource_) inputSource_->poll(input_, time_->frameCount());

    world_->runPendingStarts();
    // One frame may run this loop several times or not at all, depending on how much time the
    // clock has gathered.
    while (time_->takeFixedStep()) {
        world_->runFixedUpdate();
        sequences_->resumePhysicsStep();
        for (const auto& s : systems_) s->physicsStep(time_->fixedDeltaTime());
    }

    // Run a second time because the fixed steps may have created components that are due their
    // start before the update.
    world_->runPendingStarts();
    world_->runUpdate();

    sequences_->resumeFrame();
    tweens_->update(time_->deltaTime(), time_->unscaledDeltaTime());

    world_->runLateUpdate();
    for (const auto& s : systems_) s->afterUpdates(time_->unscaledDeltaTime());

    for (const auto& s : systems_) s->render();

    sequences_->resumeEndOfFrame();
    world_->carryOutRemovals();
    for (const auto& s : systems_) s->endOfFrame();
    // A failed commit is logged and its keys stay changed: the next frame's commit tries again.
    (void)prefs_->commitIfDirty();
    // Must come before performPendingLoad(), so that the scene it requests is loaded in this same
    // frame.
    if (freshStartWipes_) startAfresh();
    scenes_->performPendingLoad();
}

// Keeps a copy, so the caller's list may go away before the frame ends. A second request before
// then replaces the first.
void Engine::requestFreshStart(const WrittenFiles& files, int buildIndex) {
    freshStartWipes_ = std::make_unique<WrittenFiles>(files);
    freshStartScene_ = buildIndex;
}

void Engine::startAfresh() {
    // Moving the list out also clears the request, so one that is refused below is not tried again
    // next frame.
    const std::unique_ptr<WrittenFiles> wipes = std::move(freshStartWipes_);
    if (prefs_->storage() == PreferenceStore::Storage::Locked) {
        Log::warning("Fresh start refused: another copy of the game holds " +
                     data_->root().string() + "; nothing wiped");
        return;
    }
    // Kept objects too: nothing of the old run may write after the wipe.
    tweens_->killAll();
    world_->removeAll();
    prefs_->deleteAll();
    // The store holds its file open; it is closed before the file goes, and opened afresh.
    prefs_.reset();
    // prefs_ is null from the reset until the store is opened again: nothing called in between may
    // use prefs().
    const std::vector<std::string> removed = wipes->eraseFrom(data_->root());
    prefs_ =
        options_.dataDir ? PreferenceStore::open(*options_.dataDir) : PreferenceStore::inMemory();
    // The systems are told only once the new store is open, so they can read from it at once.
    for (const auto& s : systems_) s->savedDataErased();
    Log::info("Fresh start: " + std::to_string(removed.size()) + " files removed from " +
              data_->root().string() + ", every preference cleared");
    if (!scenes_->requestLoad(freshStartScene_))
        Log::error("After the wipe the scene at build index " + std::to_string(freshStartScene_) +
                   " cannot be loaded");
}

void Engine::setPaused(bool paused) {
    if (paused) input_.cancelTouches();
    world_->sendApplicationPause(paused);
    for (const auto& s : systems_) s->applicationPaused(paused);
    // Logged on failure; the keys stay changed for the next frame's commit.
    (void)prefs_->flush();
}

// Tells the components and saves, but tears nothing down; that is left to the destructor.
void Engine::quit() {
    world_->sendApplicationQuit();
    // Logged on failure; the keys stay changed for the next frame's commit.
    (void)prefs_->flush();
}

SceneObject* Engine::instantiate(const std::string& templateName, const glm::vec3& position,
                                 const glm::quat& rotation, Transform* parent) {
    LoadResult result =
        SceneLoader(*world_, *content_).instantiate(templateName, position, rotation, parent);
    if (!result.ok) {
        Log::error("Cannot copy template \"" + templateName + "\": " + result.errorText());
        return nullptr;
    }
    // Relies on a successful result holding at least one root; front() of an empty list is
    // undefined.
    return result.roots.front();
}

}  // namespace bw
