/*
 * Shows or hides a single card back for another player's hand; the sprite's own visibility is the
 * only record of that state, so init must have created it before the other methods run.
 */
#include "2_games/phom/PlayerAvatar.h"

#include "5_services/ScreenFactory.h"
#include "engine/draw/Sprite.h"
#include "3_table/cards/Card.h"

PlayerAvatar* PlayerAvatar::createPlayerAvatar() { return screen_factory::create<PlayerAvatar>(); }

bool PlayerAvatar::init() {
    if (!engine::Layer::init()) return false;
    back = engine::Sprite::createWithSpriteFrameName(Card::kBackFrame);
    back->setScale(0.8f);
    back->setVisible(false);
    back->setName("cardBack");
    addChild(back);
    return true;
}

void PlayerAvatar::showCardRepresent(bool show) { back->setVisible(show); }

bool PlayerAvatar::isCardShown() const { return back->isVisible(); }

void PlayerAvatar::reset() { showCardRepresent(false); }

ResultLayer* ResultLayer::createResultLayer() { return screen_factory::create<ResultLayer>(); }
