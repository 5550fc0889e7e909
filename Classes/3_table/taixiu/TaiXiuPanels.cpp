// The dice layer's views of past matches: the strip of recent results, the bet log, the trend chart and
// the rules.
#include <algorithm>
#include <string>

#include "5_services/ConstString.h"
#include "6_state/game_config.h"
#include "engine/actions/Blink.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/node/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "3_table/taixiu/TaiXiuDice.h"
#include "3_table/taixiu/TaiXiuLayer.h"
#include "3_table/taixiu/TaiXiuLog.h"
#include "3_table/taixiu/TaiXiuTrend.h"
#include "3_table/taixiu/TaiXiuWidgets.h"
#include "6_state/rulegame.h"
#include "7_wire/connection_object.h"
#include "3_table/table_widgets.h"

namespace {

using engine::ui::Widget;

// Height of one bet log row. onLogs() uses it for the height of the scrolled content as well as
// for each row's position, so the two stay in step.
constexpr float kRowHeight = 80;
// Distance between neighbouring trend cells, the same across and down.
constexpr float kCellStep = 43.3f;
// Column centres as fractions of the row width, so at a width of 1040 the second column is centred
// at about 228. The header has its own set below; a column moved in one has to be moved in the
// other to stay aligned.
const float kLogColumns[6] = {0.064f, 0.219f, 0.4f, 0.5525f, 0.704f, 0.896f};
const float kHeaderColumns[6] = {0.064f, 0.219f, 0.4f, 0.5525f, 0.704f, 0.8965f};

// Looks up the display text for a key; the column titles and the short words for the two sides
// come from here.
std::string text(const char* key) {
    return ConstString::getInstance()->getString(key);
}

// A panel: the dialog picture with its title bar, title and close button, in a hidden layer.
struct Panel {
    // The pointers stay valid for the caller through the node tree: the close button hangs in the
    // title bar, the bar in the dialog and the dialog in the layer, which the caller still has to
    // add to a parent.
    engine::Layer* layer;
    engine::ui::ImageView* dialog;
    engine::ui::Button* close;
};

// Builds the common frame from the outside in and returns it hidden and without a parent. The
// caller has to add the layer, name the close button and give it its release handler; without that
// handler the button does nothing. The title label is named after the panel, as in
// "txLogsPanelTitle".
Panel makePanel(const engine::Size& window, const std::string& name, const std::string& title, float barWidth,
                const engine::Size& dialogSize) {
    Panel panel{engine::Layer::create(), nullptr, nullptr};
    panel.layer->setName(name);
    panel.layer->setVisible(false);
    panel.dialog = engine::ui::ImageView::create("dialog2.png");
    panel.dialog->setScale9Enabled(true);
    panel.dialog->setContentSize(dialogSize);
    // The dialog takes touches itself, so that a tap on it does not count as a tap on the dimmer
    // behind, whose release closes the open panel.
    panel.dialog->setTouchEnabled(true);
    panel.dialog->setPosition(engine::Vec2(window.width / 2, window.height / 2));
    panel.layer->addChild(panel.dialog);

    engine::ui::ImageView* bar = engine::ui::ImageView::create("bar.png", Widget::TextureResType::PLIST);
    bar->setScale9Enabled(true);
    bar->setContentSize(engine::Size(barWidth, 60));
    bar->setPosition(engine::Vec2(dialogSize.width / 2, dialogSize.height - 30));
    panel.dialog->addChild(bar);
    engine::Sprite* plate = tx_widgets::sprite("tieu_de.png");
    plate->setPosition(engine::Vec2(barWidth / 2, 30));
    bar->addChild(plate);
    tx_widgets::label(bar, name + "Title", title, game_config::__GAMEFONT_ITALIC_BOLD_TTF__, 32,
                      engine::Vec2(barWidth / 2, 30));
    panel.close = tx_widgets::button(bar, "", "close_icon.png", "", engine::Vec2(0, 0));
    // Placed in a second step because the button's width is known only after it is created. Its
    // right edge ends 5 short of the bar's: at 1026 on a bar of 1031.
    panel.close->setPosition(engine::Vec2(barWidth - panel.close->getContentSize().width / 2 - 5, 30));
    return panel;
}

}  // namespace

std::string TaiXiuLayer::toBinary(int value) {
    return tx_dice::toBinary(value);
}

std::string TaiXiuLayer::char2b(unsigned char byte) {
    return tx_dice::char2b(byte);
}

