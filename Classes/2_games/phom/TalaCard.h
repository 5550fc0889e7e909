#pragma once

#include "3_table/cards/Card.h"

namespace engine {
class DrawNode;
class Sprite;
}  // namespace engine

// The card of the Phom table: a Card with the Phom state, the glow of a takeable or taken card and the dot
// that marks a card of a suggested meld (red for my own cards, green for taken ones).
class TalaCard : public Card {
public:
    // 0 not in play (hidden), 1 in my hand, 2 in a thrown pile, 3 taken, 4 in a laid-down meld.
    enum TalaCard_State { NOT_IN_PLAY = 0, IN_HAND = 1, THROWN = 2, TAKEN = 3, IN_MELD = 4 };

    static TalaCard* createTalaCard(int id);
    bool initTalaCard(int id);

    // The glow; the face keeps full brightness.
    void setHighLight(bool on) override;
    // Flips the selection without stopping the card's actions.
    void setSelected() override;
    // Appears deselected in state 2 at scale 0.7 at `from` and moves straight to `to`.
    void setFighting(float duration, engine::Vec2 from, engine::Vec2 to, int unused) override;
    // Hidden, upright, scale 1, white, deselected, state 0, no glow, no mark; actions keep running.
    void resetCard() override;

    virtual int getCTL_State() const { return CTL_State; }
    virtual void setCTL_State(int state) { CTL_State = state; }
    virtual bool getCTL_Hightlight() const { return CTL_Hightlight; }
    virtual void setCTL_Hightlight(bool on) { CTL_Hightlight = on; }

    // Taken: state 3, moving to `to`.
    void setTakeCard(float duration, engine::Vec2 to);
    // Laid off onto a meld: state 4, scale 0.7, shown at `from`, moving to `to`.
    void setSendCard(float duration, engine::Vec2 from, engine::Vec2 to);
    // The meld mark: shown or not, red or green.
    void setSymbol(bool show, bool red);
    bool hasSymbol() const;
    bool symbolIsRed() const { return symbolRed; }

    engine::Sprite* getHighlightSprite() const { return highlightSprite; }

private:
    int CTL_State = NOT_IN_PLAY;
    bool CTL_Hightlight = false;
    bool symbolRed = true;
    engine::Sprite* highlightSprite = nullptr;
    engine::DrawNode* symbolDot = nullptr;
};
