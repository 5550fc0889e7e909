#pragma once

#include "engine/math/Vec2.h"
#include "engine/ui/Layout.h"

namespace engine {
class Sprite;
}

// One card on a table: its face picture ("card_<id>.png"), a state the screens use, the selection flag,
// the dimmed look, and the throw and deal animations. The card is centred on its position and as large as
// game_config::__CARD_SIZE__, its face filling the width. Screens make their cards once and reuse them
// with resetCard and setC_CARD_ID; games that need more derive from it and override the virtual
// operations, which every caller reaches through the base.
class Card : public engine::ui::Layout {
public:
    enum Card_State { NORMAL = 0, FIGHTING = 2 };

    // A card showing the id's face, or null when it cannot be built. An id outside 0..51 shows no face.
    static Card* initCard(int id);
    using engine::ui::Layout::init;
    bool init(int id);

    virtual int getC_State() const { return cState_; }
    virtual void setC_State(int state) { cState_ = state; }
    virtual int getC_CARD_ID() const { return cardId_; }
    virtual void setC_CARD_ID(int id) { cardId_ = id; }
    virtual bool getC_SELECT() const { return selected_; }
    virtual void setC_SELECT(bool selected) { selected_ = selected; }
    // Full brightness (true) or dimmed (false).
    virtual void setHighLight(bool on);
    // Stops the card's actions and flips the selection; the screen moves the card itself.
    virtual void setSelected();
    // The throw: the card appears at `from`, tilted at random, and moves to `to` over the duration.
    virtual void setFighting(float duration, engine::Vec2 from, engine::Vec2 to, int unused);
    // Back to a hidden, unselected, upright card at scale 1 with no running action.
    virtual void resetCard();

    // The deal: the card appears face down at `from`, moves to `to` after `delay` and turns face up.
    void actionDealCard(float delay, engine::Vec2 from, engine::Vec2 to, float flipDelay);
    // Shows the face of the current id again (after a deal or a face-down display).
    void showFace();

    // The size as drawn: content size times the card's scale.
    float cWidth() const;
    float cHeight() const;
    // Suit (id / 13) and rank index (id % 13).
    int getPropertyCard() const;
    int getValueCard() const;

    engine::Sprite* getFaceSprite() const { return face_; }

    // The face frame name of an id; the back of every card is kBackFrame.
    static std::string faceFrameName(int id);
    static constexpr const char* kBackFrame = "bai_up.png";
    // The tilts a throw may draw from (degrees); only the first five are drawn.
    static constexpr float kThrowTilts[6] = {6, -4, -3, 5, -5, -6};
    // The tilt of a throw for a uniform draw r in [0, 1).
    static float throwTilt(double r);

protected:
    engine::Sprite* face_ = nullptr;

private:
    int cState_ = NORMAL;
    int cardId_ = -1;
    bool selected_ = false;
};
