#pragma once

#include <memory>
#include <vector>

#include "2_games/phom/PhomMessages.h"
#include "3_table/GameBaseScreen.h"

class CardCommon;
class DistributeCard;
class PlayerAvatar;
class ResultLayer;
class UserInfo;

namespace engine {
class Label;
class Scene;
class Sprite;
}  // namespace engine

// The Phom (Ta la) table: up to four players. It seats the server's positions on the four places of the
// screen, reads the Phom messages and drives the hand and board controller, the deal to the other seats and
// their face-down hands from them. The server runs the game; the screen shows what it is told and opens the
// controls of the player whose turn the server names.
//
// Stable names: "statusImage", "statusCountdown"; the controller's names (CardCommon); "cardBack" in each
// face-down hand "hand0".."hand3" (by server position); "dealLayer".
class TalaScreen : public GameBaseScreen {
public:
    static constexpr const char* kSceneName = "TalaScreen";

    static engine::Scene* createScene();
    static TalaScreen* create();
    bool init() override;
    void update(float dt) override;
    bool onUpdateResponseQueue(const char* cmd, std::shared_ptr<connection_object> obj);

    void initTALAConfig();
    void initUI();

    int getIndexFromPosition(int position) const;
    std::vector<int> arrangePos() const;
    static int checkIndexRoom(const std::vector<int>& list, int value);
    void resetPositionUser();
    void createPlayer(const phom_msg::Player& player, bool playing);
    int checkUserPlayInRoom() const;
    void setUserFight(int position, float seconds);
    void setSpriteRoom(int index, float seconds);
    void showRankUser(int position, int rank);
    void reset();

    void onPhomRoomState(const connection_object& obj);
    void onPhomDealCards(const connection_object& obj);
    void onPhomPickCard(const connection_object& obj);
    void onPhomThrowCard(const connection_object& obj);
    void onPhomTakeCard(const connection_object& obj);
    void onPhomRevealPhoms(const connection_object& obj);
    void onPhomSendCard(const connection_object& obj);
    void onPhomFinish(const phom_msg::Finish& finish);
    void onRestart(const connection_object& obj);
    void onNewPlayer(const connection_object& obj);
    void onPlayerLeave(const connection_object& obj);
    void onDola(const connection_object& obj);

    std::vector<UserInfo*> getTableSeats() override;

    CardCommon* getCardCommon() const { return cardCommon; }
    DistributeCard* getDistributeCard() const { return distributeCard; }
    PlayerAvatar* getPlayerAvatar(int position) const;
    UserInfo* getSeat(int position) const;
    const std::vector<int>& getOccupiedPositions() const { return occupiedPositions; }
    int getNocSize() const { return nocSize; }
    float getStatusSeconds() const { return statusSeconds; }

private:
    // The seat index of a server position, -1 for a position outside 0..3.
    int seatOf(int position) const;
    bool isMe(const UserInfo* seat) const;
    // A seat widget for the player (replacing one already at its position).
    UserInfo* seatPlayer(const phom_msg::Player& player, bool playing);
    void stopRing(int position);
    void afterMove(const std::optional<phom_msg::Finish>& finish);
    void openDrawOrTake(int position);
    void openSendTurn(int position, const phom_rules::CardList& sendable, int seconds);
    void showError(const connection_object& obj);
    void showReceiptGold(int userId, int64_t amount);

    CardCommon* cardCommon = nullptr;
    DistributeCard* distributeCard = nullptr;
    PlayerAvatar* playerAvatars[4] = {};
    ResultLayer* resultLayer = nullptr;
    float statusSeconds = 0;
    engine::Sprite* statusSprite = nullptr;
    engine::Label* countdownLabel = nullptr;
    std::vector<int> occupiedPositions;
    int dolaCount = 0;
    UserInfo* seats[4] = {};
    int nocSize = 0;
};