// Redraws the strip from history_ and sets the marker on the last slot. Mode 0 blinks it ten times
// in two seconds and then hides it; other modes, such as the 1 passed by rebuildHistory(), leave
// it steadily visible.
void TaiXiuLayer::showHistoryResult(int mode) {
    strip_->removeAllChildren();
    // An earlier blink may still be running, and its closing Hide would make a marker vanish that
    // is meant to stay.
    marker_->stopAllActions();
    if (mode == 0) {
        marker_->setVisible(true);
        marker_->runAction(engine::Sequence::create(engine::Blink::create(2.0f, 10), engine::Hide::create()));
    } else {
        marker_->setVisible(true);
    }
    drawHistories();
}

// Only adds icons, so the strip has to be emptied first, as showHistoryResult() does; otherwise
// the icons would pile up.
void TaiXiuLayer::drawHistories() {
    // The smaller count keeps the index within both the string and the 19 positions. With 18
    // results slots 0 to 17 are filled, and an empty history draws nothing.
    const std::size_t count = std::min(history_.size(), historyPositions_.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Any character other than kTai gets the xỉu icon.
        engine::Sprite* icon = tx_widgets::sprite(history_[i] == tx_dice::kTai ? "tai_icon.png" : "xiu_icon.png");
        icon->setName("txStrip" + std::to_string(i));
        icon->setScale(0.9f);
        icon->setPosition(historyPositions_[i]);
        strip_->addChild(icon);
    }
}

// The dimmer is shared with the rules and the trend chart, so panel and dimmer are switched
// together; hiding the panel alone would leave the board covered.
void TaiXiuLayer::showLogsLayer(bool show) {
    logsPanel_->setVisible(show);
    dimmer_->setVisible(show);
}

void TaiXiuLayer::showRuleLayer(bool show) {
    rulesPanel_->setVisible(show);
    dimmer_->setVisible(show);
}

void TaiXiuLayer::showSocauLayer(bool show) {
    trendPanel_->setVisible(show);
    dimmer_->setVisible(show);
}

// Builds the frame, the fixed header and an empty list once; onLogs() fills the list on each
// answer. Keeping the header outside the scroll view lets the titles stand still while the rows
// move.
void TaiXiuLayer::createLogsLayer() {
    const Panel panel = makePanel(window_, "txLogsPanel", "LỊCH SỬ TX", 1031, engine::Size(1100, 620));
    logsPanel_ = panel.layer;
    panel.close->setName("btnTxLogsClose");
    table_widgets::onRelease(panel.close, [this] { showLogsLayer(false); });
    // The same z-order as the dimmer, but added after it, since init() builds the board before the
    // panels.
    addChild(logsPanel_, 1000);
    const engine::Size dialogSize = panel.dialog->getContentSize();

    engine::ui::ImageView* header = engine::ui::ImageView::create("bg_top_daily.png", Widget::TextureResType::PLIST);
    header->setScale9Enabled(true);
    header->setContentSize(engine::Size(dialogSize.width - 60, 50));
    header->setPosition(engine::Vec2(dialogSize.width / 2, dialogSize.height - 100));
    panel.dialog->addChild(header);
    const engine::Size headerSize = header->getContentSize();
    const char* titles[6] = {"LUOT_HS", "THOIGIAN_HS", "BET", "KETQUA_HS", "TRALAI_HS", "TT_HS"};
    for (int i = 0; i < 6; ++i) {
        engine::Label* title = tx_widgets::label(header, "", text(titles[i]), game_config::__GAMEFONT_BOLD_TTF__, 28,
                                                 engine::Vec2(headerSize.width * kHeaderColumns[i], headerSize.height / 2));
        title->enableOutline(tx_widgets::kOutline, 1);
    }

    logsList_ = engine::ui::ScrollView::create();
    logsList_->setName("txLogsList");
    logsList_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    logsList_->setScrollBarEnabled(false);
    logsList_->setBounceEnabled(true);
    // The list is 75 wider than the header, because rows are shifted to the right: the first one
    // rests 50 off centre and needs that space. The height is what remains under the header, 520 -
    // 25 - 20 = 475.
    logsList_->setContentSize(engine::Size(dialogSize.width - 60 + 75, header->getPositionY() - 25 - 20));
    logsList_->setPosition(engine::Vec2(30, 10));
    panel.dialog->addChild(logsList_);
}

