#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/internal/sound_recipe.h"

namespace bw {

// The recipe rendered at the clip rate, its loudest sample at the recipe's peak. The same recipe
// gives the same samples on every run. In a loop, what rings past the end (note tails, filter
// memory) carries on at the start, so the sound repeats without a seam.
std::vector<float> synthesize(const SoundRecipe& recipe);

AudioClipPtr makeClip(std::string name, const SoundRecipe& recipe);

}  // namespace bw
