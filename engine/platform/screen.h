#pragma once

namespace bw {

// What a notch, a rounded corner or a system bar takes from each edge of the screen, in pixels.
struct SafeInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The drawable area in pixels and its density.
struct Screen {
    int width = 1080;
    int height = 1920;
    float reportedDpi = 0;  // 0 when the platform does not tell
    // Screen canvases lay out inside what the insets leave.
    SafeInsets safeInsets;
    float dpi() const { return reportedDpi > 0 ? reportedDpi : 100.0f; }
    // Width and height inside the safe insets, never negative.
    float safeWidth() const { return nonNegative(width - safeInsets.left - safeInsets.right); }
    float safeHeight() const { return nonNegative(height - safeInsets.top - safeInsets.bottom); }

private:
    static float nonNegative(int pixels) { return pixels > 0 ? float(pixels) : 0.0f; }
};

}  // namespace bw
