#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/math/Vec2.h"
#include "engine/node/Layer.h"
#include "engine/ui/Widget.h"
#include "2_games/phom/PhomBoard.h"

class TalaCard;

namespace engine {
class Label;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

// The hand and board of the Phom table: it owns the 52 cards, my hand, each seat's thrown pile, taken cards
// and melds, and my controls (draw, throw, reveal, send, skip, arrange) with the bobbing hint arrow. Every
// operation takes seat indexes (0 bottom, 1 right, 2 top, 3 left); a seat outside 0..3 is ignored.
//
// Stable names: "btnPick", "btnThrow", "btnReveal", "btnSend", "btnSkipSend", "btnArrange", "optionLayer",
// "hintArrow", "deck" with "deckLabel", "pointBg0".."pointBg3" with "pointLabel", cards "card_<id>".
class CardCommon : public engine::Layer {
public:
    // Turn states of my controls.
    enum { HIDE = -1, DRAW_OR_TAKE = 1, THROW = 2, REVEAL = 3, SEND = 4 };

    static CardCommon* createCardCommon();
    bool init() override;
    void createOptionMenu(engine::Layer* layer);
    void update(float dt) override;
    // Back to an empty table for a new match; the arrange count is kept.
    void reset();

    virtual bool get_tl_is_finish_match() const { return tl_is_finish_match; }
    virtual void set_tl_is_finish_match(bool finished) { tl_is_finish_match = finished; }
    virtual bool get_tl_is_time_reveal() const { return tl_is_time_reveal; }
    virtual void set_tl_is_time_reveal(bool open) { tl_is_time_reveal = open; }

    // ---- Turn controls and hand ----
    // Opens a turn state on my seat (seat 0 while I play and not only watching).
    void controlOptionMenu(int seat, int state);
    // Reopens my controls after a room state.
    void setLastFightCard(int state, int seat, int playerCount);
    // The take-or-draw hint when my draw-or-take turn opens.
    void pickFollowSend(int seat);
    // The arrange button: suggested melds first (marked), the rest in the alternating arrange order.
    void actionArrangeCard();
    void setNoc(int count);
    void reArrangeCardInHand();
    void changeCardsInHand(int id, int index, bool insert);
    void removeHightlight();
    // Clears the meld marks of my hand and returns the suggested melds.
    phom_rules::CardList filterSuiter();

    // ---- The meld rules on my hand, my taken cards and my first take's melds ----
    bool checkThrowCard(int id) const;
    // Rebuilds the melds of my first take for the taken card.
    void checkPhom1(int id);
    bool checkPhom2(int id) const;
    bool checkPhom3(int id) const;
    phom_rules::CardList best() const;
    phom_rules::CardList getPhomC0() const { return best(); }
    phom_rules::CardList getPhomC1() const { return best(); }
    phom_rules::CardList getPhomC2() const { return best(); }
    // The arrange order of this press: suit first after an odd number of presses, number first after an
    // even one.
    void getSortSpecial(phom_rules::CardList& list) const;
    static int getPoint(const std::string& codes);
    // After my own lay-off (or my skip): the send and skip buttons go.
    void hideSendButtons();
    void setViewerOnly(bool viewer) { viewerOnly = viewer; }
    bool isViewerOnly() const { return viewerOnly; }

    // ---- Card movements ----
    void showAnimationCardInHand(const phom_rules::CardList& cards);
    // A draw: my drawn card, or -1 for another seat's draw.
    void pickCard(int seat, int card);
    void fightCard(int seat, int pickSeat, int card);
    void takeCard(int seat, int card, int moveFromSeat, int moveToSeat, int moveCard);
    void upCardSender(const phom_rules::CardList& cards);
    void revealPhoms(int seat, std::vector<PhomInfo> melds);
    void sendCards(int senderSeat, int targetSeat, int phomId, const phom_rules::CardList& cards);
    void showHandCard(int seat, const phom_rules::CardList& cards, bool showPoint);
    void reconnectRoom(int seat, const phom_rules::CardList& thrown, const phom_rules::CardList& taken,
                       std::vector<PhomInfo> melds, const phom_rules::CardList& hand);
    void reArrangeCardOnBoard();
    void reArrangeTakeCard(int seat);
    void reArrangePhoms(int seat);

    // ---- Read back ----
    const PhomBoard& board() const { return table; }
    TalaCard* cardWidget(int id) const;
    int getLastThrowerSeat() const { return lastThrowerSeat; }
    int getSelectedCardId() const { return selectedCardId; }
    bool isThrowMode() const { return throwMode; }
    const std::string& getRevealCodes() const { return revealCodes; }
    const std::string& getSendableCodes() const { return sendableCodes; }
    int getArrangeCount() const { return arrangeCount; }
    engine::Sprite* getHintArrow() const { return hintArrow; }
    engine::Label* getDeckLabel() const { return deckLabel; }
    engine::Label* getPointLabel(int seat) const;

private:
    void onPickCardPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onFightPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onArrangeCardsPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onRevealPhomsPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onSendCardsPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onSkipSendPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onTalaCardTouch(TalaCard* card, engine::ui::Widget::TouchEventType type);
    void onCardDragged(TalaCard* card);
    void onCardReleased(TalaCard* card);

    engine::ui::Button* makeButton(const char* name, const char* image, const char* pressedImage,
                                   const std::string& title, engine::Color3B colour,
                                   void (CardCommon::*handler)(engine::Ref*, engine::ui::Widget::TouchEventType));
    void showTakeHint(int card);
    // Stops the arrow and lets it bob at a point.
    void placeArrow(engine::Vec2 point, bool show);
    engine::Vec2 pointAbove(engine::ui::Button* button) const;
    // Runs `then` after `seconds` on this layer.
    void after(float seconds, std::function<void()> then);
    void onDealShown(const phom_rules::CardList& cards);
    void setButtonActive(engine::ui::Button* button, bool active);
    bool isMine(int seat) const;
    float raisedY() const;
    float loweredY() const;
    void layMelds(int seat, int firstZ, bool animate);

    bool viewerOnly = false;
    bool tl_is_finish_match = false;
    bool tl_is_time_reveal = false;
    int touchedCardId = -1;
    engine::Vec2 touchBegan;
    bool dragging = false;
    engine::Layer* cardLayer = nullptr;
    TalaCard* cardWidgets[52] = {};
    PhomBoard table;
    engine::Sprite* pointBackgrounds[4] = {};
    engine::Label* pointLabels[4] = {};
    int lastThrowerSeat = -1;
    int selectedCardId = -1;
    int arrangeCount = 0;
    bool throwMode = false;
    std::string sendableCodes;
    std::string revealCodes;
    engine::Sprite* deckSprite = nullptr;
    engine::Label* deckLabel = nullptr;
    engine::Sprite* drawSprite = nullptr;
    engine::Layer* optionLayer = nullptr;
    engine::ui::Button* drawButton = nullptr;
    engine::ui::Button* throwButton = nullptr;
    engine::ui::Button* arrangeButton = nullptr;
    engine::ui::Button* revealButton = nullptr;
    engine::ui::Button* sendButton = nullptr;
    engine::ui::Button* skipSendButton = nullptr;
    engine::Sprite* hintArrow = nullptr;
};
