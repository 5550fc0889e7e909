#pragma once
// The Mau binh table (game type 11), up to four players: the seats, the deal, the own-hand layer, the
// handlers of the table's responses and the timed reveal of a result chi by chi.
//
// Stable names: "mbRoomImage" with "mbRoomCountdown", "mbChiTitle", the own-hand layer "mbCardCommon"
// (see MBCardCommon) and the deal layer "mbDeal".

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "2_games/maubinh/MBResult.h"
#include "3_table/GameBaseScreen.h"
#include "3_table/seat/SeatSlots.h"

class DistributeMBCard;
class MBCardCommon;
class UserInfo;
class connection_object;

namespace engine {
class Label;
class Scene;
class Sprite;
}  // namespace engine

class MBScreen : public GameBaseScreen {
public:
    static constexpr const char* kSceneName = "MBScreen";
    static constexpr int kSeats = 4;

    static engine::Scene* createScene();
    static MBScreen* create();
    bool init() override;
    void update(float dt) override;
    bool onUpdateResponseQueue(const char* cmd, std::shared_ptr<connection_object> obj);
    std::vector<UserInfo*> getTableSeats() override;

    void initMBConfig();
    void initUI();
    // The room image (0 playing, 1 waiting for players, 2 next match starting, 3 next match in; -1
    // hides it) and, for seconds >= 0, its countdown.
    void setSpriteRoom(int kind, float seconds);
    void reset();

    static int checkIndexRoom(const std::vector<int>& list, int value);
    std::vector<int> arrangePos() const;
    // The seat 0-3 of a position, -1 for a position not at the table.
    int getIndexFromPosition(int position) const;
    void resetPositionUser();
    void createPlayer(const connection_object& player, bool playing);

    void onNewPlayer(const connection_object& obj);
    void onPlayerLeave(const connection_object& obj);
    void onDola(const connection_object& obj);
    void onMBRoomState(const connection_object& obj);
    void onMBDealCards(const connection_object& obj, float seconds);
    void onDoneHandCard(const connection_object& obj);
    void onUnDoneHandCard(const connection_object& obj);
    void onMBResult(const connection_object& result);
    void onMBFinish();
    void onRestart(const connection_object& obj);

    // ---- What is shown, for tests ----
    MBCardCommon* getCardCommon() const { return cardCommon_; }
    DistributeMBCard* getDistribute() const { return distribute_; }
    const std::vector<int>& getPlayers() const { return players_; }
    const std::vector<int>& getResultList() const { return resultList_; }
    UserInfo* getSeatWidget(int position) const;
    engine::Sprite* getChiTitle() const { return chiTitle_; }
    engine::Sprite* getRoomImage() const { return roomImage_; }

private:
    bool validPosition(int position) const { return position >= 0 && position < kSeats; }
    // The seats of every listed position that has one.
    std::vector<int> seatsOf(const std::vector<int>& positions) const;
    void removeFromResult(int position);
    void showResultWord(UserInfo* widget, int64_t amount);
    int64_t money(int64_t chiCount) const;
    void unscheduleResult();
    void revealChi(int chi);
    void revealEnd();
    void onReady(const connection_object& obj);
    void onError(const connection_object& obj);
    void onStartCountdown();

    std::vector<int> players_;     // positions, in the order the players were created
    std::vector<int> resultList_;  // positions still taking part in the chi reveals
    SeatSlots<kSeats> seats_;
    MBResult result_;
    float roomCountdown_ = 0;

    engine::Sprite* roomImage_ = nullptr;
    engine::Label* roomLabel_ = nullptr;
    engine::Sprite* chiTitle_ = nullptr;
    MBCardCommon* cardCommon_ = nullptr;
    DistributeMBCard* distribute_ = nullptr;
};
