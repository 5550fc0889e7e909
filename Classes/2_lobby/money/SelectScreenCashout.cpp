// The cash-out layer: its card tab (operator, card value from the server's list, the request "co"), the
// amount popup, and the tabs of the agencies and the history that the other files of this folder fill.
#include <algorithm>
#include <cmath>

#include "5_services/AudioManager.h"
#include "5_services/ConstString.h"
#include "5_services/dialogs/DialogFactory.h"
#include "4_net/GameTransition.h"
#include "5_services/SoundName.h"
#include "5_services/dialogs/Toast.h"
#include "5_services/Utils.h"
#include "6_state/game_config.h"
#include "engine/base/Director.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "2_lobby/SelectScreen.h"
#include "6_state/lobby_info.h"
#include "2_lobby/money/money_frame.h"
#include "2_lobby/money/money_math.h"
#include "2_lobby/raw_string.h"
#include "2_lobby/responses/tree_reading.h"
#include "6_state/user_info.h"
#include "4_net/Connector.h"
#include "7_wire/connection_object.h"
#include "4_net/extcmd.h"

namespace {

using engine::ui::Widget;

constexpr float kWarningSeconds = 2.0f;
// Indexed by tab number, like kContentNames and the titles in createTransactionLayer, so the three
// arrays must keep the order card, agencies, history.
const char* const kTabNames[] = {"tabCashoutCard", "tabAgencies", "tabCashoutHistory"};
const char* const kContentNames[] = {"cashoutCardContent", "agencyContent", "historyContent"};

std::string rawText(const std::string& entry) {
    return raw_string::text(entry);
}

void warn(const std::string& text) {
    Toast::getInstance()->toast(text.c_str(), kWarningSeconds, true);
}

// Gives an empty list until cashOutObj is set. The price list and the amount popup both read the
// cards through here, so they show the same rows in the same order.
connection_object::object_list cashoutCards() {
    if (!lobby_info::cashOutObj) return {};
    return tree_reading::objectList(*lobby_info::cashOutObj, "cards", money_frame::kMaxListRows);
}

// Tests only that "cards" is there and is an object array, not that it holds anything. An empty
// array passes, so callers that divide by the number of cards must check that themselves.
bool hasCards() {
    if (!lobby_info::cashOutObj) return false;
    const auto value = lobby_info::cashOutObj->get("cards");
    return value && value->code == connection_data_wrapper::TYPE_OBJECT_ARRAY;
}

engine::ui::Button* chooserButton(const char* name, const engine::Vec2& position) {
    auto* button = engine::ui::Button::create("thanh_so.png", "thanh_so.png", "thanh_so.png",
                                              Widget::TextureResType::PLIST);
    button->setName(name);
    button->setPosition(position);
    return button;
}

// Centres the label with the chooser's size at the time of the call and hands it to the chooser as
// a child. The returned pointer is therefore good only as long as the chooser lives.
engine::Label* chooserLabel(engine::ui::Button* chooser, const std::string& text, const char* name) {
    engine::Label* label = money_frame::text(text, 28, engine::Color3B::WHITE, name);
    label->setPosition(engine::Vec2(chooser->getContentSize().width / 2, chooser->getContentSize().height / 2));
    chooser->addChild(label);
    return label;
}

}  // namespace

// ---- Building --------------------------------------------------------------------------------------------

