/*
 * Derives the table's layout from the window, player widget and card sizes, and holds the seat and
 * turn values that the table shares. compute must run before a position or hand slot is read, as
 * they are all zero until then.
 */
#include "2_games/phom/TalaConfig.h"

#include <algorithm>

#include "6_state/game_config.h"

namespace TalaConfig {

engine::Vec2 __POSITION__[4];
engine::Vec2 __POSITION_CARD_UP__[4];
engine::Vec2 __POSITION_CARD_ON_BOARD__[4];
engine::Vec2 __MY_POSITION__;
engine::Vec2 __POSITION_CARD_ON_HAND__[10];
int __MY_INDEX__ = -1;
int __TURN_TYPE__ = -1;

namespace {
// Left end and spacing of the hand, set by compute and read by handSlot.
float handX0 = 0;
float handStep = 0;
}  // namespace

void compute(engine::Size window) {
    const float W = window.width, H = window.height;
    const float PW = game_config::__PLAYER_CONTENTSIZE__.width, PH = game_config::__PLAYER_CONTENTSIZE__.height;
    const float CW = game_config::__CARD_SIZE__.width, CH = game_config::__CARD_SIZE__.height;

    __POSITION__[0] = {W / 2, PH * 0.6f};
    __POSITION__[1] = {W - PW * 0.6f, H / 2};
    __POSITION__[2] = {W / 2, H - PH * 0.6f};
    __POSITION__[3] = {PW * 0.6f, H / 2};

    __POSITION_CARD_UP__[0] = {W / 2 + PH * 0.5f + CW * 0.4f, PH * 0.6f};
    __POSITION_CARD_UP__[1] = {__POSITION__[1].x + 15, H / 2 + PH * 0.5f + CH * 0.4f};
    __POSITION_CARD_UP__[2] = {W / 2 + PW * 0.5f + CW * 0.4f, H - PH * 0.6f - 15};
    __POSITION_CARD_UP__[3] = {PW * 0.6f - 15, H / 2 + PH * 0.5f + CH * 0.4f};

    __POSITION_CARD_ON_BOARD__[0] = {W - PW * 1.5f, PH * 1.2f};
    __POSITION_CARD_ON_BOARD__[1] = {W - PW * 1.5f, H - PH * 1.2f};
    __POSITION_CARD_ON_BOARD__[2] = {W / 2 - PW, H - PH * 1.2f};
    __POSITION_CARD_ON_BOARD__[3] = {W / 2 - PW, PH * 1.2f};

    __MY_POSITION__ = {PW * 0.6f, PH * 0.52f};
    handX0 = __MY_POSITION__.x + PW;
    // Ten cards span nine steps, capped so that neighbours overlap by at least 15% of a card. With
    // W 1000, CW 100 and handX0 200 the step is 540 / 9 = 60; with W 1280 it would be 91, so the
    // cap of 85 holds.
    handStep = std::min((W - 210 - CW * 0.5f - handX0) / 9, CW * 0.85f);
    // handSlot reads handX0 and handStep, so both must be set before this loop.
    for (int i = 0; i < 10; ++i) __POSITION_CARD_ON_HAND__[i] = handSlot(i);

    __MY_INDEX__ = -1;
    __TURN_TYPE__ = -1;
}

engine::Vec2 handSlot(int i) {
    // A negative index lands on slot 0; slots past the tenth go on at the same step.
    return {handX0 + handStep * static_cast<float>(std::max(i, 0)), game_config::__CARD_SIZE__.height * 0.5f};
}

bool iPlay() { return __MY_INDEX__ >= 0; }

}  // namespace TalaConfig
