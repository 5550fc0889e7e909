// The gold transfer form ("tg") and the agency list of the cash-out layer.
#include "5_services/AudioManager.h"
#include "4_net/GameTransition.h"
#include "5_services/bridges/PaymentBridge.h"
#include "5_services/SoundName.h"
#include "5_services/dialogs/Toast.h"
#include "5_services/Utils.h"
#include "6_state/game_config.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextField.h"
#include "2_lobby/SelectScreen.h"
#include "6_state/lobby_info.h"
#include "2_lobby/money/money_frame.h"
#include "2_lobby/money/money_math.h"
#include "2_lobby/raw_string.h"
#include "2_lobby/responses/tree_reading.h"
#include "4_net/Connector.h"
#include "7_wire/connection_object.h"
#include "4_net/extcmd.h"

namespace {

using engine::ui::Widget;

// Indexes into transferFields_, so the order here fixes which box each slot holds.
enum TransferField { kReceiver, kReceiverAgain, kAmount, kReason };

constexpr float kWarningSeconds = 2.0f;
const engine::Color3B kRulesColor(111, 217, 182);
const engine::Size kBoxSize(530, 55);
// Ends in the middle of its last sentence on purpose: the fee percentage and the "%" are appended
// when the label is made.
constexpr const char* kRules =
    "Quy định chuyển khoản:\n- Giá trị giao dịch tối thiểu 200.000 vàng.\n - Không giới hạn giá trị giao dịch tối "
    "đa về số lần giao dịch.\n- Phí giao dịch";
constexpr const char* kWarning =
    "Chú ý: Các giao dịch nhầm tên tài khoản được tính là hợp lệ và không hoàn trả. Vui lòng kiểm tra lại tên tài "
    "khoản trước khi giao dịch";
constexpr const char* kReceiverMismatch = "Nhập lại tài khoản chưa đúng";

std::string rawText(const std::string& entry) {
    return raw_string::text(entry);
}

// Returns nothing, which lets the checks of a void method report and leave in one statement.
void warn(const std::string& text) {
    Toast::getInstance()->toast(text.c_str(), kWarningSeconds, true);
}

// The same frame serves the normal, pressed and disabled states, so the button does not change its
// picture when pressed.
engine::ui::Button* titledButton(const char* frameName, const char* name, const std::string& title,
                                 const engine::Color3B& color) {
    auto* button = engine::ui::Button::create(frameName, frameName, frameName, Widget::TextureResType::PLIST);
    button->setName(name);
    button->setTitleFontName(game_config::__GAMEFONT_TTF__);
    button->setTitleFontSize(30);
    button->setTitleText(title);
    button->setTitleColor(color);
    return button;
}

// One boxed field of the form, its box left-aligned at `left` on the row's height `y`.
engine::ui::TextField* addTransferField(engine::Node* panel, const char* name, const std::string& placeholder,
                                        float left, float y, const std::string& preset) {
    // The field's position is relative to the lower left corner of its box: for a box of 530 by 55
    // it is (280, 15.5).
    return money_frame::addFieldBox(panel, {name, placeholder, kBoxSize, engine::Vec2(left, y), engine::Vec2(0, 0.5f),
                                            engine::Vec2(kBoxSize.width / 2 + 15, kBoxSize.height / 2 - 12), preset});
}

}  // namespace

// Makes the layer only. Its content is built anew by showChuyenVangLayer on each opening.
void SelectScreen::createChuyenVangLayer() {
    chuyenVangLayer = addLobbyLayer("chuyenVangLayer", kZTopBar, false);
}

