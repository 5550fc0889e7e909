#pragma once

#include <string>

namespace engine {

class Image;

// The frame the director drew last, read back from the GL view's framebuffer: RGBA rows, top row first.
// False (with a log line) when the view has no GL context, so nothing was drawn.
bool captureFrame(Image& out);
// The same frame written as a PNG file (without alpha).
bool saveFrameAsPng(const std::string& path);

}  // namespace engine
