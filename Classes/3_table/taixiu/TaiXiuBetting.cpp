// The dice layer's betting: the side buttons, the chips and "X2", the keypad, confirm, cancel and close.
#include <string>

#include "5_services/ConstString.h"
#include "5_services/dialogs/Toast.h"
#include "5_services/Utils.h"
#include "engine/label/Label.h"
#include "engine/node/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/draw/Sprite.h"
#include "3_table/taixiu/TaiXiuBets.h"
#include "3_table/taixiu/TaiXiuLayer.h"
#include "3_table/taixiu/TaiXiuWidgets.h"
#include "6_state/user_info.h"
#include "7_wire/connection_object.h"
#include "4_net/extcmd.h"
#include "3_table/table_widgets.h"

namespace {

using table_widgets::onRelease;

// The bet requests and the close (the server's codes for them).
const std::string kBetTai = "t";
const std::string kBetXiu = "x";
const std::string kLeave = "l";

constexpr const char* kAboveGoldText = "Số tiền cược không được lớn hơn số vàng đang có";
constexpr const char* kBelowMinimumText = "Số tiền cược mỗi lần không được nhỏ hơn 20";
// Distance between button centres, shared by the chip row and the keypad. Six columns centred on
// the window reach 2.5 steps, or 337.5, to each side.
constexpr float kQuickRowStep = 135;
constexpr float kActionScale = 0.85f;

std::string constText(const char* key) {
    ConstString* strings = ConstString::getInstance();
    return strings->getString(key);
}

}  // namespace

int64_t TaiXiuLayer::encodeBet(long long matchId, long long amount) {
    return tx_bets::encodeBet(matchId, amount);
}

void TaiXiuLayer::buildBetButtons() {
    const float cx = window_.width / 2;
    const float rowY = window_.height / 2 + 70 - 150;
    // Index 0 to 4 are the chips and 5 is "X2"; buttonBetClick and refreshChipTitles rely on the
    // same numbering. The titles stay blank until refreshChipTitles runs at the end, when all six
    // buttons exist.
    for (int i = 0; i < 6; ++i) {
        const std::string name = i < tx_bets::kChipButtons ? "btnTxChip" + std::to_string(i) : "btnTxX2";
        quickBet_[i] = tx_widgets::button(this, name, "muccuoc_tx.png", "",
                                          engine::Vec2(cx + (i - 2.5f) * kQuickRowStep, rowY));
        quickBet_[i]->setScale(0.8f);
        onRelease(quickBet_[i], [this, i] { buttonBetClick(i); });
    }
    const float actionY = rowY - 62;
    cancelButton_ = tx_widgets::button(this, "btnTxCancel", "button3.png", constText("HUY"),
                                       engine::Vec2(cx - 210, actionY));
    onRelease(cancelButton_, [this] { cancelBet(); });
    confirmButton_ = tx_widgets::button(this, "btnTxConfirm", "button1.png", constText("DONG_Y"),
                                        engine::Vec2(cx, actionY));
    onRelease(confirmButton_, [this] { onConfirmBet(false); });
    otherButton_ = tx_widgets::button(this, "btnTxOther", "button2.png", "SỐ KHÁC", engine::Vec2(cx + 210, actionY));
    onRelease(otherButton_, [this] { sokhacClick(false); });
    for (engine::ui::Button* button : {cancelButton_, confirmButton_, otherButton_}) button->setScale(kActionScale);
    refreshChipTitles();
}

// Builds the keypad as a hidden child layer, so that one setVisible call switches all its keys and
// action buttons. Its visibility also serves as state: showButtonBet reads it to decide whether
// the chip row may appear.
void TaiXiuLayer::createSoKhacLayer() {
    keypad_ = engine::Layer::create();
    keypad_->setName("txKeypad");
    keypad_->setVisible(false);
    addChild(keypad_, 20);
    const float cx = window_.width / 2;
    const float rowY = window_.height / 2 + 70 - 140;
    // Twelve keys in two rows of six: 1..6, then 7, 8, 9, 0, "000", "XÓA".
    const int keys[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, tx_bets::kKeyThousand, tx_bets::kKeyDelete};
    // i % 6 is the column and i / 6 the row. Key 0 has i = 9, so it lands in column 3 of the
    // second row, at cx + 67.5 and 45 below rowY.
    for (int i = 0; i < 12; ++i) {
        const int key = keys[i];
        const std::string title = key == tx_bets::kKeyThousand ? "000"
                                  : key == tx_bets::kKeyDelete  ? "XÓA"
                                                                : std::to_string(key);
        const std::string name = key == tx_bets::kKeyThousand ? "btnTxKey000"
                                 : key == tx_bets::kKeyDelete  ? "btnTxKeyDel"
                                                               : "btnTxKey" + std::to_string(key);
        engine::ui::Button* button = tx_widgets::button(
            keypad_, name, "muccuoc_tx.png", title,
            engine::Vec2(cx + (i % 6 - 2.5f) * kQuickRowStep, rowY - (i / 6) * 45.0f));
        button->setScale(0.6f);
        onRelease(button, [this, key] { buttonSoKhacClick(key); });
    }
    const float actionY = rowY - 100;
    engine::ui::Button* quick =
        tx_widgets::button(keypad_, "btnTxQuick", "button2.png", "CHỌN NHANH", engine::Vec2(cx + 235, actionY));
    table_widgets::pressFeel(quick, [this] { sokhacClick(true); });
    engine::ui::Button* cancel = tx_widgets::button(keypad_, "btnTxKeypadCancel", "button3.png", constText("HUY"),
                                                    engine::Vec2(cx - 235, actionY));
    table_widgets::pressFeel(cancel, [this] { cancelBet(); });
    engine::ui::Button* confirm = tx_widgets::button(keypad_, "btnTxKeypadConfirm", "button1.png",
                                                     constText("DONG_Y"), engine::Vec2(cx, actionY));
    table_widgets::pressFeel(confirm, [this] { onConfirmBet(true); });
}

