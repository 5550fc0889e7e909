/*
 * Holds the values the Ba cây classes share and computes the points of the seven places from the
 * window, seat and card sizes. initGeometry has to run before anything reads the points, since
 * they start as zeros. The other values are plain globals that BacayScreen writes as messages
 * arrive.
 */
#include "2_games/bacay/BaCayConfig.h"

#include "6_state/game_config.h"

namespace BaCayConfig {

int64_t __ROOM_STAKES__ = 0;
int __MY_INDEX__ = -1;
int __MASTER_INDEX__ = -1;
std::string __MY_CARDS__;
std::array<engine::Vec2, 7> __POSITION__{};
std::array<engine::Vec2, 7> __POSITION_MIDDLE_DEALCARD__{};
std::array<engine::Vec2, 7> __POSITION_MASTER_CARD__{};

void initGeometry(const engine::Size& window) {
    const float W = window.width, H = window.height;
    const float PW = game_config::__PLAYER_CONTENTSIZE__.width;
    const float PH = game_config::__PLAYER_CONTENTSIZE__.height;
    const float CW = game_config::__CARD_SIZE__.width;
    const float CH = game_config::__CARD_SIZE__.height;
    using engine::Vec2;

    // Places 1 and 6, 2 and 5, 3 and 4 mirror each other about the middle of the window, so a
    // changed offset has to be changed in both of a pair.
    __POSITION__ = {Vec2(W / 2, PH * 0.6f),
                    Vec2(W - PW * 0.6f, H / 2 - PH * 0.6f),
                    Vec2(W - PW * 0.6f, H / 2 + PH * 0.6f),
                    Vec2(W / 2 + PW * 0.6f, H - PH * 0.6f),
                    Vec2(W / 2 - PW * 0.6f, H - PH * 0.6f),
                    Vec2(PW * 0.6f, H / 2 + PH * 0.6f),
                    Vec2(PW * 0.6f, H / 2 - PH * 0.6f)};
    // Refers to the array filled just above; the card points below are offsets from these seats.
    const auto& s = __POSITION__;
    const float side = PW * 0.55f + 1.04f * CW;  // from a side seat's centre to the middle of its cards
    const float topCardsY = H - 0.4f * CH - 10;
    // The own hand is 2.6 card widths wide, so a centre 1.3 widths further out puts its left edge
    // at W / 2 + 0.55 PW.
    __POSITION_MIDDLE_DEALCARD__ = {Vec2(W / 2 + PW * 0.55f + 1.3f * CW, PH * 0.6f + 15),
                                    Vec2(s[1].x - side, s[1].y),
                                    Vec2(s[2].x - side, s[2].y),
                                    Vec2(s[3].x + 1.04f * CW, topCardsY),
                                    Vec2(s[4].x - 1.04f * CW, topCardsY),
                                    Vec2(s[5].x + side, s[5].y),
                                    Vec2(s[6].x + side, s[6].y)};
    const float sideDraw = PW * 0.5f + 0.35f * CW;
    // Negative, because the draw cards of the two top seats hang below them.
    const float topDrawY = -PH * 0.5f - 0.35f * CH;
    __POSITION_MASTER_CARD__ = {Vec2(W / 2 - PW * 0.5f, PH * 1.1f),
                                Vec2(s[1].x - sideDraw, s[1].y),
                                Vec2(s[2].x - sideDraw, s[2].y),
                                Vec2(s[3].x + PW * 0.4f, s[3].y + topDrawY),
                                Vec2(s[4].x - PW * 0.4f, s[4].y + topDrawY),
                                Vec2(s[5].x + sideDraw, s[5].y),
                                Vec2(s[6].x + sideDraw, s[6].y)};
}

// Position 0 is a real seat, so only a negative index means a watcher.
bool seated() { return __MY_INDEX__ >= 0; }

}  // namespace BaCayConfig
