#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace bw {

// Values built from a description (a shape, a procedural texture), keyed by the description's
// text and shared while anyone holds them; a dropped one is built again when next asked for.
template <class T>
class SharedCache {
public:
    template <class Make>
    std::shared_ptr<T> get(const std::string& key, Make&& make) {
        if (auto it = entries_.find(key); it != entries_.end())
            if (auto alive = it->second.lock()) return alive;
        std::shared_ptr<T> made = std::forward<Make>(make)();
        entries_[key] = made;
        if (entries_.size() > 2 * liveAfterSweep_) sweep();
        return made;
    }

private:
    void sweep() {
        std::erase_if(entries_, [](const auto& e) { return e.second.expired(); });
        liveAfterSweep_ = std::max<size_t>(entries_.size(), 16);
    }

    std::unordered_map<std::string, std::weak_ptr<T>> entries_;
    size_t liveAfterSweep_ = 16;
};

}  // namespace bw
