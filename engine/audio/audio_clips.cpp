#include "engine/audio/audio_clips.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/audio/internal/synthesizer.h"
#include "engine/platform/base/log.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"

namespace bw {

namespace {

// Keyed by recipe file, so engines on different content folders never share a clip by mistake.
std::map<std::filesystem::path, AudioClipPtr>& cache() {
    static std::map<std::filesystem::path, AudioClipPtr> clips;
    return clips;
}

AudioClipPtr makeFromFile(const std::filesystem::path& file, std::string_view name) {
    std::ifstream in(file);
    if (!in) {
        Log::warning("No sound \"" + std::string(name) + "\": there is no " + file.string());
        return nullptr;
    }
    const Json json = Json::parse(in, nullptr, false);
    std::string error = "not valid JSON";
    std::optional<SoundRecipe> recipe;
    if (!json.is_discarded()) recipe = readSoundRecipe(json, error);
    if (!recipe) {
        Log::error("Sound \"" + std::string(name) + "\" is broken: " + file.string() + ": " +
                   error);
        return nullptr;
    }
    return makeClip(std::string(name), *recipe);
}

}  // namespace

std::filesystem::path AudioClips::folder() {
    const std::filesystem::path content =
        Engine::exists() ? engine().content().root() : std::filesystem::path(BW_CONTENT_DIR);
    return content / "sounds";
}

AudioClipPtr AudioClips::get(std::string_view name) {
    const std::filesystem::path file = folder() / (std::string(name) + ".json");
    auto found = cache().find(file);
    if (found != cache().end()) return found->second;
    AudioClipPtr clip = makeFromFile(file, name);
    if (clip) cache().emplace(file, clip);
    return clip;
}

std::vector<std::string> AudioClips::names() {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder(), ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            out.push_back(entry.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

void AudioClips::preloadAll() {
    // Only filling the cache: a clip that cannot be made is logged by get().
    for (const std::string& name : names()) (void)get(name);
}

}  // namespace bw
