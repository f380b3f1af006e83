#pragma once

#include "engine/scene/component.h"

namespace bw::test {

// Circles its parent at a fixed height (the showcase's sword tip, so its trail has a swing).
class Orbiter : public Component {
public:
    float radius = 1;
    float speed = 180;  // degrees per second
    float height = 0;

protected:
    void update() override;

private:
    float angle_ = 0;
};

}  // namespace bw::test
