/*
 * Builds one labelled input row from an InputRow and returns its text field, which the form keeps
 * for reading and setting the text. Plate, caption and field are all children of the panel and
 * share the row's centre height.
 */
#include "2_lobby/login/input_row.h"

#include "6_state/game_config.h"
#include "engine/label/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextField.h"

namespace {

const engine::Color3B kFieldText(197, 218, 211);

}  // namespace

engine::ui::TextField* addInputRow(engine::Node* panel, const InputRow& row) {
    engine::ui::ImageView* plate =
        engine::ui::ImageView::create("input.png", engine::ui::Widget::TextureResType::PLIST);
    // Needed so that the plate picture stretches to plateSize.
    plate->setScale9Enabled(true);
    plate->setContentSize(row.plateSize);
    plate->setPosition(row.centre);
    panel->addChild(plate);

    engine::Label* caption = row.captionFont.empty()
                                 ? engine::Label::createWithTTF(row.label, game_config::__GAMEFONT_TTF__, 24)
                                 : engine::Label::createWithBMFont(row.captionFont, row.label);
    caption->setColor(kFieldText);
    caption->setAnchorPoint(engine::Vec2(1, 0.5f));
    // The anchor is the caption's right edge, so longer labels grow to the left. For a centre at
    // 430 and a plate 471 wide it ends at 184.5.
    caption->setPosition(engine::Vec2(row.centre.x - row.plateSize.width / 2 - 10, row.centre.y));
    panel->addChild(caption);

    engine::ui::TextField* field = engine::ui::TextField::create(row.placeholder, "Arial", row.fontSize);
    field->setName(row.name);
    field->setTextColor(engine::Color4B(kFieldText, 255));
    if (row.maxLength > 0) {
        field->setMaxLengthEnabled(true);
        field->setMaxLength(row.maxLength);
    }
    field->setPasswordEnabled(row.password);
    // The text area is 20 narrower than the plate, leaving 10 free on each side.
    field->setTextAreaSize(engine::Size(row.plateSize.width - 20, row.plateSize.height));
    field->setPosition(row.centre);
    panel->addChild(field);
    return field;
}
