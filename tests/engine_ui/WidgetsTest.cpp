/*
 * Puts buttons, pictures, scroll views, text fields, sliders and a web view through synthetic
 * touches and direct calls, then compares their state with exact numbers. The fixture supplies a
 * fresh scene and an empty resource folder, so a test writes the PNG files it needs before it
 * creates the widget that loads them. Touches are given in view coordinates of the 1280 x 720
 * design, so an expected value can be worked out from a widget's position and size. Listeners
 * count or collect events in local variables.
 */
#include "UiFixture.h"

namespace {

using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::ImageView;
using engine::ui::ScrollView;
using engine::ui::Slider;
using engine::ui::TextField;
using engine::ui::Widget;

using Phase = engine::EventTouch::EventCode;

class WidgetsTest : public uitest::UiFixture {};

TEST_F(WidgetsTest, ButtonShowsTheFrameOfItsStateAndKeepsItsTitleCentred) {
    writePng("button1.png", 200, 80);
    writePng("button1_dis.png", 200, 80);
    Button* button = Button::create("button1.png", "", "button1_dis.png");
    button->setPosition(Vec2(640, 360));
    scene_->addChild(button);
    EXPECT_EQ(button->getContentSize(), Size(200, 80));
    EXPECT_FALSE(button->isPressedActionEnabled());
    EXPECT_TRUE(button->isTouchEnabled());

    button->setTitleText("ĐỒNG Ý");
    button->setTitleFontSize(28);
    button->getTitleRenderer()->enableShadow(engine::Color4B(33, 19, 11, 255), Size(1, -1), 1);
    // Half of the 200 x 80 button, so the title sits at its centre; after the resize to 300 x 90
    // the same rule gives (150, 45).
    EXPECT_EQ(button->getTitleRenderer()->getPosition(), Vec2(100, 40));
    EXPECT_TRUE(button->getTitleRenderer()->isShadowEnabled());

    // Pressed without a pressed picture: the normal one stays, at its own size.
    engine::testing::touch(Vec2(640, 360), Phase::BEGAN);
    EXPECT_EQ(button->getVirtualRenderer(), button->getRendererNormal());
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScaleX(), 1);
    engine::testing::touch(Vec2(640, 360), Phase::ENDED);

    button->setEnabled(false);
    EXPECT_EQ(button->getVirtualRenderer(), button->getRendererDisabled());
    EXPECT_TRUE(button->getRendererDisabled()->isVisible());
    EXPECT_FALSE(button->getRendererNormal()->isVisible());
    int touches = 0;
    // Added after the press above, so that press is not counted; a zero here comes from the
    // disabled state.
    button->addTouchEventListener([&](engine::Ref*, Widget::TouchEventType) { ++touches; });
    engine::testing::tap(button);
    EXPECT_EQ(touches, 0);

    // Stretchable: takes the size it is given.
    button->setScale9Enabled(true);
    // The button is still disabled here, so the normal picture checked below is hidden, yet it is
    // resized along with the button.
    button->setContentSize(Size(300, 90));
    EXPECT_EQ(button->getContentSize(), Size(300, 90));
    EXPECT_EQ(button->getRendererNormal()->getContentSize(), Size(300, 90));
    EXPECT_EQ(button->getTitleRenderer()->getPosition(), Vec2(150, 45));
}

TEST_F(WidgetsTest, ImageViewFollowsItsPictureUntilStretchable) {
    writePng("marquee.png", 10, 10);
    ImageView* backdrop = ImageView::create("marquee.png");
    backdrop->setContentSize(Size(1280, 720));
    EXPECT_EQ(backdrop->getContentSize(), Size(10, 10));  // sizes are ignored for plain pictures
    backdrop->setScale9Enabled(true);
    backdrop->setContentSize(Size(1280, 720));
    EXPECT_EQ(backdrop->getContentSize(), Size(1280, 720));
    EXPECT_FALSE(backdrop->isTouchEnabled());

    // A backdrop that swallows touches blocks what lies below it, while it is visible.
    backdrop->setPosition(Vec2(640, 360));
    backdrop->setTouchEnabled(true);
    // Order 10 against the button's 1 puts the backdrop on top although it is added first; both
    // are centred on (640, 360), so a tap on the button meets the backdrop.
    scene_->addChild(backdrop, 10);
    writePng("button1.png", 100, 40);
    Button* below = Button::create("button1.png");
    below->setPosition(Vec2(640, 360));
    scene_->addChild(below, 1);
    int clicks = 0;
    below->addClickEventListener([&](engine::Ref*) { ++clicks; });
    engine::testing::tap(below);
    EXPECT_EQ(clicks, 0);
    backdrop->setVisible(false);
    engine::testing::tap(below);
    EXPECT_EQ(clicks, 1);
}

