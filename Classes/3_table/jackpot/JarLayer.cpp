/*
 * Builds the whole dialog once in init, with both pages stacked in the same place, and afterwards
 * switches visibility between them. Each frame update offers this layer to GameTransition for
 * pending answers; onUpdateResponseQueue accepts the jackpot history and fillWinners rebuilds the
 * rows from it. The web view hangs on the layer rather than on the rules page, so close,
 * showJarLayer and chooseTab each set its visibility themselves. The rules page's visible flag
 * doubles as the memory of the chosen tab.
 */
#include "3_table/jackpot/JarLayer.h"

#include <string>

#include "5_services/ConstString.h"
#include "6_state/DeploymentSettings.h"
#include "4_net/GameTransition.h"
#include "5_services/Utils.h"
#include "6_state/game_config.h"
#include "engine/base/Director.h"
#include "engine/draw/Scale9Sprite.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WebView.h"
#include "6_state/rulegame.h"
#include "7_wire/connection_object.h"
#include "4_net/extcmd.h"
#include "3_table/jackpot/jar_history.h"
#include "3_table/table_widgets.h"

namespace {

using engine::ui::Widget;
using table_widgets::onRelease;

constexpr float kBarWidth = 1031;
constexpr float kBarHeight = 60;
constexpr float kTabTitleSize = 32;
constexpr float kHeaderSize = 28;
constexpr float kRowTimeSize = 22;
constexpr float kRowTextSize = 24;
constexpr int kNameCharacters = 20;
const engine::Color3B kRowColor(180, 202, 203);
const engine::Color4B kTabOutline(77, 117, 116, 255);
// Column centres as fractions of the width, used for both the header titles and the row cells. A
// row 1000 wide has its first two columns at 85 and 268; changing a value moves title and cells
// together.
const float kColumns[6] = {0.085f, 0.268f, 0.42f, 0.562f, 0.738f, 0.918f};

engine::Label* addText(engine::Node* parent, const std::string& text, float size, const engine::Vec2& at) {
    engine::Label* label = engine::Label::createWithTTF(text, game_config::__GAMEFONT_TTF__, size);
    label->setColor(kRowColor);
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

engine::ui::Button* addTab(engine::Node* parent, const std::string& title, const std::string& normal,
                           const std::string& other) {
    // The pressed and disabled states share one picture, so a tab needs only two frame names.
    engine::ui::Button* tab = engine::ui::Button::create(normal, other, other, Widget::TextureResType::PLIST);
    tab->setTitleFontName(game_config::__GAMEFONT_ITALIC_BOLD_TTF__);
    tab->setTitleFontSize(kTabTitleSize);
    tab->getTitleRenderer()->enableOutline(kTabOutline, 1);
    tab->setTitleText(title);
    parent->addChild(tab);
    return tab;
}

std::string rulesPageAddress() {
    return "https://" + deployment::productHost() + "/nohu.html";
}

}  // namespace

JarLayer* JarLayer::createJarLayer() {
    return engine::createInitialized<JarLayer>([](JarLayer& layer) { return layer.init(); });
}

bool JarLayer::init() {
    if (!Layer::init()) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 centre(window.width / 2, window.height / 2);

    engine::ui::ImageView* backdrop = table_widgets::dimBackdrop(window);
    backdrop->setName("jarBackdrop");
    onRelease(backdrop, [this] { close(); });
    addChild(backdrop);

    dialog_ = engine::ui::ImageView::create("dialog2.png");
    // The dialog takes touches itself, so that a tap inside it does not count as a release on the
    // backdrop, which closes the layer.
    dialog_->setTouchEnabled(true);
    dialog_->setPosition(centre);
    addChild(dialog_);
    const engine::Size dialogSize = dialog_->getContentSize();

    engine::ui::ImageView* bar = engine::ui::ImageView::create("bar.png", Widget::TextureResType::PLIST);
    bar->setScale9Enabled(true);
    bar->setContentSize(engine::Size(kBarWidth, kBarHeight));
    // The bar's centre lies 12 below the dialog's top edge, so 18 of its 60 units stand out above
    // the dialog.
    bar->setPosition(engine::Vec2(dialogSize.width * 0.5f + 10, dialogSize.height - kBarHeight * 0.2f));
    dialog_->addChild(bar);

    engine::ui::Button* closeButton = engine::ui::Button::create(
        "close_icon.png", "close_icon.png", "close_icon.png", Widget::TextureResType::PLIST);
    closeButton->setName("btnJarClose");
    const engine::Size closeSize = closeButton->getContentSize();
    // These are coordinates inside the bar: a button 60 by 60 lands at (996, 30), its right edge 5
    // short of the bar's end.
    closeButton->setPosition(
        engine::Vec2(kBarWidth - closeSize.width * 0.5f - 5, kBarHeight - closeSize.height * 0.5f));
    onRelease(closeButton, [this] { close(); });
    bar->addChild(closeButton);

    const engine::Size pageSize(dialogSize.width, window.height * 313 / 480);
    winnersPage_ = engine::ui::Layout::create();
    winnersPage_->setContentSize(pageSize);
    dialog_->addChild(winnersPage_);
    rulesPage_ = engine::ui::Layout::create();
    rulesPage_->setContentSize(pageSize);
    rulesPage_->setVisible(false);
    dialog_->addChild(rulesPage_);

    webView_ = engine::ui::WebView::create();
    webView_->setName("jarRules");
    webView_->setVisible(false);
    // The address is loaded while the dialog is being built, before the rules tab is chosen.
    webView_->loadURL(rulesPageAddress());
    webView_->setContentSize(engine::Size(dialogSize.width - 150, dialogSize.height - 150));
    // As a child of the layer the web view is placed in window coordinates, unlike the pages,
    // which use the dialog's.
    webView_->setPosition(engine::Vec2(window.width / 2, window.height / 2 - 50));
    webView_->setScalesPageToFit(true);
    addChild(webView_);

    // The starting pictures, order and page visibility set up here agree with what
    // chooseTab(false) shows: the winners tab is chosen and lies in front.
    winnersTab_ = addTab(dialog_, "Vinh danh", "tieu_de.png", "tieu_de_positive.png");
    winnersTab_->setName("tabWinners");
    winnersTab_->setPosition(engine::Vec2(winnersTab_->getContentSize().width * 0.5f - 15,
                                          bar->getPositionY() + 5));
    dialog_->reorderChild(winnersTab_, 3);
    onRelease(winnersTab_, [this] { chooseTab(false); });
    rulesTab_ = addTab(dialog_, "Thể lệ", "tieu_de_positive.png", "tieu_de.png");
    rulesTab_->setName("tabRules");
    // With tabs of equal width the centres are 20 less than a width apart, so the tabs overlap by
    // 20 and their z order decides which edge is covered.
    rulesTab_->setPosition(engine::Vec2(
        winnersTab_->getPositionX() + winnersTab_->getContentSize().width - 20, winnersTab_->getPositionY()));
    dialog_->reorderChild(rulesTab_, 0);
    onRelease(rulesTab_, [this] { chooseTab(true); });

    // The rule text stays behind the web view, which shows the rules.
    engine::ui::ScrollView* rulesView = engine::ui::ScrollView::create();
    rulesView->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    rulesView->setScrollBarEnabled(false);
    rulesView->setBounceEnabled(true);
    rulesView->setContentSize(engine::Size(pageSize.width - 40, pageSize.height - 30));
    rulesView->setPosition(engine::Vec2(20, 20));
    rulesView->setVisible(false);
    rulesPage_->addChild(rulesView, 1);
    engine::Label* rules = engine::Label::createWithBMFont(
        game_config::__SF_SEMIBOLD_FONT__, rulegame::__RULE_NOHU_CONTENT__, engine::TextHAlignment::LEFT,
        rulesView->getContentSize().width);
    rules->setAnchorPoint(engine::Vec2(0.5f, 0));
    rules->setPosition(engine::Vec2(rulesView->getContentSize().width / 2, 0));
    // The label wraps at the view's width, and only then is its height known; that height becomes
    // the scroll length. The bottom anchor at y 0 lets the text fill the container exactly.
    rulesView->setInnerContainerSize(
        engine::Size(rulesView->getContentSize().width, rules->getContentSize().height));
    rulesView->addChild(rules);

    engine::Sprite* header = engine::Sprite::createWithSpriteFrameName("bg_top_daily.png");
    // The page sits at the dialog's origin, so positions taken from the dialog and the bar are
    // valid inside it as well.
    header->setPosition(engine::Vec2(dialogSize.width * 0.5f + 22, bar->getPositionY() - 100));
    winnersPage_->addChild(header);
    const engine::Size headerSize = header->getContentSize();
    winnersList_ = engine::ui::ScrollView::create();
    winnersList_->setName("winnersList");
    winnersList_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    winnersList_->setScrollBarEnabled(false);
    winnersList_->setBounceEnabled(true);
    // For a header centred at 400 and 40 high the list is 365 high. Placed at y 5 it ends at 370,
    // 10 below the header's lower edge.
    winnersList_->setContentSize(engine::Size(
        pageSize.width - 40, header->getPositionY() - headerSize.height * 0.5f - 15));
    winnersList_->setPosition(engine::Vec2(0, 5));
    winnersPage_->addChild(winnersList_);
    ConstString* strings = ConstString::getInstance();
    // The order must match kColumns and the cells written in fillWinners: time, account, stake,
    // win, jar, game.
    const std::string titles[6] = {strings->getString(strings->THOIGIAN_HS), "Tài khoản",
                                   strings->getString(strings->BET), strings->getString(strings->WIN),
                                   "Hũ chung", "Game"};
    for (int i = 0; i < 6; ++i) {
        addText(header, titles[i], kHeaderSize,
                engine::Vec2(headerSize.width * kColumns[i], headerSize.height * 0.5f));
    }

    scheduleUpdate();
    return true;
}

void JarLayer::close() {
    webView_->setVisible(false);
    setVisible(false);
}

void JarLayer::showJarLayer(bool show) {
    setVisible(show);
    // close hides the web view but leaves the pages as they are, so the rules page's flag tells
    // whether to bring it back.
    if (show) webView_->setVisible(rulesPage_->isVisible());
}

void JarLayer::chooseTab(bool rules) {
    // The normal picture "tieu_de.png" marks the chosen tab.
    engine::ui::Button* chosen = rules ? rulesTab_ : winnersTab_;
    engine::ui::Button* other = rules ? winnersTab_ : rulesTab_;
    chosen->loadTextures("tieu_de.png", "tieu_de_positive.png", "tieu_de_positive.png",
                         Widget::TextureResType::PLIST);
    other->loadTextures("tieu_de_positive.png", "tieu_de.png", "tieu_de.png", Widget::TextureResType::PLIST);
    // The chosen tab goes above the other so that it covers the overlapping edge.
    dialog_->reorderChild(chosen, 3);
    dialog_->reorderChild(other, 2);
    webView_->setVisible(rules);
    rulesPage_->setVisible(rules);
    winnersPage_->setVisible(!rules);
}

void JarLayer::update(float) {
    GameTransition::getInstance()->consumeResponseFor(this);
}

bool JarLayer::onUpdateResponseQueue(const char* cmd, std::shared_ptr<connection_object> obj) {
    if (extcmd::__JAR_HISTORY__ != cmd) return false;
    // An answer without an object is still reported as taken, and the current list stays as it
    // was.
    if (obj) fillWinners(*obj);
    return true;
}

void JarLayer::fillWinners(const connection_object& answer) {
    // newestFirst also drops null entries, which is why the loop can dereference each one.
    const jar_history::Entries entries = jar_history::newestFirst(*answer.getObjectArray("histories"));
    const engine::Size listSize = winnersList_->getContentSize();
    const float rowWidth = listSize.width - 75;
    // Ten rows need 800. Three rows need 240, but in a list 400 high the content stays 400, so the
    // rows start at the top and nothing scrolls.
    const float contentHeight = std::max(listSize.height, entries.size() * kRowHeight);
    // Old rows must go first, or each new answer would add its rows on top of them.
    winnersList_->removeAllChildren();
    winnersList_->setInnerContainerSize(engine::Size(rowWidth, contentHeight));
    const bool scrolls = contentHeight > listSize.height;
    // Read after the inner size is set, because slidingRowX takes the magnitude of this starting
    // offset as the full scroll range.
    const float scrollRange = winnersList_->getInnerContainerPosition().y;

    for (std::size_t i = 0; i < entries.size(); ++i) {
        const connection_object& entry = *entries[i];
        engine::ui::Layout* row = engine::ui::Layout::create();
        row->setName("jarRow" + std::to_string(i));
        row->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        row->setContentSize(engine::Size(rowWidth, kRowHeight));
        row->setTouchEnabled(true);

        engine::ui::ImageView* line =
            engine::ui::ImageView::create("line_space_list.png", Widget::TextureResType::PLIST);
        line->setScale9Enabled(true);
        line->setOpacity(200);
        line->setContentSize(engine::Size(rowWidth, 1));
        line->setPosition(engine::Vec2(rowWidth / 2, 0));
        row->addChild(line);

        const int64_t timestamp = entry.getLong("timestamp");
        // Date and time share the first column, at 60 and 20 of the row's height of 80.
        addText(row, jar_history::dateText(timestamp), kRowTimeSize,
                engine::Vec2(rowWidth * kColumns[0], kRowHeight * 0.75f));
        addText(row, jar_history::timeText(timestamp), kRowTimeSize,
                engine::Vec2(rowWidth * kColumns[0], kRowHeight * 0.25f));
        const float y = kRowHeight / 2;
        addText(row, Utils::stringFirst(*entry.getString("name"), kNameCharacters), kRowTextSize,
                engine::Vec2(rowWidth * kColumns[1], y));
        addText(row, std::to_string(entry.getInt("stakes")), kRowTextSize,
                engine::Vec2(rowWidth * kColumns[2], y));
        addText(row, Utils::formatNumberDisplay(entry.getInt("win")), kRowTextSize,
                engine::Vec2(rowWidth * kColumns[3], y));
        addText(row, Utils::checkDisplayMoney(entry.getInt("jar")), kRowTextSize,
                engine::Vec2(rowWidth * kColumns[4], y));
        addText(row, jar_history::gameName(entry.getInt("game")), kRowTextSize,
                engine::Vec2(rowWidth * kColumns[5], y));

        const int index = static_cast<int>(i);
        // Rows are placed from the top down: with a content height of 800, row 0 is centred at 760
        // and row 1 at 680.
        row->setPosition(engine::Vec2(jar_history::restingRowX(index, rowWidth),
                                      contentHeight - (index + 0.5f) * kRowHeight));
        if (scrolls) {
            // The callback is scheduled on the row it moves, under a key that carries the row's
            // index. It recomputes x from the current scroll offset on each run and does nothing
            // while the winners page is hidden.
            row->schedule(
                [this, row, index, rowWidth, scrollRange](float) {
                    if (!winnersPage_->isVisible()) return;
                    row->setPositionX(jar_history::slidingRowX(
                        index, rowWidth, scrollRange, winnersList_->getInnerContainerPosition().y));
                },
                "jarstxrun" + std::to_string(index));
        }
        winnersList_->addChild(row);
    }
}
