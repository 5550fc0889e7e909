// The buy-gold layer (prepaid card, SMS, SMS Plus and in-app purchase tabs) and the telco popup that the
// cash-out layer shares.
#include <algorithm>

#include "5_services/AudioManager.h"
#include "4_net/GameTransition.h"
#include "5_services/bridges/PaymentBridge.h"
#include "5_services/SoundName.h"
#include "5_services/dialogs/Toast.h"
#include "5_services/Utils.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "6_state/game_config.h"
#include "2_lobby/SelectScreen.h"
#include "6_state/lobby_info.h"
#include "2_lobby/money/money_frame.h"
#include "2_lobby/money/money_math.h"
#include "2_lobby/raw_string.h"
#include "2_lobby/responses/tree_reading.h"
#include "6_state/user_info.h"
#include "4_net/Connector.h"
#include "7_wire/connection_object.h"

namespace {

using engine::ui::Widget;

constexpr const char* kCardTopup = "+c";
constexpr float kWarningSeconds = 2.0f;
const engine::Color3B kNoteColor(132, 248, 151);
const char* const kTelcoNames[] = {"Viettel", "Mobifone", "Vinaphone"};
// Runs in the same order as kTelcoNames: position plus one is the telco code in both arrays, so an
// entry added to one needs its partner in the other.
const char* const kOperatorNames[] = {"viettel", "mobifone", "vinaphone"};
// Indexed by tab number, like kContentNames and the titles in createBuyGoldLayer; the order of all
// three must match the tab constants.
const char* const kTabNames[] = {"tabTopupCard", "tabTopupSms", "tabTopupSmsPlus", "tabTopupIap"};
const char* const kContentNames[] = {"topupCardContent", "topupSmsContent", "topupSmsPlusContent",
                                     "topupIapContent"};

std::string rawText(const std::string& entry) {
    return raw_string::text(entry);
}

void warn(const std::string& text) {
    Toast::getInstance()->toast(text.c_str(), kWarningSeconds, true);
}

// The name of a telco code 1..3, or empty.
std::string telcoName(int telco) {
    // Codes outside 1..3, including the -1 of an unmade choice, give an empty text, which
    // showTopupCards replaces with its prompt.
    return telco >= 1 && telco <= 3 ? kTelcoNames[telco - 1] : "";
}

// The operator code of the device's operator name (exact, lower case), or -1.
int operatorCode(const std::string& name) {
    for (int k = 0; k < 3; ++k) {
        if (name == kOperatorNames[k]) return k + 1;
    }
    return -1;
}

using tree_reading::hasObject;

// The entries of a part's list, capped.
connection_object::object_list entries(const connection_object& tree, const char* part, const char* list) {
    // The part is tested before it is read, so a catalogue without it gives an empty list and the
    // callers' loops simply do not run.
    if (!hasObject(tree, part)) return {};
    return tree_reading::objectList(*tree.getObject(part), list, money_frame::kMaxListRows);
}

}  // namespace

// ---- Building --------------------------------------------------------------------------------------------