// A 400 x 300 window with its lower left corner at (100, 100) over a container 1000 high. The
// container's y therefore runs from 300 - 1000 = -700, where its top shows, to 0, where its bottom
// shows.
class ScrollViewTest : public uitest::UiFixture {
protected:
    // The base SetUp comes first: it creates scene_, which the view is added to.
    void SetUp() override {
        UiFixture::SetUp();
        view_ = ScrollView::create();
        view_->setContentSize(Size(400, 300));
        view_->setPosition(Vec2(100, 100));
        view_->setInnerContainerSize(Size(400, 1000));
        scene_->addChild(view_);
    }
    float innerY() const { return view_->getInnerContainerPosition().y; }
    ScrollView* view_ = nullptr;
};

TEST_F(ScrollViewTest, DraggingMovesTheInnerContainerWithinItsBounds) {
    EXPECT_EQ(view_->getDirection(), ScrollView::Direction::VERTICAL);
    EXPECT_FLOAT_EQ(innerY(), -700);  // the top of the container is shown first

    // The finger rises 100 and then 50, so y goes from -700 to -550; the 10 to the right is
    // dropped.
    engine::testing::dragAlong({Vec2(300, 200), Vec2(300, 300), Vec2(310, 350)});
    EXPECT_FLOAT_EQ(innerY(), -550);
    EXPECT_FLOAT_EQ(view_->getInnerContainerPosition().x, 0);  // vertical only

    engine::testing::dragAlong({Vec2(300, 120), Vec2(300, 390), Vec2(300, 390 + 2000)});
    EXPECT_FLOAT_EQ(innerY(), 0);  // bottom reached, no further
    engine::testing::dragAlong({Vec2(300, 390), Vec2(300, 120), Vec2(300, -5000)});
    EXPECT_FLOAT_EQ(innerY(), -700);  // top reached, no further

    // A touch that starts outside the view does not scroll it.
    engine::testing::dragAlong({Vec2(50, 50), Vec2(50, 250)});
    EXPECT_FLOAT_EQ(innerY(), -700);

    view_->setDirection(ScrollView::Direction::BOTH);
    view_->setInnerContainerSize(Size(800, 1000));
    // The finger goes 150 left and 50 up. The wider container gives x a range of 400 - 800 = -400
    // to 0, so -150 fits, and y goes from -700 to -650.
    engine::testing::dragAlong({Vec2(300, 200), Vec2(100 + 50, 250)});
    EXPECT_FLOAT_EQ(view_->getInnerContainerPosition().x, -150);
    EXPECT_FLOAT_EQ(innerY(), -650);
}

TEST_F(ScrollViewTest, BouncingDragPullsPastTheEdgeAndSlidesBack) {
    view_->setBounceEnabled(true);
    engine::testing::touch(Vec2(300, 150), Phase::BEGAN);
    engine::testing::touch(Vec2(300, 140), Phase::MOVED);  // 10 down, already at the top edge
    EXPECT_FLOAT_EQ(innerY(), -705);                       // half the finger's way
    engine::testing::touch(Vec2(300, 160), Phase::MOVED);  // back up 20: 10 to the edge, then 1:1 inside
    EXPECT_FLOAT_EQ(innerY(), -690);
    // 1160 down from 160: 10 reach the edge and the other 1150 would pull 575 past it at half
    // rate, so the limit decides. The 300 below is the view's height.
    engine::testing::touch(Vec2(300, -1000), Phase::MOVED);
    EXPECT_FLOAT_EQ(innerY(), -700 - 300 * ScrollView::kBounceLimit);  // no further than the limit
    engine::testing::touch(Vec2(300, -1000), Phase::ENDED);
    EXPECT_LT(innerY(), -700);
    engine::testing::advance(ScrollView::kBounceBackTime + 0.05f);
    EXPECT_FLOAT_EQ(innerY(), -700);
}

