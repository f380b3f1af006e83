/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle rect. Changes
 * from code and from the pointer meet in store(), which limits the value and reports whether it
 * changed; showValue() then moves the rects. A pointer position is first turned into a fraction of
 * the widget's rect, then into a value.
 */
#include "engine/ui/slider.h"

#include "engine/platform/base/assert.h"

#include <cmath>

#include "engine/scene/type_builder.h"
#include "engine/ui/ui_rect.h"

namespace bw {

namespace {

int axisOf(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}

bool reversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}

}  // namespace

// Reflection can write value_ directly, so the limits are applied here. The rects are updated even
// if the value did not change, and listeners are not called.
void Slider::awake() {
    store(value_);
    showValue();
}

bool Slider::store(float v) {
    // The limits may be given in reverse order, but clamp needs the lower one first.
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    v = glm::clamp(v, low, high);
    if (wholeNumbers) v = std::round(v);
    // Stopping on an equal value keeps listeners quiet and ends the loop when a listener sets the
    // same value again.
    if (v == value_) return false;
    value_ = v;
    return true;
}

void Slider::setValue(float v) {
    BW_ASSERT(std::isfinite(v), "a slider value must be finite");
    if (!store(v)) return;
    // The rects are moved before the listeners run, so a listener sees them matching the new
    // value.
    showValue();
    valueChanged(value_);
}

void Slider::setValueWithoutNotify(float v) {
    BW_ASSERT(std::isfinite(v), "a slider value must be finite");
    if (store(v)) showValue();
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Reversed limits work: from 10 to 0, a value of 7.5 gives
    // 0.25.
    return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::setNormalizedValue(float n) {
    BW_ASSERT(std::isfinite(n), "a slider value must be finite");
    setValue(glm::mix(minValue, maxValue, glm::clamp(n, 0.0f, 1.0f)));
}

void Slider::showValue() {
    const int axis = axisOf(direction);
    const float n = normalizedValue();
    // Anchors run left to right and bottom to top, so reversed directions are mirrored. Right to
    // left at 0.25 puts the handle at 0.75 and the fill from 0.75 to 1.
    const float along = reversed(direction) ? 1 - n : n;
    if (UiRect* fill = fillRect.get()) {
        fill->anchorMin[axis] = reversed(direction) ? along : 0.0f;
        fill->anchorMax[axis] = reversed(direction) ? 1.0f : along;
    }
    if (UiRect* handle = handleRect.get())
        handle->anchorMin[axis] = handle->anchorMax[axis] = along;
}

void Slider::follow(const UiPointerEvent& event) {
    if (!event.localPosition || !isInteractable()) return;
    const int axis = axisOf(direction);
    const float span = event.localRect.size()[axis];
    if (span <= 0) return;
    // In a rect 200 wide starting at -100, a pointer at -50 gives 0.25, or 0.75 when reversed.
    // Positions outside the rect are clamped by setNormalizedValue().
    const float t = ((*event.localPosition)[axis] - event.localRect.min[axis]) / span;
    setNormalizedValue(reversed(direction) ? 1 - t : t);
}

void Slider::pointerDown(const UiPointerEvent& event) {
    follow(event);
}

void Slider::pointerDrag(const UiPointerEvent& event) {
    follow(event);
}

// Scene data sets the value through the same clamp as code does.
struct SliderFields {
    float Slider::*value = &Slider::value_;
};

BW_REFLECT(Slider) {
    type.base<UiSelectable>();
    BW_FIELD(minValue);
    BW_FIELD(maxValue);
    BW_FIELD(wholeNumbers);
    BW_FIELD(direction);
    BW_FIELD(fillRect);
    BW_FIELD(handleRect);
    type.field("value", SliderFields{}.value);
}

}  // namespace bw
