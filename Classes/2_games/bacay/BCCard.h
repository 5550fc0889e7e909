#pragma once

#include "3_table/cards/Card.h"

// The card of the Ba cây table: a Card with a state of its own (0 at creation and after a reset), whose
// selection simply toggles.
class BCCard : public Card {
public:
    enum BCCard_State { HIDDEN = 0, SHOWN = 1 };

    // Null when the card cannot be built.
    static BCCard* createBCCard(int id);
    bool initBCCard(int id);

    void setSelected() override;
    // Hidden, unselected, upright, full size and colour, opaque, taking no touches, state HIDDEN.
    void resetCard() override;

    virtual int getCTL_State() const { return ctlState_; }
    virtual void setCTL_State(int state) { ctlState_ = state; }

private:
    int ctlState_ = HIDDEN;
};