void SelectScreen::createBuyGoldLayer() {
    // Builds the frame, the bonus note, one content layout per tab and the tabs themselves. The
    // contents stay empty until showTopupConfig fills them from the catalogue.
    buyGoldLayer = addLobbyLayer("buyGoldLayer", kZBusy, false);
    const money_frame::Frame frame = money_frame::build(buyGoldLayer, rawText(raw_string::__NV__), "goldbuylb",
                                                        [this] { showBuyGoldLayer(false); });
    const engine::Size panel = frame.panel->getContentSize();

    topupNote_ = money_frame::text(rawText(raw_string::__UU_DAI_TC__), 24, kNoteColor, "lbTopupBonusNote");
    // Hidden until the catalogue turns out to have a card part; showTopupConfig switches it on.
    topupNote_->setVisible(false);
    frame.panel->addChild(topupNote_, 1);

    // The contents all cover the full panel and lie on top of each other, so one at a time may be
    // visible.
    for (int tab = 0; tab < kTopupTabs; ++tab) {
        auto* content = engine::ui::Layout::create();
        content->setName(kContentNames[tab]);
        content->setContentSize(panel);
        content->setVisible(tab == kTopupCard);
        frame.panel->addChild(content);
        topupContents_[tab] = content;
    }
    const std::string sms = rawText(raw_string::__TNHAN__);
    const std::string titles[] = {rawText(raw_string::__T_CAO__), sms, sms + " Plus", "IAP"};
    for (int tab = 0; tab < kTopupTabs; ++tab) {
        topupTabs_[tab] = money_frame::createTab(titles[tab], 32, kTabNames[tab]);
        topupTabs_[tab]->addClickEventListener([this, tab](engine::Ref*) { selectTopupTab(tab); });
        // Neighbouring tabs overlap, and the active one is drawn in front with 3 against 2. The
        // note at 1 and the contents stay behind both.
        frame.panel->addChild(topupTabs_[tab], tab == kTopupCard ? 3 : 2);
        money_frame::setTabLook(topupTabs_[tab], tab == kTopupCard);
    }
    const float tabWidth = topupTabs_[kTopupCard]->getContentSize().width;
    const float y = frame.barY + 5;
    const float cardX = tabWidth / 2 - 15;
    // Each place is one tab width less 20 to the right of the last. With tabs 200 wide the centres
    // are at 85, 265 and 445.
    const float smsX = cardX + tabWidth - 20;
    topupTabs_[kTopupCard]->setPosition(engine::Vec2(cardX, y));
    topupTabs_[kTopupSms]->setPosition(engine::Vec2(smsX, y));
    // SMS Plus shares the place of SMS. This works because showTopupConfig leaves at most one of
    // the two visible.
    topupTabs_[kTopupSmsPlus]->setPosition(engine::Vec2(smsX, y));
    topupTabs_[kTopupIap]->setPosition(engine::Vec2(smsX + tabWidth - 20, y));
    // Has to come after the loops: selecting a tab restyles all tabs and contents and also moves
    // the note.
    selectTopupTab(kTopupCard);
}

void SelectScreen::showBuyGoldLayer(bool show) {
    // The layer must have been built before it is opened, because the code below reads its
    // children. Hiding it leaves the typed card data and the chosen tab as they are.
    showFullScreenLayer(buyGoldLayer, show);
    if (!show) return;
    AudioManager::getInstance()->playSound(SoundName::POP, false);
    // The amount is written again at each opening, so gold won or spent while the layer was closed
    // shows correctly.
    if (auto* gold = dynamic_cast<engine::Label*>(buyGoldLayer->getChildByName("goldbuylb"))) {
        gold->setString(Utils::formatNumberDisplay(user_info::gold));
    }
}

void SelectScreen::selectTopupTab(int tab) {
    // A tab number out of range is ignored, and so is a call made before the tabs have been built.
    if (tab < 0 || tab >= kTopupTabs || !topupTabs_[tab]) return;
    for (int other = 0; other < kTopupTabs; ++other) {
        const bool active = other == tab;
        money_frame::setTabLook(topupTabs_[other], active);
        topupTabs_[other]->setLocalZOrder(active ? 3 : 2);
        topupContents_[other]->setVisible(active);
    }
    const float panelWidth = topupContents_[kTopupCard]->getContentSize().width;
    // Half the note's height plus 20 puts its lower edge 20 above the bottom of the panel.
    const float noteY = topupNote_->getContentSize().height / 2 + 20;
    // On the card tab the note moves 220 to the right, towards the form and away from the card
    // list: in a panel 1000 wide it is centred at 720 there and at 500 on the other tabs.
    topupNote_->setPosition(engine::Vec2(panelWidth / 2 + (tab == kTopupCard ? 220 : 0), noteY));
}

// ---- The catalogue ---------------------------------------------------------------------------------------

