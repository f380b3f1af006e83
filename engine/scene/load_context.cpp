/*
 * Collects the problems of one load and resolves its references by path. path_ names the value
 * being read, so fail, skip and defer rely on its keys still being pushed. Deferred references
 * wait until resolveDeferred runs each one under the path saved with it.
 */
#include "engine/scene/load_context.h"

#include "engine/platform/base/log.h"
#include "engine/scene/scene_object.h"

namespace bw {

std::string LoadContext::jsonPath() const {
    if (path_.empty()) return "/";
    std::string out;
    for (const auto& p : path_) out += "/" + p;
    return out;
}

void LoadContext::fail(const std::string& message) {
    errors_.push_back({file_, jsonPath(), message});
}

void LoadContext::skip(const std::string& message) const {
    Log::warning(LoadError{file_, jsonPath(), message}.text());
}

void LoadContext::requireNotNegative(std::span<const std::pair<const char*, float>> fields) {
    for (const auto& [name, value] : fields) {
        // NaN fails this comparison too, so it is reported like a negative.
        if (value >= 0) continue;
        push(name);
        fail("expected 0 or more");
        pop();
    }
}

SceneObject* LoadContext::resolvePath(const std::string& path) const {
    if (path.empty() || path[0] != '/') return nullptr;
    const std::string rest = path.substr(1);
    const size_t slash = rest.find('/');
    const std::string rootName = rest.substr(0, slash);
    for (Transform* root : roots_) {
        if (root->object().name != rootName) continue;
        if (slash == std::string::npos) return &root->object();
        // "/Root/A/B" looks for "A/B" under "Root"; when that is absent, later roots of the same
        // name are still tried.
        if (Transform* t = root->find(rest.substr(slash + 1))) return &t->object();
    }
    return nullptr;
}

void LoadContext::defer(Resolver resolve) {
    deferred_.push_back({path_, std::move(resolve)});
}

void LoadContext::resolveDeferred() {
    // Taken out first, so a resolver that defers again does not grow the list being walked; its
    // addition waits for another call.
    auto pending = std::move(deferred_);
    deferred_.clear();
    const auto saved = path_;
    for (auto& d : pending) {
        path_ = d.path;
        d.resolve(*this);
    }
    path_ = saved;
}

}  // namespace bw
