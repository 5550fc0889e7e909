#pragma once

namespace engine {

class Texture2D;

// GPU copies of the texture cache's textures. A texture is decoded from its file and uploaded the first
// time it is drawn, once per renderer generation (a new GL context starts a new generation, and the names
// of the old one are forgotten, not deleted). A file that cannot be decoded is logged once and draws
// nothing. GL thread only, with the renderer's context current.

// Starts a generation for a new renderer and returns it; `endRenderGeneration` closes it.
unsigned long beginRenderGeneration();
void endRenderGeneration();

// The GL name of the texture's pixels in the current generation; 0 when the texture cannot be uploaded.
unsigned int uploadedTextureName(Texture2D& texture);

// Deletes a texture name when it belongs to the live generation (nothing otherwise).
void releaseTextureName(unsigned int name, unsigned long generation);

}  // namespace engine