void SelectScreen::showTopupConfig() {
    // Waits until both the layer and the catalogue exist. Each part found in the catalogue shows
    // its tab and has its content rebuilt, so the method can run again whenever the catalogue is
    // replaced.
    if (!buyGoldLayer || !lobby_info::topupConfigObj) return;
    const connection_object& config = *lobby_info::topupConfigObj;
    const bool hasSms = hasObject(config, "sms");
    const bool hasCard = hasObject(config, "card");
    const bool hasIap = hasObject(config, "iapGoogle");
    const bool hasSmsPlus = hasObject(config, "smsPlus");
    topupTabs_[kTopupSms]->setVisible(hasSms);
    topupTabs_[kTopupCard]->setVisible(hasCard);
    topupNote_->setVisible(hasCard);
    topupTabs_[kTopupIap]->setVisible(hasIap);
    topupTabs_[kTopupSmsPlus]->setVisible(hasSmsPlus);
    // The card tab is the one selected at creation. Without a card part it is hidden, so the
    // selection moves to the purchases when the catalogue has them.
    if (!hasCard && hasIap) selectTopupTab(kTopupIap);

    const std::string smsWord = rawText(raw_string::__TNHAN__);
    if (hasSms) {
        engine::ui::Layout* content = topupContents_[kTopupSms];
        // Emptied first, since a second catalogue would otherwise put its buttons on top of the
        // old ones.
        content->removeAllChildren();
        const std::string command = *config.getObject("sms")->getString("command");
        const auto values = entries(config, "sms", "values");
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::string shortCode = *values[i]->getString("shortCode");
            // Command and user name are separated by a space: "NAP" and "an" give "NAP an". The
            // text is fixed when the button is built, so a changed user name needs a rebuild to
            // reach it.
            const std::string text = command + " " + user_info::username;
            money_frame::addCatalogueButton(
                content, static_cast<int>(i), static_cast<int>(values.size()),
                smsWord + " " + money_math::smsPriceWord(shortCode),
                Utils::formatNumberDisplay(values[i]->getInt("gold")), "btnSms" + std::to_string(i),
                [shortCode, text] { PaymentBridge::smsPayment(shortCode, text); });
        }
    }

    if (hasSmsPlus) {
        engine::ui::Layout* content = topupContents_[kTopupSmsPlus];
        // The SMS Plus offers depend on the device's operator; a name that is not one of the three
        // known ones gives -1 and hides the tab.
        const int telco = operatorCode(PaymentBridge::getOperator());
        content->removeAllChildren();
        topupTabs_[kTopupSmsPlus]->setVisible(telco > 0);
        if (telco > 0) {
            // SMS gives up the shared place for now and gets it back below if no offer fits this
            // operator.
            if (hasSms) topupTabs_[kTopupSms]->setVisible(false);
            connection_object::object_list offers;
            for (const auto& group : entries(config, "smsPlus", "telcos")) {
                const std::vector<int32_t> telcos = tree_reading::intList(*group, "telcos");
                // A group counts only if it lists this operator. For code 2, a group for 1 and 2
                // adds its offers and a group for 3 is passed over.
                if (std::find(telcos.begin(), telcos.end(), telco) == telcos.end()) continue;
                for (const auto& offer : tree_reading::objectList(*group, "values", money_frame::kMaxListRows)) {
                    // Each group's list is already capped, but several groups may match, so the
                    // total is held to the same limit here.
                    if (offers.size() < money_frame::kMaxListRows) offers.push_back(offer);
                }
            }
            topupTabs_[kTopupSmsPlus]->setVisible(!offers.empty());
            // Without a single offer the SMS Plus tab would be empty, so the plain SMS tab returns
            // to the shared place.
            if (offers.empty() && hasSms) topupTabs_[kTopupSms]->setVisible(true);
            // One short code serves all offers and is spelled "shortcode" here, while the SMS part
            // has a "shortCode" in each value. The keys must keep their different spelling.
            const std::string shortCode = *config.getObject("smsPlus")->getString("shortcode");
            for (std::size_t i = 0; i < offers.size(); ++i) {
                // Nothing is put between command and user name, unlike the SMS part: a space the
                // message needs has to be part of the command.
                const std::string text = *offers[i]->getString("command") + user_info::username;
                engine::ui::Button* button = money_frame::addCatalogueButton(
                    content, static_cast<int>(i), static_cast<int>(offers.size()),
                    smsWord + " " + Utils::checkDisplayMoney(offers[i]->getInt("smsValue")),
                    Utils::checkDisplayMoney(offers[i]->getInt("gameValue")), "btnSmsPlus" + std::to_string(i),
                    [shortCode, text] { PaymentBridge::smsPayment(shortCode, text); });
                if (auto* upper = dynamic_cast<engine::Label*>(button->getChildByName("lbUpper"))) {
                    engine::Sprite* coin = money_frame::frame("newcoin.png");
                    coin->setScale(0.5f);
                    // A quarter of the picture's width is half of its width at scale 0.5. For a
                    // coin 40 wide and a label centred at 100 and 60 wide, the centre is 100 + 30
                    // + 2 + 10 = 142, so the coin starts 2 after the text.
                    const float half = coin->getContentSize().width * 0.25f;
                    coin->setPosition(engine::Vec2(
                        upper->getPositionX() + upper->getContentSize().width / 2 + 2 + half, upper->getPositionY()));
                    button->addChild(coin);
                }
            }
        }
    }

    if (hasCard) showTopupCards(config);

    if (hasIap) {
        engine::ui::Layout* content = topupContents_[kTopupIap];
        content->removeAllChildren();
        const auto items = entries(config, "iapGoogle", "items");
        for (std::size_t i = 0; i < items.size(); ++i) {
            // The item is copied into the button's callback, so the purchase does not depend on
            // the catalogue still being the same when the button is tapped.
            const std::string product = *items[i]->getString("item");
            money_frame::addCatalogueButton(content, static_cast<int>(i), static_cast<int>(items.size()),
                                            Utils::checkDisplayMoney(items[i]->getInt("itemCost")) + " " +
                                                rawText(raw_string::VND),
                                            Utils::formatNumberDisplay(items[i]->getInt("goldAmount")),
                                            "btnIap" + std::to_string(i), [product] {
                                                // A row the server sent without an item would start a
                                                // purchase of nothing in the store.
                                                if (!product.empty()) PaymentBridge::iapPayment(product);
                                            });
        }
    }
}

