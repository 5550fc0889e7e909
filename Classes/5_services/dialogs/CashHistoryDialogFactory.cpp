/*
 * Builds the dialog that shows a paid-out card and lets the player copy its code and serial. The
 * constructor makes the whole node tree and leaves the panel hidden; show then pops it in, and
 * remove detaches it at the next frame. Touches on the backdrop and the two bottom buttons go
 * through positiveSelected or negativeSelected to the caller's callbacks, whereas the copy buttons
 * act here. The removed flag is shared by these paths and turns late touches and a late show into
 * nothing.
 */
#include "5_services/dialogs/CashHistoryDialogFactory.h"

#include "5_services/dialogs/DialogParts.h"
#include "5_services/bridges/PaymentBridge.h"
#include "5_services/dialogs/Toast.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"

namespace {

const engine::Size kPanelSize(821, 449);
const engine::Color3B kFirstButtonColor(9, 247, 246);
const engine::Color3B kSecondButtonColor(0, 187, 252);
constexpr float kCopiedToastSeconds = 1.0f;

engine::Label* addText(engine::Node* parent, const std::string& text, float size, const engine::Vec2& anchor,
                       const engine::Vec2& position) {
    engine::Label* label = engine::Label::createWithTTF(text, dialog_parts::kTextFont, size);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

}  // namespace

std::string CashHistoryDialogFactory::cardLine(int operatorType, int64_t cardValue) {
    const char* operatorText = nullptr;
    switch (operatorType) {
        case 1:
            operatorText = "Thẻ VIETTEL trị giá";
            break;
        case 2:
            operatorText = "Thẻ MOBIFONE trị giá";
            break;
        case 3:
            operatorText = "Thẻ VINAPHONE trị giá";
            break;
        default:
            // An unknown type gives no line at all, so the value is not shown either.
            return std::string();
    }
    // The value is written as plain digits without thousands separators.
    return std::string(operatorText) + " " + std::to_string(cardValue);
}

CashHistoryDialogFactory::CashHistoryDialogFactory(engine::Node* parent, int zOrder, int operatorType,
                                                   int64_t cardValue, const std::string& cardCode,
                                                   const std::string& serial, Callback positive,
                                                   Callback negative)
    : negativeCallback(std::move(negative)), positiveCallback(std::move(positive)) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 centre =
        director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2);

    rootLayer = dialog_parts::createRoot(parent, zOrder);
    // Hands ownership to the root layer, which deletes this object when it goes itself. The
    // listeners below can therefore capture this, but a caller must not use its pointer once the
    // nodes are gone.
    rootLayer->adopt([this] { delete this; });
    backdrop = dialog_parts::createBackdrop(visible, centre);
    // A tap beside the panel takes the same path as the close button and runs the negative
    // callback.
    backdrop->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        negativeSelected(sender, type);
    });
    panel = dialog_parts::createPanel(kPanelSize, centre);
    // The panel stays hidden while it is filled; show makes it appear.
    panel->setVisible(false);
    // The title's y is the reference for the layout: the card line stands 100 below it, the code
    // row 180 and the serial row 280.
    const float barY = dialog_parts::addTitle(panel, "THÔNG TIN", engine::Size());

    const engine::Vec2 middle(0.5f, 0.5f);
    contentLabel = addText(panel, cardLine(operatorType, cardValue), 30, middle,
                           engine::Vec2(kPanelSize.width / 2, barY - 100));
    // Leaves 821 - 40 = 781 units for a line, 20 on either side of the centred label.
    contentLabel->setMaxLineWidth(kPanelSize.width - 40);
    contentLabel->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);

    // Measured from the label's position, not its height, so the rows stay in place when the card
    // line is empty or wraps.
    const float codeY = contentLabel->getPositionY() - 80;
    // The -1 lets this row place its box after its own caption. The returned x goes to the serial
    // row, so that both boxes start at the same x although the captions differ in width.
    const float boxX = addRow("Số thẻ", 50, codeY, -1, cardCode, "button2.png", "button2_dis.png",
                              kFirstButtonColor, "Bạn đã COPY mã thẻ thành công!");
    addRow("Số Serial", 40, codeY - 100, boxX, serial, "button3.png", "button3_dis.png", kSecondButtonColor,
           "Bạn đã COPY seri thành công!");

    engine::ui::Button* reuse =
        dialog_parts::createButton({"button2.png", "button2_dis.png", "NẠP LẠI", 28, kFirstButtonColor});
    engine::ui::Button* close =
        dialog_parts::createButton({"button3.png", "button3_dis.png", "ĐÓNG", 28, kSecondButtonColor});
    const engine::Size buttonSize = reuse->getContentSize();
    const float bottomY = buttonSize.height / 2 + 25;
    // Each button's centre lies 0.6 of its own width from the panel's middle. With two buttons 200
    // wide the centres are 240 apart, which leaves a gap of 40.
    reuse->setPosition(engine::Vec2(kPanelSize.width / 2 + 0.6f * buttonSize.width, bottomY));
    close->setPosition(engine::Vec2(kPanelSize.width / 2 - 0.6f * close->getContentSize().width, bottomY));
    reuse->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        positiveSelected(sender, type);
    });
    close->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        negativeSelected(sender, type);
    });
    panel->addChild(reuse);
    panel->addChild(close);

    rootLayer->addChild(backdrop);
    rootLayer->addChild(panel);
}

