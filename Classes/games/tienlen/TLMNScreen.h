#pragma once

#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "games/tienlen/SheddingHand.h"
#include "games/tienlen/TienLenNet.h"
#include "table/GameBaseScreen.h"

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
// "statusCountdown", "card_<id>" for the player's cards, "seat<position>", "counter<index>".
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
    void resetPositionUser();
    void createPlayer(const connection_object& player, bool isPlaying);
    int checkUserInRoom() const;
    std::vector<UserInfo*> getTableSeats() override;

    // ---- The game --------------------------------------------------------------------------------------
    void setUserFight(int position, float seconds);
    void fightCards(int position, const std::vector<int>& cards);
    void newRoundProcess();
    void reset();
    void onGameFinished();
    void showRankUser(int position, int rank);
    void showEndCards(int index, const std::vector<int>& cards);
    void setSpriteRoom(int kind, float seconds);
    void resetDistanceCardOnHand();

    // ---- Suggestions (over the rules module) -------------------------------------------------------------
    void optimizeSuggestFight(int card);
    void showSuggestFight();
    void showArrowFight();
    void showArrowBoLuot();

    // ---- Buttons -----------------------------------------------------------------------------------------
    void onFightButton();
    void onTakeDownButton();
    void onPassButton();

    // ---- What tests and scripts read -----------------------------------------------------------------------
    const std::vector<int>& getHand() const { return hand_; }
    const std::vector<int>& getTableSet() const { return tableSet_; }
    bool isMyTurn() const { return isMyTurn_; }
    int getMyPosition() const { return myPosition_; }
    const std::vector<int>& getPositionsInRoom() const { return positionsInRoom_; }
    Card* cardOf(int id) const;
    CardUp* counterAt(int index) const;
    UserInfo* seatOf(int position) const;
    engine::Vec2 handSlot(int i) const;

protected:
    // The layout points of the table; the dem la screen has its own.
    virtual void initTLMNConfig();
    virtual float raisedY() const;
    virtual float restingY() const;
    // What the card touch does once a tap ends on a card of the hand.
    virtual void afterCardTapped(int card, bool nowSelected);

    void onRoomState(const connection_object& obj);
    void onNewPlayer(const connection_object& obj);
    void onPlayerLeave(const connection_object& obj);
    void onDealCards(const connection_object& obj);
    void onGiveUp(const connection_object& obj);
    void onThrowCards(const connection_object& obj);
    void onFinish(const connection_object& obj);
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
    void removeSeat(int position);
    void onCardTouch(int card, int type);
    void computeHandSlots(float step);

    std::array<UserInfo*, 4> seats_{};
    std::array<CardUp*, 4> counters_{};
    std::array<Card*, 52> cards_{};
    int myPosition_ = -1;
    std::vector<int> positionsInRoom_;
    std::vector<int> hand_;
    std::vector<int> tableSet_;
    std::vector<Card*> tableCards_;
    std::vector<Card*> previousTableCards_;
    bool isMyTurn_ = false;
    bool finishMatch_ = false;
    int touchedCardId_ = -1;
    bool dragging_ = false;
    int receiptCount_ = 0;
    float countdownSeconds_ = 0;
    float raiseTime_ = 0.01f;
    float newRoundDelayUnit_ = 0.3f;
    // Counts the events after which a pending delayed new-round clearing no longer applies.
    int roundEvents_ = 0;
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
    engine::Sprite* statusSprite_ = nullptr;
    engine::Label* countdownLabel_ = nullptr;

private:
    void initCards();
    void createOptionMenu();
    void seatPlayer(const connection_object& player, bool isPlaying);
    void clearTableCards(std::vector<Card*>& cards);
    // The end of a match for each hand: ring stopped, rank shown, own controls hidden, remaining cards shown.
    void showFinishedHands(const std::vector<tienlen_net::PlayerHand>& hands);
};