// Opens or closes the form. Both ways start by emptying the layer, so typed text does not survive
// a close, and opening an already open form resets it. A receiver passed in, such as an agency's
// user name, fills both account boxes; an empty one leaves them to the player.
void SelectScreen::showChuyenVangLayer(bool show, const std::string& receiver) {
    showFullScreenLayer(chuyenVangLayer, show);
    if (!chuyenVangLayer) return;
    chuyenVangLayer->removeAllChildren();
    // These pointers refer to widgets that were just removed. Clearing them lets showTransferFee
    // and onSendTransfer detect that there is no form.
    for (auto*& field : transferFields_) field = nullptr;
    transferFeeLabel_ = nullptr;
    if (!show) return;
    AudioManager::getInstance()->playSound(SoundName::POP, false);

    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // A tap beside the panel closes the form, like the close button does.
    money_frame::addFullWindowImage(chuyenVangLayer, "bg.png", "transferBackdrop",
                                    [this] { showChuyenVangLayer(false, ""); });

    auto* panel = engine::ui::ImageView::create("dialog2.png");
    panel->setName("transferPanel");
    // The panel takes touches itself, so a tap between its fields does not reach the backdrop
    // behind it and close the form.
    panel->setTouchEnabled(true);
    const engine::Size panelSize = panel->getContentSize();
    panel->setPosition(engine::Vec2(window.width / 2, panelSize.height / 2 + 20));
    chuyenVangLayer->addChild(panel);
    auto* bar = engine::ui::ImageView::create("bar.png", Widget::TextureResType::PLIST);
    bar->setScale9Enabled(true);
    bar->setContentSize(engine::Size(1031, 60));
    const engine::Size barSize = bar->getContentSize();
    // The bar's centre lies 12 below the panel's upper edge (0.2 of 60), so 18 of its height stand
    // out above the panel.
    bar->setPosition(engine::Vec2(panelSize.width / 2 - 20, panelSize.height - 0.2f * barSize.height));
    // The bar and the title plate get order 1 to stay above the inner picture, which is added
    // later at the default order.
    panel->addChild(bar, 1);
    engine::Sprite* plate = money_frame::frame("tieu_de.png");
    plate->setPosition(engine::Vec2(plate->getContentSize().width / 2, bar->getPositionY()));
    panel->addChild(plate, 1);
    engine::Label* title = engine::Label::createWithBMFont(game_config::__SF_TITLE_FONT__, "CHUYỂN KHOẢN");
    title->setName("lbTransferTitle");
    title->setPosition(engine::Vec2(plate->getContentSize().width / 2, plate->getContentSize().height / 2 + 5));
    plate->addChild(title);
    auto* closeButton = engine::ui::Button::create("close_icon.png", "close_icon.png", "close_icon.png",
                                                   Widget::TextureResType::PLIST);
    closeButton->setName("btnCloseTransfer");
    const engine::Size closeSize = closeButton->getContentSize();
    closeButton->setPosition(
        engine::Vec2(barSize.width - closeSize.width / 2 - 5, barSize.height - closeSize.height / 2));
    closeButton->addClickEventListener([this](engine::Ref*) { showChuyenVangLayer(false, ""); });
    bar->addChild(closeButton);

    engine::Sprite* inner = money_frame::frame("bg_mini.png");
    // Anchored at the panel's origin, so a point has the same coordinates in both. That is why
    // `top` and `left`, taken from the inner picture's size, also place children of the panel.
    inner->setAnchorPoint(engine::Vec2(0, 0));
    panel->addChild(inner);
    const engine::Size innerSize = inner->getContentSize();
    const float top = innerSize.height - barSize.height - 10;
    // A percentage of 5 held as an integer makes the text end in "Phí giao dịch 5%".
    engine::Label* rules = money_frame::text(std::string(kRules) + " " + std::to_string(game_config::TRANSFERFEEPERCENT) + "%",
                                             22, kRulesColor, "lbTransferRules");
    rules->setMaxLineWidth(innerSize.width - 160);
    rules->setAnchorPoint(engine::Vec2(0, 1));
    rules->setPosition(engine::Vec2(82, top));
    inner->addChild(rules);
    engine::Label* warning = money_frame::text(kWarning, 22, engine::Color3B::YELLOW, "lbTransferWarning");
    warning->setMaxLineWidth(innerSize.width - 160);
    warning->setAnchorPoint(engine::Vec2(0, 1));
    // Placed by the measured height of the rules, which depends on how they wrap. The line width
    // of the rules must therefore be set before this point.
    warning->setPosition(engine::Vec2(82, top - rules->getContentSize().height - 20));
    inner->addChild(warning);

    const float left = innerSize.width + 30;
    engine::Label* balance = money_frame::text("Số vàng dư:", 24, kRulesColor, "lbTransferBalance");
    balance->setAnchorPoint(engine::Vec2(0, 0.5f));
    balance->setPosition(engine::Vec2(left, top));
    panel->addChild(balance);
    // The boxes stack downwards a little more than a box apart; the fee line sits under the amount's box.
    const float rowStep = 1.2f * kBoxSize.height;
    // With boxes 55 high the step is 66. Measured down from `top`, the receiver sits at 60, its
    // repetition at 126, the amount at 192, the fee line at 252.5, the reason at 324 and the send
    // button at 404.
    float y = top - 60;
    transferFields_[kReceiver] =
        addTransferField(panel, "tfTransferReceiver", rawText(raw_string::__A_NV__), left, y, receiver);
    y -= rowStep;
    // Filled with the same preset as the first box, so a transfer started from an agency row
    // passes the comparison in onSendTransfer without retyping.
    transferFields_[kReceiverAgain] =
        addTransferField(panel, "tfTransferReceiverAgain", "Nhập lại tài khoản", left, y, receiver);
    y -= rowStep;
    transferFields_[kAmount] = addTransferField(panel, "tfTransferAmount", "Số vàng", left, y, "");
    // The fee is worked out when the amount box loses the keyboard, not after every key.
    transferFields_[kAmount]->addEventListener([this](engine::Ref*, engine::ui::TextField::EventType type) {
        if (type == engine::ui::TextField::EventType::DETACH_WITH_IME) showTransferFee();
    });
    transferFeeLabel_ = money_frame::text(rawText(raw_string::__P_GD__), 24, kRulesColor, "lbTransferFee");
    transferFeeLabel_->setAnchorPoint(engine::Vec2(0, 0.5f));
    transferFeeLabel_->setPosition(engine::Vec2(left - 40, y - 1.1f * kBoxSize.height));
    panel->addChild(transferFeeLabel_);
    // Two steps instead of one leave room for the fee line between the amount and the reason.
    y -= 2 * rowStep;
    transferFields_[kReason] = addTransferField(panel, "tfTransferReason", "Lý do", left, y, "");

    engine::ui::Button* send =
        titledButton("buttonB.png", "btnTransferSend", rawText(raw_string::__C_K__), engine::Color3B(0, 186, 252));
    send->setPosition(engine::Vec2(left + kBoxSize.width / 2, y - 80));
    send->addClickEventListener([this](engine::Ref*) { onSendTransfer(); });
    panel->addChild(send);
    engine::ui::Button* agencies =
        titledButton("button3.png", "btnTransferAgencies", rawText(raw_string::__DLY__), engine::Color3B(90, 235, 219));
    agencies->setPosition(engine::Vec2(innerSize.width / 2, agencies->getContentSize().height / 2 + 20));
    agencies->addClickEventListener([this](engine::Ref*) { showTransactionLayer(true, kCashoutAgencies); });
    inner->addChild(agencies);
}

