/*
 * Caches rasterised glyphs in GL textures. glyph() looks a character up and, on a miss, renders
 * it, asks place() for room, uploads the pixels and records where they went. place() packs the
 * newest page in shelves from left to right and adds pages up to the limit. Once nothing fits,
 * full_ is set and startFrame() drops everything, so results of glyph() must not be kept from one
 * frame to the next.
 */
#include "engine/render/GlyphAtlas.h"

#include <GLES2/gl2.h>

#include "engine/base/Log.h"
#include "engine/label/FontFace.h"

namespace engine {
namespace {

// A gap between neighbours keeps linear filtering from blending in the next glyph's texels.
constexpr int kPadding = 1;

}  // namespace

GlyphAtlas::~GlyphAtlas() {
    for (const Page& page : pages_) {
        GLuint name = page.texture;
        glDeleteTextures(1, &name);
    }
}

void GlyphAtlas::startFrame() {
    // Emptying has to wait for a frame boundary, since quads of the running frame may still name
    // these textures.
    if (!full_) return;
    for (const Page& page : pages_) {
        GLuint name = page.texture;
        glDeleteTextures(1, &name);
    }
    pages_.clear();
    glyphs_.clear();
    full_ = false;
}

bool GlyphAtlas::place(int width, int height, Page*& page, int& x, int& y) {
    // A glyph 1023 pixels wide just fits a page with its padding; one of 1024 is refused.
    if (width + kPadding > kPageSize || height + kPadding > kPageSize) return false;
    // The second attempt is for the page added by the first; a fresh page holds whatever passed
    // the size check.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!pages_.empty()) {
            Page& last = pages_.back();
            // At shelfX 1000 a glyph 30 wide would need 1031 of 1024 pixels, so a new shelf opens
            // below the tallest glyph of this one.
            if (last.shelfX + width + kPadding > kPageSize) {
                last.shelfY += last.shelfHeight + kPadding;
                last.shelfX = 0;
                last.shelfHeight = 0;
            }
            if (last.shelfY + height + kPadding <= kPageSize) {
                page = &last;
                x = last.shelfX;
                y = last.shelfY;
                last.shelfX += width + kPadding;
                last.shelfHeight = std::max(last.shelfHeight, height);
                return true;
            }
        }
        if (pages_.size() >= kMaxPages) return false;
        Page fresh;
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // GL leaves a texture without data undefined, so zeros are uploaded to keep the gaps
        // transparent.
        const std::vector<std::uint8_t> clear(static_cast<std::size_t>(kPageSize) * kPageSize * 4, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     clear.data());
        fresh.texture = name;
        pages_.push_back(fresh);
    }
    return false;
}

const AtlasGlyph& GlyphAtlas::glyph(FontFace& face, int pixelSize, char32_t codePoint) {
    auto& ofFace = glyphs_[&face];
    // The size fills the upper 32 bits and the character the lower 32, so no two pairs share a
    // key.
    const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | codePoint;
    auto found = ofFace.find(key);
    if (found != ofFace.end()) return found->second;
    // Stored before rendering, so a blank such as a space is remembered with texture 0 and not
    // rendered again.
    AtlasGlyph& entry = ofFace[key];
    const GlyphBitmap bitmap = face.render(codePoint, static_cast<float>(pixelSize));
    if (bitmap.width == 0 || bitmap.height == 0) return entry;
    Page* page = nullptr;
    int x = 0, y = 0;
    if (!place(bitmap.width, bitmap.height, page, x, y)) {
        if (!fullReported_) log("renderer: the glyph atlas ran full; it starts afresh at the next frame");
        fullReported_ = true;
        full_ = true;
        // A leftover empty entry would pass for a blank on later lookups. Erasing it invalidates
        // `entry`, hence the static blank returned instead.
        ofFace.erase(key);
        static const AtlasGlyph nothing;
        return nothing;
    }
    std::vector<std::uint8_t> rgba(bitmap.coverage.size() * 4, 255);
    for (std::size_t i = 0; i < bitmap.coverage.size(); ++i) rgba[i * 4 + 3] = bitmap.coverage[i];
    glBindTexture(GL_TEXTURE_2D, page->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    rgba.data());
    const float size = static_cast<float>(kPageSize);
    entry.texture = page->texture;
    entry.u0 = static_cast<float>(x) / size;
    entry.v0 = static_cast<float>(y) / size;
    entry.u1 = static_cast<float>(x + bitmap.width) / size;
    entry.v1 = static_cast<float>(y + bitmap.height) / size;
    entry.width = bitmap.width;
    entry.height = bitmap.height;
    entry.left = bitmap.left;
    entry.top = bitmap.top;
    return entry;
}

}  // namespace engine
