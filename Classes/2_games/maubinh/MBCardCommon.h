#pragma once
// The own-hand layer of the Mau binh table: it owns the 52 card sprites, lets the player arrange the 13
// dealt cards into chi 1, 2 and 3 by dropping one card onto another, swaps chi 1 and chi 2 on a button,
// shows each chi's category and the binh lung warning as the hand changes, counts the arranging time
// down, submits the arrangement (by the button, or by itself 2 s before the time runs out), and during
// the result shows every seat's cards chi by chi with their category and special-hand pictures.
//
// Seats are the screen's seats 0 (bottom, own while seated) .. 3; seat 0 holds the own arrangement while
// the player is seated (MBConfig::__MY_INDEX__ >= 0). Every seat or chi number from a caller is checked
// before it is used as an index.
//
// Stable names: "btnReady", "btnArrangeDone", "btnSwapChi", "mbOverlay", "mbTitle", "mbCountdown" with
// "mbCountdownLabel", "mbChiPanel" with "mbChiLabel1" .. "mbChiLabel3", "mbBinhLung", the cards
// "mbCard<id>", and per seat s: "mbResult<s>", "mbStatus<s>", "mbGlow<s>", "mbPlate<s>".

#include <array>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/node/Layer.h"
#include "engine/ui/Widget.h"
#include "2_games/maubinh/MBLayout.h"

class MBCard;

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
namespace ui {
class Button;
class ImageView;
}  // namespace ui
}  // namespace engine

class MBCardCommon : public engine::Layer {
public:
    static constexpr int kSeats = 4;

    static MBCardCommon* createCardCommon();
    bool init() override;
    void update(float dt) override;

    // ---- The hand rules on this table's lists ----------------------------------------------------------
    // The special hand at a seat: the own arrangement for seat 0 while seated, else the seat's list.
    int getMBToiTrang(int seat) const;
    // The binh lung warning (or the special glow) of the own arrangement; nothing for other than 13 cards.
    void controlStatusMe();

    // ---- Arranging -------------------------------------------------------------------------------------
    // Starts arranging the dealt cards (wire codes; empty while watching) with the seconds left.
    void showMyCards(const std::string& cards, float seconds);
    void controlReadyBtn(bool show);
    void controlXepxongBtn(bool show);
    void controlTimeCount(bool show);
    // The "arranging" / "arranged" mark beside a seat.
    void controlUserStatus(int seat, bool done, bool show);
    void showPropertyChi();
    // Swaps chi 1 and chi 2 of the own arrangement.
    void doichiAction();
    // Swaps two cards of the own arrangement (card ids).
    void swapCard(int a, int b);
    // Submits (false while arranging), re-opens (false after a submit) or closes for the result (true).
    void controlHandCards(bool close);

    // ---- Result ----------------------------------------------------------------------------------------
    void showHandCards(int seat);
    // A seat's cards of the result, in chi order (ids outside 0..51 and more than 13 cards are dropped).
    void updateCardUserData(int seat, const std::vector<int>& cards);
    // Highlights chi 1, 2 or 3 of the listed seats; any other chi restores all seats.
    void compareChi(int chi, const std::vector<int>& seats);
    void showSprMB(int seat, int chi, const std::vector<int>& cards);
    // The picture of a special hand (1-9), binh lung (0) or a result the screen names (10-16).
    void showSpecialMB(int seat, int code);
    void finish();
    void reset();

    // ---- What is shown, for the screen and its tests ---------------------------------------------------
    const std::vector<int>& getMyCards() const { return myCards_; }
    const std::vector<int>& getSeatCards(int seat) const;
    MBCard* getCard(int id) const;
    bool isArranging() const;
    bool isDragging() const { return touchedId_ >= 0 || draggedId_ >= 0; }
    float getRemaining() const { return remaining_; }
    engine::Sprite* getResultImage(int seat) const;
    engine::Sprite* getStatusImage(int seat) const;
    engine::Sprite* getGlow(int seat) const;
    engine::Sprite* getCategoryImage(int seat) const;

private:
    struct SeatMarks {
        engine::Sprite* result = nullptr;
        engine::Sprite* status = nullptr;
        engine::Sprite* glow = nullptr;
        engine::Sprite* plate = nullptr;
        engine::Sprite* category = nullptr;
    };

    void buildButtons();
    void buildCountdown();
    void buildChiPanel();
    void buildSeatMarks();
    void onCardTouch(MBCard* card, engine::ui::Widget::TouchEventType type);
    void onCardMoved(MBCard* card);
    void onCardReleased(MBCard* card);
    // Ends a drag under way: the dragged card goes back to its start and no card stays a target.
    void cancelDrag();
    void clearTargets();
    // Each own card's chi, z-order and, over `duration`, its arranging slot.
    void placeArranging(float duration);
    // Each own card moved over 0.2 s to the own seat layout, `spread` 1.0 or 0.9.
    void placeAtOwnSeat(float spread);
    void automaticSubmit();
    void playCategorySound(int type);

    bool seated() const;
    // The position of a card id in the own arrangement, or -1.
    int positionOf(int id) const;
    bool validSeat(int seat) const { return seat >= 0 && seat < kSeats; }
    bool ownSeat(int seat) const { return seat == 0 && seated(); }
    float seatScale(int seat) const { return ownSeat(seat) ? 1.0f : 0.6f; }
    MBLayout::Geometry geometry() const;
    engine::Vec2 seatCentre(int seat) const;

    std::vector<int> myCards_;
    std::array<std::vector<int>, kSeats> seatCards_;
    bool submitted_ = false;

    int touchedId_ = -1;
    int draggedId_ = -1;
    int targetIndex_ = -1;
    engine::Vec2 dragStart_;
    engine::Vec2 targetPosition_;

    float remaining_ = 0;
    float total_ = 0;

    engine::Size window_;
    engine::ui::Button* readyButton_ = nullptr;
    engine::ui::Button* arrangeDoneButton_ = nullptr;
    engine::ui::Button* swapChiButton_ = nullptr;
    engine::ui::ImageView* overlay_ = nullptr;
    engine::Layer* cardLayer_ = nullptr;
    std::array<MBCard*, 52> cards_{};
    engine::Sprite* title_ = nullptr;
    engine::Sprite* ring_ = nullptr;
    engine::ProgressTimer* progress_ = nullptr;
    engine::Label* countLabel_ = nullptr;
    engine::ui::ImageView* chiPanel_ = nullptr;
    std::array<engine::Label*, 3> chiLabels_{};
    std::array<engine::Sprite*, 3> chiMarkers_{};
    engine::Sprite* binhLung_ = nullptr;
    std::array<SeatMarks, kSeats> marks_{};
};
