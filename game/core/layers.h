#pragma once

namespace bw::layers {

// The layer numbers scene data is authored with; the game compares layers by number.
inline constexpr int kUnhittable = 0;             // default: the swipe scan passes it by
inline constexpr int kStartTouchPassThrough = 2;  // UI that must not block the start touch
inline constexpr int kFloor = 3;                  // splashes, ground height
inline constexpr int kNinja = 6;                  // the ninja's collider
inline constexpr int kArmoured = 9;               // armoured enemies and armour pieces
inline constexpr int kStrokeBlocker = 10;
inline constexpr int kCursorTrail = 11;
inline constexpr int kArmourHit = 12;  // stops a slicing stroke
inline constexpr int kDebris = 13;     // flying pieces

}  // namespace bw::layers
