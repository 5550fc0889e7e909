// The cash-out history tab: the player's requests newest first, a cancel for a waiting one, the card
// dialog for a paid one, and the one-time announcement of a newly paid card.
#include <cmath>
#include <cstdio>

#include "5_services/dialogs/CashHistoryDialogFactory.h"
#include "5_services/ConstString.h"
#include "5_services/dialogs/DialogFactory.h"
#include "4_net/GameTransition.h"
#include "6_state/game_config.h"
#include "engine/base/Director.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/settings/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "2_lobby/SelectScreen.h"
#include "6_state/lobby_info.h"
#include "2_lobby/money/cashout_rows.h"
#include "2_lobby/money/money_frame.h"
#include "2_lobby/raw_string.h"
#include "2_lobby/responses/tree_reading.h"
#include "6_state/user_info.h"
#include "4_net/Connector.h"
#include "7_wire/connection_object.h"
#include "4_net/extcmd.h"

namespace {

using engine::ui::Widget;

// Used for a status that arrives with the history and again right after a tap on the cancel
// button, so both cases read the same.
constexpr const char* kCancelledWord = "Đã hủy";
constexpr const char* kMessageTitle = "Tin nhắn";
// Sideways shift of a row per unit of scroll, about 0.142. Scrolling by one row of 80 shifts a row
// by about 11.4, close to the 12 between neighbours, so the slanted edge seems to stay in place
// while the rows move along it.
constexpr float kSlantPerScroll = 65.0f / 457.0f;
const engine::Color3B kButtonTitle(9, 247, 245);

// Any status other than waiting or paid falls through to the cancelled word, so an unexpected
// value still gets a label.
std::string statusText(int status) {
    if (status == cashout_rows::kWaiting) return ConstString::getInstance()->getString("STATUS_WAITING");
    if (status == cashout_rows::kPaid) return raw_string::text(raw_string::__TC__);
    return kCancelledWord;
}

// The key carries the user id, so accounts sharing a device keep separate marks. The longest int
// takes 11 characters, which with the prefix and the terminator needs 17 of the 32 bytes.
std::string announcedKey() {
    char key[32];
    std::snprintf(key, sizeof key, "t53co%d", user_info::userId);
    return key;
}

}  // namespace

