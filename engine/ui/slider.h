#pragma once

#include "engine/scene/enum_names.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/ui/selectable.h"

namespace bw {

class UiRect;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between min and max, set by pressing and dragging along the slider's rect. It drives the
// anchors of an optional fill rect (from the start edge to the value) and handle rect (at the
// value).
class Slider : public UiSelectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<UiRect> fillRect;
    Ref<UiRect> handleRect;

    Event<float> valueChanged;

    float value() const { return value_; }
    // Clamped (and rounded for whole numbers); listeners hear a change. Finite (BW_ASSERT).
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float n);

    void pointerDown(const UiPointerEvent& event) override;
    void pointerDrag(const UiPointerEvent& event) override;

protected:
    void awake() override;

private:
    friend struct SliderFields;
    bool store(float v);
    void showValue();
    void follow(const UiPointerEvent& event);
    float value_ = 0;
};

}  // namespace bw

BW_ENUM_NAMES(bw::SliderDirection, {bw::SliderDirection::LeftToRight, "LeftToRight"},
              {bw::SliderDirection::RightToLeft, "RightToLeft"},
              {bw::SliderDirection::BottomToTop, "BottomToTop"},
              {bw::SliderDirection::TopToBottom, "TopToBottom"});
