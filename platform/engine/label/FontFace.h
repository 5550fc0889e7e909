#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A glyph's coverage bitmap: one byte per pixel, top row first, placed `left` pixels right of the pen and
// with its top row `top` pixels above the baseline.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;
};

// One font file opened with FreeType. Faces are shared by file (`open`); a file that FreeType cannot read
// gives null. Sizes are in pixels (one point is one pixel at the design resolution). GL thread only.
class FontFace {
public:
    // The face of a font file, opened on first use; null (and a log line, once per file) when the file
    // cannot be opened as a font.
    static std::shared_ptr<FontFace> open(const std::string& path);

    // The font that labels use when their own font file is missing, and that system fonts use. Defaults to
    // Debian's DejaVu Sans; a platform may point it elsewhere.
    static void setDefaultFontFile(const std::string& path);
    static const std::string& defaultFontFile();

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& path() const { return path_; }
    float advance(char32_t codePoint, float size);
    float kerning(char32_t first, char32_t second, float size);
    // Distance between baselines, and from the baseline down to the bottom of a line.
    float lineHeight(float size);
    float descent(float size);
    // Coverage of the glyph at that size (an empty bitmap for blanks and unknown characters).
    GlyphBitmap render(char32_t codePoint, float size);

private:
    struct Handle;
    FontFace(std::string path, std::unique_ptr<Handle> handle);
    bool useSize(float size);

    std::string path_;
    std::unique_ptr<Handle> handle_;
    float currentSize_ = 0;
};

}  // namespace engine
