#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/node/Layer.h"

class connection_object;

namespace engine {
class Label;
class Sprite;
namespace ui {
class Button;
class ImageView;
class Layout;
class ScrollView;
}  // namespace ui
}  // namespace engine

// The Tài xỉu dice game: one server-run match at a time for every player. The layer shows the match (id,
// countdown, totals and players on each side), takes the user's bet on tài or xỉu (chips, doubling or the
// keypad), rolls the dice, shows the payout, and keeps the strip of recent results, the bet log, the
// trend chart and the rules. It takes its responses from the queue every frame, also while hidden.
//
// Stable names: "txBoard", "btnTxClose", "lbTxMatch", "lbTxCountdown", "lbTxTotalTai", "lbTxTotalXiu",
// "lbTxPlayersTai", "lbTxPlayersXiu", "lbTxOwnTai", "lbTxOwnXiu", "lbTxPendingTai", "lbTxPendingXiu",
// "lbTxGold", "btnTxTai", "btnTxXiu", "btnTxChip0".."btnTxChip4", "btnTxX2", "btnTxCancel",
// "btnTxConfirm", "btnTxOther", "txKeypad" (keys "btnTxKey0".."btnTxKey9", "btnTxKey000", "btnTxKeyDel",
// "btnTxQuick", "btnTxKeypadCancel", "btnTxKeypadConfirm"), "txBowl", "txDie0".."txDie2", "btnTxResult"
// ("lbTxResult"), "txPayout" ("lbTxRefund", "lbTxWin"), "txStrip" (icons "txStrip<i>"), "txMarker",
// "btnTxRules", "btnTxLogs", "btnTxTrend", "txDimmer", "txLogsPanel" ("txLogsList", rows "txLogRow<i>"),
// "txRulesPanel", "txTrendPanel" ("txTrendBoard", cells "txCell<i>", "lbTxTrendTai", "lbTxTrendXiu"), and
// the panels' close buttons "btnTxLogsClose", "btnTxRulesClose", "btnTxTrendClose".
class TaiXiuLayer : public engine::Layer {
public:
    // Side of the bet being composed.
    enum Side { kClosed = -1, kNone = 0, kTai = 1, kXiu = 2 };

    // A new, visible layer. Its bets and close go to the zone whatever `roomFlag` says: the dice game is
    // the zone's, and a layer first built in the lobby has no room to address.
    static TaiXiuLayer* createTaiXiuLayer(bool roomFlag);
    using engine::Layer::init;
    bool init(bool roomFlag);

    void showTXLayer(bool show);
    void update(float dt) override;
    bool onUpdateResponseQueue(const char* cmd, std::shared_ptr<connection_object> obj);

    // ---- The match -------------------------------------------------------------------------------------
    void onUpdateState(const connection_object& obj);
    void playAnim(const connection_object& obj);
    void showResultEffect(int dices);
    void resetMatch();

    // ---- Betting ---------------------------------------------------------------------------------------
    void chooseSide(int side);
    void showButtonBet(bool show);
    // button 0..4 the chips, 5 "X2".
    void buttonBetClick(int button);
    // keys as tx_bets::keyed: 0..9, tx_bets::kKeyThousand, tx_bets::kKeyDelete.
    void buttonSoKhacClick(int key);
    void sokhacClick(bool quick);
    void showSoKhacLayer(bool show);
    void cancelBet();
    void onConfirmBet(bool keypad);
    void onCloseTaiXiu();
    static int64_t encodeBet(long long matchId, long long amount);

    // ---- History, log, trend, rules --------------------------------------------------------------------
    static std::string toBinary(int value);
    static std::string char2b(unsigned char byte);
    void showHistoryResult(int mode);
    void drawHistories();
    void showLogsLayer(bool show);
    void showRuleLayer(bool show);
    void showSocauLayer(bool show);

    // What tests and the scripted roads read.
    const std::string& history() const { return history_; }
    int side() const { return side_; }
    int64_t pending(int side) const { return side == kTai ? pendingTai_ : pendingXiu_; }
    float remainingSeconds() const { return remaining_; }