TEST_F(ScrollViewTest, DraggingAButtonInsideScrollsAndCancelsTheButton) {
    writePng("row.png", 380, 60);
    Button* row = Button::create("row.png");
    row->setPosition(Vec2(200, 970));  // near the container's top: on screen at the start
    // A child added to the view lands in the inner container, so the row's position is in
    // container coordinates: y 970 shows at 100 - 700 + 970 = 370, inside the window's 100 to 400.
    view_->addChild(row);
    EXPECT_EQ(row->getParent(), view_->getInnerContainer());
    std::vector<Widget::TouchEventType> phases;
    row->addTouchEventListener([&](engine::Ref*, Widget::TouchEventType type) { phases.push_back(type); });

    const Vec2 start = engine::testing::centreOf(row);
    // The first move of 3 stays under the drag threshold and is not made up later: the scroll
    // covers 60 - 3 = 57.
    engine::testing::dragAlong({start, start + Vec2(0, 3), start + Vec2(0, 60)});
    EXPECT_FLOAT_EQ(innerY(), -700 + 57);  // moves past the threshold scroll the view
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.front(), Widget::TouchEventType::BEGAN);
    EXPECT_EQ(phases.back(), Widget::TouchEventType::CANCELED);

    // A plain tap still reaches the button; a row scrolled out of the window cannot be tapped.
    view_->jumpToTop();
    phases.clear();
    engine::testing::tap(row);
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.back(), Widget::TouchEventType::ENDED);
    // At the bottom y is 0, which puts the row's centre at 100 + 970 = 1070, far above the
    // window's upper edge at 400.
    view_->jumpToBottom();
    phases.clear();
    engine::testing::tap(row);
    EXPECT_TRUE(phases.empty());
}

TEST_F(ScrollViewTest, ScrollingToAnEdgeTakesItsTimeInFrames) {
    view_->jumpToBottom();
    EXPECT_FLOAT_EQ(innerY(), 0);
    view_->scrollToTop(0.5f, true);
    engine::testing::advance(0.25f);
    EXPECT_LT(innerY(), -350);  // attenuated: more than half the way after half the time
    EXPECT_GT(innerY(), -700);
    engine::testing::advance(0.3f);
    EXPECT_FLOAT_EQ(innerY(), -700);
    EXPECT_FALSE(view_->isAutoScrolling());

    // Shrinking the container keeps its top edge in place.
    view_->setInnerContainerSize(Size(400, 500));
    // The top edge is y plus height and stays at the window's 300: 300 - 500 = -200.
    EXPECT_FLOAT_EQ(innerY(), -200);
    // A container smaller than the window is raised to the window's size, so y becomes 300 - 300 =
    // 0.
    view_->setInnerContainerSize(Size(100, 100));
    EXPECT_EQ(view_->getInnerContainerSize(), Size(400, 300));
    EXPECT_FLOAT_EQ(innerY(), 0);
}

TEST_F(WidgetsTest, TextFieldCountsItsMaximumInCharacters) {
    TextField* field = TextField::create("Nhập nội dung chat", "Arial", 24);
    field->setMaxLengthEnabled(true);
    field->setMaxLength(5);
    int inserts = 0;
    int deletes = 0;
    field->addEventListener([&](engine::Ref*, TextField::EventType type) {
        if (type == TextField::EventType::INSERT_TEXT) ++inserts;
        if (type == TextField::EventType::DELETE_BACKWARD) ++deletes;
    });

    // The cases run on one field in turn, so they also show that setString replaces the old text.
    // A cut falls between characters: "Tiến lên" keeps four letters and the space.
    struct Case {
        std::string given;
        std::string kept;
    } cases[] = {
        {"abc", "abc"},
        {"Phỏm!", "Phỏm!"},  // five characters, eight bytes
        {"Tiến lên", "Tiến "},
        {"ệệệệệệ", "ệệệệệ"},  // three bytes each
        {"", ""},
    };
    for (const Case& c : cases) {
        field->setString(c.given);
        EXPECT_EQ(field->getString(), c.kept) << c.given;
    }
    EXPECT_EQ(field->getDisplayedText(), "Nhập nội dung chat");  // empty: the placeholder shows

    field->insertText("Xóc");
    field->insertText("đĩa");
    // Three characters are there and two places are left, so "đĩa" loses its last letter; the
    // shortened insert is still reported.
    EXPECT_EQ(field->getString(), "Xócđĩ");
    // Two, although setString ran five times above: setting text reports no insert.
    EXPECT_EQ(inserts, 2);
    field->insertText("a");  // full: nothing added, nothing reported
    EXPECT_EQ(inserts, 2);
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "Xócđ");
    EXPECT_EQ(deletes, 1);

    field->setPasswordEnabled(true);
    EXPECT_EQ(field->getDisplayedText(), "****");
    EXPECT_EQ(field->getString(), "Xócđ");
}

