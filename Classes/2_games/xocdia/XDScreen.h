#pragma once
// The Xoc dia table (game type 9): up to nine players bet on four coins shaken under a bowl, optionally
// against a banker. The screen keeps the seats and decodes the server's messages into calls on the
// betting board (OECommon), which does the visible work.
//
// Stable names: the seats "seat0".."seat8" (by server position), "xdRoomImage" with "xdRoomCountdown",
// and the board "xdBoard" (see OECommon).

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "2_games/xocdia/XDPayloads.h"
#include "3_table/GameBaseScreen.h"
#include "3_table/seat/SeatSlots.h"

class OECommon;
class UserInfo;
class connection_object;

namespace engine {
class Label;
class Scene;
class Sprite;
}  // namespace engine

class XDScreen : public GameBaseScreen {
public:
    static constexpr const char* kSceneName = "XDScreen";
    static constexpr int kSeats = 9;

    static engine::Scene* createScene();
    static XDScreen* create();
    bool init() override;
    void update(float dt) override;
    bool onUpdateResponseQueue(const char* cmd, std::shared_ptr<connection_object> obj);
    std::vector<UserInfo*> getTableSeats() override;

    void initXDConfig();
    void initUI();
    static std::string convertToBase(int64_t value);
    // The room image (0 playing, 1 waiting for players, 2 next match starting, 3 next match in; -1
    // hides it) and, for seconds >= 0, its countdown.
    void setSpriteRoom(int kind, float seconds);
    void reset();

    static int checkIndexRoom(const std::vector<int>& list, int value);
    std::vector<int> arrangePos() const;
    // The screen seat 0-8 of a position, -1 for a position not at the table.
    int getIndexFromPosition(int position) const;
    void resetPositionUser();
    void createPlayer(const connection_object& player, bool playing);

    void onNewPlayer(const connection_object& obj);
    void onPlayerLeave(const connection_object& obj);
    void onDola(const connection_object& obj);
    void onXDRoomState(const connection_object& obj);
    void onRestart(const connection_object& obj);

    // ---- What is shown, for tests ----
    OECommon* getBoard() const { return board_; }
    const std::vector<int>& getPlayers() const { return players_; }
    UserInfo* getSeatWidget(int position) const;
    engine::Sprite* getRoomImage() const { return roomImage_; }

private:
    static bool validPosition(int position) { return position >= 0 && position < kSeats; }
    bool seated() const;
    // The seat widget of a position at the table together with its screen seat; null when there is none.
    UserInfo* playerAt(int position, int* seat) const;
    void replaceBoard();
    void createPlayers(const connection_object& obj);
    void applyEvents(const std::vector<xd_payloads::BetEvent>& events);
    void onOwnBet(const connection_object& obj);
    void onOwnReset();
    void onBetEvents(const connection_object& obj);
    void onRefunds(const connection_object& obj);
    void onResult(const connection_object& obj);
    void onNewMaster(const connection_object& obj);
    void onNoMaster();
    void onMasterSell(int type);
    void toastText(const std::string& text);

    std::vector<int> players_;  // positions, in the order the players were created
    SeatSlots<kSeats> seats_;
    float roomCountdown_ = 0;

    engine::Sprite* roomImage_ = nullptr;
    engine::Label* roomLabel_ = nullptr;
    OECommon* board_ = nullptr;
};
