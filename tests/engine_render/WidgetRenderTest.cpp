/*
 * Draws user interface widgets into the fixture's frame and checks that their backgrounds,
 * clipping, states and text reach the right pixels. Each test sizes and places a widget so that
 * its covered area can be worked out by hand, draws, and probes points just inside and just
 * outside it. Text has no exact expected shape, so those tests count pixels of the text's colour
 * instead. Every change of state needs its own draw() before the frame is read again.
 */
#include "RenderFixture.h"

namespace rendertest {
namespace {

using engine::Size;
using engine::Sprite;
using engine::Vec2;
namespace ui = engine::ui;

class WidgetRender : public RenderFixture {};

TEST_F(WidgetRender, ALayoutsBackgroundColourLiesBeneathItsPictureAndChildren) {
    writeFlat("red.png", 10, 10, kRed);
    ui::Layout* layout = ui::Layout::create();
    // With its corner at (4, 4) the layout covers 4..43 by 4..23, so (43, 23) is its last pixel
    // and (44, 14) lies just outside.
    layout->setContentSize(Size(40, 20));
    layout->setPosition(Vec2(4, 4));
    layout->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
    layout->setBackGroundColor(engine::Color3B(0, 0, 255));
    layout->setBackGroundImage("red.png");  // its own size, centred: 19..28 by 9..18
    ui::Layout* faded = ui::Layout::create();
    faded->setContentSize(Size(10, 10));
    faded->setPosition(Vec2(50, 4));
    faded->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
    faded->setBackGroundColor(engine::Color3B(255, 255, 255));
    // Fades the background colour alone: white at 128 over black comes out as 128 grey.
    faded->setBackGroundColorOpacity(128);
    scene_->addChild(layout);
    scene_->addChild(faded);
    draw();
    EXPECT_TRUE(near(at(5, 5), kBlue));
    EXPECT_TRUE(near(at(43, 23), kBlue));
    EXPECT_TRUE(near(at(24, 14), kRed));
    EXPECT_TRUE(near(at(44, 14), kBlack));
    EXPECT_TRUE(near(at(55, 8), Color4B(128, 128, 128, 255)));
}

TEST_F(WidgetRender, AScrollViewShowsItsContentOnlyInsideItsWindow) {
    writeFlat("red.png", 60, 60, kRed);
    ui::ScrollView* scroll = ui::ScrollView::create();
    scroll->setContentSize(Size(30, 20));
    scroll->setPosition(Vec2(10, 10));
    // The content is as large as the inner container, so the window is filled with red whatever
    // the scroll offset. Unclipped, the picture would spill over the 30 by 20 window at 10..39 by
    // 10..29.
    scroll->setInnerContainerSize(Size(60, 60));
    Sprite* content = Sprite::create("red.png");
    content->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    scroll->addChild(content);
    scene_->addChild(scroll);
    draw();
    EXPECT_TRUE(near(at(10, 10), kRed));
    EXPECT_TRUE(near(at(39, 29), kRed));
    // This and the next three probes lie one pixel outside the window, to the left, right, top and
    // bottom.
    EXPECT_TRUE(near(at(9, 20), kBlack));
    EXPECT_TRUE(near(at(40, 20), kBlack));
    EXPECT_TRUE(near(at(20, 30), kBlack));
    EXPECT_TRUE(near(at(20, 9), kBlack));
}

TEST_F(WidgetRender, AButtonShowsThePictureOfItsStateAndItsTitle) {
    writeFlat("normal.png", 24, 12, kGreen);
    writeFlat("pressed.png", 24, 12, kRed);
    writeFlat("disabled.png", 24, 12, Color4B(90, 90, 90, 255));
    ui::Button* button = ui::Button::create("normal.png", "pressed.png", "disabled.png");
    button->setPosition(Vec2(32, 24));  // 20..43 by 18..29
    scene_->addChild(button);
    draw();
    // A pixel close to the button's corner, one in from its left and bottom edges, is enough to
    // tell which of the three flat pictures is shown.
    EXPECT_TRUE(near(at(21, 19), kGreen));
    button->setHighlighted(true);
    draw();
    EXPECT_TRUE(near(at(21, 19), kRed));
    button->setHighlighted(false);
    button->setBright(false);
    draw();
    EXPECT_TRUE(near(at(21, 19), Color4B(90, 90, 90, 255)));

    // The title is drawn over the picture, in its colour.
    button->setBright(true);
    button->setTitleText("OK");
    button->setTitleFontSize(10);
    button->setTitleColor(engine::Color3B(255, 255, 255));
    draw();
    // The normal picture is pure green with no red in it, so a pixel with strong red can only come
    // from the white title. The ranges are the button's own area, with the upper ends excluded.
    EXPECT_GT(count([](const Color4B& c) { return c.r > 150; }, 20, 18, 44, 30), 5);
}

TEST_F(WidgetRender, ANineSliceSpriteKeepsItsCornersAndStretchesItsMiddle) {
    // A 9 x 9 picture: a red frame three pixels wide around a green centre.
    writePicture("panel.png", 9, 9, [](int x, int y) {
        return x < 3 || x > 5 || y < 3 || y > 5 ? kRed : kGreen;
    });
    engine::Scale9Sprite* panel = engine::Scale9Sprite::create("panel.png");
    // The insets mark the middle 3 by 3 pixels of the source as the part that stretches. At 30 by
    // 30 the corners stay 3 pixels wide and the centre grows to 24, covering 13..36 on both axes.
    panel->setCapInsets(engine::Rect(3, 3, 3, 3));
    panel->setContentSize(Size(30, 30));
    panel->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    panel->setPosition(Vec2(10, 10));
    scene_->addChild(panel);
    draw();
    EXPECT_TRUE(near(at(11, 11), kRed));
    EXPECT_TRUE(near(at(11, 25), kRed));  // the left edge, stretched
    EXPECT_TRUE(near(at(25, 38), kRed));  // the top edge, stretched
    // Inside the stretched centre (its edges blend with the frame, as filtering does).
    EXPECT_TRUE(near(at(19, 19), kGreen));
    // The neighbours at (19, 19) and (31, 31) tell slicing from plain scaling, which would widen
    // the frame to 10 pixels and put red on both.
    EXPECT_TRUE(near(at(25, 25), kGreen));
    EXPECT_TRUE(near(at(31, 31), kGreen));
    EXPECT_TRUE(near(at(38, 38), kRed));
}

TEST_F(WidgetRender, ATextFieldShowsItsPlaceholderAndThenItsText) {
    ui::TextField* field = ui::TextField::create("Tên", "Arial", 14);
    field->setPlaceHolderColor(Color4B(0, 0, 255, 255));
    field->setTextColor(Color4B(255, 0, 0, 255));
    field->setPosition(Vec2(32, 24));
    scene_->addChild(field);
    // Counts strong red or strong blue pixels over the whole frame. It reads the frame at the time
    // of the call, so it must follow a draw().
    const auto inkOf = [&](bool red) {
        return count([red](const Color4B& c) { return (red ? c.r : c.b) > 120; });
    };
    draw();
    EXPECT_GT(inkOf(false), 10);
    EXPECT_EQ(inkOf(true), 0);
    field->insertText("an");
    draw();
    EXPECT_GT(inkOf(true), 10);
    // Typed text replaces the placeholder, so no blue may remain beside the red.
    EXPECT_EQ(inkOf(false), 0);
}

}  // namespace
}  // namespace rendertest
