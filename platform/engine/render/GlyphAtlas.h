#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class FontFace;

// A glyph as drawn: where its picture is in an atlas texture, and how it sits against the pen (pixels).
struct AtlasGlyph {
    unsigned int texture = 0;  // 0: nothing to draw (a blank)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0, height = 0;
    int left = 0, top = 0;
};

// Glyphs rasterised by FreeType, kept in atlas textures (white, the coverage in alpha) by face, pixel size
// and character; each glyph is rasterised and uploaded once. When the pages are full, the glyphs that do
// not fit are left out of that frame and the atlas starts afresh at the next one. GL thread only.
class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr std::size_t kMaxPages = 8;

    GlyphAtlas() = default;
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    const AtlasGlyph& glyph(FontFace& face, int pixelSize, char32_t codePoint);
    // Between frames: empties the atlas if it ran full.
    void startFrame();

private:
    struct Page {
        unsigned int texture = 0;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    bool place(int width, int height, Page*& page, int& x, int& y);

    std::unordered_map<const FontFace*, std::unordered_map<std::uint64_t, AtlasGlyph>> glyphs_;
    std::vector<Page> pages_;
    bool full_ = false;
    bool fullReported_ = false;
};

}  // namespace engine