void SelectScreen::showTopupCards(const connection_object& config) {
    engine::ui::Layout* content = topupContents_[kTopupCard];
    // The typed code and serial are read before the content is emptied, because the fields are
    // children of it and go with it. They are handed to the new fields, so a catalogue arriving
    // while the player types does not wipe the form.
    const std::string keptCode = cardCodeField_ ? cardCodeField_->getString() : std::string();
    const std::string keptSerial = cardSerialField_ ? cardSerialField_->getString() : std::string();
    content->removeAllChildren();
    const engine::Size area = content->getContentSize();
    const float windowHeight = engine::Director::getInstance()->getWinSize().height;

    engine::Sprite* listPanel = money_frame::frame("bg_mini.png");
    listPanel->setName("topupCardList");
    listPanel->setAnchorPoint(engine::Vec2(0, 0));
    content->addChild(listPanel);
    const engine::Size listSize = listPanel->getContentSize();
    // Placed at the origin at first, since its final position depends on its own height, known
    // once it exists. Its upper edge ends up 80 below the top of the list panel.
    engine::Node* header = money_frame::addListHeader(content, engine::Vec2(0, 0), rawText(raw_string::COST),
                                                      "Nhận được");
    const engine::Size headerSize = header->getContentSize();
    header->setPosition(engine::Vec2(listSize.width / 2 + 20, listSize.height - 80 - headerSize.height / 2));

    engine::ui::ScrollView* list =
        money_frame::createList(engine::Size(listSize.width, area.height - 60), "topupCardRows");
    list->setPosition(engine::Vec2(0, header->getPositionY() - headerSize.height / 2));
    content->addChild(list);
    // Rows are 40 high in a window of 720 and grow with it: a height of 1080 gives 60.
    const float rowHeight = 40 * windowHeight / 720;
    const auto cards = entries(config, "card", "values");
    // The returned inner height is what the rows are measured down from: with 400 and rows of 40,
    // row 0 is centred at 380 and row 1 at 340. Each row also moves 5 to the left to follow the
    // slant.
    const float inner = money_frame::sizeList(list, cards.size(), rowHeight);
    const float viewWidth = list->getContentSize().width;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const int amount = cards[i]->getInt("cardAmount");
        const int gold = cards[i]->getInt("goldAmount");
        engine::ui::Layout* row =
            money_frame::addRow(list, "topupCardRow" + std::to_string(i), engine::Size(headerSize.width, rowHeight),
                                engine::Vec2(viewWidth / 2 + 10 - 5.0f * i, inner - (i + 0.5f) * rowHeight));
        money_frame::addRowLine(row, 0);
        // The badge appears only if cardBonusPercent returns a value for this amount and gold; a
        // card without one gets a plain row.
        if (const auto bonus = money_math::cardBonusPercent(amount, gold)) {
            engine::Sprite* badge =
                money_frame::addBadge(row, "giam_gia1.png", engine::Vec2(headerSize.width / 2 + 20, rowHeight / 2),
                                      "+" + std::to_string(*bonus) + "%", "cardBonus");
            // The two turns of 5 degrees cancel out, so the badge rocks and is back at its
            // starting angle after each 0.4 seconds, without drifting. The nullptr ends the
            // argument list of the sequence.
            badge->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::RotateBy::create(0.2f, 5), engine::RotateBy::create(0.2f, -5), nullptr)));
        }
        money_frame::addPriceColumns(row, money_frame::money(amount), 24, Utils::formatNumberDisplay(gold),
                                     headerSize.width, "lbCardAmount", "lbCardGold");
    }

    auto* chooser = engine::ui::Button::create("thanh_so.png", "thanh_so.png", "thanh_so.png",
                                               Widget::TextureResType::PLIST);
    chooser->setName("btnTopupTelco");
    chooser->setPosition(engine::Vec2(0.75f * area.width, header->getPositionY()));
    chooser->addClickEventListener([this](engine::Ref*) { showChoiceTelcosLayer(true); });
    content->addChild(chooser);
    const engine::Size box = chooser->getContentSize();
    // The choice is kept as a number in topupTelco_, outside the widgets, so a rebuild shows it
    // again in the new label.
    const std::string chosen = telcoName(topupTelco_);
    topupTelcoLabel_ = money_frame::text(chosen.empty() ? rawText(raw_string::__CHON_NM__) : chosen, 28,
                                         engine::Color3B::WHITE, "lbTopupTelco");
    topupTelcoLabel_->setPosition(engine::Vec2(box.width / 2, box.height / 2));
    chooser->addChild(topupTelcoLabel_);
    // Each part of the form is placed from the one before it, 10 to the left and 1.4 box heights
    // lower: 70 for a box 50 high. Moving the chooser therefore moves the fields and the submit
    // button with it.
    const engine::Vec2 codeAt(chooser->getPositionX() - 10, chooser->getPositionY() - 1.4f * box.height);
    const engine::Vec2 centre(0.5f, 0.5f);
    const engine::Vec2 fieldAt(box.width / 2 + 20, box.height / 2 - 18);
    cardCodeField_ = money_frame::addFieldBox(
        content, {"tfCardCode", rawText(raw_string::__CODE__), box, codeAt, centre, fieldAt, keptCode});
    const engine::Vec2 serialAt(codeAt.x - 10, codeAt.y - 1.4f * box.height);
    cardSerialField_ = money_frame::addFieldBox(
        content, {"tfCardSerial", rawText(raw_string::SERI), box, serialAt, centre, fieldAt, keptSerial});
    auto* submit =
        engine::ui::Button::create("buttonA.png", "buttonA.png", "buttonA.png", Widget::TextureResType::PLIST);
    submit->setName("btnTopupCard");
    submit->setTitleFontName(game_config::__GAMEFONT_TTF__);
    submit->setTitleFontSize(28);
    submit->setTitleText(rawText(raw_string::__BUYC__));
    submit->setPosition(engine::Vec2(serialAt.x - 10, serialAt.y - 1.4f * box.height));
    submit->addClickEventListener([this](engine::Ref*) { onSubmitTopupCard(); });
    content->addChild(submit);
}

