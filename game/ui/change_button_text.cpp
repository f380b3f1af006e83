/*
 * Steps a button's label through a list of names, one per ChangeText() call. ValuetoGet holds the
 * index of the next name to show, not of the one on display.
 */
#include "game/ui/change_button_text.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/text.h"

namespace bw {

void ChangeButtonText::start() {
    if (!AnimationNames.empty()) AnimationSelected = AnimationNames[0];
}

void ChangeButtonText::ChangeText() {
    if (AnimationNames.empty()) return;
    if (ValuetoGet >= int(AnimationNames.size()) || ValuetoGet < 0) ValuetoGet = 0;
    if (auto* label = object().getComponentInChildren<Text>())
        label->text = AnimationNames[size_t(ValuetoGet)];
    // With three names the index runs 0, 1, 2 and back to 0.
    ValuetoGet = (ValuetoGet + 1) % int(AnimationNames.size());
}

BW_REFLECT(ChangeButtonText) {
    type.field("ValuetoGet", &ChangeButtonText::ValuetoGet)
        .field("AnimationNames", &ChangeButtonText::AnimationNames)
        .operation("ChangeText", &ChangeButtonText::ChangeText);
}

}  // namespace bw