// Puts the fee for the typed amount behind the caption. The caption is written again each time
// because setString replaces the whole text. Does nothing while the form is closed.
void SelectScreen::showTransferFee() {
    if (!transferFeeLabel_ || !transferFields_[kAmount]) return;
    // This only feeds the display. Sending reads the text again through requestAmount, which can
    // refuse it, so a fee on screen does not mean that the amount will be accepted.
    const int64_t amount = money_math::leadingNumber(transferFields_[kAmount]->getString());
    transferFeeLabel_->setString(
        rawText(raw_string::__P_GD__) + " " +
        Utils::formatNumberDisplay(money_math::transferFee(amount, game_config::TRANSFERFEEPERCENT)));
}

// Checks the form from top to bottom and stops at the first problem with one toast, leaving the
// typed text as it is. The request goes out after all checks have passed, and the form stays open
// afterwards.
void SelectScreen::onSendTransfer() {
    // Testing one field is enough, because showChuyenVangLayer sets and clears all four together.
    if (!transferFields_[kReceiver]) return;
    const std::string receiver = transferFields_[kReceiver]->getString();
    const std::string again = transferFields_[kReceiverAgain]->getString();
    const std::string amountText = transferFields_[kAmount]->getString();
    const std::string reason = transferFields_[kReason]->getString();
    if (receiver.empty()) return warn(rawText(raw_string::__TK_N__));
    if (again.empty()) return warn(rawText(raw_string::__TK_N_RE__));
    // Compared after both empty checks, so a box left blank gets its own message. The comparison
    // is exact: "Lan" and "lan" do not match.
    if (receiver != again) return warn(kReceiverMismatch);
    if (amountText.empty()) return warn(rawText(raw_string::__V_C__));
    if (reason.empty()) return warn(rawText(raw_string::__LD_C__));
    // Text that yields no usable amount gets the same message as an empty box.
    const auto amount = money_math::requestAmount(amountText);
    if (!amount) return warn(rawText(raw_string::__V_C__));
    auto request = std::make_shared<connection_object>();
    request->putInt("$", *amount);
    request->putString("n", receiver);
    request->putString("m", reason);
    GameTransition::getInstance()->getConnector()->send(extcmd::__TRANFER_GOLD__, request, false);
}

// ---- The agencies ----------------------------------------------------------------------------------------

