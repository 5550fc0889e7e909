/*
 * Draws a placeholder for a sprite frame: a filled box, an edge and a caption in the top-left
 * corner. The frame's name decides the look: when cardId finds a card number in it, the box is
 * near white and the caption is rank and suit; otherwise the colour is hashed from the name and
 * the caption is the name itself. Box and edge are drawn before the font is opened, so they appear
 * even without a font.
 */
#include <algorithm>
#include <cstdlib>

#include "engine/label/FontFace.h"
#include "engine/label/FontMetrics.h"
#include "engine/label/TextLayout.h"
#include "engine/label/Utf8.h"
#include "engine/render/Drawables.h"

namespace engine {
namespace {

constexpr int kCardsInDeck = 52;
const char* const kRanks[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
const char* const kSuits[4] = {"\u2660", "\u2663", "\u2666", "\u2665"};  // spades clubs diamonds hearts

// The card id of a card frame ("card_<id>.png", id 0..51), or -1.
int cardId(const std::string& frameName) {
    const std::string prefix = "card_";
    const std::string suffix = ".png";
    // The size test demands at least one character between prefix and suffix, which also keeps the
    // length passed to substr below from wrapping around.
    if (frameName.size() <= prefix.size() + suffix.size() || frameName.compare(0, prefix.size(), prefix) != 0 ||
        frameName.compare(frameName.size() - suffix.size(), suffix.size(), suffix) != 0)
        return -1;
    const std::string digits = frameName.substr(prefix.size(), frameName.size() - prefix.size() - suffix.size());
    // Two digits at most, so atoi cannot overflow. "07" is accepted as card 7, while "52" passes
    // here and fails the range check below.
    if (digits.empty() || digits.size() > 2 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    const int id = std::atoi(digits.c_str());
    return id < kCardsInDeck ? id : -1;
}

std::string caption(const std::string& frameName, int card) {
    // Ids run suit by suit, thirteen cards each: 27 has rank index 27 % 13 = 1 and suit index 27 /
    // 13 = 2, the 2 of diamonds.
    if (card >= 0) return std::string(kRanks[card % 13]) + kSuits[card / 13];
    // Cuts the extension off at the last dot; a name whose only dot comes first is kept whole.
    const std::size_t dot = frameName.rfind('.');
    return dot == std::string::npos || dot == 0 ? frameName : frameName.substr(0, dot);
}

}  // namespace

Color4B standInColor(const std::string& frameName) {
    if (cardId(frameName) >= 0) return Color4B(250, 250, 245, 255);
    // A light colour of the name's own, so that neighbouring placeholders tell apart.
    unsigned int hash = 2166136261u;
    // An FNV-1a hash, so the same name gives the same colour on each run. Every channel lands in
    // 120..239, which stays lighter than the dark caption and edge.
    for (unsigned char c : frameName) hash = (hash ^ c) * 16777619u;
    return Color4B(static_cast<std::uint8_t>(120 + hash % 120), static_cast<std::uint8_t>(120 + (hash >> 8) % 120),
                   static_cast<std::uint8_t>(120 + (hash >> 16) % 120), 255);
}

void drawStandIn(const DrawContext& context, const std::string& frameName, const Rect& box,
                 const Color3B& tint, std::uint8_t opacity) {
    if (box.size.width <= 0 || box.size.height <= 0) return;
    const BlendFunc& blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    const Color4B fill = tinted(standInColor(frameName), tint, opacity);
    context.fillRect(box, fill, blend);
    const Color4B edge = tinted(Color4B(40, 40, 40, 255), tint, opacity);
    // The edge is 2 units wide, but a box less than 8 units across gets a quarter of its shorter
    // side, so the edges leave some fill visible.
    const float width = std::min(2.0f, std::min(box.size.width, box.size.height) / 4);
    const Vec2 corners[4] = {box.origin, {box.getMaxX(), box.origin.y}, {box.getMaxX(), box.getMaxY()},
                             {box.origin.x, box.getMaxY()}};
    for (int i = 0; i < 4; ++i) context.strokeLine(corners[i], corners[(i + 1) % 4], width, edge, blend);

    std::shared_ptr<FontFace> face = FontFace::open(FontFace::defaultFontFile());
    if (!face) return;
    const int card = cardId(frameName);
    const std::u32string text = utf8ToCodePoints(caption(frameName, card));
    // A card shows its rank and suit in its top-left corner, as a real card does, so that a fanned hand
    // stays readable; other frames their name small in that corner, so that what the screen puts on them
    // (titles, numbers) stays readable too.
    const float margin = std::min(card >= 0 ? 5.0f : 3.0f, box.size.width / 8);
    const float room = card >= 0 ? box.size.width * 0.6f : box.size.width - 2 * margin;
    float size = card >= 0 ? std::min(40.0f, box.size.height * 0.22f) : std::min(11.0f, box.size.height * 0.3f);
    if (size < 4 || room <= 0) return;
    // The text is measured at the wanted size first and shrunk in proportion if it is too wide:
    // 120 units of text in 60 units of room halves the size. Below a size of 4 no caption is
    // drawn.
    const float textWidth = layoutText(text, *FontMetrics::trueType(face, size), {}).width;
    if (textWidth > room) {
        size *= room / textWidth;
        if (size < 4) return;
    }
    const std::shared_ptr<const FontMetrics> metrics = FontMetrics::trueType(face, size);
    // Suit indexes 2 and 3, ids 26 to 51, are diamonds and hearts.
    const bool red = card >= 0 && card / 13 >= 2;
    const Color4B ink = tinted(red ? Color4B(200, 20, 30, 255) : Color4B(20, 20, 20, 255), tint, opacity);
    // The pen stands on the baseline. As y grows upwards, the margin and the line height are taken
    // off the top of the box, then the baseline's height within the line is added back.
    const Vec2 pen(box.origin.x + margin, box.getMaxY() - margin - metrics->lineHeight() + metrics->baseline());
    drawTextLine(context, *metrics, text, pen, 0, ink, blend);
}

}  // namespace engine
