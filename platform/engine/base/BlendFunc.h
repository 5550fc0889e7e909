#pragma once

namespace engine {

// How a drawn colour is mixed with what is already on screen: the source and destination factors of the
// GL blend equation (GL enum values, so that the scene graph needs no GL header).
struct BlendFunc {
    unsigned int src = 0x0302;  // source alpha
    unsigned int dst = 0x0303;  // one minus source alpha

    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    // Pictures with straight (not premultiplied) alpha, as decoded images are: the default.
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ALPHA_PREMULTIPLIED;
    // Adds the colour (glows, light effects).
    static const BlendFunc ADDITIVE;
    // Replaces what is below.
    static const BlendFunc DISABLE;
};

}  // namespace engine
