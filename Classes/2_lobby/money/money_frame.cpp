/*
 * Builds the widgets that the money layers share: the full frame with title, gold and close
 * buttons, then tabs, catalogue buttons, lists and their rows. A caller normally starts with build
 * and hangs its content on the returned panel. Lists are made by createList and sized by sizeList
 * before rows are placed, since row heights count from the inner height that it returns. Nothing
 * is kept between calls: the widgets belong to the parent they are added to, and many carry a name
 * for looking them up later.
 */
#include "2_lobby/money/money_frame.h"

#include "5_services/Utils.h"
#include "6_state/game_config.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/base/Director.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "2_lobby/lobby_widgets.h"
#include "2_lobby/raw_string.h"
#include "6_state/user_info.h"

namespace money_frame {

namespace {

using engine::ui::Widget;

// The two pictures of a tab. createTab and setTabLook both draw on this pair, so a changed frame
// name takes effect in both.
constexpr const char* kActiveTab = "tieu_de.png";
constexpr const char* kInactiveTab = "tieu_de_positive.png";
const engine::Color3B kLowerCaption(180, 202, 203);
const engine::Color3B kUpperCaption(255, 228, 0);
const engine::Color3B kFieldText(197, 218, 211);
constexpr float kBarWidth = 1031;
constexpr float kBarHeight = 60;

engine::ui::Button* frameButton(const char* frameName, const char* name) {
    auto* button = engine::ui::Button::create(frameName, frameName, frameName, Widget::TextureResType::PLIST);
    button->setName(name);
    return button;
}

}  // namespace

// A null name leaves the label unnamed, for captions that nobody needs to look up.
engine::Label* text(const std::string& content, float size, const engine::Color3B& color, const char* name) {
    engine::Label* label = engine::Label::createWithTTF(content, game_config::__GAMEFONT_TTF__, size);
    label->setColor(color);
    if (name) label->setName(name);
    return label;
}

// Falls back to an empty sprite when the frame is missing, so callers can position and add the
// result without a null test. Its width may then be zero, which callers must check before dividing
// by it.
engine::Sprite* frame(const std::string& name) {
    if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name)) return sprite;
    return engine::Sprite::create();
}

// Covers the window and swallows touches even without an onTap, so taps do not reach what lies
// beneath the layer.
engine::ui::ImageView* addFullWindowImage(engine::Node* layer, const char* file, const char* name,
                                          std::function<void()> onTap) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    auto* image = engine::ui::ImageView::create(file);
    image->setName(name);
    image->setScale9Enabled(true);
    image->setContentSize(window);
    image->setPosition(engine::Vec2(window.width / 2, window.height / 2));
    image->setTouchEnabled(true);
    image->setSwallowTouches(true);
    // build passes no handler here, and calling an empty std::function would throw, so the
    // listener is added only when there is something to call.
    if (onTap) image->addClickEventListener([onTap](engine::Ref*) { onTap(); });
    layer->addChild(image);
    return image;
}

// The anchor is moved to the middle so that `centre` really is the row's centre; callers compute
// their positions as half a row from an edge.
engine::ui::Layout* addRow(engine::Node* list, const std::string& name, const engine::Size& size,
                           const engine::Vec2& centre) {
    auto* row = engine::ui::Layout::create();
    row->setName(name);
    row->setContentSize(size);
    row->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    row->setPosition(centre);
    list->addChild(row);
    return row;
}

// Makes a stretched plate with a text field inside and returns the field. `position` and `anchor`
// place the plate in the parent, while `fieldAt` counts from the plate's lower left corner.
engine::ui::TextField* addFieldBox(engine::Node* parent, const FieldBox& box) {
    auto* plate = engine::ui::ImageView::create("input.png", Widget::TextureResType::PLIST);
    plate->setScale9Enabled(true);
    plate->setContentSize(box.size);
    plate->setAnchorPoint(box.anchor);
    plate->setPosition(box.position);
    parent->addChild(plate);
    auto* field = engine::ui::TextField::create(box.placeholder, "Arial", 24);
    field->setName(box.name);
    field->setTextColor(engine::Color4B(kFieldText, 255));
    // The text area is 20 narrower than the plate, so a box of 530 leaves 510 for the text.
    field->setTextAreaSize(engine::Size(box.size.width - 20, box.size.height));
    field->setPosition(box.fieldAt);
    field->setString(box.preset);
    plate->addChild(field);
    plate->setTouchEnabled(true);
    // A tap anywhere on the plate opens the keyboard, not just one on the text. The plain pointer
    // is valid here because the field is a child of the plate that holds the listener.
    plate->addClickEventListener([field](engine::Ref*) { field->attachWithIME(); });
    return field;
}

