#include "game/progression/trail_shop.h"

#include "engine/scene/type_builder.h"

namespace bw {

BW_REFLECT(TrailItem) {
    BW_FIELD(effectTemplate);
}

BW_REFLECT(TrailShop) {
    BW_FIELD(items);
}

void TrailShop::awake() {
    instance = this;
}

}  // namespace bw