    static constexpr float kPayoutDelay = 5.0f;
    static constexpr const char* kPayoutKey = "txPayout";

private:
    void buildBoard();
    void buildBetButtons();
    void createSoKhacLayer();
    void createLogsLayer();
    void createRuleLayer();
    void createSocauLayer();
    void refreshChipTitles();
    void onJoin(const connection_object& obj);
    void onNewMatch(const connection_object& obj);
    void onBetResult(const connection_object& obj);
    void onFinish(const connection_object& obj);
    void onLogs(const connection_object& obj);
    void onTrend(const connection_object& obj);
    void rebuildHistory(const connection_object& obj, bool always);
    // Appends the result, blinks the winning side and tells the floating button.
    void showWinner(bool tai);
    void showPayout(const connection_object& obj);
    void setPendingLabels();
    void setOwnLabels();
    void setGoldLabel();
    void send(const std::string& cmd, std::shared_ptr<connection_object> body);
    void post(const std::string& code, std::shared_ptr<connection_object> body);

    bool newMatch_ = false;
    bool roomFlag_ = false;
    std::string history_;
    int side_ = kClosed;
    float remaining_ = 0;
    int32_t totalTai_ = 0, totalXiu_ = 0;
    int64_t pendingTai_ = 0, pendingXiu_ = 0;
    int32_t matchId_ = 0;
    int64_t ownTai_ = 0, ownXiu_ = 0;

    engine::Size window_;
    engine::ui::ImageView* dimmer_ = nullptr;
    engine::ui::ImageView* board_ = nullptr;
    engine::Label* matchLabel_ = nullptr;
    engine::Label* playersTai_ = nullptr;
    engine::Label* playersXiu_ = nullptr;
    engine::Label* ownTaiLabel_ = nullptr;
    engine::Label* ownXiuLabel_ = nullptr;
    engine::Label* pendingTaiLabel_ = nullptr;
    engine::Label* pendingXiuLabel_ = nullptr;
    engine::Label* totalTaiLabel_ = nullptr;
    engine::Label* totalXiuLabel_ = nullptr;
    engine::Label* goldLabel_ = nullptr;
    engine::Sprite* taiSprite_ = nullptr;
    engine::Sprite* xiuSprite_ = nullptr;
    engine::Sprite* balancing_ = nullptr;
    engine::ui::Button* taiButton_ = nullptr;
    engine::ui::Button* xiuButton_ = nullptr;
    engine::Sprite* bowl_ = nullptr;
    engine::Label* countdownLabel_ = nullptr;
    engine::Vec2 bowlHome_;
    engine::Sprite* shaking_ = nullptr;
    engine::Sprite* dice_[3] = {nullptr, nullptr, nullptr};
    engine::Sprite* coin_ = nullptr;
    engine::ui::Button* quickBet_[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    engine::ui::Button* cancelButton_ = nullptr;
    engine::ui::Button* confirmButton_ = nullptr;
    engine::ui::Button* otherButton_ = nullptr;
    engine::ui::Button* rulesButton_ = nullptr;
    engine::ui::Button* logsButton_ = nullptr;
    engine::ui::Button* trendButton_ = nullptr;
    engine::Layer* keypad_ = nullptr;
    engine::ui::Button* resultButton_ = nullptr;
    engine::Label* resultLabel_ = nullptr;
    engine::Layer* logsPanel_ = nullptr;
    engine::ui::ScrollView* logsList_ = nullptr;
    engine::Layer* rulesPanel_ = nullptr;
    engine::ui::ImageView* payout_ = nullptr;
    engine::Label* refundLabel_ = nullptr;
    engine::Label* winLabel_ = nullptr;
    std::vector<engine::Vec2> historyPositions_;
    engine::Sprite* marker_ = nullptr;
    engine::Layer* strip_ = nullptr;
    engine::Layer* trendPanel_ = nullptr;
    engine::ui::ImageView* trendBoard_ = nullptr;
    // What the trend board shows (its summary and cells), redrawn on each answer.
    engine::Node* trendContent_ = nullptr;
};