// ---- The card form ---------------------------------------------------------------------------------------

void SelectScreen::onSubmitTopupCard() {
    const std::string code = cardCodeField_ ? cardCodeField_->getString() : std::string();
    const std::string serial = cardSerialField_ ? cardSerialField_->getString() : std::string();
    // The checks run from telco to code to serial and stop at the first failure, so one warning is
    // shown at a time and nothing is sent. The value -1 stands for no telco chosen.
    if (topupTelco_ == -1) {
        warn(rawText(raw_string::PLEASE_CHOICE_TELCOS));
        return;
    }
    if (code.empty()) {
        warn(rawText(raw_string::PLEASE_TYPE_CODE));
        return;
    }
    if (serial.empty()) {
        warn(rawText(raw_string::PLEASE_TYPE_SERI));
        return;
    }
    // Comes after the checks, so a form that was turned down does not start it.
    setRotating(true);
    sendCardTopup(topupTelco_, code, serial);
    // Both fields exist here: a missing one would have given an empty text and returned above. The
    // request works with copies of the texts, so clearing the fields does not affect it.
    cardCodeField_->setString("");
    cardSerialField_->setString("");
}

// Checks nothing itself and relies on onSubmitTopupCard. The telco must be 1..3, as it is narrowed
// to one byte and a -1 would go out as 255.
void SelectScreen::sendCardTopup(int telco, const std::string& code, const std::string& serial) {
    auto request = std::make_shared<connection_object>();
    request->putByte("t", static_cast<uint8_t>(telco));
    request->putString("c", code);
    request->putString("s", serial);
    GameTransition::getInstance()->getConnector()->send(kCardTopup, request, false);
}

