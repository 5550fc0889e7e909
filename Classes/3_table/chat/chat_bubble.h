#pragma once

#include <string>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

// What a chat bubble at a seat shows and where: emotion codes ("@emo_royal1" .. "@emo_royal20") show
// their icon, every other message its text beside the seat.
namespace chat_bubble {

constexpr int kEmotionCount = 20;
constexpr const char* kEmotionMark = "@emo_royal";

// "@emo_royal<n>" for the emotion n (1..20).
std::string emotionCode(int n);
// Whether the message carries the emotion mark anywhere (it then gets the emotion's size and animation).
bool hasEmotionMark(const std::string& message);
// The emotion n when the message is exactly one of the twenty codes, else 0.
int emotionNumber(const std::string& message);
// The icon frame of the emotion n ("icon<n>.png").
std::string emotionIcon(int n);

struct Placement {
    engine::Vec2 anchor;
    engine::Vec2 position;
};
// Where a text bubble of height bubbleHeight goes for a seat at `seat` of displayed size `seatSize`, on a
// window of size `window`: beside the seat, towards the middle of the table.
Placement placeText(const engine::Vec2& seat, const engine::Size& seatSize, float bubbleHeight,
                    const engine::Size& window);

}  // namespace chat_bubble