// Has to run again when the chips come back into view, because the offer depends on the current
// gold: 20 to 5'000 below 100'000 gold, 5'000 to 100'000 from there on. buttonBetClick computes
// the value anew on a click and does not read the title.
void TaiXiuLayer::refreshChipTitles() {
    for (int i = 0; i < tx_bets::kChipButtons; ++i) {
        quickBet_[i]->setTitleText("+" + Utils::checkDisplayMoney(tx_bets::chipValue(i, user_info::gold)));
    }
    quickBet_[5]->setTitleText("X2");
}

// Returns the layer to its state before any bet: no side chosen, nothing pending, own stakes at
// zero, dice and result hidden, bowl at home. Running actions are stopped before the properties
// they may animate are set, since an action still running could overwrite the new values.
void TaiXiuLayer::resetMatch() {
    // Drops a callback still waiting under kPayoutKey, so that it cannot fire into the cleared
    // state.
    unschedule(kPayoutKey);
    pendingTai_ = pendingXiu_ = 0;
    shaking_->stopAllActions();
    shaking_->setVisible(false);
    for (engine::Sprite* die : dice_) die->setVisible(false);
    side_ = kNone;
    taiButton_->setVisible(true);
    xiuButton_->setVisible(true);
    resultButton_->setVisible(false);
    // The roll's delayed swap to the shaking picture runs on the balancing sprite: a new match within its
    // 1.5 s would otherwise show the shaking picture again under the bowl, for good.
    balancing_->stopAllActions();
    balancing_->setVisible(false);
    payout_->setVisible(false);
    // Also hides the keypad, so a match that begins while the player is typing closes it.
    showButtonBet(false);
    ownTai_ = ownXiu_ = 0;
    ownTaiLabel_->setString("0");
    ownXiuLabel_->setString("0");
    for (engine::Sprite* sideSprite : {taiSprite_, xiuSprite_}) {
        sideSprite->stopAllActions();
        sideSprite->setVisible(true);
    }
    // The order matters: a move or fade still running would carry the bowl away from bowlHome_ or
    // change its opacity again.
    bowl_->stopAllActions();
    bowl_->setPosition(bowlHome_);
    bowl_->setOpacity(255);
}

// Opens betting on one side. The chosen side's button disappears while the other stays, so the
// player can still switch; switching discards the amount composed so far. A negative side_ refuses
// the choice.
void TaiXiuLayer::chooseSide(int side) {
    if (side_ < 0) return;
    side_ = side;
    showButtonBet(true);
    taiButton_->setVisible(side != kTai);
    xiuButton_->setVisible(side != kXiu);
    pendingTai_ = pendingXiu_ = 0;
    pendingTaiLabel_->setString("0");
    pendingXiuLabel_->setString("0");
}

void TaiXiuLayer::showButtonBet(bool show) {
    if (show) {
        // With the keypad open the chip row stays hidden, so changing sides while typing keeps the
        // keypad in place. sokhacClick brings the chips back later.
        if (!keypad_->isVisible()) {
            for (engine::ui::Button* button : {cancelButton_, confirmButton_, otherButton_}) button->setVisible(true);
            for (engine::ui::Button* button : quickBet_) button->setVisible(true);
            refreshChipTitles();
        }
    } else {
        keypad_->setVisible(false);
        for (engine::ui::Button* button : {cancelButton_, confirmButton_, otherButton_}) button->setVisible(false);
        for (engine::ui::Button* button : quickBet_) button->setVisible(false);
    }
    // The rules, logs and trend buttons are visible exactly when the betting controls are not; the
    // coin and gold label go with the betting controls.
    for (engine::ui::Button* button : {rulesButton_, logsButton_, trendButton_}) button->setVisible(!show);
    coin_->setVisible(show);
    goldLabel_->setVisible(show);
    if (show) setGoldLabel();
}

