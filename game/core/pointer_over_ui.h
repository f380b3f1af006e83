#pragma once

namespace bw {

// The in-game panel puts the elements that must not block the start touch on this layer.
constexpr int kStartTouchPassThroughLayer = 2;

// Whether the pointer is over a UI element, leaving out those on the pass-through layer.
bool isPointerOverUi();

}  // namespace bw
