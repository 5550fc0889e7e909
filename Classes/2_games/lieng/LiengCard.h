#pragma once

#include "3_table/cards/Card.h"

// The card of the Liêng table: a Card that also knows whether it is shown in a hand.
class LiengCard : public Card {
public:
    enum LiengCard_State { HIDDEN = 0, IN_HAND = 1 };

    // Null when the card cannot be built.
    static LiengCard* createLiengCard(int id);
    bool initLiengCard(int id);

    virtual int getCL_State() const { return clState_; }
    virtual void setCL_State(int state) { clState_ = state; }

    // Upright, full size, white, hidden, unselected and HIDDEN. Running actions and the Card state are left
    // as they are.
    void resetCard() override;

private:
    int clState_ = HIDDEN;
};
