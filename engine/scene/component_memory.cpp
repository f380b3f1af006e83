#include "engine/scene/component_memory.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

#include "engine/platform/base/sanitizers.h"

namespace bw {

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargestPooled = 1024;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// One free list per size class; chunks are kept for the life of the process.
class ComponentPools {
public:
    void* allocate(std::size_t size) {
        const std::size_t cls = classOf(size);
        FreeBlock*& head = free_[cls];
        if (!head) refill(cls);
        FreeBlock* block = head;
        head = block->next;
        return block;
    }
    void release(void* block, std::size_t size) {
        FreeBlock*& head = free_[classOf(size)];
        head = new (block) FreeBlock{head};
    }

private:
    static std::size_t classOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }
    void refill(std::size_t cls) {
        const std::size_t blockSize = cls * kGranule;
        chunks_.push_back(std::make_unique<std::byte[]>(kChunkBytes));
        std::byte* chunk = chunks_.back().get();
        // Blocks are handed out in address order: the first allocated is the first in the chunk.
        for (std::size_t offset = (kChunkBytes / blockSize) * blockSize; offset >= blockSize;) {
            offset -= blockSize;
            free_[cls] = new (chunk + offset) FreeBlock{free_[cls]};
        }
    }

    std::array<FreeBlock*, kLargestPooled / kGranule + 1> free_{};
    std::vector<std::unique_ptr<std::byte[]>> chunks_;
};

ComponentPools& pools() {
    static ComponentPools p;
    return p;
}

}  // namespace

// Under AddressSanitizer every block comes from the global heap, so use after free is still caught.
#if defined(BW_ADDRESS_SANITIZER)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

void* allocateComponentMemory(std::size_t size) {
    if (!kPooled || size > kLargestPooled) return ::operator new(size);
    return pools().allocate(size);
}

void freeComponentMemory(void* block, std::size_t size) {
    if (!kPooled || size > kLargestPooled) return ::operator delete(block);
    pools().release(block, size);
}

}  // namespace bw
