// The lobby's money layers as a player sees and taps them: the top-up catalogue and card form, the
// cash-out card tab with its amount popup, the history with its cancel and card dialog, the gold
// transfer form and the agency list. Server answers go through the lobby's queue.
#include <cmath>
#include <string>

#include "MoneyFixture.h"
#include "5_services/ConstString.h"
#include "5_services/dialogs/DialogFactory.h"
#include "6_state/game_config.h"
#include "engine/settings/UserDefault.h"
#include "engine/ui/ScrollView.h"
#include "2_lobby/raw_string.h"

namespace lobbytest {
namespace {

using engine::testing::advance;
using engine::testing::stepFrames;
using engine::ui::TextField;

// Drives the lobby's money layers from both ends: answer() plays the server, tapNamed() and type()
// play the player, and the checks read labels, toasts, dialogs and the requests collected by
// sentOf(). The builders at the top make the catalogue and history entries that the tests share,
// fresh at every call, so a test may alter its copy. The player's texts are looked up by key
// through raw() where a key exists, which keeps the expectations in step with the text table. The
// stored card code, the fee percentage and the agency switch outlive a single test, so the tests
// that depend on them set them first or put them back.
std::string raw(const std::string& entry) {
    return raw_string::text(entry);
}

// An object with two integers, the shape shared by card rows, cash-out rows and the top-up record;
// the in-app item starts as one and gets its string added afterwards.
std::shared_ptr<connection_object> pair(const char* firstKey, int first, const char* secondKey, int second) {
    auto made = std::make_shared<connection_object>();
    made->putInt(firstKey, first);
    made->putInt(secondKey, second);
    return made;
}

std::shared_ptr<connection_object> topupConfig() {
    auto sms = std::make_shared<connection_object>();
    sms->putString("command", "NAP");
    connection_object::object_list codes;
    // The codes cover both price words: 8612 and 8699 lie in 8600 to 8699 and read 10K, while
    // 8712, 9029 and the non-numeric "abc" read 15K. Five entries are one more than there are coin
    // pictures, so the last picture has to repeat.
    for (const char* shortCode : {"8612", "8712", "9029", "8699", "abc"}) {
        auto value = std::make_shared<connection_object>();
        value->putString("shortCode", shortCode);
        value->putInt("gold", 15000);
        codes.push_back(value);
    }
    sms->putObjArray("values", codes);
    auto card = std::make_shared<connection_object>();
    // Three bonus cases: (12000 - 10000) * 100 / 10000 = 20 percent, equal amounts with no bonus,
    // and an amount of 0, which must not become a divisor.
    card->putObjArray("values", {pair("cardAmount", 10000, "goldAmount", 12000),
                                 pair("cardAmount", 10000, "goldAmount", 10000),
                                 pair("cardAmount", 0, "goldAmount", 5000)});
    auto iap = std::make_shared<connection_object>();
    auto item = pair("itemCost", 22000, "goldAmount", 20000);
    item->putString("item", "gold.pack1");
    iap->putObjArray("items", {item});
    auto config = std::make_shared<connection_object>();
    config->putObject("sms", *sms);
    config->putObject("card", *card);
    config->putObject("iapGoogle", *iap);
    return config;
}

// One entry of the cash-out history, used inside "lrh" lists and alone as the answer to "co" and
// "lrc". Status 1 is waiting, 2 paid and 3 cancelled. The card's code and serial are derived from
// the entry's code, so a later request shows which entry it was taken from, such as "CODE-p1".
std::shared_ptr<connection_object> historyEntry(const std::string& code, int status, long long timestamp,
                                                int cardValue) {
    auto made = std::make_shared<connection_object>();
    made->putString("code", code);
    made->putString("name", "Thẻ " + std::to_string(cardValue));
    made->putLong("timestamp", timestamp);
    made->putInt("status", status);
    made->putInt("cardType", 2);
    made->putString("cardCode", "CODE-" + code);
    made->putString("cardSerial", "SER-" + code);
    made->putInt("cardValue", cardValue);
    return made;
}

// Adds two readers to the shared fixture: the card code kept in the user settings and a count of
// the texts now on screen.
class MoneyLayersTest : public MoneyFixture {
protected:
    // The code of the last paid card that was announced or silently taken as the starting point; a
    // history whose newest such card has this code raises no dialog.
    std::string settingsCode() { return engine::UserDefault::getInstance()->getStringForKey("t53co7", ""); }
    // The dialogs of the lobby whose content contains the text.
    int dialogsSaying(const std::string& text) {
        int count = 0;
        for (engine::Label* shown : find<engine::Label>(lobby_)) {
            bool visible = true;
            // A node's own flag says nothing about its parents, so the walk goes up to the root: a
            // label inside a hidden dialog must not count. It is labels that are counted, so a
            // dialog holding the text twice would count as two.
            for (engine::Node* node = shown; node; node = node->getParent()) visible = visible && node->isVisible();
            if (visible && shown->getString().find(text) != std::string::npos) ++count;
        }
        return count;
    }
};

// Opens the layer once and then goes through the tabs from card to SMS to in-app purchases,
// comparing the rows with the numbers of topupConfig().
TEST_F(MoneyLayersTest, TopUpCatalogueShowsTheConfiguredWays) {
    answer("p3", topupConfig());
    ASSERT_TRUE(tapNamed("btnTopUp"));
    ASSERT_TRUE(lobby_->buyGoldLayer->isVisible());
    EXPECT_FALSE(lobby_->hasNoOverlay());
    EXPECT_TRUE(named<engine::Node>("tabTopupCard")->isVisible());
    EXPECT_TRUE(named<engine::Node>("tabTopupSms")->isVisible());
    EXPECT_TRUE(named<engine::Node>("tabTopupIap")->isVisible());
    EXPECT_FALSE(named<engine::Node>("tabTopupSmsPlus")->isVisible()) << "no SMS Plus catalogue";
    EXPECT_TRUE(named<engine::Node>("lbTopupBonusNote")->isVisible());

    // Card rows: +20 % for 10.000 -> 12.000; no badge without a bonus or for a card of 0.
    EXPECT_EQ(labelIn("topupCardRow0", "lbCardAmount"), "10.000 " + raw(raw_string::VND));
    EXPECT_EQ(labelIn("topupCardRow0", "lbCardGold"), "12.000");
    EXPECT_EQ(labelIn("topupCardRow0", "lbBadge"), "+20%");
    EXPECT_EQ(labelIn("topupCardRow1", "lbBadge"), "<none>");
    EXPECT_EQ(labelIn("topupCardRow2", "lbBadge"), "<none>");
    // Each row 5 points left of the one above, filling the list from its top.
    auto* row0 = named<engine::Node>("topupCardRow0");
    auto* row1 = named<engine::Node>("topupCardRow1");
    EXPECT_FLOAT_EQ(row0->getPositionX() - row1->getPositionX(), 5);
    // Rows are 40 points apart, the next one lower, so y falls as the index grows.
    EXPECT_FLOAT_EQ(row0->getPositionY() - row1->getPositionY(), 40);

    // SMS tab: price words by the short code and the coin pictures 1, 2, 3, 4, 4.
    ASSERT_TRUE(tapNamed("tabTopupSms"));
    EXPECT_TRUE(named<engine::Node>("topupSmsContent")->isVisible());
    EXPECT_FALSE(named<engine::Node>("topupCardContent")->isVisible());
    const char* words[] = {"10K", "15K", "15K", "10K", "15K"};
    // The picture number is the button's index plus one, held at 4: index 3 and index 4 both show
    // coin4.png.
    const char* coins[] = {"coin1.png", "coin2.png", "coin3.png", "coin4.png", "coin4.png"};
    for (int i = 0; i < 5; ++i) {
        const std::string name = "btnSms" + std::to_string(i);
        EXPECT_EQ(labelIn(name, "lbLower"), raw(raw_string::__TNHAN__) + " " + words[i]) << name;
        EXPECT_EQ(labelIn(name, "lbUpper"), "15.000") << name;
        EXPECT_TRUE(table_kit::showsFrame(named<engine::Node>(name)->getChildByName("coinPicture"), coins[i]))
            << name;
    }
    ASSERT_TRUE(tapNamed("tabTopupIap"));
    // Costs on the buttons are shortened to thousands, 22000 becoming 22K, while the gold keeps
    // its full number with dots.
    EXPECT_EQ(labelIn("btnIap0", "lbLower"), "22K " + raw(raw_string::VND));
    EXPECT_EQ(labelIn("btnIap0", "lbUpper"), "20.000");

    // A configuration without the card part hides its tab and opens on the in-app purchases.
    auto withoutCard = topupConfig();
    withoutCard->putObject("card", connection_object());
    auto onlyIap = std::make_shared<connection_object>();
    onlyIap->putObject("iapGoogle", *topupConfig()->getObject("iapGoogle"));
    // The layer is still open here, so the new configuration has to rebuild the visible tabs in
    // place; the content shown moves along with the tabs that remain.
    answer("p3", onlyIap);
    EXPECT_FALSE(named<engine::Node>("tabTopupCard")->isVisible());
    EXPECT_FALSE(named<engine::Node>("tabTopupSms")->isVisible());
    EXPECT_TRUE(named<engine::Node>("topupIapContent")->isVisible());
}

TEST_F(MoneyLayersTest, CardFormChecksThenSendsTheTopUpAndTheGoldLabelMoves) {
    answer("p3", topupConfig());
    ASSERT_TRUE(tapNamed("btnTopUp"));
    EXPECT_EQ(label(lobby_->buyGoldLayer, "goldbuylb"), "1.000.000");

    // The checks run in the order telco, code, serial and stop at the first gap, so filling one
    // field at a time brings up the next toast.
    ASSERT_TRUE(tapNamed("btnTopupCard"));
    EXPECT_EQ(toastText(), raw(raw_string::PLEASE_CHOICE_TELCOS));
    ASSERT_TRUE(tapNamed("btnTopupTelco"));
    ASSERT_TRUE(lobby_->choiceTelcosLayer->isVisible());
    ASSERT_TRUE(tapNamed("telcoMobifone"));
    EXPECT_FALSE(lobby_->choiceTelcosLayer->isVisible());
    EXPECT_EQ(label(lobby_->buyGoldLayer, "lbTopupTelco"), "Mobifone");
    ASSERT_TRUE(tapNamed("btnTopupCard"));
    EXPECT_EQ(toastText(), raw(raw_string::PLEASE_TYPE_CODE));
    type("tfCardCode", "123456789012");
    ASSERT_TRUE(tapNamed("btnTopupCard"));
    EXPECT_EQ(toastText(), raw(raw_string::PLEASE_TYPE_SERI));
    // None of the three refused taps may have reached the server; the rounds below count their
    // requests from zero.
    EXPECT_TRUE(sentOf("+c").empty());

    // The second round chooses no telco and still sends, which shows that sending clears the two
    // text fields but keeps the choice. Requests pile up over the rounds, hence the expected size
    // of round + 1.
    for (int round = 0; round < 2; ++round) {
        type("tfCardCode", "123456789012");
        type("tfCardSerial", "SN" + std::to_string(round));
        ASSERT_TRUE(tapNamed("btnTopupCard"));
        const auto sent = sentOf("+c");
        ASSERT_EQ(sent.size(), round + 1u);
        EXPECT_EQ(sent.back().body->getByte("t"), 2) << "the telco stays chosen";
        EXPECT_EQ(*sent.back().body->getString("c"), "123456789012");
        EXPECT_EQ(*sent.back().body->getString("s"), "SN" + std::to_string(round));
        EXPECT_EQ(named<TextField>("tfCardCode")->getString(), "");
        EXPECT_EQ(named<TextField>("tfCardSerial")->getString(), "");
        // The spinner shows without the overlay and keeps its full 5 s.
        EXPECT_TRUE(lobby_->isSpinning());
        EXPECT_FALSE(lobby_->isBusy());
        // 4.8 s is just inside the 5 s and the further 0.4 s makes 5.2 s, just outside. The
        // spinner has to be gone before the next round starts, or its check there would prove
        // nothing.
        advance(4.8f);
        EXPECT_TRUE(lobby_->isSpinning());
        advance(0.4f);
        EXPECT_FALSE(lobby_->isSpinning());
    }

    // The server credits the card: the receipt moves the gold labels, the top-up record is taken.
    auto receipt = std::make_shared<connection_object>();
    receipt->putInt("userId", 7);
    // Five thousand million does not fit in 32 bits, so the balance travels as a long and the
    // label must format all 64 bits.
    receipt->putLong("gold", 5000000000LL);
    answer("$", list("receipts", {receipt}));
    EXPECT_EQ(label(lobby_->buyGoldLayer, "goldbuylb"), "5.000.000.000");
    answer("t1", pair("type", 2, "amount", 10000));
    // An empty queue means the lobby has consumed the "t1" record; one without a handler would
    // still be waiting here.
    EXPECT_TRUE(apptest::queuedCodes().empty());
}

// Follows a single cash-out through its whole life: choosing, requesting, the waiting entry, the
// player's cancel and the server's confirmation. Every stage builds on the one before, so the
// order of the steps matters.
TEST_F(MoneyLayersTest, CashoutChoosesTelcoAndAmountAndSendsTheRequest) {
    answer("lr1", list("cards", {pair("cardValue", 10000, "goldCost", 11000),
                                 pair("cardValue", 10000, "goldCost", 12000),
                                 pair("cardValue", 50000, "goldCost", 57000),
                                 pair("cardValue", 0, "goldCost", 100)}));
    lobby_->showMoneyButtons(false);
    ASSERT_TRUE(tapNamed("btnBuyCard"));
    ASSERT_TRUE(lobby_->transactionLayer->isVisible());
    EXPECT_TRUE(named<engine::Node>("tabCashoutCard")->isVisible());
    EXPECT_TRUE(named<engine::Node>("tabCashoutHistory")->isVisible());
    // The discount is measured against 1.2 gold per unit of value: 10000 is worth 12000, so a cost
    // of 11000 saves 1000 and gives 10 percent. For 50000 it is 60000 - 57000 = 3000, or 6
    // percent; a cost of 12000 for 10000 saves nothing and gets no badge.
    EXPECT_EQ(labelIn("cashoutRow0", "lbBadge"), "-10%");
    EXPECT_EQ(labelIn("cashoutRow1", "lbBadge"), "<none>");
    EXPECT_EQ(labelIn("cashoutRow2", "lbBadge"), "-6%");
    EXPECT_EQ(labelIn("cashoutRow3", "lbBadge"), "<none>") << "a value of 0 gives no badge";
    EXPECT_EQ(labelIn("cashoutRow2", "lbCashoutCost"), "57.000");

    ASSERT_TRUE(tapNamed("btnCashout"));
    EXPECT_EQ(toastText(), raw(raw_string::PLEASE_CHOICE_TELCOS));
    ASSERT_TRUE(tapNamed("btnCashoutTelco"));
    // The telco popup serves both the top-up and the cash-out form, and the choice goes to the
    // form that is open. A leak into the other one would show as a top-up telco other than -1.
    ASSERT_TRUE(tapNamed("telcoViettel"));
    EXPECT_EQ(label(lobby_->transactionLayer, "lbCashoutTelco"), "Viettel");
    EXPECT_EQ(lobby_->getTopupTelco(), -1) << "the buy-gold layer is not open";
    ASSERT_TRUE(tapNamed("btnCashout"));
    EXPECT_EQ(toastText(), raw(raw_string::PLEASE_CHOICE_AMOUNT));

    ASSERT_TRUE(tapNamed("btnCashoutAmount"));
    ASSERT_TRUE(lobby_->choiceCostLayer->isVisible());
    // Popup rows have the same indices as the cash-out rows, so row 2 is the value 50000 at a cost
    // of 57000. The button shows the value and the limit line shows the cost.
    ASSERT_TRUE(tapNamed("amountRow2"));
    EXPECT_FALSE(lobby_->choiceCostLayer->isVisible());
    EXPECT_EQ(label(lobby_->transactionLayer, "lbCashoutAmount"), "50.000 " + raw(raw_string::VND));
    EXPECT_EQ(label(lobby_->transactionLayer, "goldlimit"), raw(raw_string::GOLDLIMIT) + ": 57.000");
    // A second choice replaces both the amount and the limit, and leaves the telco as it was.
    ASSERT_TRUE(tapNamed("btnCashoutAmount"));
    ASSERT_TRUE(tapNamed("amountRow0"));
    EXPECT_EQ(label(lobby_->transactionLayer, "lbCashoutAmount"), "10.000 " + raw(raw_string::VND));
    EXPECT_EQ(label(lobby_->transactionLayer, "goldlimit"), raw(raw_string::GOLDLIMIT) + ": 11.000");
    EXPECT_EQ(label(lobby_->transactionLayer, "lbCashoutTelco"), "Viettel");

    ASSERT_TRUE(tapNamed("btnCashout"));
    const auto sent = sentOf("co");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body->getByte("t"), 1);
    // The request carries the card's face value, not the 11000 gold it costs.
    EXPECT_EQ(sent[0].body->getInt("v"), 10000);
    EXPECT_TRUE(lobby_->isSpinning());
    advance(3.0f);  // the warnings' banner has gone