// Rebuilds the whole list from one answer: entries are sorted, the old rows removed, the inner
// container sized, and then one line is made for each entry from the top down.
void TaiXiuLayer::onLogs(const connection_object& obj) {
    const tx_log::Entries entries = tx_log::byIdDescending(*obj.getObjectArray("logs"));
    const engine::Size listSize = logsList_->getContentSize();
    // Takes the extra 75 of the list off again, so that rows are as wide as the header and the
    // column fractions match.
    const float w = listSize.width - 75;
    // At least the height of the view, so that a few rows still start at the top. Five rows need
    // 400 and fit into 475; six need 480, and the list begins to scroll.
    const float h = std::max(listSize.height, entries.size() * kRowHeight);
    logsList_->removeAllChildren();
    logsList_->setInnerContainerSize(engine::Size(w, h));
    const bool scrolls = h > listSize.height;
    // Read after the inner container has its new size, since this position is the starting point
    // from which slidingX() measures the scrolling.
    const float scrollRange = logsList_->getInnerContainerPosition().y;
    const std::string tai = text("T"), xiu = text("X");

    for (std::size_t i = 0; i < entries.size(); ++i) {
        const tx_log::Row row = tx_log::row(*entries[i], tai, xiu);
        engine::ui::Layout* line = engine::ui::Layout::create();
        line->setName("txLogRow" + std::to_string(i));
        line->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        line->setContentSize(engine::Size(w, kRowHeight));
        engine::ui::ImageView* rule = engine::ui::ImageView::create("line_tile.png", Widget::TextureResType::PLIST);
        rule->setScale9Enabled(true);
        rule->setContentSize(engine::Size(w, 2));
        rule->setPosition(engine::Vec2(w / 2, 1));
        line->addChild(rule);

        const std::string& font = game_config::__GAMEFONT_TTF__;
        const float mid = kRowHeight / 2;
        // Writes one text into a column. The offsets let date and time share column 1, the date at
        // 70 percent of the row height and the time at 30 percent, 4 further left.
        auto cell = [&](int column, const std::string& value, float size, float y, float dx) {
            tx_widgets::label(line, "", value, font, size, engine::Vec2(w * kLogColumns[column] + dx, y))
                ->setColor(tx_widgets::kTextColor);
        };
        cell(0, row.match, 24, mid, 0);
        cell(1, row.date, 22, kRowHeight * 0.7f, 0);
        cell(1, row.time, 22, kRowHeight * 0.3f, -4);
        cell(2, row.bet, 24, mid, 0);
        cell(3, row.result, 24, mid, 0);
        cell(4, row.refund, 24, mid, 0);
        cell(5, row.outcome, 24, mid, 0);

        const int index = static_cast<int>(i);
        // Row 0 is the top one, and y counts from the bottom: with ten rows h is 800, so row 0 is
        // centred at 760 and row 9 at 40.
        line->setPosition(engine::Vec2(tx_log::restingX(index, w), h - (index + 0.5f) * kRowHeight));
        // Rows of a list that fits keep their resting x; only in a scrolling list does each row
        // follow the position of the container. The lambda copies its values, because it runs
        // after onLogs() has returned.
        if (scrolls) {
            line->schedule(
                [this, line, index, w, scrollRange](float) {
                    // Skips the work while the panel is hidden; the next run after it opens sets
                    // the position again.
                    if (!logsPanel_->isVisible()) return;
                    line->setPositionX(
                        tx_log::slidingX(index, w, scrollRange, logsList_->getInnerContainerPosition().y));
                },
                "logstxrun" + std::to_string(index));
        }
        logsList_->addChild(line);
    }
}

// The rules text is fixed, so it is laid out once here and opening the panel merely changes its
// visibility.
void TaiXiuLayer::createRuleLayer() {
    const engine::Size size(821, 449);
    const Panel panel = makePanel(window_, "txRulesPanel", "LUẬT CHƠI TX", 800, size);
    rulesPanel_ = panel.layer;
    panel.close->setName("btnTxRulesClose");
    table_widgets::onRelease(panel.close, [this] { showRuleLayer(false); });
    addChild(rulesPanel_, 1000);

    engine::ui::ScrollView* view = engine::ui::ScrollView::create();
    view->setName("txRulesView");
    view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    view->setScrollBarEnabled(false);
    view->setBounceEnabled(true);
    view->setContentSize(engine::Size(size.width - 100, size.height - 60 - 10));
    view->setPosition(engine::Vec2(50, 5));
    panel.dialog->addChild(view);
    engine::Label* rules =
        engine::Label::createWithTTF(rulegame::__RULE_TX_CONTENT__, game_config::__GAMEFONT_TTF__, 22);
    rules->setName("lbTxRules");
    rules->setColor(tx_widgets::kTextColor);
    rules->setAlignment(engine::TextHAlignment::LEFT);
    // The width has to be set before the height is read below, because wrapping to 721 decides how
    // many lines the text takes.
    rules->setWidth(view->getContentSize().width);
    rules->setAnchorPoint(engine::Vec2(0, 0));
    rules->setPosition(engine::Vec2(0, 0));
    // The content is as tall as the text but no smaller than the view. A longer text fills it
    // exactly, while a shorter one sits at the bottom, because the label is anchored at its lower
    // left corner.
    view->setInnerContainerSize(engine::Size(view->getContentSize().width,
                                             std::max(view->getContentSize().height, rules->getContentSize().height)));
    view->addChild(rules);
}

