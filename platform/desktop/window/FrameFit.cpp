/*
 * Scales a frame by the smaller of the width and height ratios and centres the result.
 */
#include "desktop/window/FrameFit.h"

#include <algorithm>

namespace platform {

engine::Rect fitFrame(const engine::Size& frame, const engine::Size& window) {
    if (frame.width <= 0 || frame.height <= 0 || window.width <= 0 || window.height <= 0)
        return engine::Rect::ZERO;
    // A 400x800 frame in a 1000x1000 window: min(2.5, 1.25) is 1.25, giving 500x1000 at (250, 0).
    const float scale = std::min(window.width / frame.width, window.height / frame.height);
    const engine::Size shown(frame.width * scale, frame.height * scale);
    return engine::Rect((window.width - shown.width) / 2, (window.height - shown.height) / 2, shown.width,
                        shown.height);
}

}  // namespace platform