// Rebuilds the whole tab from the stored history answer, so it can be called again whenever that
// answer changes. The announcement and the rows work on the same filtered list.
void SelectScreen::showHistoriesCashout() {
    if (!historyList_) return;
    // The old rows go before the data is checked, so a missing or malformed answer leaves an empty
    // list instead of outdated rows.
    historyList_->getInnerContainer()->removeAllChildren();
    if (!lobby_info::historiescashOutObj) return;
    const auto list = lobby_info::historiescashOutObj->get("histories");
    if (!list || list->code != connection_data_wrapper::TYPE_OBJECT_ARRAY) return;
    const cashout_rows::Entries rows = cashout_rows::shownRows(
        tree_reading::objectList(*lobby_info::historiescashOutObj, "histories", money_frame::kMaxListRows));

    if (const auto paid = cashout_rows::newestAnnounced(rows)) {
        engine::UserDefault* settings = engine::UserDefault::getInstance();
        const std::string code = *paid->getString("code");
        const std::string stored = settings->getStringForKey(announcedKey().c_str(), "");
        // An empty mark means that nothing was recorded for this user yet: the code is then stored
        // without a dialog, so an old card is not announced as new. With "A" stored, a newest card
        // "B" opens the dialog and becomes the mark.
        if (!stored.empty() && stored != code) {
            char content[512];
            std::snprintf(content, sizeof content, "%s %d %s", raw_string::text(raw_string::__NOTI_NT_1_).c_str(),
                          paid->getInt("cardValue"), raw_string::text(raw_string::__NOTI_NT_2_).c_str());
            openDialog(kZDialog, content, 0, [this](DialogFactory* dialog) { onOpenCashoutHistory(dialog); },
                       nullptr, kMessageTitle);
        }
        // Stored whether or not the dialog opened, so the next rebuild with the same newest card
        // stays silent.
        settings->setStringForKey(announcedKey().c_str(), code);
    }

    // 80 units in a window 720 high, scaled with the height: a height of 1080 gives rows of 120.
    const float rowHeight = 80 * engine::Director::getInstance()->getWinSize().height / 720;
    const engine::Size view = historyList_->getContentSize();
    const float inner = money_frame::sizeList(historyList_, rows.size(), rowHeight);
    const bool slides = inner > view.height;
    // Zero or negative. It is the inner container's y when the list stands at its top, so adding
    // its absolute value to the current y gives the distance scrolled.
    const float startY = view.height - inner;
    engine::Node* content = cashoutContents_[kCashoutHistory];
    const float contentWidth = content->getContentSize().width;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const connection_object& entry = *rows[i];
        // Heights count from the bottom of the inner container, so the newest row gets the largest
        // y: with an inner height of 800 and rows of 80, row 0 sits at 760 and row 1 at 680.
        const float y = inner - (i + 0.5f) * rowHeight;
        engine::ui::Layout* row = money_frame::addRow(historyList_, "historyRow" + std::to_string(i),
                                                      engine::Size(view.width, rowHeight),
                                                      engine::Vec2(contentWidth / 2 - 10.0f * i, y));
        // A list that fits its view cannot be dragged, so its rows keep the position given above
        // and need no callback.
        if (slides) {
            const float index = static_cast<float>(i);
            engine::ui::ScrollView* list = historyList_;
            row->schedule(
                [row, list, content, contentWidth, index, startY, y](float) {
                    // Nothing is moved while another tab covers this one.
                    if (!content->isVisible()) return;
                    const float scrolled = list->getInnerContainer()->getPositionY();
                    // With a view of 400 and an inner height of 800, the shift is 0 at the top (y
                    // -400) and about 57 to the right at the bottom (y 0).
                    row->setPosition(engine::Vec2(
                        contentWidth / 2 - 12 * index + kSlantPerScroll * (std::fabs(startY) + scrolled), y));
                },
                "hisrun" + std::to_string(i));
        }

        engine::Sprite* line = money_frame::frame("line_tile.png");
        // A missing frame comes back as an empty sprite, and the test keeps its zero width out of
        // the division.
        if (line->getContentSize().width > 0) line->setScale((view.width - 40) / line->getContentSize().width);
        line->setPosition(engine::Vec2(view.width / 2 + 5, 0));
        row->addChild(line);
        engine::Label* name = money_frame::text(*entry.getString("name"), 24, money_frame::kListText, "lbHistoryName");
        name->setAnchorPoint(engine::Vec2(0, 0.5f));
        name->setPosition(engine::Vec2(0.12f * view.width, rowHeight / 2));
        row->addChild(name);
        const long long timestamp = entry.getLong("timestamp");
        engine::Label* date =
            money_frame::text(cashout_rows::rowDate(timestamp), 20, money_frame::kListText, "lbHistoryDate");
        date->setPosition(engine::Vec2(0.35f * view.width, 0.75f * rowHeight));
        row->addChild(date);
        engine::Label* time =
            money_frame::text(cashout_rows::rowTime(timestamp), 20, money_frame::kListText, "lbHistoryTime");
        time->setPosition(engine::Vec2(0.35f * view.width - 5, 0.25f * rowHeight));
        row->addChild(time);
        const int status = entry.getInt("status");
        engine::Label* statusLabel =
            money_frame::text(statusText(status), 24, engine::Color3B::WHITE, "lbHistoryStatus");
        statusLabel->setPosition(engine::Vec2(0.56f * view.width, rowHeight / 2));
        row->addChild(statusLabel);

        auto* action = engine::ui::Button::create("button2.png", "button2_dis.png", "button2_dis.png",
                                                  Widget::TextureResType::PLIST);
        action->setName("btnHistoryAction");
        action->setScale(0.8f);
        action->setTitleFontName(game_config::__GAMEFONT_TTF__);
        action->setTitleFontSize(24);
        action->setTitleColor(kButtonTitle);
        if (status == cashout_rows::kWaiting) action->setTitleText(ConstString::getInstance()->getString("HUY"));
        if (status == cashout_rows::kPaid) action->setTitleText("XEM");
        action->setVisible(status != cashout_rows::kCancelled);
        action->setPosition(engine::Vec2(0.83f * view.width, rowHeight / 2));
        const int cardType = entry.getInt("cardType");
        const int cardValue = entry.getInt("cardValue");
        // The card's texts are copied into strings because the click handler runs long after this
        // loop and captures them by value.
        const std::string cardCode = *entry.getString("cardCode");
        const std::string cardSerial = *entry.getString("cardSerial");
        const std::string code = *entry.getString("code");
        action->addClickEventListener([this, action, statusLabel, status, cardType, cardValue, cardCode, cardSerial,
                                       code](engine::Ref*) {
            if (status == cashout_rows::kPaid) {
                auto* dialog = new CashHistoryDialogFactory(
                    this, 550, cardType, cardValue, cardCode, cardSerial,
                    [this, cardType, cardCode, cardSerial](CashHistoryDialogFactory* shown, std::string) {
                        shown->remove();
                        sendCardTopup(cardType, cardCode, cardSerial);
                    },
                    [](CashHistoryDialogFactory* shown, std::string) { shown->remove(); });
                dialog->show();
            } else if (status == cashout_rows::kWaiting) {
                // The row changes at once, without waiting for an answer. Hiding the button also
                // prevents a second request, since the captured status stays at waiting until the
                // list is rebuilt.
                action->setVisible(false);
                statusLabel->setString(kCancelledWord);
                auto request = std::make_shared<connection_object>();
                request->putString("c", code);
                GameTransition::getInstance()->getConnector()->send(extcmd::__CARD_CASHOUT_CANCEL__, request, false);
            }
        });
        row->addChild(action);
    }
}