// Builds the frame and the empty chart. The drawn parts go under trendContent_, a node of its own,
// so that onTrend() can clear them without touching the board picture.
void TaiXiuLayer::createSocauLayer() {
    const Panel panel = makePanel(window_, "txTrendPanel", "SOI CẦU", 1031, engine::Size(1100, 620));
    trendPanel_ = panel.layer;
    panel.close->setName("btnTxTrendClose");
    table_widgets::onRelease(panel.close, [this] { showSocauLayer(false); });
    addChild(trendPanel_, 1000);
    const engine::Size dialogSize = panel.dialog->getContentSize();
    trendBoard_ = engine::ui::ImageView::create("bang_sc.png", Widget::TextureResType::PLIST);
    trendBoard_->setName("txTrendBoard");
    trendBoard_->setPosition(engine::Vec2(dialogSize.width / 2, dialogSize.height / 2 + 50));
    panel.dialog->addChild(trendBoard_);
    trendContent_ = engine::Node::create();
    trendContent_->setName("txTrendCells");
    trendBoard_->addChild(trendContent_, 1);
}

// Opens the panel and redraws the chart from the sums in the answer: first the two totals above
// the board, then one cell for each place that tx_trend works out.
void TaiXiuLayer::onTrend(const connection_object& obj) {
    const std::vector<int> sums = tx_trend::sums(*obj.getByteArray(""));
    const auto taiCount = std::count_if(sums.begin(), sums.end(), tx_trend::isTai);
    // Whatever isTai() does not accept counts as xỉu, so the two numbers add up to the number of
    // sums.
    const auto xiuCount = static_cast<long>(sums.size()) - taiCount;

    showSocauLayer(true);
    trendContent_->removeAllChildren();
    const engine::Size board = trendBoard_->getContentSize();
    const struct {
        const char* frame;
        const char* name;
        const char* word;
        long count;
        // Direction from the middle of the board: -1 puts the plate to the left, 1 to the right.
        float side;
    } summary[2] = {{"sc_tai.png", "lbTxTrendTai", "T", static_cast<long>(taiCount), -1},
                    {"sc_xiu.png", "lbTxTrendXiu", "X", xiuCount, 1}};
    for (const auto& part : summary) {
        engine::Sprite* plate = tx_widgets::sprite(part.frame);
        const engine::Size plateSize = plate->getContentSize();
        // The plates' centres lie 1.6 plate widths apart, which leaves a gap of 0.6 between them,
        // and their lower edges are 40 above the board.
        plate->setPosition(engine::Vec2(board.width / 2 + part.side * plateSize.width * 0.8f,
                                        board.height + plateSize.height / 2 + 40));
        trendContent_->addChild(plate);
        engine::Label* count =
            tx_widgets::label(plate, part.name, text(part.word) + ": " + std::to_string(part.count),
                              game_config::__GAMEFONT_ITALIC_BOLD_TTF__, 35,
                              engine::Vec2(plateSize.width / 2, plateSize.height / 2));
        count->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
    }

    const std::vector<tx_trend::Cell> cells = tx_trend::cells(tx_trend::columns(sums));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const tx_trend::Cell& cell = cells[i];
        const bool tai = tx_trend::isTai(cell.sum);
        engine::ui::Button* button = engine::ui::Button::create(tai ? "tai_soicau.png" : "xiu_soicau.png", "", "",
                                                                Widget::TextureResType::PLIST);
        button->setName("txCell" + std::to_string(i));
        // Column 0, row 0 lies 24 in from the top left corner. Columns run to the right and rows
        // downwards, so column 2, row 3 is at x = 24 + 86.6 = 110.6 and 129.9 below the first row.
        button->setPosition(engine::Vec2(24 + kCellStep * cell.column, (board.height - 24) - kCellStep * cell.row));
        engine::Label* value = engine::Label::createWithBMFont(game_config::__SF_SEMIBOLD_FONT__, std::to_string(cell.sum));
        value->setPosition(engine::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
        // Only the xỉu numbers are turned black; those of tài keep the colour of the font.
        if (!tai) value->setColor(engine::Color3B(0, 0, 0));
        button->addChild(value);
        trendContent_->addChild(button);
    }
}
