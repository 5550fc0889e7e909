#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "5_services/dialogs/DialogParts.h"
#include "engine/base/Color.h"
#include "engine/label/Label.h"

// The card a cash-out paid: its operator and value, its code and serial each with a button that copies it
// to the clipboard, and two buttons ("NẠP LẠI", "ĐÓNG") whose meaning the lobby gives. A tap on the
// backdrop acts like "ĐÓNG". Made with `new`, attached hidden; like DialogFactory it goes with its nodes
// once `remove()` has detached them. GL thread only.
class CashHistoryDialogFactory {
public:
    using Callback = std::function<void(CashHistoryDialogFactory*, std::string)>;

    // Operator types: 1 VIETTEL, 2 MOBIFONE, 3 VINAPHONE; any other leaves the card line empty.
    CashHistoryDialogFactory(engine::Node* parent, int zOrder, int operatorType, int64_t cardValue,
                             const std::string& cardCode, const std::string& serial, Callback positive,
                             Callback negative);
    CashHistoryDialogFactory(const CashHistoryDialogFactory&) = delete;
    CashHistoryDialogFactory& operator=(const CashHistoryDialogFactory&) = delete;

    // Shows the backdrop and pops the panel in.
    void show();
    // Hides the dialog and stops its touches now; detaches it at the next frame. Further calls do nothing.
    void remove();

    engine::Label* getContentLabel() const { return contentLabel; }
    engine::Size getBackgroundContentSize() const;
    bool isVisible() const;

    void positiveSelected(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void negativeSelected(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // The card line of an operator type and value ("Thẻ VIETTEL trị giá 100000"); empty for an unknown type.
    static std::string cardLine(int operatorType, int64_t cardValue);

private:
    // Only its root layer deletes it.
    ~CashHistoryDialogFactory() = default;

    // One row: its caption at (captionX, y), the boxed value and the copy button. The box stands at boxX, or
    // one and a half caption widths right of the caption when boxX is negative. Returns the box's x.
    float addRow(const std::string& caption, float captionX, float y, float boxX, const std::string& value,
                 const std::string& button, const std::string& buttonPressed,
                 const engine::Color3B& buttonColor, const char* copiedMessage);

    Callback negativeCallback;
    Callback positiveCallback;
    engine::ui::ImageView* backdrop = nullptr;
    engine::Label* contentLabel = nullptr;
    engine::ui::Layout* panel = nullptr;
    dialog_parts::DialogLayer* rootLayer = nullptr;
    bool removed = false;
};
