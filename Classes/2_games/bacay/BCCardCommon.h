#pragma once

#include <array>
#include <string>

#include "engine/math/Vec2.h"
#include "engine/node/Layer.h"

class BCCard;

namespace engine {
class Label;
class Node;
class Sprite;
namespace ui {
class Button;
class ImageView;
}  // namespace ui
}  // namespace engine

// The cards and the pot of the Ba cây table: the 52 card widgets, each place's revealed hand with its
// points, the banker-draw cards, the own cards turned one by one, the chicken pot with its contribute
// button, and the turn-all button. Places are the display places 0..6; card codes are the table's
// one-character codes, and characters outside the code table are dropped.
//
// Stable names: "bcCards" (the card layer), "oneByOneDim", "point<place>" (a point badge, its label
// "pointLabel"), "chickenPot" (its label "chickenLabel"), "btnGopGa", "btnTurnAll", "chickenCoin" (a
// flying coin, in "chickenCoins").
class BCCardCommon : public engine::Layer {
public:
    static BCCardCommon* createBCCardCommon();
    bool init() override;

    // The place's point badge shows the points of its revealed hand.
    void showPoint(int place);
    // The banker draw: the card flies from the centre to the place's draw point and stays `seconds`.
    void dealMasterCard(int place, const std::string& card, float seconds);
    // Opens (true) or closes (false) the one-by-one layer of the own cards.
    void showOneByOneLayer(bool show);
    // Reveals at the place: the whole hand (slot -1) or the first card of `cards` at slot 1..3.
    void showReconnect(const std::string& cards, int place, int slot);

    void setChickenContribute(int64_t amount);
    void showGopGaBtn(bool show);
    void showTurnCardBtn(bool show);
    // A payment into the pot by the place's player.
    void showGiveChicken(int place);
    // The contribute button shown or hidden, the pot moving beside it or back to the middle.
    void showGiveChickenEnd(bool show);
    // The pot paid out to the place's player.
    void showReturnChicken(int place);
    void reset();

    // ---- What the table shows --------------------------------------------------------------------------
    BCCard* card(int id) const;
    const std::string& revealed(int place) const;
    int oneByOneCounter() const { return counter_; }
    int chickenCount() const { return chickens_; }
    bool oneByOneOpen() const;
    engine::Sprite* pointBadge(int place) const;
    engine::Sprite* chickenPot() const { return pot_; }
    engine::ui::Button* contributeButton() const { return gopGa_; }
    engine::ui::Button* turnAllButton() const { return turnAll_; }
    engine::Node* coinLayer() const { return coins_; }

private:
    static bool validPlace(int place);
    void reveal(int id, int place, engine::Vec2 at, int z, float delay);
    void flyCoins(engine::Vec2 from, engine::Vec2 to, bool randomWait);
    void onOwnCardTouch(BCCard* card, int index, int type);
    void releaseOwnCard(BCCard* card, int index);
    void settleOwnCards(float delay);
    std::string ownCard(int index) const;

    std::array<BCCard*, 52> cards_{};
    std::array<std::string, 7> revealed_{};
    std::array<engine::Sprite*, 7> points_{};
    engine::Node* cardLayer_ = nullptr;
    engine::ui::ImageView* dim_ = nullptr;
    engine::Sprite* pot_ = nullptr;
    engine::Label* potLabel_ = nullptr;
    engine::ui::Button* gopGa_ = nullptr;
    engine::ui::Button* turnAll_ = nullptr;
    engine::Node* coins_ = nullptr;
    engine::Vec2 potHome_;
    int chickens_ = 0;
    int counter_ = 1;
    // The own cards the one-by-one layer showed when it opened.
    std::string layerCards_;
};
