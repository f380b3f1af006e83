/*
 * Registers the trail shop's fields for reflection and publishes the shop through Instance on
 * awake.
 */
#include "game/progression/trail_shop.h"

#include "engine/scene/type_builder.h"

namespace bw {

BW_REFLECT(TrailItem) {
    type.field("trailObj", &TrailItem::trailObj);
}

BW_REFLECT(TrailShop) {
    type.field("allTrailItems", &TrailShop::allTrailItems);
}

void TrailShop::awake() {
    Instance = this;
}

}  // namespace bw