void SelectScreen::showDailyCashout() {
    // Redraws the agency tab from the stored answer. The header is drawn first and stays even when
    // no agencies have arrived, so the tab is not blank while waiting.
    engine::ui::Layout* content = cashoutContents_[kCashoutAgencies];
    if (!content) return;
    content->removeAllChildren();
    const engine::Size area = content->getContentSize();
    engine::Sprite* header = money_frame::frame("bg_top_daily.png");
    header->setName("agencyHeader");
    // Hangs the header 100 below the tab button, so cashoutTabs_ must be filled before this runs.
    header->setPosition(engine::Vec2(area.width / 2 + 20, cashoutTabs_[kCashoutAgencies]->getPositionY() - 100));
    content->addChild(header);
    const engine::Size headerSize = header->getContentSize();
    const std::string captions[] = {rawText(raw_string::__DLY1__), "Tài khoản", "SĐT", "Địa chỉ", "Facebook"};
    // Shares of the header's width, paired by index with the captions above. Adding a column means
    // extending both arrays and the loop's limit, and placing the matching value in the rows
    // below.
    const float columns[] = {0.1f, 0.25f, 0.45f, 0.65f, 0.85f};
    for (int c = 0; c < 5; ++c) {
        engine::Label* caption = money_frame::text(captions[c], 28, engine::Color3B::WHITE);
        caption->setPosition(engine::Vec2(columns[c] * headerSize.width, headerSize.height / 2));
        header->addChild(caption);
    }
    if (!lobby_info::dailycashOutObj) return;
    int i = 0;
    for (const auto& agency :
         tree_reading::objectList(*lobby_info::dailycashOutObj, "agencies", money_frame::kMaxListRows)) {
        const engine::Size rowSize(headerSize.width - 40, 80);
        // Rows step down by 80 and left by 15. Row 0 has its centre 40 under the header's lower
        // edge; row 2 lies 200 under it and 30 further left.
        engine::ui::Layout* row = money_frame::addRow(
            content, "agencyRow" + std::to_string(i), rowSize,
            engine::Vec2(area.width / 2 - 15.0f * i, header->getPositionY() - headerSize.height / 2 - 40 - 80.0f * i));
        engine::Sprite* line = money_frame::frame("line_tile.png");
        line->setPosition(engine::Vec2(rowSize.width / 2, 0));
        // Only the width is stretched, so the line keeps its thickness. The test avoids dividing
        // by the zero width of a missing frame.
        if (line->getContentSize().width > 0) line->setScaleX(rowSize.width / line->getContentSize().width);
        line->setOpacity(100);
        row->addChild(line);
        const float middle = rowSize.height / 2;
        // Captures by reference, which holds because it is called only within this pass of the
        // loop. `x` is a share of the row's width, matching the header's columns.
        const auto place = [&](const std::string& text, float x, const char* name) {
            engine::Label* label = money_frame::text(text, 24, money_frame::kListText, name);
            label->setPosition(engine::Vec2(x * rowSize.width, middle));
            row->addChild(label);
            return label;
        };
        place(*agency->getString("fullname"), 0.1f, "lbAgencyName");
        const std::string userName = *agency->getString("username");
        place(userName, 0.25f, "lbAgencyUser");
        const std::string mobile = *agency->getString("mobile");
        auto* call = engine::ui::Layout::create();
        call->setName("agencyMobile");
        engine::Label* number = money_frame::text(mobile, 24, money_frame::kListText, "lbAgencyMobile");
        // The layout takes the size of the label, so the area that reacts to a tap is the printed
        // number and not the whole column.
        call->setContentSize(number->getContentSize());
        number->setPosition(engine::Vec2(number->getContentSize().width / 2, number->getContentSize().height / 2));
        call->addChild(number);
        call->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        call->setPosition(engine::Vec2(0.45f * rowSize.width, middle));
        call->setTouchEnabled(true);
        // The bridge dials only what is a phone number once its separators are dropped.
        call->addClickEventListener([mobile](engine::Ref*) {
            if (!mobile.empty()) PaymentBridge::callMeMaybe(mobile);
        });
        row->addChild(call);
        place(*agency->getString("address"), 0.65f, "lbAgencyAddress");

        auto* transfer = engine::ui::Button::create("chuyenkhoan_button.png", "chuyenkhoan_button.png",
                                                    "chuyenkhoan_button.png", Widget::TextureResType::PLIST);
        transfer->setName("btnAgencyTransfer");
        transfer->setScale(0.8f);
        transfer->setPosition(engine::Vec2(0.9f * rowSize.width, middle));
        // Closes the agency layer before opening the form, with the agency's user name preset as
        // receiver. The name is captured by value because the handler outlives this pass of the
        // loop.
        transfer->addClickEventListener([this, userName](engine::Ref*) {
            showTransactionLayer(false, kCashoutCard);
            showChuyenVangLayer(true, userName);
        });
        row->addChild(transfer);
        const std::string link = *agency->getString("facebook");
        auto* facebook = engine::ui::Button::create("icon_facebook_daily.png", "", "", Widget::TextureResType::PLIST);
        facebook->setName("btnAgencyFacebook");
        // Counted from the button's unscaled width although it is drawn at 0.8, which widens the
        // gap: a button of 100 and an icon of 40 put the centres 90 apart and leave 30 between the
        // drawn edges.
        facebook->setPosition(engine::Vec2(
            transfer->getPositionX() - transfer->getContentSize().width / 2 - facebook->getContentSize().width, middle));
        // The bridge opens only http and https addresses.
        facebook->addClickEventListener([link](engine::Ref*) {
            if (!link.empty()) PaymentBridge::openUrl(link);
        });
        row->addChild(facebook);
        ++i;
    }
}
