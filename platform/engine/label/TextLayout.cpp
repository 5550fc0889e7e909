/*
 * Breaks code points into lines within a maximum width and measures the block they form.
 * layoutText splits the text at newlines and passes each paragraph to layoutParagraph, which feeds
 * its tokens to one shared LineBuilder. Each finish moves the current line into the result and
 * resets the builder for the next. Block width and height are computed once all lines exist, and
 * the offset methods rely on them.
 */
#include "engine/label/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

bool isSpace(char32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0xA0;
}

// Holds the line in progress and its running width, trailing spaces included. It keeps references,
// so the metrics, options and output must outlive it.
class LineBuilder {
public:
    LineBuilder(const FontMetrics& metrics, const TextLayoutOptions& options, TextLayout& out)
        : metrics_(metrics), options_(options), out_(out) {}

    // Width that `piece` adds when appended to the current line.
    float widthAfter(const std::u32string& line, float lineWidth, const std::u32string& piece) const {
        float width = lineWidth;
        char32_t previous = line.empty() ? 0 : line.back();
        for (char32_t cp : piece) {
            // Kerning and spacing go between two characters, so the first of a line gets neither.
            // Three advances of 10 with spacing 2 and no kerning give 34.
            if (previous != 0) width += metrics_.kerning(previous, cp) + options_.letterSpacing;
            width += metrics_.advance(cp);
            previous = cp;
        }
        return width;
    }

    void append(const std::u32string& piece) {
        width_ = widthAfter(line_, width_, piece);
        line_ += piece;
    }

    bool fits(const std::u32string& piece) const {
        return options_.maxLineWidth <= 0 || widthAfter(line_, width_, piece) <= options_.maxLineWidth;
    }

    bool empty() const { return line_.empty(); }

    void finish() {
        while (!line_.empty() && isSpace(line_.back())) line_.pop_back();
        TextLine line;
        // Measured again because width_ still counts the spaces just removed.
        line.width = widthAfter(std::u32string(), 0, line_);
        line.text = std::move(line_);
        out_.lines.push_back(std::move(line));
        // A moved-from string has no guaranteed content, so it is cleared explicitly.
        line_.clear();
        width_ = 0;
    }

    // A word longer than a whole line: as many characters per line as fit, at least one.
    void appendCut(const std::u32string& word) {
        for (char32_t cp : word) {
            const std::u32string one(1, cp);
            // With a limit of 25 and plain advances of 10, "abcde" becomes "ab", "cd" and "e". The
            // last piece stays in the builder, so following text can join it.
            if (!empty() && !fits(one)) finish();
            append(one);
        }
    }

private:
    const FontMetrics& metrics_;
    const TextLayoutOptions& options_;
    TextLayout& out_;
    std::u32string line_;
    float width_ = 0;
};

// Splits a paragraph into alternating runs of spaces and words (single characters when breaking anywhere).
std::vector<std::u32string> tokens(const std::u32string& paragraph, bool breakAnywhere) {
    std::vector<std::u32string> result;
    for (char32_t cp : paragraph) {
        const bool space = isSpace(cp);
        // Tokens are created with one character and only grow, so back() on the last one is valid.
        if (!result.empty() && !breakAnywhere && isSpace(result.back().back()) == space) {
            result.back() += cp;
        } else {
            result.emplace_back(1, cp);
        }
    }
    return result;
}

void layoutParagraph(const std::u32string& paragraph, LineBuilder& builder,
                     const TextLayoutOptions& options) {
    for (const std::u32string& token : tokens(paragraph, options.breakWithoutSpace)) {
        if (isSpace(token.front())) {
            if (builder.fits(token)) {
                builder.append(token);
            } else if (!builder.empty()) {
                // The break replaces the whole run of spaces, so the next word starts at the left
                // edge.
                builder.finish();
            }
            continue;
        }
        if (builder.fits(token)) {
            builder.append(token);
            continue;
        }
        if (!builder.empty()) builder.finish();
        // Tried again on an empty line; only a word too wide for that is cut.
        if (builder.fits(token)) {
            builder.append(token);
        } else {
            builder.appendCut(token);
        }
    }
    // Runs for an empty paragraph too, which is how a blank line gets its height.
    builder.finish();
}

}  // namespace

TextLayout layoutText(const std::u32string& text, const FontMetrics& metrics,
                      const TextLayoutOptions& options) {
    TextLayout layout;
    layout.lineHeight = options.lineHeight > 0 ? options.lineHeight : metrics.lineHeight();
    // Empty text has no lines and zero size, but still reports a line height.
    if (text.empty()) return layout;
    LineBuilder builder(metrics, options, layout);
    std::u32string paragraph;
    for (char32_t cp : text) {
        if (cp == '\n') {
            layoutParagraph(paragraph, builder, options);
            paragraph.clear();
        } else if (cp != '\r') {
            paragraph += cp;
        }
    }
    // The text after the last newline has no terminator of its own; "a\n" therefore gives two
    // lines, the second one empty.
    layoutParagraph(paragraph, builder, options);
    for (const TextLine& line : layout.lines) layout.width = std::max(layout.width, line.width);
    layout.height = layout.lineHeight * static_cast<float>(layout.lines.size());
    return layout;
}

float TextLayout::lineOffsetX(std::size_t index, float boxWidth, TextHAlignment alignment) const {
    if (index >= lines.size()) return 0;
    // Negative when the line is wider than the box: RIGHT then overhangs on the left, and CENTER
    // on both sides.
    const float free = boxWidth - lines[index].width;
    switch (alignment) {
        case TextHAlignment::CENTER:
            return free / 2;
        case TextHAlignment::RIGHT:
            return free;
        case TextHAlignment::LEFT:
            break;
    }
    return 0;
}

float TextLayout::blockOffsetY(float boxHeight, TextVAlignment alignment) const {
    const float free = boxHeight - height;
    switch (alignment) {
        case TextVAlignment::CENTER:
            return free / 2;
        case TextVAlignment::BOTTOM:
            return free;
        case TextVAlignment::TOP:
            break;
    }
    return 0;
}

}  // namespace engine
