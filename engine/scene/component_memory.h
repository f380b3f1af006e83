#pragma once

#include <cstddef>

namespace bw {

// Components are allocated from pools of same-sized blocks, so the frame's walk over every
// component touches memory that lies together instead of being spread among other allocations.
// Main thread only, like the rest of the world.
void* allocateComponentMemory(std::size_t size);
void freeComponentMemory(void* block, std::size_t size);

}  // namespace bw