void TaiXiuLayer::setPendingLabels() {
    pendingTaiLabel_->setString(Utils::formatNumberDisplay(pendingTai_));
    pendingXiuLabel_->setString(Utils::formatNumberDisplay(pendingXiu_));
}

// Adds a chip to the chosen side or doubles its amount, and zeroes the other side, so at most one
// side has a pending amount. Without a chosen side the click does nothing.
void TaiXiuLayer::buttonBetClick(int button) {
    if (side_ != kTai && side_ != kXiu) return;
    int64_t& pending = side_ == kTai ? pendingTai_ : pendingXiu_;
    // "X2" adds the pending amount to itself: 5'000 becomes 10'000. Zero stays zero, and
    // 600'000'000 stays as it is because doubling would pass the ceiling.
    const int64_t amount = button == 5 ? pending : tx_bets::chipValue(button, user_info::gold);
    pending = tx_bets::increased(pending, amount);
    (side_ == kTai ? pendingXiu_ : pendingTai_) = 0;
    setPendingLabels();
}

// Switches between the chips (quick is true) and the keypad. The pending amount survives the
// switch, so typing continues from it: 5'000 put together with chips becomes 50'007 after key 7.
void TaiXiuLayer::sokhacClick(bool quick) {
    showSoKhacLayer(!quick);
    for (engine::ui::Button* button : {cancelButton_, confirmButton_, otherButton_}) button->setVisible(quick);
    for (engine::ui::Button* button : quickBet_) button->setVisible(quick);
    // The titles may be out of date here, as showButtonBet skips refreshing them while the keypad
    // is open.
    if (quick) refreshChipTitles();
}

void TaiXiuLayer::showSoKhacLayer(bool show) {
    keypad_->setVisible(show);
}

// The keypad's counterpart of buttonBetClick, with the same guard and the same clearing of the
// other side. Key "000" turns 5 into 5'000, and the delete key turns 57 back into 5.
void TaiXiuLayer::buttonSoKhacClick(int key) {
    if (side_ != kTai && side_ != kXiu) return;
    int64_t& pending = side_ == kTai ? pendingTai_ : pendingXiu_;
    pending = tx_bets::keyed(pending, key);
    (side_ == kTai ? pendingXiu_ : pendingTai_) = 0;
    setPendingLabels();
}

// Serves the cancel buttons of both the chip row and the keypad, since showButtonBet(false) hides
// either one.
void TaiXiuLayer::cancelBet() {
    side_ = kNone;
    showButtonBet(false);
    taiButton_->setVisible(true);
    xiuButton_->setVisible(true);
    pendingTai_ = pendingXiu_ = 0;
    pendingTaiLabel_->setString("0");
    pendingXiuLabel_->setString("0");
}

// Judges the chosen side's amount and sends it if allowed. Every verdict ends the choice, so after
// a toast the player has to pick a side again. The pending amount is not cleared here; chooseSide
// zeroes it at the next choice.
void TaiXiuLayer::onConfirmBet(bool keypad) {
    if (side_ <= 0) return;
    const int64_t amount = side_ == kTai ? pendingTai_ : pendingXiu_;
    switch (tx_bets::confirm(amount, user_info::gold, keypad)) {
        case tx_bets::Verdict::kAboveGold:
            Toast::getInstance()->toast(kAboveGoldText, 2.0f, false);
            break;
        case tx_bets::Verdict::kBelowMinimum:
            Toast::getInstance()->toast(kBelowMinimumText, 1.0f, false);
            break;
        case tx_bets::Verdict::kNothing:
            break;
        case tx_bets::Verdict::kSend: {
            auto body = std::make_shared<connection_object>();
            body->putLong("", encodeBet(matchId_, amount));
            // The side travels only in the command code, because the encoded value holds just the
            // match id and the amount.
            send(side_ == kTai ? kBetTai : kBetXiu, body);
            break;
        }
    }
    side_ = kNone;
    showButtonBet(false);
    taiButton_->setVisible(true);
    xiuButton_->setVisible(true);
}

// Closing takes two messages: the leave request, and a response that
// ButtonMiniTaiXiu::onUpdateResponseQueue handles by hiding the layer and counting on from the
// time left. The time is stored as a float, the type its reader tries first.
void TaiXiuLayer::onCloseTaiXiu() {
    send(kLeave, std::make_shared<connection_object>());
    auto body = std::make_shared<connection_object>();
    body->put<float>("time_remain", remaining_, connection_data_wrapper::TYPE_FLOAT);
    post(extcmd::__TAI_XIU_LEAVE_ROOM__, body);
}
