#include "game/slicing/drag_detector.h"

#include "engine/scene/type_builder.h"

namespace bw {

BW_REFLECT(DragDetector) {}

}  // namespace bw