void SelectScreen::createTransactionLayer() {
    transactionLayer = addLobbyLayer("transactionLayer", kZBusy, false);
    // The close callback passes tab 0 just to fill the parameter; showTransactionLayer returns
    // before reading it when hiding.
    const money_frame::Frame frame = money_frame::build(transactionLayer, rawText(raw_string::__DT1__),
                                                        "goldtranlb", [this] { showTransactionLayer(false, 0); });
    const engine::Size panel = frame.panel->getContentSize();
    const float windowHeight = engine::Director::getInstance()->getWinSize().height;
    // The height is 433 on a window 720 high and scales with the window: at 1080 it becomes 649.5.
    const engine::Size contentSize(panel.width, 433 * windowHeight / 720);
    for (int tab = 0; tab < kCashoutTabs; ++tab) {
        auto* content = engine::ui::Layout::create();
        content->setName(kContentNames[tab]);
        content->setContentSize(contentSize);
        content->setVisible(tab == kCashoutCard);
        frame.panel->addChild(content);
        cashoutContents_[tab] = content;
    }
    // Anchored at its lower left corner, so it sits on the content's origin without a position.
    // showCashout finds it again by this name and refills it.
    engine::Sprite* listPanel = money_frame::frame("bg_mini.png");
    listPanel->setName("cardlistView");
    listPanel->setAnchorPoint(engine::Vec2(0, 0));
    cashoutContents_[kCashoutCard]->addChild(listPanel);

    const std::string titles[] = {"Thẻ cào", rawText(raw_string::__DLY1__), "Lịch sử"};
    for (int tab = 0; tab < kCashoutTabs; ++tab) {
        cashoutTabs_[tab] = money_frame::createTab(titles[tab], 30, kTabNames[tab]);
        // The tab number is captured by value, since the loop variable is gone by the time of a
        // click. A click also scales the titles, which opening the layer on a given tab does not.
        cashoutTabs_[tab]->addClickEventListener([this, tab](engine::Ref*) { selectCashoutTab(tab, true); });
        money_frame::setTabLook(cashoutTabs_[tab], tab == kCashoutCard);
        // Neighbouring tabs overlap, so the active one is drawn in front with order 3 and the
        // others stay at 2, the same values selectCashoutTab uses.
        frame.panel->addChild(cashoutTabs_[tab], tab == kCashoutCard ? 3 : 2);
    }
    const float tabWidth = cashoutTabs_[kCashoutCard]->getContentSize().width;
    const float y = frame.barY + 5;
    const float cardX = tabWidth / 2 - 15;
    cashoutTabs_[kCashoutCard]->setPosition(engine::Vec2(cardX, y));
    // On screen the history stands second and the agencies third, unlike their index order. Each
    // step is the tab width less 20 of overlap: with tabs 200 wide the centres are at 85, 265 and
    // 445.
    cashoutTabs_[kCashoutHistory]->setPosition(engine::Vec2(cardX + tabWidth - 20, y));
    cashoutTabs_[kCashoutAgencies]->setPosition(engine::Vec2(cardX + 2 * (tabWidth - 20), y));
    // The card and history tabs stay hidden until showCashout finds a card array. The agencies tab
    // follows its own flag and can also be turned on later by showAgenciesTab.
    cashoutTabs_[kCashoutCard]->setVisible(false);
    cashoutTabs_[kCashoutHistory]->setVisible(false);
    cashoutTabs_[kCashoutAgencies]->setVisible(lobby_info::__ENABLE_DAILY__);

    // The history's column header and list.
    engine::ui::Layout* history = cashoutContents_[kCashoutHistory];
    engine::Sprite* header = money_frame::frame("bg_top_daily.png");
    header->setName("historyHeader");
    const engine::Size headerSize = header->getContentSize();
    header->setPosition(engine::Vec2(contentSize.width / 2 + 22, contentSize.height - headerSize.height));
    history->addChild(header);
    const std::string captions[] = {"Loại", ConstString::getInstance()->getString("THOIGIAN_HS"), "Trạng thái",
                                    "Thông tin"};
    // Column centres as fractions of the header's width: on a header 1000 wide the captions stand
    // at 150, 330, 550 and 800.
    const float columns[] = {0.15f, 0.33f, 0.55f, 0.8f};
    for (int c = 0; c < 4; ++c) {
        engine::Label* caption = engine::Label::createWithBMFont(game_config::__SF_TITLE_FONT__, captions[c]);
        caption->setPosition(engine::Vec2(columns[c] * headerSize.width, headerSize.height / 2));
        header->addChild(caption);
    }
    // This is the lower edge of the header, taking its position as its centre. The list starts
    // here and is 10 shorter than the space left below.
    const float listTop = header->getPositionY() - headerSize.height / 2;
    historyList_ = money_frame::createList(engine::Size(contentSize.width - 40, listTop - 10), "historyCashout");
    historyList_->setPosition(engine::Vec2(0, listTop));
    history->addChild(historyList_);

    // The card form.
    engine::ui::Layout* card = cashoutContents_[kCashoutCard];
    // The form is laid out as a chain: the amount chooser, the box and the confirm button each
    // take their place from the control above, 12 further left and one step lower. Moving this
    // chooser moves the whole form.
    engine::ui::Button* telco =
        chooserButton("btnCashoutTelco", engine::Vec2(0.75f * contentSize.width, listPanel->getContentSize().height - 126));
    telco->addClickEventListener([this](engine::Ref*) { showChoiceTelcosLayer(true); });
    card->addChild(telco);
    cashoutTelcoLabel_ = chooserLabel(telco, rawText(raw_string::__CHON_NM__), "lbCashoutTelco");
    // A step of 1.4 heights leaves a gap of 0.4 between controls: with a chooser 60 high the step
    // is 84 and the gap 24.
    const float step = 1.4f * telco->getContentSize().height;
    engine::ui::Button* amount =
        chooserButton("btnCashoutAmount", engine::Vec2(telco->getPositionX() - 12, telco->getPositionY() - step));
    amount->addClickEventListener([this](engine::Ref*) { showChoiceCostLayer(true); });
    card->addChild(amount);
    cashoutAmountLabel_ = chooserLabel(amount, rawText(raw_string::CHOICECARD), "lbCashoutAmount");
    auto* box = engine::ui::ImageView::create("input.png", Widget::TextureResType::PLIST);
    // Nine-slice scaling lets the box take the chooser's size without distorting its corners.
    box->setScale9Enabled(true);
    box->setContentSize(telco->getContentSize());
    box->setPosition(engine::Vec2(amount->getPositionX() - 12, amount->getPositionY() - step));
    card->addChild(box);
    // Added to the card content and not to the box it is drawn over, because onChooseCardValue
    // looks for "goldlimit" among the content's direct children. The left anchor keeps its start
    // fixed, 15 inside the box, when the cost is appended and the text grows to the right.
    engine::Label* goldLimit = money_frame::text(rawText(raw_string::GOLDLIMIT), 28, engine::Color3B::YELLOW, "goldlimit");
    goldLimit->setAnchorPoint(engine::Vec2(0, 0.5f));
    goldLimit->setPosition(engine::Vec2(box->getPositionX() - box->getContentSize().width / 2 + 15, box->getPositionY()));
    card->addChild(goldLimit);
    auto* confirm =
        engine::ui::Button::create("buttonA.png", "buttonA.png", "buttonA.png", Widget::TextureResType::PLIST);
    confirm->setName("btnCashout");
    confirm->setTitleFontName(game_config::__GAMEFONT_TTF__);
    confirm->setTitleFontSize(28);
    confirm->setTitleText(ConstString::getInstance()->getString("XACNHAN"));
    confirm->setPosition(engine::Vec2(box->getPositionX() - 12, box->getPositionY() - step));
    confirm->addClickEventListener([this](engine::Ref*) { onRequestCashout(); });
    card->addChild(confirm);
}

