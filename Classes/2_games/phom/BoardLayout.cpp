/*
 * Pure arithmetic that turns a seat and a card's place into an offset or a direction, scaled by
 * the configured card size and keeping no state between calls.
 */
#include "2_games/phom/BoardLayout.h"

#include "6_state/game_config.h"

namespace phom_layout {

int getSignOnBoard(int seat) { return seat == 0 || seat == 1 ? -1 : 1; }

engine::Vec2 getSignWithTake(int seat) { return seat == 1 || seat == 3 ? engine::Vec2(0, 1) : engine::Vec2(1, 0); }

engine::Vec2 getSignForPhoms(int seat, int meld, int k, int meldCount) {
    const float a = game_config::__CARD_SIZE__.width * 0.48f;
    const float b = game_config::__CARD_SIZE__.height * 0.32f;
    const float PW = game_config::__PLAYER_CONTENTSIZE__.width;
    const float m = static_cast<float>(meld);
    const float x = a * static_cast<float>(k);
    switch (seat) {
        case 0: return {x, b * m + 100};
        case 1: return {x - 100 - PW * 0.5f, b * m - 10};
        // With three melds, meld 0 lands at -80 - 2b and meld 2 at -80, so the last meld lies
        // nearest the anchor.
        case 2: return {x, -80 - b * static_cast<float>(meldCount - meld - 1)};
        default: return {x + 100 + PW * 0.5f, b * m - 10};
    }
}

engine::Vec2 getSignForResultCard(int seat, int k) {
    const float c = game_config::__CARD_SIZE__.width * 0.3f;
    const float column = static_cast<float>(k % 3);
    const float row = static_cast<float>(k / 3);
    const float rowStep = game_config::__CARD_SIZE__.height * 0.3f;
    if (seat == 2) return {c * column, rowStep * row - 30};
    return {c * (column - 1), rowStep * row};
}

// Each row drops by 10: k = 3 gives 81 + 3 - 10 = 74, beneath the whole first row.
int resultCardZ(int k) { return 81 + k - 10 * (k / 3); }

}  // namespace phom_layout
