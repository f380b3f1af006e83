// Any bytes as a scene file, checked by the scene loader on the game's content with every game
// component type registered: the load succeeds or refuses with errors, never crashes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "tests/fuzz/targets/fuzz_check.h"
#include "tests/fuzz/targets/fuzz_folder.h"
#include "tests/support/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bw::Log::setEcho(false);
    bw::Log::clear();
    static const bw::test::ScratchFolder scratch(bw::fuzz::scratchParent());
    static bw::Engine engine;
    const auto file = scratch / "fuzzed.json";
    bw::test::writeBytes(file, std::string(reinterpret_cast<const char*>(data), size));
    const size_t objectsBefore = engine.world().objectCount();
    const bw::LoadResult result =
        bw::SceneLoader(engine.world(), engine.content()).checkSceneFile(file);
    bw::fuzz::check(result.ok == result.errors.empty(), "a refused scene says why");
    bw::fuzz::check(engine.world().objectCount() == objectsBefore, "a checked scene keeps nothing");
    return 0;
}
