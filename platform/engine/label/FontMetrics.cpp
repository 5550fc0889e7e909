/*
 * Supplies the numbers labels lay out text with, from one of three sources: a FreeType face, the
 * text of a .fnt file, or fixed fractions of the font size. The factories hand out const objects,
 * and advance and kerning pick the source by looking at their tables, bitmap_ and face_. Bitmap
 * fonts fill their tables while parsing, whereas face-based metrics fill advances_ as characters
 * are measured, so even a const advance call can write to an object that several labels share.
 */
#include "engine/label/FontMetrics.h"

#include <cmath>
#include <map>
#include <sstream>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Upper bounds for what a font file may declare; larger files are cut here, not trusted.
constexpr std::size_t kMaxGlyphs = 70000;
constexpr std::size_t kMaxKernings = 200000;
constexpr float kMaxMetric = 100000.0f;

constexpr float kFallbackAdvance = 0.5f;
constexpr float kFallbackLineHeight = 1.2f;
constexpr float kFallbackBaseline = 0.2f;

// Consulted only when advances_ has no entry, so a width given by a .fnt file wins even for these
// characters.
bool isZeroWidth(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || (cp >= 0x300 && cp <= 0x36F) ||
           (cp >= 0x200B && cp <= 0x200F) || cp == 0xFEFF;
}

// The first character fills the upper 32 bits, so order counts: A then V is 0x4100000056, V then A
// 0x5600000041.
std::uint64_t pairKey(char32_t first, char32_t second) {
    return (static_cast<std::uint64_t>(first) << 32) | second;
}

// One line of a .fnt file: a tag followed by key=value pairs, values optionally in double quotes.
struct FntLine {
    std::string tag;
    std::unordered_map<std::string, std::string> values;

    // Leaves `out` untouched on failure, which lets callers preset a default. Text after the
    // number is ignored, so "12px" reads as 12; infinities, NaN and magnitudes above kMaxMetric
    // fail.
    bool number(const std::string& key, float& out) const {
        auto it = values.find(key);
        if (it == values.end()) return false;
        char* end = nullptr;
        const float value = std::strtof(it->second.c_str(), &end);
        if (end == it->second.c_str() || !std::isfinite(value) || std::fabs(value) > kMaxMetric) return false;
        out = value;
        return true;
    }
};

// For `char id=32 letter="a b"` the tag is char, id maps to 32 and letter to a b. An unclosed
// quote runs to the end of the line, a key without = gets an empty value, and the last of repeated
// keys stays. Each round consumes at least one character, so malformed text cannot stall the loop.
FntLine parseLine(const std::string& line) {
    FntLine result;
    std::size_t pos = 0;
    const auto skipSpace = [&] {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '\r')) ++pos;
    };
    skipSpace();
    while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t' && line[pos] != '\r') {
        result.tag += line[pos++];
    }
    while (true) {
        skipSpace();
        if (pos >= line.size()) break;
        std::string key;
        while (pos < line.size() && line[pos] != '=' && line[pos] != ' ' && line[pos] != '\t')
            key += line[pos++];
        std::string value;
        if (pos < line.size() && line[pos] == '=') {
            ++pos;
            if (pos < line.size() && line[pos] == '"') {
                ++pos;
                while (pos < line.size() && line[pos] != '"') value += line[pos++];
                if (pos < line.size()) ++pos;
            } else {
                while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t' && line[pos] != '\r') {
                    value += line[pos++];
                }
            }
        }
        if (!key.empty()) result.values[key] = value;
    }
    return result;
}

}  // namespace

std::shared_ptr<const FontMetrics> FontMetrics::fallback(float fontSize) {
    auto metrics = std::shared_ptr<FontMetrics>(new FontMetrics());
    if (!std::isfinite(fontSize) || fontSize < 0) fontSize = 0;
    metrics->nominalSize_ = fontSize;
    // At size 10 this gives an advance of 5, a line height of 12 and a baseline of 2.
    metrics->defaultAdvance_ = fontSize * kFallbackAdvance;
    metrics->lineHeight_ = fontSize * kFallbackLineHeight;
    metrics->baseline_ = fontSize * kFallbackBaseline;
    return metrics;
}

std::shared_ptr<const FontMetrics> FontMetrics::trueType(const std::shared_ptr<FontFace>& face,
                                                         float fontSize) {
    if (!face) return fallback(fontSize);
    // Must come before the key is built: a NaN would break the map's ordering.
    if (!std::isfinite(fontSize) || fontSize < 0) fontSize = 0;
    static std::map<std::pair<std::string, float>, std::shared_ptr<const FontMetrics>> shared;
    const auto key = std::make_pair(face->path(), fontSize);
    auto found = shared.find(key);
    if (found != shared.end()) return found->second;
    auto metrics = std::shared_ptr<FontMetrics>(new FontMetrics());
    metrics->face_ = face;
    metrics->nominalSize_ = fontSize;
    metrics->lineHeight_ = face->lineHeight(fontSize);
    metrics->baseline_ = face->descent(fontSize);
    // Kept for the life of the process, together with the face it holds; each distinct size adds
    // an entry.
    shared[key] = metrics;
    return metrics;
}

