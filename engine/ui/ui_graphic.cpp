/*
 * Registers a graphic's colour and raycastTarget for reflection; stateTint is left out.
 */
#include "engine/ui/ui_graphic.h"

#include "engine/scene/type_builder.h"

namespace bw {

BW_REFLECT(UiGraphic) {
    BW_FIELD(colour);
    BW_FIELD(raycastTarget);
}

}  // namespace bw
