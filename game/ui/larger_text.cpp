/*
 * Records each text's font size on waking and computes later sizes from that record, so repeated
 * refreshes do not add up.
 */
#include "game/ui/larger_text.h"

#include <algorithm>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/player_settings.h"

namespace bw {

void LargerText::awake() {
    for (Text* text : object().getComponentsInChildren<Text>(true))
        texts_.push_back({text, text->fontSize});
    refresh();
}

void LargerText::refresh() {
    // A scale below 1 counts as 1, so the setting never shrinks text. At 1.3, size 40 becomes 52.
    const float factor = largerText() ? std::max(scale, 1.0f) : 1.0f;
    for (const Sized& s : texts_)
        if (s.text) s.text->fontSize = s.authored * factor;
}

void LargerText::refreshAll() {
    for (LargerText* l : engine().world().findComponents<LargerText>(true)) l->refresh();
}

BW_REFLECT(LargerText) {
    BW_FIELD(scale);
}

}  // namespace bw
