#include "engine/audio/audio_clips.h"

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "engine/audio/internal/synthesizer.h"
#include "engine/platform/base/log.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"

namespace bw {

namespace {

constexpr int kWorkerNice = 10;  // below the main thread's 0

struct Order {
    std::filesystem::path file;
    std::string name;
    SoundRecipe recipe;
};

// Keyed by recipe file, so engines on different content folders never share a clip by mistake.
// The worker touches nothing else, and the store is never destroyed: a process that ends while a
// clip is still being made neither waits for it nor has it write into freed memory.
struct Store {
    std::mutex mutex;
    std::condition_variable idle;
    std::map<std::filesystem::path, AudioClipPtr> clips;
    std::set<std::filesystem::path> pending;
    std::deque<Order> queue;
    bool working = false;
};

Store& store() {
    static Store* const shared = new Store;
    return *shared;
}

void work() {
#ifdef __linux__
    // Frames come first: the synthesis takes what the cores leave over.
    (void)setpriority(PRIO_PROCESS, id_t(gettid()), kWorkerNice);
#endif
    Store& s = store();
    std::unique_lock lock(s.mutex);
    while (!s.queue.empty()) {
        Order order = std::move(s.queue.front());
        s.queue.pop_front();
        lock.unlock();
        AudioClipPtr clip = makeClip(order.name, order.recipe);
        lock.lock();
        s.clips.emplace(order.file, std::move(clip));
        s.pending.erase(order.file);
    }
    s.working = false;
    s.idle.notify_all();
}

std::filesystem::path fileOf(std::string_view name) {
    return AudioClips::folder() / (std::string(name) + ".json");
}

std::optional<SoundRecipe> readRecipe(const std::filesystem::path& file, std::string_view name) {
    std::ifstream in(file);
    if (!in) {
        Log::warning("No sound \"" + std::string(name) + "\": there is no " + file.string());
        return std::nullopt;
    }
    const Json json = Json::parse(in, nullptr, false);
    std::string error = "not valid JSON";
    std::optional<SoundRecipe> recipe;
    if (!json.is_discarded()) recipe = readSoundRecipe(json, error);
    if (!recipe)
        Log::error("Sound \"" + std::string(name) + "\" is broken: " + file.string() + ": " +
                   error);
    return recipe;
}

}  // namespace

std::filesystem::path AudioClips::folder() {
    const std::filesystem::path content =
        Engine::exists() ? engine().content().root() : std::filesystem::path(BW_CONTENT_DIR);
    return content / "sounds";
}

AudioClipPtr AudioClips::get(std::string_view name) {
    const std::filesystem::path file = fileOf(name);
    Store& s = store();
    {
        std::lock_guard lock(s.mutex);
        if (auto found = s.clips.find(file); found != s.clips.end()) return found->second;
        if (s.pending.contains(file)) return nullptr;
    }
    const std::optional<SoundRecipe> recipe = readRecipe(file, name);
    if (!recipe) return nullptr;
    AudioClipPtr clip = makeClip(std::string(name), *recipe);
    std::lock_guard lock(s.mutex);
    s.clips.emplace(file, clip);
    return clip;
}

bool AudioClips::pending(std::string_view name) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return s.pending.contains(fileOf(name));
}

std::vector<std::string> AudioClips::names() {
    std::vector<std::string> out;
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder(), ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            out.push_back(entry.path().stem().string());
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

void AudioClips::preloadInBackground() {
    std::vector<Order> orders;
    Store& s = store();
    for (const std::string& name : names()) {
        const std::filesystem::path file = fileOf(name);
        {
            std::lock_guard lock(s.mutex);
            if (s.clips.contains(file) || s.pending.contains(file)) continue;
        }
        // A broken recipe is logged here, on the main thread, and then made by no one.
        if (std::optional<SoundRecipe> recipe = readRecipe(file, name))
            orders.push_back({file, name, std::move(*recipe)});
    }
    if (orders.empty()) return;
    std::lock_guard lock(s.mutex);
    for (Order& order : orders) {
        s.pending.insert(order.file);
        s.queue.push_back(std::move(order));
    }
    if (s.working) return;  // the running worker takes the new orders too
    s.working = true;
    std::thread(work).detach();
}

void AudioClips::waitForPreload() {
    Store& s = store();
    std::unique_lock lock(s.mutex);
    s.idle.wait(lock, [&] { return !s.working; });
}

}  // namespace bw
