/*
 * Holds the table's shared values and works out, from the window, player and card sizes, where the
 * five seats and their cards go. The points are zero until initGeometry runs, so it must come
 * before the seat widgets and hands that read them.
 */
#include "2_games/lieng/LiengConfig.h"

#include "6_state/game_config.h"

namespace LiengConfig {

int32_t __ROOM_STAKES__ = 0;
int32_t __BET_AMOUNT__ = 0;
int32_t __MY_INDEX__ = -1;
std::array<engine::Vec2, 5> __POSITION__{};
std::array<engine::Vec2, 5> __POSITION_MIDDLE_DEALCARD__{};
engine::Vec2 __MY_POSITION;
engine::Vec2 __MY_POSITION_MIDDLE_DEALCARD__;

void initGeometry(const engine::Size& window) {
    const float W = window.width, H = window.height;
    const float PW = game_config::__PLAYER_CONTENTSIZE__.width;
    const float PH = game_config::__PLAYER_CONTENTSIZE__.height;
    const float CW = game_config::__CARD_SIZE__.width;
    // Comes to 0.96 of a card width.
    const float N = CW * 1.2f * 0.8f;  // from a seat's edge to the middle of its cards

    __POSITION__ = {engine::Vec2(PW + 200, PH * 0.6f), engine::Vec2(W - PW * 0.6f, H / 2),
                    engine::Vec2(W / 2 + PW * 0.65f, H - PH * 0.6f),
                    engine::Vec2(W / 2 - PW * 0.65f, H - PH * 0.6f), engine::Vec2(PW * 0.6f, H / 2)};
    // Each x starts at the seat's centre, goes half a player width to its edge and then on towards
    // the cards: leftwards for places 1 and 3, rightwards for the others.
    __POSITION_MIDDLE_DEALCARD__ = {
        engine::Vec2(PW + 200 + PW * 0.5f + CW * 1.4f + 20, PH * 0.6f + 15),
        engine::Vec2(W - PW * 0.6f - PW * 0.5f - N, H / 2 - 15),
        engine::Vec2(W / 2 + PW * 0.65f + PW * 0.5f + N, H - PH * 0.6f - 30),
        engine::Vec2(W / 2 - PW * 0.65f - PW * 0.5f - N, H - PH * 0.6f - 30),
        engine::Vec2(PW * 0.6f + PW * 0.5f + N, H / 2 - 15)};
    // These are copies, so a later change to the arrays does not reach them.
    __MY_POSITION = __POSITION__[0];
    __MY_POSITION_MIDDLE_DEALCARD__ = __POSITION_MIDDLE_DEALCARD__[0];
}

}  // namespace LiengConfig
