#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "2_games/lieng/LiengBets.h"
#include "3_table/GameBaseScreen.h"

class DistributeLiengCard;
class LiengCardCommon;
class LiengPlayerAvatar;
class UserInfo;
class connection_object;

namespace engine {
class Label;
class Scene;
class Sprite;
namespace ui {
class Button;
class ImageView;
class Slider;
}  // namespace ui
}  // namespace engine

// The Liêng table (game type 8): five seats placed around the table relative to the player, the deal,
// the player's own three cards face up and the others' face down, one turn ring at a time, the raise, call
// and fold controls on the player's turns, and every hand revealed and labelled at the end of a match.
//
// Stable names: "btnRaise", "btnCall", "btnFold" on the option layer "optionLayer"; the bet layer
// "betLayer" with "betDim", "betSlider", "betAmount" and "btnConfirmRaise"; "roomSprite" and
// "roomCountdown"; the seat decorations "liengPlace0" .. "liengPlace4", the deal layer "liengDeal" and the
// hand layer "liengCards" (with "potCoin" and "potLabel").
class LiengScreen : public GameBaseScreen {
public:
    static engine::Scene* createScene();
    static LiengScreen* create();
    bool init() override;
    void update(float dt) override;
    bool onUpdateResponseQueue(const char* cmd, std::shared_ptr<connection_object> obj);

    // ---- Hands (the rules live in LiengHand) -----------------------------------------------------------
    static int getValue(int id);
    static int getProperty(int id);
    static std::vector<int> getSortByValue(std::vector<int> ids);
    static bool checkLieng(std::string cards);
    static bool checkAnh(std::string cards);
    static bool checkSap(std::string cards);
    static int getPoint(std::string cards);
    static int checkIndexRoom(std::vector<int> list, int v);

    // ---- Seats -----------------------------------------------------------------------------------------
    void initLiengConfig();
    void initUI();
    std::vector<int> arrangePos() const;
    // The place 0..4 of a server position, -1 when nobody sits there.
    int getIndexFromPosition(int position) const;
    void resetPositionUser();
    // A seat from a player object; a position outside the table is dropped.
    void createPlayer(const connection_object& player, bool playing);

    // ---- Table state -----------------------------------------------------------------------------------
    void setSpriteRoom(int type, float seconds);
    void setUserFight(int position, float seconds);
    void controlOptionMenu(bool show);
    void reset();

    // ---- What the table shows --------------------------------------------------------------------------
    UserInfo* seatAt(int position) const;
    LiengPlayerAvatar* placeLayer(int place) const;
    DistributeLiengCard* dealLayer() const { return distribute_; }
    LiengCardCommon* cardLayer() const { return cardCommon_; }
    engine::Node* optionLayer() const { return optionLayer_; }
    engine::Node* betLayer() const { return betLayer_; }
    engine::ui::Button* raiseButton() const { return raiseButton_; }
    engine::Sprite* roomSprite() const { return roomSprite_; }
    engine::Label* countdownLabel() const { return countdownLabel_; }
    const LiengBets& bets() const { return bets_; }
    const std::vector<int>& arrivalOrder() const { return arrival_; }
    const std::vector<int>& ownCards() const { return ownCards_; }
    bool isMyTurn() const { return myTurn_; }

protected:
    bool jarWinShownToEveryone() const override { return false; }

private:
    static bool validPosition(int position);
    bool seated() const;
    bool isOwnTurn(int position) const;
    void showPot();
    void labelHand(const std::vector<int>& ids, int place, bool afterReturn);
    void removeSeat(int position);

    void onRoomState(const connection_object& obj);
    void onPlayerLeave(const connection_object& obj);
    void onDeal(const connection_object& obj);
    void onAction(const connection_object& obj, int decision);
    void onFinish(const connection_object& finish);
    void onRestart(const connection_object& obj);
    void onReceipts(const connection_object& obj);
    void onError(const connection_object& obj);

    void onRaiseButton();
    void onConfirmRaise();
    void onSlider();

    std::array<UserInfo*, 5> seats_{};
    std::vector<int> arrival_;
    std::vector<int> ownCards_;
    LiengBets bets_;
    bool myTurn_ = false;
    float roomCountdown_ = 0;
    // Counts the messages that move a match on (deal, action, restart), so a deal's delayed step can tell
    // whether the match moved on before it ran.
    unsigned matchSteps_ = 0;
    unsigned restarts_ = 0;

    engine::Sprite* roomSprite_ = nullptr;
    engine::Label* countdownLabel_ = nullptr;
    DistributeLiengCard* distribute_ = nullptr;
    LiengCardCommon* cardCommon_ = nullptr;
    std::array<LiengPlayerAvatar*, 5> avatars_{};
    engine::Node* optionLayer_ = nullptr;
    engine::ui::Button* raiseButton_ = nullptr;
    engine::ui::Button* callButton_ = nullptr;
    engine::ui::Button* foldButton_ = nullptr;
    engine::Node* betLayer_ = nullptr;
    engine::ui::ImageView* betDim_ = nullptr;
    engine::ui::Slider* slider_ = nullptr;
    engine::Label* amountLabel_ = nullptr;
    engine::ui::Button* confirmButton_ = nullptr;
};