TEST_F(WidgetsTest, TextFieldAttachesOnTapAndOnlyOneAtATime) {
    TextField* user = TextField::create("USER", "Arial", 24);
    TextField* pass = TextField::create("PASSWORD", "Arial", 24);
    user->setPosition(Vec2(300, 300));
    pass->setPosition(Vec2(300, 200));
    scene_->addChild(user);
    scene_->addChild(pass);
    std::vector<std::string> events;
    user->addEventListener([&](engine::Ref*, TextField::EventType type) {
        events.push_back(type == TextField::EventType::ATTACH_WITH_IME   ? "user attach"
                         : type == TextField::EventType::DETACH_WITH_IME ? "user detach"
                                                                         : "user other");
    });
    engine::testing::tap(user);
    EXPECT_TRUE(user->getAttachWithIME());
    engine::testing::tap(pass);
    EXPECT_TRUE(pass->getAttachWithIME());
    EXPECT_FALSE(user->getAttachWithIME());
    EXPECT_EQ(events, (std::vector<std::string>{"user attach", "user detach"}));

    engine::testing::tapAt(Vec2(1000, 600));  // elsewhere: the keyboard closes
    EXPECT_FALSE(pass->getAttachWithIME());
}

TEST_F(WidgetsTest, SliderPercentFollowsTheFingerAndStaysInRange) {
    writePng("bg_slide.png", 480, 22);
    writePng("ball.png", 30, 30);
    Slider* slider = Slider::create("bg_slide.png", "ball.png");
    slider->setPosition(Vec2(640, 360));  // bar from x 400 to 880
    scene_->addChild(slider);
    std::vector<int> reported;
    slider->addEventListener([&](engine::Ref* sender, Slider::EventType type) {
        if (type == Slider::EventType::ON_PERCENTAGE_CHANGED)
            reported.push_back(static_cast<Slider*>(sender)->getPercent());
    });

    // The bar is 480 wide: 48 / 480 is 10 percent, 240 / 480 is 50, and x 2000 lies beyond the end
    // and is held at 100. The press itself reports too, hence three values for three points.
    engine::testing::dragAlong({Vec2(400 + 48, 360), Vec2(400 + 240, 365), Vec2(2000, 360)});
    EXPECT_EQ(reported, (std::vector<int>{10, 50, 100}));
    EXPECT_EQ(slider->getPercent(), 100);
    EXPECT_FLOAT_EQ(slider->getSlidBallRenderer()->getPositionX(), 480);

    slider->setPercent(-4);
    EXPECT_EQ(slider->getPercent(), 0);
    slider->setPercent(55);
    EXPECT_FLOAT_EQ(slider->getProgressBarRenderer()->getContentSize().width, 480 * 0.55f);
    EXPECT_EQ(reported.size(), 3u);  // code changes report nothing

    // Turned upright, the slider reads the finger's height.
    slider->setRotation(-90);
    reported.clear();
    // Rotated by -90 the bar stands from y 120 to 600 with its start at the bottom. The tap at y
    // 240 is 120 above it, and 120 / 480 gives 25.
    engine::testing::tapAt(Vec2(640, 360 - 240 + 120));
    EXPECT_EQ(reported, std::vector<int>{25});
}

TEST_F(WidgetsTest, WebViewRecordsPagesAndRefusesOtherSchemes) {
    auto* web = engine::ui::WebView::create();
    web->setScalesPageToFit(true);
    web->loadURL("https://rules.example.invalid/intro.html");
    web->loadURL("javascript:alert(1)");
    web->loadURL("file:///etc/passwd");
    EXPECT_EQ(web->getCurrentURL(), "https://rules.example.invalid/intro.html");
    // Refused addresses are not recorded and leave the current address as it was; the refusal
    // shows in the log the fixture captures.
    EXPECT_EQ(web->getRequests().size(), 1u);
    EXPECT_TRUE(logged("refused"));
    EXPECT_TRUE(web->getScalesPageToFit());
}

}  // namespace