std::shared_ptr<const FontMetrics> FontMetrics::parseBitmapFont(const std::string& content,
                                                                const std::string& name) {
    auto metrics = std::shared_ptr<FontMetrics>(new FontMetrics());
    metrics->bitmap_ = true;
    bool haveCommon = false;
    bool warnedGlyphs = false;
    std::istringstream stream(content);
    std::string text;
    while (std::getline(stream, text)) {
        const FntLine line = parseLine(text);
        if (line.tag == "info") {
            float size = 0;
            // A negative size counts by its magnitude: -32 becomes 32.
            if (line.number("size", size)) metrics->nominalSize_ = std::fabs(size);
        } else if (line.tag == "common") {
            float height = 0;
            float base = 0;
            if (line.number("lineHeight", height) && height > 0) {
                metrics->lineHeight_ = height;
                haveCommon = true;
            }
            // `base` runs from the top of the line down to the baseline, while baseline_ is
            // measured from the bottom: lineHeight 40 and base 32 give 8.
            if (line.number("base", base)) metrics->baseline_ = height - base;
        } else if (line.tag == "page") {
            auto id = line.values.find("id");
            auto file = line.values.find("file");
            // Only page 0 is kept; a page line without an id counts as that page.
            if (file != line.values.end() && (id == line.values.end() || id->second == "0")) {
                metrics->pageFile_ = file->second;
            }
        } else if (line.tag == "char") {
            float id = -1;
            float advance = 0;
            if (!line.number("id", id) || id < 0 || id > 0x10FFFF || !line.number("xadvance", advance)) {
                engine::log("font %s: skipping a char line without a valid id or xadvance", name.c_str());
                continue;
            }
            if (metrics->advances_.size() >= kMaxGlyphs) {
                if (!warnedGlyphs)
                    engine::log("font %s: more than %zu glyphs, the rest ignored", name.c_str(), kMaxGlyphs);
                warnedGlyphs = true;
                continue;
            }
            // Stored before the rectangle is checked, so that a blank with a width of 0 still
            // advances the pen without getting a picture.
            metrics->advances_[static_cast<char32_t>(id)] = advance;
            BitmapGlyph glyph;
            if (line.number("x", glyph.x) && line.number("y", glyph.y) && line.number("width", glyph.width) &&
                line.number("height", glyph.height) && glyph.x >= 0 && glyph.y >= 0 && glyph.width > 0 &&
                glyph.height > 0) {
                line.number("xoffset", glyph.xOffset);
                line.number("yoffset", glyph.yOffset);
                metrics->bitmapGlyphs_[static_cast<char32_t>(id)] = glyph;
            }
        } else if (line.tag == "kerning") {
            float first = -1;
            float second = -1;
            float amount = 0;
            // Incomplete pairs, and pairs beyond the limit, are dropped without a log line.
            if (line.number("first", first) && line.number("second", second) &&
                line.number("amount", amount) && first >= 0 && second >= 0 && first <= 0x10FFFF &&
                second <= 0x10FFFF && metrics->kernings_.size() < kMaxKernings) {
                metrics->kernings_[pairKey(static_cast<char32_t>(first), static_cast<char32_t>(second))] =
                    amount;
            }
        }
    }
    if (!haveCommon) {
        engine::log("font %s: not a bitmap font description (no common line with a line height)",
                    name.c_str());
        return nullptr;
    }
    if (metrics->nominalSize_ <= 0) metrics->nominalSize_ = metrics->lineHeight_;
    return metrics;
}

// Looks in the stored advances first. A miss is 0 for bitmap fonts and zero-width characters, the
// fixed default for the fallback, and otherwise a question to the face.
float FontMetrics::advance(char32_t codePoint) const {
    auto it = advances_.find(codePoint);
    if (it != advances_.end()) return it->second;
    if (bitmap_ || isZeroWidth(codePoint)) return 0;
    if (!face_) return defaultAdvance_;
    // Once the table is full, further characters are measured on every call instead of being
    // stored.
    if (advances_.size() >= kMaxGlyphs) return face_->advance(codePoint, nominalSize_);
    const float value = face_->advance(codePoint, nominalSize_);
    advances_[codePoint] = value;
    return value;
}

float FontMetrics::kerning(char32_t first, char32_t second) const {
    // Bypasses kernings_, which only the .fnt parser fills; the fallback has neither and gets 0.
    if (face_) return face_->kerning(first, second, nominalSize_);
    if (kernings_.empty()) return 0;
    auto it = kernings_.find(pairKey(first, second));
    return it == kernings_.end() ? 0 : it->second;
}

}  // namespace engine
