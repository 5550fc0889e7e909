/*
 * Turns a string, a font choice and box settings into measured lines and a node size. Setters that
 * affect measuring store their value and call relayout, which runs layoutText over the decoded
 * text and writes the content size. Font setters reach it through useFont, which first replaces
 * the shared metrics. Setting an alignment, or enabling a shadow or glow, only stores values,
 * because the size does not depend on them; the offset getters apply the alignment when asked.
 */
#include "engine/label/Label.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/label/Utf8.h"

namespace engine {
namespace {

// Bitmap fonts are read once per file; an unreadable one is remembered as null so it is logged once.
std::shared_ptr<const FontMetrics> bitmapFontMetrics(const std::string& fntFile) {
    static std::unordered_map<std::string, std::shared_ptr<const FontMetrics>> cache;
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(fntFile);
    // The resolved path is the key, so different names for one file share an entry. A name that
    // resolves to nothing is its own key.
    const std::string key = fullPath.empty() ? fntFile : fullPath;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    std::shared_ptr<const FontMetrics> metrics;
    if (fntFile.empty() || !files->isFileExist(key)) {
        engine::log("label: bitmap font %s not found, measuring with the default font", fntFile.c_str());
    } else {
        metrics = FontMetrics::parseBitmapFont(files->getStringFromFile(key), fntFile);
        if (!metrics)
            engine::log("label: bitmap font %s unreadable, measuring with the default font", fntFile.c_str());
    }
    // Entries are kept until the process ends, so a file that changes after its first use is not
    // read again under the same key.
    cache[key] = metrics;
    return metrics;
}

// The default face, or null (logged once) when not even that file can be opened.
std::shared_ptr<FontFace> defaultFace() {
    std::shared_ptr<FontFace> face = FontFace::open(FontFace::defaultFontFile());
    static bool reported = false;
    if (!face && !reported) {
        reported = true;
        engine::log("label: no font file can be opened (default %s), measuring with fallback metrics",
                    FontFace::defaultFontFile().c_str());
    }
    return face;
}

// The face of a TrueType label: its own file when it exists and opens, else the default face. A missing
// file is logged once.
std::shared_ptr<FontFace> trueTypeFace(const std::string& fontFile) {
    static std::unordered_set<std::string> reported;
    FileUtils* files = FileUtils::getInstance();
    // An empty name skips both the lookup and the message and goes straight to the default face.
    const std::string fullPath = fontFile.empty() ? std::string() : files->fullPathForFilename(fontFile);
    if (!fullPath.empty() && files->isFileExist(fullPath)) {
        if (std::shared_ptr<FontFace> face = FontFace::open(fullPath)) return face;
    } else if (!fontFile.empty() && reported.insert(fontFile).second) {
        // The insert above succeeds only for a name not seen before, which limits the message to
        // one per name.
        engine::log("label: font file %s not found, using %s", fontFile.c_str(),
                    FontFace::defaultFontFile().c_str());
    }
    return defaultFace();
}

}  // namespace

Label* Label::create() {
    return createAutoreleased<Label>();
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Label* label = create();
    if (!label) return nullptr;
    label->setTTFConfig(TTFConfig(fontFile, fontSize));
    label->setAlignment(hAlignment, vAlignment);
    label->setDimensions(dimensions.width, dimensions.height);
    // The text comes last, so the setters above lay out an empty string and the real text is
    // wrapped once, with all settings in place.
    label->setString(text);
    return label;
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlignment,
                            float maxLineWidth) {
    Label* label = create();
    if (!label) return nullptr;
    label->setTTFConfig(config);
    label->setAlignment(hAlignment);
    label->setMaxLineWidth(maxLineWidth);
    label->setString(text);
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    Label* label = create();
    if (!label) return nullptr;
    label->setSystemFontName(font);
    label->setSystemFontSize(fontSize);
    label->setAlignment(hAlignment, vAlignment);
    label->setDimensions(dimensions.width, dimensions.height);
    label->setString(text);
    return label;
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                               float maxLineWidth, const Vec2& /*imageOffset*/) {
    Label* label = create();
    if (!label) return nullptr;
    label->setBMFontFilePath(fntFile);
    label->setAlignment(hAlignment);
    label->setMaxLineWidth(maxLineWidth);
    label->setString(text);
    return label;
}

Label::Label() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

bool Label::init() {
    if (!Node::init()) return false;
    // Gives metrics_ its first value. Before this, relayout returns at once and getFontMetrics has
    // nothing to dereference, so init must run before the label is used.
    useFont(Kind::SYSTEM);
    return true;
}

// Rebuilds the metrics from fields already stored, so callers must write the path, size or config
// first. kind_ is set before relayout because the outline margin depends on it.
void Label::useFont(Kind kind) {
    kind_ = kind;
    switch (kind) {
        case Kind::BITMAP:
            metrics_ = bitmapFontMetrics(bmFontPath_);
            // The label stays of kind BITMAP with the substitute metrics: it gets no outline
            // margin, and getRenderingFontSize reports the size of the substitute.
            if (!metrics_) metrics_ = FontMetrics::trueType(defaultFace(), kUnreadableBitmapFontSize);
            break;
        case Kind::TTF:
            metrics_ = FontMetrics::trueType(trueTypeFace(ttfConfig_.fontFilePath), ttfConfig_.fontSize);
            break;
        case Kind::SYSTEM:
            metrics_ = FontMetrics::trueType(defaultFace(), systemFontSize_);
            break;
    }
    relayout();
}

void Label::setTTFConfig(const TTFConfig& config) {
    ttfConfig_ = config;
    // A config without an outline leaves a width set earlier in force; disableEffect is what
    // removes it.
    if (config.outlineSize > 0) {
        outlineSize_ = config.outlineSize;
    }
    useFont(Kind::TTF);
}

void Label::setBMFontFilePath(const std::string& fntFile) {
    bmFontPath_ = fntFile;
    useFont(Kind::BITMAP);
}

void Label::setSystemFontName(const std::string& font) {
    systemFontName_ = font;
    // The name does not select a face, so the current metrics stay and only the layout runs again.
    if (kind_ == Kind::SYSTEM) relayout();
}

void Label::setSystemFontSize(float size) {
    systemFontSize_ = size;
    // Only a label still on the system font needs new metrics; for the other kinds the size is
    // just stored.
    if (kind_ == Kind::SYSTEM) useFont(Kind::SYSTEM);
}

float Label::getRenderingFontSize() const {
    switch (kind_) {
        case Kind::BITMAP:
            return metrics_->nominalSize();
        case Kind::TTF:
            return ttfConfig_.fontSize;
        case Kind::SYSTEM:
            break;
    }
    return systemFontSize_;
}

void Label::setString(const std::string& text) {
    // Skipping equal text loses nothing, since the font and box setters refresh the layout
    // themselves.
    if (text == text_) return;
    text_ = text;
    // Decoded once here, so that later layouts caused by other setters reuse the code points.
    codePoints_ = utf8ToCodePoints(text);
    relayout();
}

void Label::enableOutline(const Color4B& color, int outlineSize) {
    outlineColor_ = color;
    // A width of zero or less, such as the default -1, means "keep what is there": 3 stays 3,
    // while 0 becomes 1 so that the outline shows.
    if (outlineSize > 0) {
        outlineSize_ = outlineSize;
    } else if (outlineSize_ <= 0) {
        outlineSize_ = 1;
    }
    relayout();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    shadowEnabled_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    shadowBlur_ = blurRadius;
}

void Label::enableGlow(const Color4B& color) {
    glowEnabled_ = true;
    glowColor_ = color;
}

void Label::disableEffect() {
    disableEffect(LabelEffect::ALL);
}

void Label::disableEffect(LabelEffect effect) {
    const bool all = effect == LabelEffect::ALL;
    if (all || effect == LabelEffect::OUTLINE) {
        outlineSize_ = 0;
        // Cleared in the config as well, so that passing getTTFConfig back to setTTFConfig does
        // not bring the outline back.
        ttfConfig_.outlineSize = 0;
    }
    if (all || effect == LabelEffect::SHADOW) shadowEnabled_ = false;
    if (all || effect == LabelEffect::GLOW) glowEnabled_ = false;
    relayout();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = width > 0 ? width : 0;
    relayout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width > 0 ? width : 0, height > 0 ? height : 0);
    relayout();
}