// Puts the amount at the left and the gold with its coin at the right. The right side is laid out
// from `edge` inwards, coin first, so the coins of all rows line up whatever the length of the
// numbers.
void addPriceColumns(engine::Node* row, const std::string& amount, float fontSize, const std::string& gold,
                     float edge, const char* amountName, const char* goldName) {
    const float middle = row->getContentSize().height / 2;
    engine::Label* left = text(amount, fontSize, kListText, amountName);
    left->setAnchorPoint(engine::Vec2(0, 0.5f));
    left->setPosition(engine::Vec2(25, middle));
    row->addChild(left);
    engine::Sprite* coin = frame("newcoin.png");
    coin->setScale(0.5f);
    const float coinWidth = coin->getContentSize().width * 0.5f;
    // With an edge of 500 and a coin frame 60 wide, drawn at 30, the coin's right side is at 485,
    // its centre at 470, and the gold text ends at 445.
    const float coinRight = edge - coinWidth / 2;
    coin->setPosition(engine::Vec2(coinRight - coinWidth / 2, middle - 2));
    row->addChild(coin);
    engine::Label* right = text(gold, fontSize, kGoldText, goldName);
    // Anchored at its right end, so a longer number grows to the left, away from the coin.
    right->setAnchorPoint(engine::Vec2(1, 0.5f));
    right->setPosition(engine::Vec2(coinRight - coinWidth - 10, middle));
    row->addChild(right);
}

// Lays out the top row from left to right, each piece placed from the one before it, then the
// panel with its bar. `close` serves both the back and the close button and must not be empty, as
// the close button calls it without a test. The result gives the caller the panel and the height
// of the bar on it.
Frame build(engine::Node* layer, const std::string& title, const char* goldName, std::function<void()> close) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    auto* background = addFullWindowImage(layer, "bg.png", "moneyBackground", nullptr);
    const float top = background->getContentSize().height;

    engine::ui::Button* back = frameButton("back_icon.png", "btnMoneyBack");
    const engine::Size backSize = back->getContentSize();
    back->setPosition(engine::Vec2(0.6f * backSize.width, top - backSize.height));
    lobby_widgets::pressFeel(back, 1.0f, close);
    layer->addChild(back);

    engine::Sprite* icon = frame("icon_napvang.png");
    icon->setPosition(engine::Vec2(back->getPositionX() + 0.6f * backSize.width + icon->getContentSize().width / 2,
                                   back->getPositionY()));
    // 20 degrees in half a second make a full turn in 9 seconds. RotateBy is relative, so each
    // repeat goes on from the angle reached and the icon does not jump back.
    icon->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, 20)));
    layer->addChild(icon);
    engine::Sprite* plate = frame("bg_tittle.png");
    plate->setPosition(engine::Vec2(icon->getPositionX() + icon->getContentSize().width / 2 +
                                        plate->getContentSize().width / 2,
                                    icon->getPositionY()));
    layer->addChild(plate);
    engine::Label* titleLabel = engine::Label::createWithTTF(title, game_config::__GAMEFONT_BOLD_TTF__, 38);
    titleLabel->setName("lbMoneyTitle");
    titleLabel->setColor(kCream);
    titleLabel->enableShadow(engine::Color4B(159, 119, 37, 255), engine::Size(2, -3), 2);
    titleLabel->setPosition(engine::Vec2(plate->getContentSize().width / 2, plate->getContentSize().height / 2));
    plate->addChild(titleLabel);

    auto* goldPlate = frameButton("napvang.png", "goldPlate");
    // A button used purely as a picture, so its touch is switched off.
    goldPlate->setTouchEnabled(false);
    // Scales the right margin with the window: 50 at a width of 1280, 75 at 1920.
    const float scale = window.width / 1280;
    goldPlate->setPosition(
        engine::Vec2(window.width - goldPlate->getContentSize().width / 2 - 50 * scale, back->getPositionY()));
    layer->addChild(goldPlate);
    engine::Sprite* coin = frame("newcoin.png");
    coin->setPosition(engine::Vec2(coin->getContentSize().width / 2 + 6, goldPlate->getContentSize().height / 2));
    goldPlate->addChild(coin);
    engine::Label* gold = text(Utils::formatNumberDisplay(user_info::gold), 30, kCream, goldName);
    // The gold label is a child of the layer and not of the plate, so it takes the plate's own
    // position as its place. Order 5 keeps it above the plate.
    gold->setPosition(goldPlate->getPosition());
    layer->addChild(gold, 5);

    Frame built;
    built.panel = engine::ui::ImageView::create("dialog2.png");
    built.panel->setName("moneyPanel");
    const engine::Size panelSize = built.panel->getContentSize();
    built.panel->setPosition(engine::Vec2(window.width / 2, panelSize.height / 2 + 20));
    layer->addChild(built.panel);
    auto* bar = engine::ui::ImageView::create("bar.png", Widget::TextureResType::PLIST);
    bar->setScale9Enabled(true);
    bar->setContentSize(engine::Size(kBarWidth, kBarHeight));
    // 12 below the panel's upper edge, so the bar, 60 high, stands out 18 above it.
    built.barY = panelSize.height - 0.2f * kBarHeight;
    bar->setPosition(engine::Vec2(panelSize.width / 2 - 20, built.barY));
    // Order 1 keeps the bar above content that callers add to the panel at the default order.
    built.panel->addChild(bar, 1);
    engine::ui::Button* closeButton = frameButton("close_icon.png", "btnMoneyClose");
    const engine::Size closeSize = closeButton->getContentSize();
    closeButton->setPosition(engine::Vec2(kBarWidth - closeSize.width / 2 - 5, kBarHeight - closeSize.height / 2));
    closeButton->addClickEventListener([close](engine::Ref*) { close(); });
    bar->addChild(closeButton);
    return built;
}

