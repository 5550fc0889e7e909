#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {
class Label;
class Node;
class Sprite;
namespace ui {
class Button;
class ImageView;
class Layout;
class ScrollView;
class TextField;
}  // namespace ui
}  // namespace engine

// The pieces the lobby's money layers share: the full-screen frame of the buy-gold and cash-out layers,
// their tabs, the catalogue buttons of a top-up row and the labels and pictures of their lists.
namespace money_frame {

// The most rows a server list may put into one of these layers; the rest is dropped with a log line.
constexpr std::size_t kMaxListRows = 200;

const engine::Color3B kCream(248, 230, 171);
const engine::Color3B kListText(180, 202, 203);
const engine::Color3B kGoldText(254, 232, 0);

// What the frame built: the dialog panel and the y of its title bar.
struct Frame {
    engine::ui::ImageView* panel = nullptr;
    float barY = 0;
};

// The frame of a full-screen money layer: a touch-swallowing background, the back button "btnMoneyBack",
// the turning icon with the title plate, the gold plate with the gold label named `goldName` (a direct
// child of the layer at z 5, showing user_info::gold), the dialog panel with its title bar and the close
// button "btnMoneyClose". Both buttons call `close`.
Frame build(engine::Node* layer, const std::string& title, const char* goldName, std::function<void()> close);

// A full-window scale-9 picture (a file) centred on the window that takes the touches below it; a tap runs
// `onTap` when one is given.
engine::ui::ImageView* addFullWindowImage(engine::Node* layer, const char* file, const char* name,
                                          std::function<void()> onTap);

// A row of a list: a layout of `size` centred on `centre`, named.
engine::ui::Layout* addRow(engine::Node* list, const std::string& name, const engine::Size& size,
                           const engine::Vec2& centre);

// A text field on its box "input.png" of `size` placed at `position` by `anchor`; the field stands at
// `fieldAt` inside the box, shows `preset`, and a tap on the box opens the keyboard.
struct FieldBox {
    const char* name;
    std::string placeholder;
    engine::Size size;
    engine::Vec2 position;
    engine::Vec2 anchor;
    engine::Vec2 fieldAt;
    std::string preset;
};
engine::ui::TextField* addFieldBox(engine::Node* parent, const FieldBox& box);

// The money columns of a value row: the amount left-aligned at x 25, a half-size coin right-aligned half its
// width inside `edge`, and the gold right-aligned 10 points left of the coin.
void addPriceColumns(engine::Node* row, const std::string& amount, float fontSize, const std::string& gold,
                     float edge, const char* amountName, const char* goldName);

// A tab of the layer: "tieu_de.png" normal when active ("tieu_de_positive.png" pressed and disabled), the
// reverse when not.
engine::ui::Button* createTab(const std::string& title, float fontSize, const char* name);
void setTabLook(engine::ui::Button* tab, bool active);

// A TrueType label of the game font.
engine::Label* text(const std::string& content, float size, const engine::Color3B& color, const char* name = nullptr);
// A sprite of a sheet frame; an empty sprite when the frame is missing.
engine::Sprite* frame(const std::string& name);

// A catalogue button of a top-up row ("sms.png"), `index` of `count` centred on the content, with its
// lower and upper captions and the coin picture of its place; it bounces when touched and runs `action`
// when the touch ends on it.
engine::ui::Button* addCatalogueButton(engine::ui::Layout* content, int index, int count, const std::string& lower,
                                       const std::string& upper, const std::string& name, std::function<void()> action);

// A list header "top_list.png" with its separator and the captions at both ends.
engine::Node* addListHeader(engine::Node* parent, const engine::Vec2& position, const std::string& left,
                            const std::string& right);

// A vertical scroll view without a scroll bar, with bounce, anchored top-left.
engine::ui::ScrollView* createList(const engine::Size& size, const char* name);
// Sizes the list for `rows` rows of `rowHeight`: inner height max(view height, rows * rowHeight), touches
// only when the rows overflow the view, shown from the top. Returns the inner height.
float sizeList(engine::ui::ScrollView* list, std::size_t rows, float rowHeight);

// "line_tile.png" at the bottom centre of a row, scaled to `width`, or to the row's width when it is not
// positive.
void addRowLine(engine::Node* row, float width);

// "%s %s" of a money amount and the currency word.
std::string money(long long amount);

// A badge that carries a percentage text in the semibold bitmap font.
engine::Sprite* addBadge(engine::Node* row, const char* frameName, const engine::Vec2& position,
                         const std::string& caption, const char* name);

}  // namespace money_frame
