#pragma once

#include <memory>
#include <string>

#include "engine/base/BlendFunc.h"
#include "engine/base/Color.h"
#include "engine/label/FontMetrics.h"
#include "engine/label/TextLayout.h"
#include "engine/node/Node.h"

namespace engine {

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12;
    int outlineSize = 0;

    TTFConfig() = default;
    TTFConfig(std::string path, float size, int outline = 0)
        : fontFilePath(std::move(path)), fontSize(size), outlineSize(outline) {}
};

enum class LabelEffect { NORMAL, OUTLINE, SHADOW, GLOW, ALL };

// A text on screen. Its content size is the size of its laid-out text (see FontMetrics for the numbers a
// font gives and TextLayout for the line breaking), or the fixed dimensions when they are set. A TrueType
// outline grows the size by the outline width on every side.
//
// A font file that cannot be found or read never fails the label: it logs once per file and measures and
// draws with the default font (FontFace::defaultFontFile; a bitmap font that cannot be read as that font
// at size 24). System fonts use the default font too.
class Label : public Node {
public:
    static constexpr float kUnreadableBitmapFontSize = 24;

    static Label* create();
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT, float maxLineWidth = 0);
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT, float maxLineWidth = 0,
                                   const Vec2& imageOffset = Vec2::ZERO);

    Label();
    bool init() override;

    // ---- Font ------------------------------------------------------------------------------------------
    void setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return ttfConfig_; }
    void setBMFontFilePath(const std::string& fntFile);
    const std::string& getBMFontFilePath() const { return bmFontPath_; }
    void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return systemFontName_; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return systemFontSize_; }
    // The size text is measured at: the TrueType or system size, or the bitmap font's own size.
    float getRenderingFontSize() const;
    bool isBitmapFont() const { return kind_ == Kind::BITMAP; }

    // ---- Text ------------------------------------------------------------------------------------------
    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Number of characters (code points).
    int getStringLength() const { return static_cast<int>(codePoints_.size()); }
    int getStringNumLines() const { return static_cast<int>(layout_.lines.size()); }
    const TextLayout& getTextLayout() const { return layout_; }
    // The numbers the text is laid out with (and the face it is drawn with).
    const FontMetrics& getFontMetrics() const { return *metrics_; }

    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    // ---- Effects ---------------------------------------------------------------------------------------
    // An outline of the given width (TrueType and system fonts; bitmap fonts keep their drawn look).
    void enableOutline(const Color4B& color, int outlineSize = -1);
    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2, -2),
                      int blurRadius = 0);
    void enableGlow(const Color4B& color);
    void disableEffect();
    void disableEffect(LabelEffect effect);
    bool isOutlineEnabled() const { return outlineSize_ > 0; }
    int getOutlineSize() const { return outlineSize_; }
    const Color4B& getOutlineColor() const { return outlineColor_; }
    bool isShadowEnabled() const { return shadowEnabled_; }
    const Color4B& getShadowColor() const { return shadowColor_; }
    const Size& getShadowOffset() const { return shadowOffset_; }
    int getShadowBlurRadius() const { return shadowBlur_; }
    bool isGlowEnabled() const { return glowEnabled_; }
    const Color4B& getGlowColor() const { return glowColor_; }

    // ---- Layout ----------------------------------------------------------------------------------------
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    // Fixed box; a width also wraps the text. 0 leaves that side to the text.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setHeight(float height) { setDimensions(dimensions_.width, height); }
    float getWidth() const { return dimensions_.width; }
    float getHeight() const { return dimensions_.height; }
    void setLineBreakWithoutSpace(bool breakWithoutSpace);
    bool isLineBreakWithoutSpace() const { return breakWithoutSpace_; }
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment alignment) { hAlignment_ = alignment; }
    void setVerticalAlignment(TextVAlignment alignment) { vAlignment_ = alignment; }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    // 0 restores the font's own line height.
    void setLineHeight(float height);
    float getLineHeight() const { return layout_.lineHeight; }
    void setAdditionalKerning(float spacing);
    float getAdditionalKerning() const { return letterSpacing_; }
    // Offset of line `index` from the label's left edge and of the text block from its top edge.
    float getLineOffsetX(int index) const;
    float getTextOffsetY() const;

private:
    enum class Kind { SYSTEM, TTF, BITMAP };

    void useFont(Kind kind);
    void relayout();

    Kind kind_ = Kind::SYSTEM;
    TTFConfig ttfConfig_;
    std::string bmFontPath_;
    std::string systemFontName_ = "Arial";
    float systemFontSize_ = 12;
    std::shared_ptr<const FontMetrics> metrics_;

    std::string text_;
    std::u32string codePoints_;
    TextLayout layout_;
    Color4B textColor_ = Color4B::WHITE;
    BlendFunc blend_;

    int outlineSize_ = 0;
    Color4B outlineColor_;
    bool shadowEnabled_ = false;
    Color4B shadowColor_;
    Size shadowOffset_;
    int shadowBlur_ = 0;
    bool glowEnabled_ = false;
    Color4B glowColor_;

    float maxLineWidth_ = 0;
    Size dimensions_;
    bool breakWithoutSpace_ = false;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    float lineHeight_ = 0;
    float letterSpacing_ = 0;
};

}  // namespace engine