void Label::setLineBreakWithoutSpace(bool breakWithoutSpace) {
    breakWithoutSpace_ = breakWithoutSpace;
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment) {
    hAlignment_ = hAlignment;
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
}

void Label::setLineHeight(float height) {
    lineHeight_ = height > 0 ? height : 0;
    relayout();
}

void Label::setAdditionalKerning(float spacing) {
    letterSpacing_ = spacing;
    relayout();
}

float Label::getLineOffsetX(int index) const {
    // Must come before the cast, which would turn a negative index into a huge one.
    if (index < 0) return 0;
    const float margin = kind_ == Kind::BITMAP ? 0 : static_cast<float>(outlineSize_);
    // Aligns inside the box left after the outline on both sides. With content width 100, outline
    // 2 and a centred line of 60, the inner width is 96, half the free space is 18, and the result
    // is 20.
    return margin + layout_.lineOffsetX(static_cast<std::size_t>(index), getContentSize().width - 2 * margin,
                                        hAlignment_);
}

float Label::getTextOffsetY() const {
    const float margin = kind_ == Kind::BITMAP ? 0 : static_cast<float>(outlineSize_);
    return margin + layout_.blockOffsetY(getContentSize().height - 2 * margin, vAlignment_);
}

void Label::relayout() {
    // Setters may run before a font is chosen; their values are kept and used by the first real
    // layout.
    if (!metrics_) return;
    TextLayoutOptions options;
    // A fixed width takes precedence over the maximum line width; when both are 0 the text does
    // not wrap.
    options.maxLineWidth = dimensions_.width > 0 ? dimensions_.width : maxLineWidth_;
    options.breakWithoutSpace = breakWithoutSpace_;
    options.lineHeight = lineHeight_;
    options.letterSpacing = letterSpacing_;
    layout_ = layoutText(codePoints_, *metrics_, options);
    // The outline adds its width on two sides, so text 80 wide with outline 2 gives 84. Empty text
    // gets no margin.
    const float margin = (kind_ != Kind::BITMAP && !codePoints_.empty()) ? 2.0f * outlineSize_ : 0.0f;
    // Each side is decided separately, so a fixed width can go with a height that follows the
    // number of lines.
    const float width = dimensions_.width > 0 ? dimensions_.width : layout_.width + margin;
    const float height = dimensions_.height > 0 ? dimensions_.height : layout_.height + margin;
    // The qualified call runs the base version directly, so an override in a derived class is not
    // entered from here.
    Node::setContentSize(Size(width, height));
}

}  // namespace engine
