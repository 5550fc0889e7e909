#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/label/FontFace.h"

namespace engine {

// How wide each character of a font is and how far apart its lines are, in points. Labels lay out their
// text with these numbers, and draw with the face they come from.
//
// TrueType and system fonts are measured by FreeType from the font file's outlines (unhinted advances and
// the kerning table, the face's line height); the control characters advance 0.
//
// Bitmap fonts (.fnt, the text form of the common bitmap-font description) take every number from the
// file: `lineHeight` and `base` of the "common" line, `xadvance` of each "char" line and the "kerning"
// pairs. A character the file does not describe advances 0, as it is not drawn.
//
// When no font file can be opened at all, the fallback below measures instead:
//   - every character advances half the font size,
//   - except the combining marks (U+0300..U+036F), the zero-width characters (U+200B..U+200F, U+FEFF) and
//     the control characters, which advance 0,
//   - a line is 1.2 x the font size high, the baseline 0.2 x the font size above the bottom of the line.
class FontMetrics {
public:
    // Metrics of a font that no file could be found for.
    static std::shared_ptr<const FontMetrics> fallback(float fontSize);
    // Metrics of a TrueType face at a size; shared by every label of that face and size.
    static std::shared_ptr<const FontMetrics> trueType(const std::shared_ptr<FontFace>& face, float fontSize);

    // Metrics read from the content of a .fnt file; null when the content is not a bitmap-font
    // description (no "common" line with a positive line height). `name` is only used in log lines.
    static std::shared_ptr<const FontMetrics> parseBitmapFont(const std::string& content,
                                                              const std::string& name);

    float advance(char32_t codePoint) const;
    float kerning(char32_t first, char32_t second) const;
    float lineHeight() const { return lineHeight_; }
    float baseline() const { return baseline_; }
    // Size the font was designed at: the font size for TrueType, the "info size" of a bitmap font (or its
    // line height when the file gives none).
    float nominalSize() const { return nominalSize_; }
    bool hasGlyph(char32_t codePoint) const { return advances_.count(codePoint) != 0; }
    bool isBitmapFont() const { return bitmap_; }
    // Texture file of page 0 of a bitmap font, relative to the .fnt file's folder; empty for others.
    const std::string& pageFile() const { return pageFile_; }
    // Where a bitmap font's character is drawn from: its rectangle of the page texture (pixels, from the
    // top left) and its offset from the pen at the top of the line. Null for characters without a picture.
    struct BitmapGlyph {
        float x = 0, y = 0, width = 0, height = 0;
        float xOffset = 0, yOffset = 0;
    };
    const BitmapGlyph* bitmapGlyph(char32_t codePoint) const {
        auto found = bitmapGlyphs_.find(codePoint);
        return found == bitmapGlyphs_.end() ? nullptr : &found->second;
    }
    // The TrueType face these numbers come from (null for bitmap fonts and the fallback).
    FontFace* face() const { return face_.get(); }

private:
    FontMetrics() = default;

    bool bitmap_ = false;
    float lineHeight_ = 0;
    float baseline_ = 0;
    float nominalSize_ = 0;
    float defaultAdvance_ = 0;
    std::string pageFile_;
    std::unordered_map<char32_t, BitmapGlyph> bitmapGlyphs_;
    std::shared_ptr<FontFace> face_;
    // TrueType advances are asked of the face once per character and kept here.
    mutable std::unordered_map<char32_t, float> advances_;
    std::unordered_map<std::uint64_t, float> kernings_;
};

}  // namespace engine
