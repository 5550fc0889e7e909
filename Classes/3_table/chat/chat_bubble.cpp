/*
 * Turns emotion numbers into message codes and icon names and back, and works out where a text
 * bubble sits from the seat's height and side. The functions keep no state.
 */
#include "3_table/chat/chat_bubble.h"

namespace chat_bubble {

std::string emotionCode(int n) {
    return kEmotionMark + std::to_string(n);
}

bool hasEmotionMark(const std::string& message) {
    return message.find(kEmotionMark) != std::string::npos;
}

// The comparison is exact, so "@emo_royal05" and "@emo_royal21" give 0 although hasEmotionMark
// accepts both.
int emotionNumber(const std::string& message) {
    for (int n = 1; n <= kEmotionCount; ++n) {
        if (message == emotionCode(n)) return n;
    }
    return 0;
}

std::string emotionIcon(int n) {
    return "icon" + std::to_string(n) + ".png";
}

Placement placeText(const engine::Vec2& seat, const engine::Size& seatSize, float bubbleHeight,
                    const engine::Size& window) {
    const float px = seat.x;
    const float py = seat.y;
    const float halfWidth = seatSize.width / 2;
    const float lift = 0.6f * bubbleHeight;
    const engine::Vec2 left(0, 0.5f);
    const engine::Vec2 right(1, 0.5f);
    if (py <= 70) return {left, engine::Vec2(px + halfWidth, py + seatSize.height / 2 + lift)};
    if (py <= window.height / 2 || py <= window.height - 70) {
        // In an 800 by 480 window, a seat at (700, 200) sized 80 by 80 with a bubble height of 50
        // gets the right anchor at (660, 230).
        if (px <= window.width / 2) return {left, engine::Vec2(px + halfWidth, py + lift)};
        return {right, engine::Vec2(px - halfWidth, py + lift)};
    }
    // Near the top edge the lift is subtracted, which puts the bubble below the seat's centre
    // line.
    if (px < window.width / 2) return {right, engine::Vec2(px - halfWidth, py - lift)};
    if (px > window.width / 2) return {left, engine::Vec2(px + halfWidth, py - lift)};
    return {engine::Vec2(0.5f, 0.5f), engine::Vec2(px, py - lift)};
}

}  // namespace chat_bubble