// The tab starts with the active picture as its normal state, so a tab that is not selected needs
// a call to setTabLook after creation.
engine::ui::Button* createTab(const std::string& title, float fontSize, const char* name) {
    auto* tab = engine::ui::Button::create(kActiveTab, kInactiveTab, kInactiveTab, Widget::TextureResType::PLIST);
    tab->setName(name);
    tab->setTitleFontName(game_config::__GAMEFONT_ITALIC_BOLD_TTF__);
    tab->setTitleFontSize(fontSize);
    tab->setTitleText(title);
    tab->getTitleRenderer()->enableOutline(engine::Color4B(77, 117, 116, 255));
    return tab;
}

// Swaps the two pictures. Pressed and disabled show the opposite of the current look, so a press
// previews the change. A null tab is ignored, which lets callers run over tabs that were not
// built.
void setTabLook(engine::ui::Button* tab, bool active) {
    if (!tab) return;
    const char* normal = active ? kActiveTab : kInactiveTab;
    const char* other = active ? kInactiveTab : kActiveTab;
    tab->loadTextures(normal, other, other, Widget::TextureResType::PLIST);
}

// Adds one button of a centred row of `count`. Every button has to be given the same count, or the
// row will not be centred and buttons may overlap.
engine::ui::Button* addCatalogueButton(engine::ui::Layout* content, int index, int count, const std::string& lower,
                                       const std::string& upper, const std::string& name,
                                       std::function<void()> action) {
    auto* button = frameButton("sms.png", name.c_str());
    const engine::Size size = button->getContentSize();
    const engine::Size area = content->getContentSize();
    // Neighbours are 1.2 button widths apart. With 4 buttons of width 200 the offsets from the
    // middle are -360, -120, 120 and 360; with 3, index 1 sits exactly in the middle.
    button->setPosition(engine::Vec2(area.width / 2 + (index - (count - 1) * 0.5f) * 1.2f * size.width,
                                     area.height / 2));
    content->addChild(button);
    engine::Label* lowerLabel = text(lower, 24, kLowerCaption, "lbLower");
    lowerLabel->setPosition(engine::Vec2(size.width / 2, lowerLabel->getContentSize().height));
    button->addChild(lowerLabel);
    engine::Label* upperLabel = text(upper, 24, kUpperCaption, "lbUpper");
    upperLabel->setPosition(engine::Vec2(size.width / 2, size.height - upperLabel->getContentSize().height));
    button->addChild(upperLabel);
    // Indexes 0 to 2 use coin1 to coin3, and every index from 3 on shares coin4, so a longer
    // catalogue needs no further pictures.
    engine::Sprite* coin = frame("coin" + std::to_string(index < 3 ? index + 1 : 4) + ".png");
    coin->setName("coinPicture");
    coin->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    button->addChild(coin);
    // Listens to the separate touch phases because the button shrinks while it is held, which a
    // click listener could not show.
    button->addTouchEventListener([button, action](engine::Ref*, Widget::TouchEventType type) {
        switch (type) {
            case Widget::TouchEventType::BEGAN:
                button->runAction(engine::EaseBounceInOut::create(engine::ScaleTo::create(0.15f, 0.9f)));
                break;
            // The finger left the button before lifting: the size is restored and the action does
            // not run.
            case Widget::TouchEventType::CANCELED:
                button->runAction(engine::ScaleTo::create(0.15f, 1.0f));
                break;
            case Widget::TouchEventType::ENDED:
                button->runAction(engine::ScaleTo::create(0.15f, 1.0f));
                // Runs after the button has started growing back, as the last step of the touch.
                // An empty action leaves a button that just reacts to the press.
                if (action) action();
                break;
            default:
                break;
        }
    });
    return button;
}