// Opening needs the layer from createTransactionLayer. The gold figure is refreshed at each
// opening. A tab other than agencies or history changes no selection, so the layer comes back with
// the tab that was last active.
void SelectScreen::showTransactionLayer(bool show, int tab) {
    showFullScreenLayer(transactionLayer, show);
    if (!show) return;
    AudioManager::getInstance()->playSound(SoundName::POP, false);
    if (auto* gold = dynamic_cast<engine::Label*>(transactionLayer->getChildByName("goldtranlb"))) {
        gold->setString(Utils::formatNumberDisplay(user_info::gold));
    }
    if (tab == kCashoutAgencies || tab == kCashoutHistory) {
        selectCashoutTab(tab, false);
        // Must follow selectCashoutTab, which resets the order of each tab. It puts the card tab
        // behind the other inactive one until the next selection restores it to 2.
        cashoutTabs_[kCashoutCard]->setLocalZOrder(1);
    }
}

// Out-of-range numbers and calls before the tabs exist are ignored. Checking one tab is enough,
// because createTransactionLayer makes them in a single loop. Without scaleTitles the titles keep
// the size they have.
void SelectScreen::selectCashoutTab(int tab, bool scaleTitles) {
    if (tab < 0 || tab >= kCashoutTabs || !cashoutTabs_[tab]) return;
    for (int other = 0; other < kCashoutTabs; ++other) {
        const bool active = other == tab;
        money_frame::setTabLook(cashoutTabs_[other], active);
        cashoutTabs_[other]->setLocalZOrder(active ? 3 : 2);
        if (scaleTitles) cashoutTabs_[other]->getTitleRenderer()->setScale(active ? 1.2f : 1.0f);
        cashoutContents_[other]->setVisible(active);
    }
}

void SelectScreen::showAgenciesTab() {
    if (cashoutTabs_[kCashoutAgencies]) cashoutTabs_[kCashoutAgencies]->setVisible(true);
}

// ---- The card values -------------------------------------------------------------------------------------

