#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "2_games/bacay/BacayBets.h"
#include "3_table/GameBaseScreen.h"
#include "3_table/seat/SeatSlots.h"
#include "3_table/shedding/RoomStatusSign.h"

class BCCardCommon;
class BCPlayerAvatar;
class DistributeBCCard;
class UserInfo;
class connection_object;

namespace engine {
class Label;
class Scene;
class Sprite;
namespace ui {
class Button;
class ImageView;
class Layout;
class Slider;
}  // namespace ui
}  // namespace engine

// The Ba cây table (game type 3): up to seven players around the table, one of them the banker. A round
// bets (every non-banker seat is staked the table stake and may raise and pay into the chicken pot), deals
// three face-down cards to each player, lets each turn them all at once or one by one, and shows the
// points and the gold won. The banker is drawn by one card per player when needed; players may make side
// bets with each other.
//
// Stable names: "seat<position>" (the seats), "bcPlace<place>" (the seat decorations), "bcCards" and
// "bcDeal" (card layers), "ownHand" (the own-hand touch area), "betLayer" with "betSlider", "betAmount"
// and "btnBet", "btnBoderBet" (side bets), "bcDim", "statusText" and "statusCountdown".
class BacayScreen : public GameBaseScreen {
public:
    static constexpr const char* kSceneName = "BacayScreen";
    static engine::Scene* createScene();
    static BacayScreen* create();
    bool init() override;
    void update(float dt) override;
    bool onUpdateResponseQueue(const char* cmd, std::shared_ptr<connection_object> obj);

    // ---- Seats -----------------------------------------------------------------------------------------
    void initBaCayConfig();
    void initUI();
    std::vector<int> arrangePos() const;
    // The display place 0..6 of a seat position; -1 when nobody sits there.
    int getIndexFromPosition(int position) const;
    void resetPositionUser();
    // A seat from a player object; a position outside the table is dropped.
    void createPlayer(const connection_object& player, bool playing);

    // ---- Phases ----------------------------------------------------------------------------------------
    void setSpriteRoom(int type, float seconds);
    void createBetLayer();
    void onBCBet(int seconds);
    void onBCSelectMaster(float seconds);
    void onBCDealCard(float seconds);
    void onBCRevealCard(int position, const std::string& cards, bool all);
    void onBCFinish(float seconds);
    void reset();

    // ---- What the table shows --------------------------------------------------------------------------
    UserInfo* seatAt(int position) const;
    BCPlayerAvatar* avatarAt(int place) const;
    BCPlayerAvatar* avatarOf(int position) const;
    BCCardCommon* cardLayer() const { return cardCommon_; }
    DistributeBCCard* dealLayer() const { return distribute_; }
    engine::Node* betLayer() const { return betLayer_; }
    engine::ui::Slider* betSlider() const { return slider_; }
    int64_t currentBet() const { return currentBet_; }
    engine::ui::Layout* ownHandArea() const { return ownHand_; }
    engine::ui::Button* boderButton() const { return boderButton_; }
    engine::ui::ImageView* dimOverlay() const { return dim_; }
    const std::vector<int>& positions() const { return positions_; }
    bool oneByOne() const { return oneByOne_; }

protected:
    bool jarWinShownToEveryone() const override { return false; }

private:
    static bool validPosition(int position);
    bool isBanker(int position) const;
    void markBanker();
    void takeFromSeat(int position, int64_t amount);
    void openOwnHand(bool open);
    void onSlider();

    void onRoomState(const connection_object& obj);
    void onPlayerLeave(const connection_object& obj);
    void onUserBet(const connection_object& obj);
    void onSelectMaster(const connection_object& obj);
    void onNewMaster(const connection_object& obj);
    void onOwnHandTap();
    void onFinish(const connection_object& obj);
    void onRestart(const connection_object& obj);
    void onChicken(int position);
    void onInvite(const connection_object& obj);
    void onReply(const connection_object& obj);
    void onBoderButton();
    void onDola(const connection_object& obj);
    void onNotice(const connection_object& obj);
    void onError(const connection_object& obj);
    void toastMaster(const char* textKey, int position);

    SeatSlots<7> seats_;
    std::array<int, 7> receipts_{};
    std::vector<int> positions_;
    BacayTakings takings_;
    int64_t currentBet_ = 0;
    bool oneByOne_ = false;
    // Counts resets, so a delayed step of an earlier round can tell it is out of date.
    unsigned rounds_ = 0;

    engine::ui::ImageView* dim_ = nullptr;
    shedding::RoomStatusSign status_;
    BCCardCommon* cardCommon_ = nullptr;
    DistributeBCCard* distribute_ = nullptr;
    std::array<BCPlayerAvatar*, 7> avatars_{};
    engine::ui::Layout* ownHand_ = nullptr;
    engine::ui::Button* boderButton_ = nullptr;
    engine::Node* betLayer_ = nullptr;
    engine::ui::Slider* slider_ = nullptr;
    engine::Label* amountLabel_ = nullptr;
};
