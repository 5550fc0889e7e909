#pragma once

#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "3_table/shedding/HandTouch.h"
#include "3_table/shedding/Receipts.h"
#include "3_table/shedding/RoomStatusSign.h"
#include "3_table/shedding/SheddingHand.h"
#include "3_table/shedding/TableSeats.h"
#include "3_table/shedding/TienLenNet.h"
#include "3_table/GameBaseScreen.h"

class Card;
class CardUp;
class connection_object;

namespace engine {
class Label;
class Sprite;
namespace ui {
class Button;
class Layout;
}  // namespace ui
}  // namespace engine

// The Tien len table (mien Nam and dem la) for up to four players: the seats, the player's own thirteen
// cards, a face-down counter for every opponent, the set on the table, a status text with a countdown, and
// the throw, take-down and pass buttons with the suggestion arrow. The server deals, names the next player,
// moves thrown cards, ends rounds and ranks the finished players; the screen sends "tc" (throw the selected
// cards) and "gu" (pass). During its own turn it checks a throw with the move rules before sending it, and
// a tap on a card completes the selection into a set that beats the table.
//
// Positions are the server's seats 0..3; an index is a place on the screen (0 bottom, 1 right, 2 top,
// 3 left). Stable names: "btnThrow", "btnTakeDown", "btnPass", "arrow", "optionLayer", "statusText",
// "statusCountdown", "card_<card>" for the cards ("card_6d", "card_10h"), "seat<position>", "counter<index>".
class TLMNScreen : public GameBaseScreen {
public:
    static constexpr const char* kSceneName = "TLMNScreen";
    static engine::Scene* createScene();
    static TLMNScreen* create();
    bool init() override;
    void update(float dt) override;

    bool onUpdateResponseQueue(const char* cmd, std::shared_ptr<connection_object> obj);

    virtual bool get_tl_is_finish_match() const { return finishMatch_; }
    virtual void set_tl_is_finish_match(bool finished) { finishMatch_ = finished; }

    // ---- Seats -----------------------------------------------------------------------------------------
    int getIndexFromPosition(int position) const;
    std::vector<int> arrangePos() const;
    virtual void resetPositionUser();
    void createPlayer(const connection_object& player, bool isPlaying);
    int checkUserInRoom() const;
    std::vector<UserInfo*> getTableSeats() override;

    // ---- The game --------------------------------------------------------------------------------------
    void setUserFight(int position, float seconds);
    void fightCards(int position, const std::vector<int>& cards);
    void newRoundProcess();
    void reset();
    virtual void onGameFinished();
    void showRankUser(int position, int rank);
    virtual void showEndCards(int index, const std::vector<int>& cards);
    void setSpriteRoom(int kind, float seconds);
    virtual void resetDistanceCardOnHand();

    // ---- Suggestions (over the rules module) -------------------------------------------------------------
    virtual void optimizeSuggestFight(int card);
    virtual void showSuggestFight();
    void showArrowFight();
    virtual void showArrowBoLuot();

    // ---- Buttons -----------------------------------------------------------------------------------------
    void onFightButton();
    void onTakeDownButton();
    void onPassButton();

    // ---- What tests and scripts read -----------------------------------------------------------------------
    const std::vector<int>& getHand() const { return hand_; }
    const std::vector<int>& getTableSet() const { return tableSet_; }
    bool isMyTurn() const { return isMyTurn_; }
    int getMyPosition() const { return table_.myPosition(); }
    const std::vector<int>& getPositionsInRoom() const { return table_.positions(); }
    Card* cardOf(int id) const;
    CardUp* counterAt(int index) const;
    UserInfo* seatOf(int position) const;
    engine::Vec2 handSlot(int i) const;

protected:
    // The layout points of the table; the dem la screen has its own.
    virtual void initTLMNConfig();
    // Whether the spinner hides by itself after its timeout (step 1 of the frame).
    virtual bool spinnerTimesOut() const { return true; }
    virtual float raisedY() const;
    virtual float restingY() const;
    // What the card touch does once a tap ends on a card of the hand.
    virtual void afterCardTapped(int card, bool nowSelected);
    // Where a suggested card is raised to.
    virtual float suggestedY() const { return raisedY(); }
    // The x of the first hand slot, and the spacing of the hand after a throw with `held` cards left.
    virtual float handStartX() const;
    virtual float handStep(int held) const;
    // The spacing of the set on the table and the scale of a set restored by a room state.
    virtual float tableCardSpacing() const;
    virtual float restoredTableScale() const { return 0.8f; }
    // The flight of a thrown card to the table.
    virtual float flightSeconds(bool own, int index, const engine::Vec2& from, const engine::Vec2& to) const;
    // The set thrown before moves up under the new one.
    virtual void liftPreviousCard(Card* card);
    // The deal: the interval between cards, and the flight of the card backs to the counters.
    virtual float dealInterval() const { return 0.05f; }
    virtual float backFlightSeconds() const { return 0.3f; }
    // The height of the status text, and how far above it its countdown stands.
    virtual float statusY() const;
    virtual float countdownRise() const { return 5; }
    // Another player's counter after a throw of `thrown` cards.
    virtual void dropCounter(int index, int thrown);
    // The throw button's place for its size; the others stand relative to it.
    virtual engine::Vec2 throwButtonPoint(const engine::Size& size) const;
    // The button titles in the table's style (font, size, colour and shadow), or the plain button font.
    virtual void styleButtonTitle(engine::ui::Button* button) const;
    // The arrow's place above the pass button and its bobbing.
    virtual void startArrow();
    // Whether the refusal toast dims the table behind it.
    virtual bool refusalToastBackdrop() const { return false; }
    // The layout of a player's remaining cards at the end: scale, gap from the seat, steps along and across.
    struct EndCardsLayout {
        float scale;
        float gap;
        float step;
        float rowStep;
    };
    virtual EndCardsLayout endCardsLayout() const;
    // Counts the match in the settings once, however often the server repeats its finish.
    void countMatchOnce();
    // The drag of a held card: it follows the finger and trades places with the neighbours it passes.
    void dragCard(int card, const engine::Vec2& at);
    // A tap that ends on a held card: its selection flips, it moves up or down, then afterCardTapped.
    void flipCard(int card);
    static constexpr float kDragStart = shedding::HandTouch::kDragStart;
    // The players listed in a room state, seated as playing with their pass marks and ranks.
    void seatPlayers(const connection_object& obj);

