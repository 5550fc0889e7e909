#pragma once
// A card of the Mau binh table: the base card with the chi it lies in while the player arranges and the
// frame that marks it as the drop target of a dragged card.

#include "engine/math/Rect.h"
#include "3_table/cards/Card.h"

class MBCard : public Card {
public:
    // A hidden card of the id, or null when it cannot be built.
    static MBCard* createMBCard(int id);
    bool initMBCard(int id);

    // Back to a hidden upright white card at scale 1, no chi, not a target.
    void resetCard() override;

    // The chi 1, 2 or 3 the card lies in, 0 for none.
    virtual int getCMB_State() const { return chi_; }
    virtual void setCMB_State(int chi) { chi_ = chi; }
    virtual bool getC_BE_TARGET() const { return target_; }
    virtual void setC_BE_TARGET(bool target) { target_ = target; }

    // Shows or hides the target frame and sets the target flag.
    void beTarget(bool target);
    // Full colour or dimmed for the result's chi highlight.
    void setShade(bool full);
    // The box a dragged card is dropped on, smaller than the card and centred on its face.
    engine::Rect getRectangle() const;

    engine::Sprite* getSelectFrame() const { return selectFrame_; }

private:
    int chi_ = 0;
    bool target_ = false;
    engine::Sprite* selectFrame_ = nullptr;
};
