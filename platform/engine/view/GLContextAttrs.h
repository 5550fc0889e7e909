#pragma once

namespace engine {

// Bits per channel of the GL surface, in the order the platform expects them.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

}  // namespace engine
