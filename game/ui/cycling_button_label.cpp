/*
 * Steps the button's text through the list, one entry per call, and starts over after the last.
 */
#include "game/ui/cycling_button_label.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/text.h"

namespace bw {

void CyclingButtonLabel::start() {
    if (!labels.empty()) firstLabel = labels[0];
}

void CyclingButtonLabel::showNextLabel() {
    if (labels.empty()) return;
    // The index is a reflected field and may be out of range for the list; it then restarts at 0.
    if (nextLabel >= int(labels.size()) || nextLabel < 0) nextLabel = 0;
    if (auto* label = object().getComponentInChildren<Text>())
        label->text = labels[size_t(nextLabel)];
    // Moves on even when there is no text to write. With three labels, 2 is followed by 0.
    nextLabel = (nextLabel + 1) % int(labels.size());
}

BW_REFLECT(CyclingButtonLabel) {
    BW_FIELD(nextLabel);
    BW_FIELD(labels);
    BW_OPERATION(showNextLabel);
}

}  // namespace bw
