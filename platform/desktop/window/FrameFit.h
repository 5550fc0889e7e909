#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Size.h"

namespace platform {

// Where the frame is shown in a window of another size, as a phone's screen that never changes size: as
// large as fits with its aspect kept, centred, the rest of the window left to bars on two sides. Since it
// is centred, its offset is the same from the top as from the bottom, so the rectangle reads alike with
// the origin at either. Empty when either size is.
engine::Rect fitFrame(const engine::Size& frame, const engine::Size& window);

}  // namespace platform
