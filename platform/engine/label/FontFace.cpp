/*
 * Opens font files through FreeType and measures or draws single glyphs from them. A path that
 * opens is opened once and shared from then on. Advances and bitmaps depend on the size last set
 * on the FreeType face, so both go through useSize first; kerning and line measures are scaled
 * from font units and leave that size alone.
 */
#include "engine/label/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Log.h"

#ifndef TOLVAREK_DEFAULT_FONT_FILE
#define TOLVAREK_DEFAULT_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace engine {
namespace {

// Glyph sizes beyond this are drawn scaled up; nobody reads text that large.
constexpr float kMaxPixelSize = 512;

FT_Library library() {
    // Lives as long as the process: faces may be released from static destructors.
    static FT_Library instance = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0) {
            log("font: FreeType cannot start; every label measures with fallback metrics");
            created = nullptr;
        }
        return created;
    }();
    return instance;
}

std::string& defaultFontPath() {
    static std::string path = TOLVAREK_DEFAULT_FONT_FILE;
    return path;
}

}  // namespace

struct FontFace::Handle {
    FT_Face face = nullptr;
    ~Handle() {
        if (face) FT_Done_Face(face);
    }
};

std::shared_ptr<FontFace> FontFace::open(const std::string& path) {
    // Holds a reference to each opened face, so a face stays open even when no label uses it.
    static std::unordered_map<std::string, std::shared_ptr<FontFace>> faces;
    static std::unordered_set<std::string> unreadable;
    auto found = faces.find(path);
    if (found != faces.end()) return found->second;
    if (path.empty() || unreadable.count(path) || !library()) return nullptr;
    auto handle = std::make_unique<Handle>();
    // units_per_EM is a divisor in kerning, lineHeight and descent, so a face where it is 0 is
    // turned away here. On failure the handle's destructor closes a face that was opened.
    if (FT_New_Face(library(), path.c_str(), 0, &handle->face) != 0 || !FT_IS_SCALABLE(handle->face) ||
        handle->face->units_per_EM == 0) {
        log("font: %s cannot be opened as a TrueType font", path.c_str());
        unreadable.insert(path);
        return nullptr;
    }
    FT_Select_Charmap(handle->face, FT_ENCODING_UNICODE);
    std::shared_ptr<FontFace> face(new FontFace(path, std::move(handle)));
    faces[path] = face;
    return face;
}

void FontFace::setDefaultFontFile(const std::string& path) {
    defaultFontPath() = path;
}

const std::string& FontFace::defaultFontFile() {
    return defaultFontPath();
}

FontFace::FontFace(std::string path, std::unique_ptr<Handle> handle)
    : path_(std::move(path)), handle_(std::move(handle)) {}

// Defined here because the unique_ptr needs the complete Handle to delete it.
FontFace::~FontFace() = default;

// The negated comparison also rejects NaN. Sizes above kMaxPixelSize all select that limit, so
// currentSize_ may be smaller than the size asked for.
bool FontFace::useSize(float size) {
    if (!(size > 0)) return false;
    const float pixels = std::min(size, kMaxPixelSize);
    if (pixels == currentSize_) return true;
    // FreeType takes sizes in 1/64 point, and at 72 dpi a point is a pixel: 24 pixels become 1536.
    if (FT_Set_Char_Size(handle_->face, 0, static_cast<FT_F26Dot6>(std::lround(pixels * 64)), 72, 72) != 0)
        return false;
    currentSize_ = pixels;
    return true;
}

float FontFace::advance(char32_t codePoint, float size) {
    if (!useSize(size)) return 0;
    if (FT_Load_Char(handle_->face, codePoint, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return 0;
    // The unhinted advance, so that text measures the same at every size.
    const float advance = static_cast<float>(handle_->face->glyph->linearHoriAdvance) / 65536.0f;
    // The factor is 1 up to the size limit; at 1024 the face stands at 512 and the advance is
    // doubled.
    return advance * size / currentSize_;
}

// Unscaled kerning comes in font units: -50 at 1000 units per em and size 20 gives -1 pixel.
float FontFace::kerning(char32_t first, char32_t second, float size) {
    FT_Face face = handle_->face;
    if (!FT_HAS_KERNING(face)) return 0;
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, first), FT_Get_Char_Index(face, second),
                       FT_KERNING_UNSCALED, &delta) != 0)
        return 0;
    return static_cast<float>(delta.x) * size / static_cast<float>(face->units_per_EM);
}

float FontFace::lineHeight(float size) {
    const FT_Face face = handle_->face;
    return static_cast<float>(face->height) * size / static_cast<float>(face->units_per_EM);
}

// FreeType's descender is negative below the baseline, hence the sign change: -200 of 1000 units
// at size 20 gives 4.
float FontFace::descent(float size) {
    const FT_Face face = handle_->face;
    return static_cast<float>(-face->descender) * size / static_cast<float>(face->units_per_EM);
}

GlyphBitmap FontFace::render(char32_t codePoint, float size) {
    GlyphBitmap out;
    if (!useSize(size)) return out;
    FT_Face face = handle_->face;
    if (FT_Load_Char(face, codePoint, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return out;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return out;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = face->glyph->bitmap_left;
    out.top = face->glyph->bitmap_top;
    out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int row = 0; row < out.height; ++row) {
        // Rows in FreeType's buffer are pitch bytes apart, which may exceed the width; the copy
        // packs them without gaps.
        const unsigned char* source = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
        std::copy(source, source + out.width, out.coverage.begin() + static_cast<long>(row) * out.width);
    }
    return out;
}

}  // namespace engine
