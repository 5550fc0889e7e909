/*
 * Builds a Liêng card on the base card, starting HIDDEN at full size, and returns it to an
 * upright, unselected, invisible state so the same object serves hand after hand.
 */
#include "2_games/lieng/LiengCard.h"

#include "engine/base/Ref.h"

LiengCard* LiengCard::createLiengCard(int id) {
    return engine::createInitialized<LiengCard>([id](LiengCard& card) { return card.initLiengCard(id); });
}

bool LiengCard::initLiengCard(int id) {
    if (!Card::init(id)) return false;
    setCL_State(HIDDEN);
    setScale(1.0f);
    return true;
}

void LiengCard::resetCard() {
    setRotation(0);
    setScale(1.0f);
    setHighLight(true);  // the face at full colour
    setVisible(false);
    setC_SELECT(false);
    setCL_State(HIDDEN);
}