float CashHistoryDialogFactory::addRow(const std::string& caption, float captionX, float y, float boxX,
                                       const std::string& value, const std::string& button,
                                       const std::string& buttonPressed, const engine::Color3B& buttonColor,
                                       const char* copiedMessage) {
    const engine::Vec2 leftMiddle(0.f, 0.5f);
    engine::Label* captionLabel = addText(panel, caption, 24, leftMiddle, engine::Vec2(captionX, y));
    // A caption 100 wide at x 50 puts the box at 50 + 150 = 200, half a caption width after the
    // caption's end.
    if (boxX < 0) boxX = captionX + 1.5f * captionLabel->getContentSize().width;

    auto* box = engine::ui::ImageView::create("input.png", engine::ui::Widget::TextureResType::PLIST);
    // The picture's own size is read before the box is resized, because the new width is 0.8 of
    // it; the height stays.
    const engine::Size boxPicture = box->getContentSize();
    box->setScale9Enabled(true);
    box->setContentSize(engine::Size(0.8f * boxPicture.width, boxPicture.height));
    box->setAnchorPoint(leftMiddle);
    box->setPosition(engine::Vec2(boxX, y));
    panel->addChild(box);
    // The value is a child of the box, so its position counts from the box's corner: 10 in from
    // the left, at half height.
    engine::Label* valueLabel =
        addText(box, value, 24, leftMiddle, engine::Vec2(10, box->getContentSize().height / 2));
    valueLabel->setColor(engine::Color3B::GRAY);

    engine::ui::Button* copy = dialog_parts::createButton({button, buttonPressed, "COPY", 28, buttonColor});
    // The button starts 5 after the box's right edge; half its width is added because its position
    // is its centre.
    copy->setPosition(
        engine::Vec2(boxX + box->getContentSize().width + copy->getContentSize().width / 2 + 5, y));
    copy->addTouchEventListener(
        [this, value, copiedMessage](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            // Between remove and the next frame the button still exists, so the flag drops a tap
            // that ends in that gap. Only ENDED copies, which gives one copy per tap.
            if (removed || type != engine::ui::Widget::TouchEventType::ENDED) return;
            PaymentBridge::setClipboardData(value);
            Toast::getInstance()->toast(copiedMessage, kCopiedToastSeconds, true);
        });
    panel->addChild(copy);
    return boxX;
}

void CashHistoryDialogFactory::show() {
    // After remove the nodes are only waiting to be detached, so the dialog must not be popped in
    // again.
    if (!removed) dialog_parts::popIn(backdrop, panel);
}

void CashHistoryDialogFactory::remove() {
    // The flag goes along with the nodes, so that a repeated call has no effect.
    dialog_parts::removeNextFrame(removed, rootLayer, backdrop, panel);
}

engine::Size CashHistoryDialogFactory::getBackgroundContentSize() const {
    return panel->getContentSize();
}

bool CashHistoryDialogFactory::isVisible() const {
    // The backdrop stands for the whole dialog here; the panel's own state is not asked.
    return backdrop->isVisible();
}

void CashHistoryDialogFactory::positiveSelected(engine::Ref* sender,
                                                engine::ui::Widget::TouchEventType type) {
    // Passing removed along keeps a tap that arrives after remove from reaching the callback
    // again.
    dialog_parts::selectButton(this, removed, sender, type, positiveCallback);
}

void CashHistoryDialogFactory::negativeSelected(engine::Ref* sender,
                                                engine::ui::Widget::TouchEventType type) {
    dialog_parts::selectButton(this, removed, sender, type, negativeCallback);
}