    // The answer: a waiting request, listed in the history; its cancel shows at once and asks the server.
    answer("co", historyEntry("r1", 1, 1700000000000LL, 10000));
    EXPECT_FALSE(lobby_->isSpinning());
    EXPECT_EQ(dialogsSaying(raw(raw_string::__NOTI_NT_3_)), 1);
    ASSERT_TRUE(tapNamed("btnDialogOk")) << "the notice opens the history";
    stepFrames(1);
    EXPECT_TRUE(named<engine::Node>("historyContent")->isVisible());
    EXPECT_EQ(labelIn("historyRow0", "lbHistoryStatus"), ConstString::getInstance()->getString("STATUS_WAITING"));
    auto* cancel = dynamic_cast<engine::ui::Button*>(named<engine::Node>("historyRow0")->getChildByName("btnHistoryAction"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->getTitleText(), ConstString::getInstance()->getString("HUY"));
    engine::testing::tap(cancel);
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_EQ(labelIn("historyRow0", "lbHistoryStatus"), "Đã hủy");
    // The tap alone has changed the row and sent the request; no answer has arrived yet at this
    // point.
    ASSERT_EQ(sentOf("lrc").size(), 1u);
    EXPECT_EQ(*sentOf("lrc")[0].body->getString("c"), "r1");

    // The confirmation has the same code and timestamp with status 3. It must land on the existing
    // row with the text already shown, and must not bring the cancel button back.
    answer("lrc", historyEntry("r1", 3, 1700000000000LL, 10000));
    EXPECT_EQ(labelIn("historyRow0", "lbHistoryStatus"), "Đã hủy");
    EXPECT_FALSE(named<engine::Node>("historyRow0")->getChildByName("btnHistoryAction")->isVisible());
}

TEST_F(MoneyLayersTest, PaidCardIsAnnouncedOnceAndCanBeSpentAsATopUp) {
    // Another code is stored beforehand because a device with no stored code takes its first paid
    // card silently; p1 has to differ from it to be announced.
    engine::UserDefault::getInstance()->setStringForKey("t53co7", "older");
    // By time the order is p1 paid (2000), p1 waiting (1000), w2 waiting (500). The lambda builds
    // new objects for each answer, so the second one is equal in content but not the same object.
    const auto history = [] {
        return list("histories", {historyEntry("p1", 1, 1000, 50000), historyEntry("p1", 2, 2000, 50000),
                                  historyEntry("w2", 1, 500, 100000)});
    };
    answer("lrh", history());
    // The value stands in the dialog as plain digits, 50000, without the dots used in the rows.
    EXPECT_EQ(dialogsSaying(raw(raw_string::__NOTI_NT_1_) + " 50000 " + raw(raw_string::__NOTI_NT_2_)), 1);
    EXPECT_EQ(settingsCode(), "p1");
    ASSERT_TRUE(tapNamed("btnDialogOk"));
    EXPECT_TRUE(lobby_->transactionLayer->isVisible()) << "the announcement opens the history";
    EXPECT_TRUE(named<engine::Node>("historyContent")->isVisible());
    stepFrames(1);

    // One row for the paid request (its waiting twin goes), then the other request.
    EXPECT_EQ(labelIn("historyRow0", "lbHistoryStatus"), raw(raw_string::__TC__));
    EXPECT_EQ(labelIn("historyRow1", "lbHistoryStatus"), ConstString::getInstance()->getString("STATUS_WAITING"));
    EXPECT_EQ(named<engine::Node>("historyRow2"), nullptr);

    // The stored code is now p1, equal to the newest card worth announcing, so the history can
    // arrive again without a second dialog.
    answer("lrh", history());
    EXPECT_EQ(dialogsSaying(raw(raw_string::__NOTI_NT_2_)), 0) << "the same history announces nothing";

    // A small paid card answered to "co" is shown and listed but not remembered as announced.
    answer("co", historyEntry("s1", 2, 3000, 20000));
    EXPECT_EQ(settingsCode(), "p1");
    // Closes every dialog still open, since the count after the next answer would otherwise
    // include the one for s1.
    for (auto* dialog : find<engine::ui::Button>(lobby_)) {
        if (dialog->getName() == "btnDialogOk" && dialog->isVisible()) engine::testing::tap(dialog);
    }
    stepFrames(1);
    // Plays back the history the lobby itself holds, now including s1. The search for a card to
    // announce has to pass over s1 and end at p1, which is already stored.
    answer("lrh", lobby_info::historiescashOutObj);
    EXPECT_EQ(dialogsSaying(raw(raw_string::__NOTI_NT_2_)), 0) << "p1 stays announced";

    // "XEM" opens the card dialog; its "NẠP LẠI" spends the card on the player's own account.
    auto* view = named<engine::Node>("historyRow1")->getChildByName("btnHistoryAction");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(dynamic_cast<engine::ui::Button*>(view)->getTitleText(), "XEM");
    engine::testing::tap(view);
    advance(2.0f);
    engine::ui::Button* reuse = nullptr;
    // The dialog's button is found by its title, and the visibility test passes over hidden
    // buttons that bear the same one.
    for (auto* button : find<engine::ui::Button>(lobby_)) {
        if (button->getTitleText() == "NẠP LẠI" && button->isVisible()) reuse = button;
    }
    ASSERT_NE(reuse, nullptr);
    engine::testing::tap(reuse);
    const auto sent = sentOf("+c");
    ASSERT_EQ(sent.size(), 1u);
    // Type, code and serial all come from the history entry: cardType 2 becomes "t", and the other
    // two are the strings derived from p1. Nothing was typed into the top-up form.
    EXPECT_EQ(sent[0].body->getByte("t"), 2);
    EXPECT_EQ(*sent[0].body->getString("c"), "CODE-p1");
    EXPECT_EQ(*sent[0].body->getString("s"), "SER-p1");
}

TEST_F(MoneyLayersTest, FirstPaidCardOnADeviceIsStoredWithoutADialog) {
    // With no stored code there is nothing to compare with, so the newest announceable card, p9,
    // is written down quietly and later histories are measured against it.
    engine::UserDefault::getInstance()->deleteValueForKey("t53co7");
    answer("lrh", list("histories", {historyEntry("p9", 2, 1000, 50000)}));
    EXPECT_EQ(settingsCode(), "p9");
    EXPECT_EQ(dialogsSaying(raw(raw_string::__NOTI_NT_2_)), 0);
}

// Compares a short list with one that overflows. The timestamps fall with the index in both, so
// sorting by newest keeps entry i in row i.
TEST_F(MoneyLayersTest, HistoryRowsStandOrLeanWithTheScroll) {
    answer("lrh", list("histories", {historyEntry("a", 1, 3, 10000), historyEntry("b", 1, 2, 10000),
                                     historyEntry("c", 1, 1, 10000)}));
    lobby_->showTransactionLayer(true, SelectScreen::kCashoutHistory);
    const float w = named<engine::Node>("historyContent")->getContentSize().width;
    stepFrames(3);
    for (int i = 0; i < 3; ++i) {
        // Three rows stand 10 points apart sideways: w/2, w/2 - 10 and w/2 - 20.
        EXPECT_FLOAT_EQ(named<engine::Node>("historyRow" + std::to_string(i))->getPositionX(), w / 2 - 10 * i);
    }
    connection_object::object_list many;
    for (int i = 0; i < 20; ++i) many.push_back(historyEntry("e" + std::to_string(i), 1, 100 - i, 10000));
    answer("lrh", list("histories", many));
    stepFrames(1);
    for (int i : {0, 1, 19}) {
        // In the overflowing list the step is 12 points, so row 19 sits at w/2 - 228 while the
        // list is at its top. Checking the first, second and last row catches an error that grows
        // with the index.
        EXPECT_NEAR(named<engine::Node>("historyRow" + std::to_string(i))->getPositionX(), w / 2 - 12 * i, 0.01)
            << "row " << i << " at the list's top";
    }
    auto* scroll = named<engine::ui::ScrollView>("historyCashout");
    scroll->jumpToBottom();
    stepFrames(1);
    // Scrolling slides the rows to the right by 65 points for every 457 points scrolled. At the
    // bottom the distance scrolled is the inner height less the visible height, so an overflow of
    // 457 would put row 0 at w/2 + 65.
    const float slide = 65.0f / 457.0f * std::fabs(scroll->getContentSize().height -
                                                    scroll->getInnerContainerSize().height);
    EXPECT_NEAR(named<engine::Node>("historyRow0")->getPositionX(), w / 2 + slide, 0.01);
    // An answer that lacks the "histories" key has to clear the old rows, not leave them standing.
    answer("lrh", tree());
    EXPECT_EQ(named<engine::Node>("historyRow0"), nullptr) << "no histories: an empty list";
}

TEST_F(MoneyLayersTest, TransferFormChecksEachFieldAndSendsTheAmount) {
    // A global that the fee line reads; it is set back to 0 at the end so that other tests see no
    // fee.
    game_config::TRANSFERFEEPERCENT = 2;
    lobby_->showMoneyButtons(false);
    ASSERT_TRUE(tapNamed("btnTransfer"));
    ASSERT_TRUE(lobby_->chuyenVangLayer->isVisible());
    struct Case {
        const char* receiver;
        const char* again;
        const char* amount;
        const char* reason;
        std::string toast;  // empty: sent
    };
    // Each case has a single fault, so its toast names the check that caught it. The repeated name
    // is compared with regard to case, and "BOB" does not match "bob". 2147483648 is one more than
    // a signed 32-bit amount holds and counts as no valid amount.
    const Case cases[] = {
        {"", "bob", "500000", "gift", raw(raw_string::__TK_N__)},
        {"bob", "", "500000", "gift", raw(raw_string::__TK_N_RE__)},
        {"bob", "BOB", "500000", "gift", "Nhập lại tài khoản chưa đúng"},
        {"bob", "bob", "", "gift", raw(raw_string::__V_C__)},
        {"bob", "bob", "500000", "", raw(raw_string::__LD_C__)},
        {"bob", "bob", "2147483648", "gift", raw(raw_string::__V_C__)},
        {"bob", "bob", "99999999999999999999", "gift", raw(raw_string::__V_C__)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toast);
        // Several cases in a row expect the same toast, so a leftover from the case before would
        // pass for a new one.
        clearToast();
        type("tfTransferReceiver", c.receiver);
        type("tfTransferReceiverAgain", c.again);
        type("tfTransferAmount", c.amount);
        type("tfTransferReason", c.reason);
        ASSERT_TRUE(tapNamed("btnTransferSend"));
        EXPECT_EQ(toastText(), c.toast);
        EXPECT_TRUE(sentOf("tg").empty());
    }
    // Both receiver fields still hold "bob" from the last case. Only the leading digits of the
    // amount count, so "12abc" is sent as 12.
    type("tfTransferAmount", "12abc");
    type("tfTransferReason", "gift");
    ASSERT_TRUE(tapNamed("btnTransferSend"));
    ASSERT_EQ(sentOf("tg").size(), 1u);
    EXPECT_EQ(sentOf("tg")[0].body->getInt("$"), 12);
    EXPECT_EQ(*sentOf("tg")[0].body->getString("n"), "bob");
    EXPECT_EQ(*sentOf("tg")[0].body->getString("m"), "gift");
    EXPECT_TRUE(lobby_->chuyenVangLayer->isVisible()) << "the form stays open";

    // The fee line follows the amount when the keyboard goes.
    const std::string feeCaption = raw(raw_string::__P_GD__);
    // Typing and sending alone have left the line at its bare caption, without any number.
    EXPECT_EQ(label(lobby_->chuyenVangLayer, "lbTransferFee"), feeCaption);
    // At 2 percent, 150 gives 3 and 49 gives 0.98, cut to 0. 3000000000 gives 60000000: the fee is
    // worked out in 64 bits, even for an amount that the form refuses to send.
    for (const auto& [typed, fee] : {std::pair<const char*, const char*>{"150", "3"}, {"49", "0"},
                                     {"3000000000", "60.000.000"}}) {
        auto* amount = named<TextField>("tfTransferAmount");
        amount->attachWithIME();
        amount->setString(typed);
        amount->detachWithIME();
        EXPECT_EQ(label(lobby_->chuyenVangLayer, "lbTransferFee"), feeCaption + " " + fee) << typed;
    }

    // An answer with "n" is a success and names the receiver in the toast; one with "e" is a
    // refusal whose text is shown unchanged.
    answer("tg", [] {
        auto made = std::make_shared<connection_object>();
        made->putString("n", "bob");
        return made;
    }());
    EXPECT_EQ(toastText(), raw(raw_string::__CV_R__) + "bob");
    answer("tg", [] {
        auto made = std::make_shared<connection_object>();
        made->putString("e", "Tài khoản không tồn tại");
        return made;
    }());
    EXPECT_EQ(toastText(), "Tài khoản không tồn tại");
    game_config::TRANSFERFEEPERCENT = 0;
}

TEST_F(MoneyLayersTest, AgencyListRowsAndTheTransferToAnAgency) {
    connection_object::object_list agencies;
    for (int i = 0; i < 10; ++i) {
        auto agency = std::make_shared<connection_object>();
        agency->putString("username", "agent" + std::to_string(i));
        agency->putString("fullname", "Đại lý " + std::to_string(i));
        agency->putString("mobile", "0901 234 56" + std::to_string(i));
        agency->putString("facebook", "https://www.facebook.com/agent" + std::to_string(i));
        agency->putString("address", "Hà Nội");
        agencies.push_back(agency);
    }
    answer("ag", list("agencies", agencies));
    // The arrival of the list is what switches the agencies on, so the answer has to come before
    // the tab is tapped.
    EXPECT_TRUE(lobby_info::__ENABLE_DAILY__);
    lobby_->showTransactionLayer(true, 0);
    ASSERT_TRUE(tapNamed("tabAgencies"));
    auto* first = named<engine::Node>("agencyRow0");
    auto* tenth = named<engine::Node>("agencyRow9");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(tenth, nullptr);
    // Nine steps lie between the first and the tenth row: 9 * 80 = 720 points down and 9 * 15 =
    // 135 points to the left.
    EXPECT_FLOAT_EQ(first->getPositionY() - tenth->getPositionY(), 720);
    EXPECT_FLOAT_EQ(first->getPositionX() - tenth->getPositionX(), 135);
    EXPECT_EQ(labelIn("agencyRow3", "lbAgencyUser"), "agent3");

    engine::testing::tap(first->getChildByName("btnAgencyTransfer"));
    EXPECT_FALSE(lobby_->transactionLayer->isVisible());
    ASSERT_TRUE(lobby_->chuyenVangLayer->isVisible());
    // Starting from an agency's row fills both name fields, so the comparison of the two passes
    // without typing. The list closes to make room for the form.
    EXPECT_EQ(named<TextField>("tfTransferReceiver")->getString(), "agent0");
    EXPECT_EQ(named<TextField>("tfTransferReceiverAgain")->getString(), "agent0");
    ASSERT_TRUE(tapNamed("btnCloseTransfer"));
    EXPECT_FALSE(lobby_->chuyenVangLayer->isVisible());
    // The agency's name must not survive closing: a transfer opened directly could otherwise go to
    // agent0 unnoticed.
    lobby_->openTransfer();
    EXPECT_EQ(named<TextField>("tfTransferReceiver")->getString(), "") << "reopened empty";

    // The form's agency button opens the list over the form.
    ASSERT_TRUE(tapNamed("btnTransferAgencies"));
    EXPECT_TRUE(lobby_->transactionLayer->isVisible());
    EXPECT_TRUE(named<engine::Node>("agencyContent")->isVisible());
    // Going from the form to the list keeps the form open beneath, unlike the opposite way above,
    // where the list was closed.
    EXPECT_TRUE(lobby_->chuyenVangLayer->isVisible());
    // Undoes the global switch that the "ag" answer turned on.
    lobby_info::__ENABLE_DAILY__ = false;
}

}  // namespace
}  // namespace lobbytest