    void onRoomState(const connection_object& obj);
    void onNewPlayer(const connection_object& obj);
    void onPlayerLeave(const connection_object& obj);
    void onDealCards(const connection_object& obj);
    void onGiveUp(const connection_object& obj);
    virtual void onThrowCards(const connection_object& obj);
    virtual void onFinish(const connection_object& obj);
    void onRestart(const connection_object& obj);
    void onDola(const connection_object& obj);
    void onError(const connection_object& obj);

    // The hand as the suggestions read it: the hand list with each card's state and selection.
    shedding::Hand handState() const;
    std::vector<int> selectedCards() const;
    // The card leaves the hand list (every occurrence); a touch on it is released.
    void removeFromHand(int card);
    void moveCardTo(Card* card, const engine::Vec2& target, float duration, bool eased);
    void lowerCards(const std::vector<int>& cards);
    void raiseCards(const std::vector<int>& cards);
    void placeArrow(shedding::Arrow arrow);
    void setButtonBright(engine::ui::Button* button, bool bright);
    bool seatedAndPlaying(int position) const;
    // A seat position the screen can map: 0..3 and seated. Logs and answers false otherwise.
    bool mappablePosition(int position, const char* what) const;
    virtual void onCardTouch(int card, int type);
    void computeHandSlots(float step);

    shedding::TableSeats table_{"tienlen"};
    std::array<CardUp*, 4> counters_{};
    std::array<Card*, 52> cards_{};
    std::vector<int> hand_;
    std::vector<int> tableSet_;
    std::vector<Card*> tableCards_;
    std::vector<Card*> previousTableCards_;
    bool isMyTurn_ = false;
    bool finishMatch_ = false;
    shedding::HandTouch touch_;
    shedding::Receipts receipts_;
    float raiseTime_ = 0.01f;
    float newRoundDelayUnit_ = 0.3f;
    // Counts the events after which a pending delayed new-round clearing no longer applies.
    int roundEvents_ = 0;
    bool matchCounted_ = false;
    std::minstd_rand random_{std::random_device{}()};

    std::array<engine::Vec2, 4> seatPoints_{};
    engine::Vec2 ownSeatPoint_;
    std::array<engine::Vec2, 4> counterPoints_{};
    std::array<engine::Vec2, 13> handSlots_{};
    engine::Vec2 tableCentre_;

    engine::ui::Layout* optionLayer_ = nullptr;
    engine::ui::Button* throwButton_ = nullptr;
    engine::ui::Button* takeDownButton_ = nullptr;
    engine::ui::Button* passButton_ = nullptr;
    engine::Sprite* arrow_ = nullptr;
    shedding::RoomStatusSign status_;

    void clearTableCards(std::vector<Card*>& cards);

    // The end of a match for each hand: ring stopped, rank shown, own controls hidden, remaining cards shown.
    void showFinishedHands(const std::vector<tienlen_net::PlayerHand>& hands);
    // The players who went out with a throw: ring stopped, finish flag, own controls hidden, rank shown (and
    // their remaining cards first when `showCards`).
    void markFinishedHands(const std::vector<tienlen_net::PlayerHand>& hands, bool showCards);
    void unselectHeldCards();

private:
    void initCards();
    void createOptionMenu();
    void seatPlayer(const connection_object& player, bool isPlaying);
};
