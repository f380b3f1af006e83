#pragma once

#include "engine/audio/internal/sound_recipe.h"

namespace bw {

// The level of an attack-decay-sustain-release envelope `t` seconds after the strike, for a gate
// open `gate` seconds. Attack rises in a line; decay and release fall in a natural curve that ends
// exactly at their level, so nothing clicks at the end of a note.
float envelopeLevel(const EnvelopeRecipe& envelope, float t, float gate);

}  // namespace bw
