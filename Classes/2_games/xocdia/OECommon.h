#pragma once
// The betting board of the Xoc dia table: the plate and bowl, the six doors with their totals, the chips
// of every seat on every door, the chip bar, the banker controls, the result coins and the history. The
// screen decodes the server's messages and calls the operations below; the board sends the game's
// requests through XDNet.
//
// Seat indices are the screen seats 0..8 (0 the own seat while seated); chips fly from and to
// XDConfig::__POSITION__ of a seat. Amounts are in gold, 64-bit.
//
// Stable names: the board "xdBoard"; the doors' touch areas "door1".."door6" with their images
// "doorImage1".., highlight frames "doorFrame1".., labels "doorTotal1".. and "doorOwn1"..; "plate",
// "bowl", "coin1".."coin4"; "betCountdown", "betImage", "bankerAction", "sellImage1"/"sellImage2";
// "historyPanel" with "historyMatch0"..; "btnMaster"; the chip bar "chipBar" with "chip1".."chip4",
// "chipValue1".., "chipMarker", "btnResetBet"; the banker layer "bankerLayer" with "btnSellEven",
// "btnSellOdd", "btnCanAll"; every chip "chipXD".

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/node/Layer.h"

class ChipXD;

namespace engine {
class Label;
class Sprite;
namespace ui {
class Button;
class Layout;
}  // namespace ui
}  // namespace engine

class OECommon : public engine::Layer {
public:
    static constexpr int kSeats = 9;
    static constexpr int kDoors = 6;
    // A restored bet of many units draws at most this many chips (its amount is counted once in full).
    static constexpr int kMaxRestoredChips = 10;
    static constexpr float kBankerSeconds = 6.0f;

    static OECommon* createOECommon();
    bool init() override;
    void update(float dt) override;

    void setRoomState(int state, float countdown);
    void startGame();
    void startBet(float seconds);
    void stopBet();
    void showResult(int result);
    void endGame();
    void reset();
    void userBet(int seat, int door, int chip);
    void userResetBet(int seat);
    // Restores one seat's bets from a room state: each (door, units).
    void showHandBet(int seat, const std::vector<std::pair<int, int>>& bets);
    // Refunds one seat's bets: each (door, units).
    void showHandCoinReturn(int seat, const std::vector<std::pair<int, int>>& bets);
    void showMasterSell(int type);
    void showMasterLayer(bool show);
    void showEnterMaster(bool show);
    void showActionBetLayer(bool show);
    void showBat();
    void showHistoryResult();

    // ---- What is shown, for tests ----
    bool isBetting() const { return betting_; }
    int getSelectedChip() const { return selectedChip_; }
    int64_t getTotal(int door) const;
    int64_t getAmount(int seat, int door) const;
    std::size_t chipCount(int seat, int door) const;
    float getCountdown() const { return countdown_; }

private:
    void buildDoors();
    void buildBowl();
    void buildLabels();
    void buildChipBar();
    void buildBankerLayer();
    void onDoorTouch(int door, int type);
    void selectChip(int chip);
    void onBankerButton();
    void refreshLabels(int door);
    void placeChip(int seat, int door, int chip);
    void sendHome(ChipXD* chip, int seat);
    void clearDoor(int door);
    // Every chip, amount, highlight and banker image off the board; the delayed chips stopped.
    void clearBoard();
    void clearChips();
    void stopPendingBets();
    void showBankerAction(const char* frame, float seconds);
    float random01();
    static bool validSeat(int seat) { return seat >= 0 && seat < kSeats; }
    static bool validDoor(int door) { return door >= 1 && door <= kDoors; }

    engine::Size window_;
    bool betting_ = false;
    float countdown_ = 0;
    int selectedChip_ = 1;
    std::mt19937 random_{std::random_device{}()};

    std::array<std::array<std::vector<ChipXD*>, kDoors + 1>, kSeats> chips_{};
    std::array<std::array<int64_t, kDoors + 1>, kSeats> amounts_{};
    std::array<int64_t, kDoors + 1> totals_{};

    std::array<engine::Sprite*, kDoors + 1> doors_{};
    std::array<engine::Sprite*, kDoors + 1> frames_{};
    std::array<engine::Label*, kDoors + 1> totalLabels_{};
    std::array<engine::Label*, kDoors + 1> ownLabels_{};
    std::array<engine::Vec2, kDoors + 1> chipOrigin_{};
    std::array<engine::Size, kDoors + 1> chipArea_{};
    std::array<engine::Sprite*, 3> sellImages_{};
    std::array<engine::Sprite*, 4> coins_{};
    std::array<engine::Label*, 5> chipValues_{};
    std::array<engine::ui::Button*, 5> chipButtons_{};

    engine::Sprite* plate_ = nullptr;
    engine::Sprite* bowl_ = nullptr;
    engine::Vec2 bowlHome_;
    engine::Label* countdownLabel_ = nullptr;
    engine::Sprite* betImage_ = nullptr;
    engine::Sprite* bankerAction_ = nullptr;
    engine::Sprite* historyPanel_ = nullptr;
    engine::ui::Button* bankerButton_ = nullptr;
    engine::Layer* chipBar_ = nullptr;
    engine::Sprite* chipMarker_ = nullptr;
    engine::Layer* bankerLayer_ = nullptr;
    // Runs the delayed chips of restored bets, so that a reset or a new match stops them all at once.
    engine::Node* pendingBets_ = nullptr;
};
