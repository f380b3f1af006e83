/*
 * Registers colour and raycast flag for reflection; the state tint is not registered.
 */
#include "engine/ui/ui_graphic.h"

#include "engine/scene/type_builder.h"

namespace bw {

BW_REFLECT(UiGraphic) {
    type.field("color", &UiGraphic::color).field("raycastTarget", &UiGraphic::raycastTarget);
}

}  // namespace bw
