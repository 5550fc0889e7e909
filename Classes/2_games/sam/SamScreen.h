#pragma once

#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "2_games/sam/SamNet.h"
#include "3_table/shedding/HandTouch.h"
#include "3_table/shedding/Receipts.h"
#include "3_table/shedding/RoomStatusSign.h"
#include "3_table/shedding/SheddingHand.h"
#include "3_table/shedding/TableSeats.h"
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

// The Sam table for up to four players with ten cards each. After the deal every player may announce Sam
// (to shed the whole hand before anyone else) or decline during a short countdown; then the announcer, or
// the first player the server names, leads, and play runs with throws and passes until the results. The
// server runs the game; the screen shows what it reports and sends the player's choices: "2b" (throw the
// selected cards, checked by the move rules first), "2a" (pass), "2c" (announce Sam) and "2d" (decline).
//
// Positions are the server's seats 0..3; a place is where a seat stands on the screen (0 bottom, 1 right,
// 2 top, 3 left). Stable names: "btnThrow", "btnTakeDown", "btnPass" in "optionLayer"; "btnBaoSam",
// "btnHuySam" in "announceLayer"; "arrow", "statusText", "statusCountdown", "oneCardBanner",
// "card_<id>", "seat<position>", "counter<place>".
class SamScreen : public GameBaseScreen {
public:
    static constexpr const char* kSceneName = "SamScreen";
    static engine::Scene* createScene();
    static SamScreen* create();
    bool init() override;
    void update(float dt) override;

    bool onUpdateResponseQueue(const char* cmd, std::shared_ptr<connection_object> obj);

    virtual bool get_sam_is_finish_match() const { return finishMatch_; }
    virtual void set_sam_is_finish_match(bool finished) { finishMatch_ = finished; }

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
    void reset();
    void showRankUser(int position, int rank);
    void showEndCards(int place, const std::vector<int>& cards);
    void showBao1cay(int place);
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
    void onAnnounceSamButton();
    void onDeclineSamButton();

    // ---- What tests and scripts read -----------------------------------------------------------------------
    const std::vector<int>& getHand() const { return hand_; }
    const std::vector<int>& getTableSet() const { return tableSet_; }
    bool isMyTurn() const { return isMyTurn_; }
    int getMyPosition() const { return table_.myPosition(); }
    const std::vector<int>& getPositionsInRoom() const { return table_.positions(); }
    Card* cardOf(int id) const;
    CardUp* counterAt(int place) const;
    UserInfo* seatOf(int position) const;
    engine::Vec2 handSlot(int i) const;

    // The opacity of a dimmed button, below what the announce buttons need to act.
    static constexpr int kDimOpacity = 150;
    static constexpr int kActOpacity = 250;
    static constexpr float kTurnSeconds = 15;
    static constexpr float kAnnounceDelay = 2.2f;

private:
    void initSamConfig();
    void initCards();
    void createOptionMenu();
    void createOptionMenuSam();
    void createArrow();

    void onRoomState(const connection_object& obj);
    void onDealCards(const connection_object& obj);
    void onAnnounce(const connection_object& obj);
    void onDecline(const connection_object& obj);
    void onSamFirstPlayer(int position);
    void onThrowCards(const connection_object& obj);
    void onGiveUp(const connection_object& obj);
    void onRestart(const connection_object& obj);
    void onPlayerLeave(const connection_object& obj);
    void onDola(const connection_object& obj);
    void onError(const connection_object& obj);

    // The match's end: flag, count, each hand's result and cards, the restart ring, and no turn left.
    void finishMatch(const std::vector<sam_net::PlayerHand>& hands);
    void onGameFinished(const sam_net::PlayerHand& hand);
    // The announce countdown and its menu, once the deal has been seen.
    void startAnnounce();
    // A pending start of the announce countdown no longer applies.
    void dropAnnounceStart() { ++announceEvents_; }
    // The announce phase is over for the player: the option menu replaces the announce menu.
    void showPlayMenu();
    void hideTextImagesLater(float delay, bool onlyPlaying);

    // Seats a player; false when the record names no seat of the table.
    bool seatPlayer(const connection_object& player, bool isPlaying);
    bool seatedAndPlaying(int position) const;
    void setBadge(int position, int count);

    shedding::Hand handState() const;
    std::vector<int> selectedCards() const;
    std::vector<int> heldCards() const;
    void removeFromHand(int card);
    void moveCardTo(Card* card, const engine::Vec2& target, float duration, bool eased);
    void lowerCards(const std::vector<int>& cards);
    void raiseCards(const std::vector<int>& cards);
    void lowerSelection();
    void placeArrow(shedding::Arrow arrow);
    void setButtonBright(engine::ui::Button* button, bool bright);
    void sendThrow(const std::vector<int>& cards);
    void onCardTouch(int card, int type);
    // The tap on a held card: it goes up or down, and during the own turn the suggestions follow.
    void flipCard(int card);
    // The width the hand spreads over, from the first slot to the window's edge less half a card.
    float handWidth() const;
    void computeHandSlots(float step);
    void clearTableCards(std::vector<Card*>& cards);
    engine::Vec2 tablePlace(int i, int n) const;
    engine::Vec2 centre() const;

    shedding::TableSeats table_{"sam"};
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
    int announceEvents_ = 0;
    std::minstd_rand random_{std::random_device{}()};

    std::array<engine::Vec2, 4> seatPoints_{};
    engine::Vec2 ownSeatPoint_;
    std::array<engine::Vec2, 4> counterPoints_{};
    std::array<engine::Vec2, 10> handSlots_{};
    engine::Vec2 tableCentre_;

    engine::ui::Layout* optionLayer_ = nullptr;
    engine::ui::Layout* announceLayer_ = nullptr;
    engine::ui::Button* throwButton_ = nullptr;
    engine::ui::Button* takeDownButton_ = nullptr;
    engine::ui::Button* passButton_ = nullptr;
    engine::ui::Button* announceButton_ = nullptr;
    engine::ui::Button* declineButton_ = nullptr;
    engine::Sprite* arrow_ = nullptr;
    shedding::RoomStatusSign status_;
};