// ---- The telco popup -------------------------------------------------------------------------------------

void SelectScreen::createChoiceTelcosLayer() {
    choiceTelcosLayer = addLobbyLayer("choiceTelcosLayer", kZFloating, false);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // The backdrop fills the window, so a tap beside the panel closes the popup and leaves the
    // earlier choice unchanged.
    money_frame::addFullWindowImage(choiceTelcosLayer, "marquee.png", "telcoBackdrop",
                                    [this] { showChoiceTelcosLayer(false); });
    auto* panel = engine::ui::ImageView::create("bg_masage.png", Widget::TextureResType::PLIST);
    panel->setScale9Enabled(true);
    panel->setContentSize(engine::Size(0.4f * window.width, 0.4f * window.height));
    panel->setPosition(engine::Vec2(window.width / 2, window.height / 2));
    // The panel takes touches itself and lies above the backdrop, so a tap on it does not count as
    // a tap beside it.
    panel->setTouchEnabled(true);
    choiceTelcosLayer->addChild(panel, 100);
    const engine::Size size = panel->getContentSize();
    const float rowHeight = size.height / 3;
    for (int telco = 1; telco <= 3; ++telco) {
        // Telco 2 sits in the middle, 1 above and 3 below. In a panel 300 high the rows are
        // centred at 250, 150 and 50 and fill it exactly.
        engine::ui::Layout* row =
            money_frame::addRow(panel, std::string("telco") + kTelcoNames[telco - 1], engine::Size(size.width, rowHeight),
                                engine::Vec2(size.width / 2, size.height / 2 + (2 - telco) * rowHeight));
        row->setTouchEnabled(true);
        row->addClickEventListener([this, telco](engine::Ref*) { onChooseTelco(telco); });
        engine::Label* name = money_frame::text(kTelcoNames[telco - 1], 30, engine::Color3B::WHITE);
        name->setPosition(engine::Vec2(size.width / 2, rowHeight / 2));
        row->addChild(name);
        money_frame::addRowLine(row, size.width);
    }
}

void SelectScreen::showChoiceTelcosLayer(bool show) {
    // Switches the popup alone. The layer that opened it stays visible underneath, and
    // onChooseTelco relies on that to tell which form the choice is for.
    if (choiceTelcosLayer) choiceTelcosLayer->setVisible(show);
}

void SelectScreen::onChooseTelco(int telco) {
    showChoiceTelcosLayer(false);
    // The popup does not know who opened it; the choice goes to whichever layer is visible. If
    // neither is, it is dropped, and the two forms keep separate choices.
    if (buyGoldLayer && buyGoldLayer->isVisible()) {
        topupTelco_ = telco;
        // The number is stored even without a label, so a card form built later still shows the
        // choice.
        if (topupTelcoLabel_) topupTelcoLabel_->setString(telcoName(telco));
    }
    if (transactionLayer && transactionLayer->isVisible()) {
        cashoutTelco_ = telco;
        if (cashoutTelcoLabel_) cashoutTelcoLabel_->setString(telcoName(telco));
    }
}
