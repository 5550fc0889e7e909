#pragma once

#include <string>
#include <vector>

#include "engine/label/FontMetrics.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Where a text breaks into lines and how large the block is. Lines break at "\n" and, when a maximum width
// is given, before the word that would cross it; a word wider than the whole line is cut between
// characters. With `breakWithoutSpace` any character may start a new line. Spaces at a break belong to no
// line. Everything is counted in code points, so a Vietnamese letter is one character however many bytes
// or combining marks it takes.
struct TextLayoutOptions {
    float maxLineWidth = 0;  // 0: no wrapping
    bool breakWithoutSpace = false;
    float lineHeight = 0;     // 0: the font's own line height
    float letterSpacing = 0;  // added after every character but the last of a line
};

struct TextLine {
    std::u32string text;
    float width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0;   // widest line
    float height = 0;  // lines x line height
    float lineHeight = 0;

    // Offsets of line `index` inside a box of the given size, from the box's left and top edges.
    float lineOffsetX(std::size_t index, float boxWidth, TextHAlignment alignment) const;
    float blockOffsetY(float boxHeight, TextVAlignment alignment) const;
};

TextLayout layoutText(const std::u32string& text, const FontMetrics& metrics,
                      const TextLayoutOptions& options);

}  // namespace engine
