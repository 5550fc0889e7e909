/*
 * Animates the deal with throwaway card-back sprites and hides itself when the last has landed.
 * start() sets the player count that distributeCard() needs, which launches the backs and counts
 * them in sent. Each landing raises count, and end() runs when the two meet.
 */
#include "2_games/phom/DistributeCard.h"

#include "5_services/ScreenFactory.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/draw/Sprite.h"
#include "2_games/phom/TalaConfig.h"
#include "3_table/cards/Card.h"

namespace {
constexpr int kPasses = 9;
}

DistributeCard* DistributeCard::createDistributeCard() { return screen_factory::create<DistributeCard>(); }

bool DistributeCard::init() {
    if (!engine::Layer::init()) return false;
    setName("dealLayer");
    count = 0;
    players = 0;
    return true;
}

int DistributeCard::dealSeat(int players, int j, bool iPlay) {
    static constexpr int kPlaying[5][4] = {{-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, 2, -1, -1}, {-1, 1, 3, -1},
                                           {-1, 1, 2, 3}};
    static constexpr int kWatching[5][4] = {{-1, -1, -1, -1}, {-1, -1, -1, -1}, {1, 3, -1, -1}, {1, 2, 3, -1},
                                            {0, 1, 2, 3}};
    if (players < 0 || players > 4 || j < 0 || j >= 4) return -1;
    return iPlay ? kPlaying[players][j] : kWatching[players][j];
}

void DistributeCard::start(int dealtPlayers) {
    setVisible(true);
    players = dealtPlayers;
    count = 0;
    distributeCard();
}

void DistributeCard::distributeCard() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    sent = 0;
    for (int pass = 0; pass < kPasses; ++pass) {
        for (int j = 0; j < players; ++j) {
            const int seat = dealSeat(players, j, TalaConfig::iPlay());
            if (seat < 0) continue;
            engine::Sprite* back = engine::Sprite::createWithSpriteFrameName(Card::kBackFrame);
            back->setPosition(window.width / 2, window.height / 2);
            back->setScale(0.8f);
            addChild(back);
            // Passes start 0.03 seconds apart, so the ninth leaves at 0.24 and lands at 0.54. With
            // four players and me among them, 27 backs fly.
            back->runAction(engine::Sequence::create(
                engine::DelayTime::create(static_cast<float>(pass) * 0.03f),
                engine::MoveTo::create(0.3f, TalaConfig::__POSITION_CARD_UP__[seat]),
                engine::CallFuncN::create([this](engine::Node* node) { onDealBackArrived(node); })));
            ++sent;
        }
    }
    // With no back in flight no landing would ever call end(), so the layer is closed here.
    if (sent == 0) end();
}

void DistributeCard::onDealBackArrived(engine::Node* back) {
    back->removeFromParentAndCleanup(true);
    ++count;
    if (count >= sent) end();
}

void DistributeCard::end() {
    removeAllChildrenWithCleanup(true);
    setVisible(false);
    count = 0;
    players = 0;
}
