#pragma once

#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/render/render_frame.h"

namespace bw {

// Which meshes or textures a backend holds a copy of, and at which version: a resource is uploaded
// when first drawn and again only after its `version` changed.
template <class Resource>
class GpuCopies {
public:
    // The copy's id; `upload(id, resource)` runs when the copy is missing or stale.
    template <class Upload>
    ResourceId ensure(const std::shared_ptr<Resource>& resource, Upload&& upload) {
        Entry& e = entries_[resource.get()];
        // An entry whose resource died may be met again at the same address: it is stale too.
        const bool stale = e.id == 0 || e.resource.expired() || e.version != resource->version;
        if (e.id == 0) e.id = nextId_++;
        if (stale) {
            e.resource = resource;
            e.version = resource->version;
            upload(e.id, *resource);
            ++uploads_;
        }
        return e.id;
    }

    // Lets go of the copies of resources nobody holds any more.
    template <class Release>
    void sweep(Release&& release) {
        std::erase_if(entries_, [&](const auto& kv) {
            if (!kv.second.resource.expired()) return false;
            release(kv.second.id);
            return true;
        });
    }

    void forget() { entries_.clear(); }
    // Uploads since the count was last taken.
    int takeUploadCount() { return std::exchange(uploads_, 0); }

private:
    struct Entry {
        std::weak_ptr<Resource> resource;
        uint64_t version = 0;
        ResourceId id = 0;
    };
    std::unordered_map<const Resource*, Entry> entries_;
    ResourceId nextId_ = 1;
    int uploads_ = 0;
};

}  // namespace bw