void SelectScreen::showCashout() {
    // Can be called again whenever cashOutObj changes, since the list is rebuilt from nothing.
    // Without a card array the tabs and the old list stay as they are; with an empty array the
    // tabs appear above a list without rows.
    if (!transactionLayer || !hasCards()) return;
    cashoutTabs_[kCashoutCard]->setVisible(true);
    cashoutTabs_[kCashoutHistory]->setVisible(true);
    auto* listPanel = cashoutContents_[kCashoutCard]->getChildByName("cardlistView");
    if (!listPanel) return;
    // Drops the previous header and list, which would otherwise pile up under the new ones.
    listPanel->removeAllChildren();
    const engine::Size listSize = listPanel->getContentSize();
    // Created at the origin first because its place depends on its own height. With a panel 500
    // high and a header 40 high it goes to y = 380, and the list starts at 360.
    engine::Node* header = money_frame::addListHeader(listPanel, engine::Vec2(0, 0), rawText(raw_string::COST),
                                                      rawText(raw_string::GOLDLIMIT));
    const engine::Size headerSize = header->getContentSize();
    header->setPosition(engine::Vec2(listSize.width / 2 + 20, listSize.height - 100 - headerSize.height / 2));
    const float listTop = header->getPositionY() - headerSize.height / 2;
    // The list hangs from the header, as tall as the dialog's panel less its title bar.
    engine::Node* dialogPanel = cashoutContents_[kCashoutCard]->getParent();
    // The content's parent is the frame's panel. Should there be none, the height falls back to
    // the space under the header, and the clamp below keeps a small panel from giving a negative
    // size.
    const float listHeight = dialogPanel ? dialogPanel->getContentSize().height - 60 : listTop;
    engine::ui::ScrollView* list =
        money_frame::createList(engine::Size(listSize.width, std::max(0.0f, listHeight)), "cashoutCards");
    list->setPosition(engine::Vec2(0, listTop));
    listPanel->addChild(list);

    const float rowHeight = 50 * engine::Director::getInstance()->getWinSize().height / 720;
    const auto cards = cashoutCards();
    const float inner = money_frame::sizeList(list, cards.size(), rowHeight);
    const float viewWidth = list->getContentSize().width;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const int value = cards[i]->getInt("cardValue");
        const int cost = cards[i]->getInt("goldCost");
        // Rows count from the top while y grows upwards, hence the subtraction from the inner
        // height: with 500 and rows of 50, row 0 is centred at 475 and row 1 at 425. Each row also
        // sits 5 further left than the one above.
        engine::ui::Layout* row =
            money_frame::addRow(list, "cashoutRow" + std::to_string(i), engine::Size(headerSize.width, rowHeight),
                                engine::Vec2(viewWidth / 2 - 5.0f * i + 5, inner - (i + 0.5f) * rowHeight));
        money_frame::addRowLine(row, 0);
        // The percentage is optional: when the calculation gives none, the row gets no badge.
        if (const auto discount = money_math::cashoutDiscountPercent(value, cost)) {
            money_frame::addBadge(row, "giam_gia.png", engine::Vec2(headerSize.width / 2 + 20, rowHeight / 2),
                                  "-" + std::to_string(*discount) + "%", "cashoutDiscount");
        }
        money_frame::addPriceColumns(row, money_frame::money(value), 28, Utils::formatNumberDisplay(cost),
                                     headerSize.width + 15, "lbCashoutValue", "lbCashoutCost");
    }
}

// ---- The amount popup ------------------------------------------------------------------------------------

void SelectScreen::createChoiceCostLayer() {
    choiceCostLayer = addLobbyLayer("choiceCostLayer", kZFloating, false);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // A tap on the backdrop closes the popup. The panel above it accepts touches itself, so that a
    // tap on it does not fall through and close the popup too.
    money_frame::addFullWindowImage(choiceCostLayer, "marquee.png", "amountBackdrop",
                                    [this] { showChoiceCostLayer(false); });
    auto* panel = engine::ui::ImageView::create("bg_masage.png", Widget::TextureResType::PLIST);
    panel->setName("cashout");
    panel->setScale9Enabled(true);
    panel->setPosition(engine::Vec2(window.width / 2, window.height / 2));
    panel->setTouchEnabled(true);
    choiceCostLayer->addChild(panel);
    choiceCostPanel_ = panel;
    choiceCostList_ = engine::ui::ScrollView::create();
    choiceCostList_->setName("amountRows");
    // The rows are sized to fill the panel exactly, so there is nothing to scroll; the touches are
    // taken by the rows, which are enabled one by one.
    choiceCostList_->setTouchEnabled(false);
    choiceCostList_->setScrollBarEnabled(false);
    choiceCostList_->setBounceEnabled(true);
    panel->addChild(choiceCostList_);
}

