#pragma once

namespace bw {

// The drawable area in pixels and its density.
struct Screen {
    int width = 1080;
    int height = 1920;
    float reportedDpi = 0;  // 0 when the platform does not tell
    float dpi() const { return reportedDpi > 0 ? reportedDpi : 100.0f; }
};

}  // namespace bw