// The two captions are anchored at their outer ends, 20 from each side, so long texts grow towards
// the middle. Returns the header so that the caller can place the list relative to it.
engine::Node* addListHeader(engine::Node* parent, const engine::Vec2& position, const std::string& left,
                            const std::string& right) {
    engine::Sprite* header = frame("top_list.png");
    header->setName("listHeader");
    header->setPosition(position);
    parent->addChild(header);
    const engine::Size size = header->getContentSize();
    engine::Sprite* line = frame("line_space_list.png");
    line->setPosition(engine::Vec2(size.width / 2 - 4, 0));
    header->addChild(line);
    engine::Label* leftLabel = text(left, 28, kListText);
    leftLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    leftLabel->setPosition(engine::Vec2(20, size.height / 2));
    header->addChild(leftLabel);
    engine::Label* rightLabel = text(right, 28, kListText);
    rightLabel->setAnchorPoint(engine::Vec2(1, 0.5f));
    rightLabel->setPosition(engine::Vec2(size.width - 20, size.height / 2));
    header->addChild(rightLabel);
    return header;
}

// The anchor is the upper left corner, so a caller's position names where the list begins and the
// list extends down from there. The size given is that of the visible window; sizeList sets the
// scrolled content.
engine::ui::ScrollView* createList(const engine::Size& size, const char* name) {
    engine::ui::ScrollView* list = engine::ui::ScrollView::create();
    list->setName(name);
    list->setContentSize(size);
    list->setAnchorPoint(engine::Vec2(0, 1));
    list->setScrollBarEnabled(false);
    list->setBounceEnabled(true);
    return list;
}

// Fits the inner container to the rows and returns its height, from which callers count row
// positions downwards. The inner height is at least that of the view, so a short list starts at
// the top instead of the bottom: in a view of 400, 3 rows of 80 give 400 and 10 rows give 800.
float sizeList(engine::ui::ScrollView* list, std::size_t rows, float rowHeight) {
    const engine::Size view = list->getContentSize();
    const float needed = static_cast<float>(rows) * rowHeight;
    const float inner = std::max(view.height, needed);
    list->setInnerContainerSize(engine::Size(view.width, inner));
    // Dragging is allowed only when the rows need more than the view; rows that fit exactly stay
    // fixed.
    list->setTouchEnabled(needed > view.height);
    // Comes after the resize, because the position that counts as the top depends on the new inner
    // height.
    list->jumpToTop();
    return inner;
}

// Draws the separator on the row's lower edge. A width of zero or less means the full width of the
// row.
void addRowLine(engine::Node* row, float width) {
    engine::Sprite* line = frame("line_tile.png");
    line->setPosition(engine::Vec2(row->getContentSize().width / 2, 0));
    const float wanted = width > 0 ? width : row->getContentSize().width;
    if (line->getContentSize().width > 0) line->setScaleX(wanted / line->getContentSize().width);
    row->addChild(line);
}

std::string money(long long amount) {
    return Utils::formatNumberDisplay(amount) + " " + raw_string::text(raw_string::VND);
}

// The badge is placed in the row's coordinates and its caption at the badge's centre, so moving
// the badge later takes the caption along.
engine::Sprite* addBadge(engine::Node* row, const char* frameName, const engine::Vec2& position,
                         const std::string& caption, const char* name) {
    engine::Sprite* badge = frame(frameName);
    badge->setName(name);
    badge->setPosition(position);
    row->addChild(badge);
    engine::Label* label = engine::Label::createWithBMFont(game_config::__SF_SEMIBOLD_FONT__, caption);
    label->setName("lbBadge");
    label->setPosition(engine::Vec2(badge->getContentSize().width / 2, badge->getContentSize().height / 2));
    badge->addChild(label);
    return badge;
}

}  // namespace money_frame