// The rows are rebuilt at each opening, so they follow the current cashOutObj. Hiding returns
// before the rows are removed, which matters because onChooseCardValue hides the popup from inside
// a row's own click handler, and that row must outlive the call.
void SelectScreen::showChoiceCostLayer(bool show) {
    if (!choiceCostLayer) return;
    choiceCostLayer->setVisible(show);
    if (!show || !hasCards()) return;
    AudioManager::getInstance()->playSound(SoundName::POP, false);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Size size(0.4f * window.width, 0.4f * window.height);
    choiceCostPanel_->setContentSize(size);
    choiceCostList_->setContentSize(size);
    choiceCostList_->getInnerContainer()->removeAllChildren();
    const auto cards = cashoutCards();
    // An empty array gets past hasCards, and the row height below divides by the number of cards.
    if (cards.empty()) return;
    // The rows share the panel's height evenly. On a window 720 high the panel is 288, so 6 cards
    // give rows of 48 and a font of 28 (28.8 cut down), while 4 cards give rows of 72 and a font
    // held at 30.
    const float rowHeight = size.height / cards.size();
    // Equal to the panel's height but for rounding; the maximum keeps the inner container from
    // ending up a fraction smaller than the view.
    const float inner = std::max(rowHeight * cards.size(), size.height);
    choiceCostList_->setInnerContainerSize(engine::Size(size.width, inner));
    choiceCostList_->jumpToTop();
    const float fontSize = std::min(std::trunc(0.6f * rowHeight), 30.0f);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const int value = cards[i]->getInt("cardValue");
        const int cost = cards[i]->getInt("goldCost");
        engine::ui::Layout* row =
            money_frame::addRow(choiceCostList_, "amountRow" + std::to_string(i), engine::Size(size.width, rowHeight),
                                engine::Vec2(size.width / 2, inner - (i + 0.5f) * rowHeight));
        row->setTouchEnabled(true);
        // Value and cost are copied into the handler because the card list is local to this method
        // and gone by the time of a tap.
        row->addClickEventListener([this, value, cost](engine::Ref*) { onChooseCardValue(value, cost); });
        engine::Label* caption = money_frame::text(money_frame::money(value), fontSize, money_frame::kListText);
        caption->setPosition(engine::Vec2(size.width / 2, rowHeight / 2));
        row->addChild(caption);
        // Lines only separate rows, so the last one gets none.
        if (i + 1 < cards.size()) money_frame::addRowLine(row, size.width);
    }
}

void SelectScreen::onChooseCardValue(int cardValue, int goldCost) {
    showChoiceCostLayer(false);
    if (cashoutAmountLabel_) cashoutAmountLabel_->setString(money_frame::money(cardValue));
    // The text is built anew from the bare caption, so choosing again replaces the old cost
    // instead of adding to it.
    if (auto* limit = dynamic_cast<engine::Label*>(cashoutContents_[kCashoutCard]->getChildByName("goldlimit"))) {
        limit->setString(rawText(raw_string::GOLDLIMIT) + ": " + Utils::formatNumberDisplay(goldCost));
    }
    // What is kept for the request is the card's value; the gold cost is only displayed.
    cashoutAmount_ = cardValue;
}

// ---- The request -----------------------------------------------------------------------------------------

void SelectScreen::onRequestCashout() {
    // -1 marks a choice not yet made, here and for the amount. The operator is checked first, so a
    // form with neither shows a single warning.
    if (cashoutTelco_ == -1) {
        warn(rawText(raw_string::PLEASE_CHOICE_TELCOS));
        return;
    }
    if (cashoutAmount_ == -1) {
        warn(rawText(raw_string::PLEASE_CHOICE_AMOUNT));
        return;
    }
    // Comes after both checks, so a refused form does not set the lobby rotating.
    setRotating(true);
    auto request = std::make_shared<connection_object>();
    // Sent as one byte, so the operator number must lie within 0 to 255. The check above matters
    // here as well: -1 would turn into 255.
    request->putByte("t", static_cast<uint8_t>(cashoutTelco_));
    request->putInt("v", cashoutAmount_);
    GameTransition::getInstance()->getConnector()->send(extcmd::__CARD_CASHOUT__, request, false);
}

void SelectScreen::onOpenBuyGold(DialogFactory* dialog) {
    showBuyGoldLayer(true);
    if (dialog) dialog->remove();
}

// Goes straight to the history through showTransactionLayer, which selects that tab. The dialog
// may be null and is removed only after the layer has been opened.
void SelectScreen::onOpenCashoutHistory(DialogFactory* dialog) {
    showTransactionLayer(true, kCashoutHistory);
    if (dialog) dialog->remove();
}
