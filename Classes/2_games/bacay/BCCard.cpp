/*
 * Builds on the shared card's init and reset, adding the HIDDEN state to both, and full opacity
 * and disabled touch to the reset.
 */
#include "2_games/bacay/BCCard.h"

#include "engine/base/Ref.h"

BCCard* BCCard::createBCCard(int id) {
    return engine::createInitialized<BCCard>([id](BCCard& card) { return card.initBCCard(id); });
}

bool BCCard::initBCCard(int id) {
    if (!Card::init(id)) return false;
    setCTL_State(HIDDEN);
    return true;
}

void BCCard::setSelected() { setC_SELECT(!getC_SELECT()); }

void BCCard::resetCard() {
    Card::resetCard();
    setOpacity(255);
    setTouchEnabled(false);
    setCTL_State(HIDDEN);
}
