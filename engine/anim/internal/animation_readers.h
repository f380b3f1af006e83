#pragma once

#include <functional>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/character_description.h"
#include "engine/scene/json.h"
#include "engine/scene/load_context.h"

namespace bw {

// Readers of the animation data files (docs/engine/anim.md). Problems are reported to `ctx` with
// their JSON paths; the result is only meant to be used when `ctx` has none.
AnimationClip readClip(const Json& json, std::string name, LoadContext& ctx);

using ClipLookup = std::function<ClipPtr(const std::string& clipName)>;
AnimatorController readController(const Json& json, std::string name, const ClipLookup& clips,
                                  LoadContext& ctx);

CharacterDescription readCharacter(const Json& json, std::string name, LoadContext& ctx);

}  // namespace bw
