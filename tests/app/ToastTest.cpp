// The banner's timelines, its backdrop, a banner replacing another, and banners with no screen to show in.

#include <cmath>
#include <string>

#include "DialogFixture.h"
#include "5_services/dialogs/Toast.h"
#include "engine/label/Label.h"
#include "engine/ui/ImageView.h"

namespace apptest {
namespace {

class ToastTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        screen_ = engine::Layer::create();
        scene_->addChild(screen_);
        // Attaching fills the static pointers of Toast (layerToast, buttonToast, labelToast,
        // _marquee) that the tests read directly. They belong to this screen's banner until
        // another screen is attached or this one goes.
        Toast::getInstance()->initToast(screen_, 1000);
    }

    // Needs both the box and the label, so a false result means that at least one of them is
    // hidden, not necessarily both.
    static bool shown() { return Toast::buttonToast->isVisible() && Toast::labelToast->isVisible(); }
    static std::string text() { return Toast::labelToast->getString(); }

    engine::Layer* screen_ = nullptr;
};

TEST_F(ToastTest, AttachedBannerIsHiddenAtAThirdOfTheScreensHeight) {
    EXPECT_EQ(Toast::layerToast->getParent(), screen_);
    EXPECT_EQ(Toast::layerToast->getLocalZOrder(), 1000);
    // For a window of 1280 x 720 this is the middle of the width, 1280 / 2 = 640, and a third of
    // the height, 720 / 3 = 240.
    EXPECT_EQ(Toast::buttonToast->getPosition(), engine::Vec2(640, 240));
    EXPECT_FALSE(Toast::buttonToast->isVisible());
    EXPECT_FALSE(Toast::_marquee->isVisible());
    EXPECT_FALSE(Toast::buttonToast->isTouchEnabled());
}

// Follows one banner with a stay of 2 seconds: fully opaque by 0.3 s, still shown at 2.3 s, half
// faded at about 2.45 s and hidden by 2.65 s.
TEST_F(ToastTest, BannerFadesInStaysAndFadesOut) {
    // The recorder has to exist before the banner is shown, or the line it is checked for would be
    // missed.
    SessionRecorder trace;
    Toast::getInstance()->toast("Xin chào", 2.0f, false);
    EXPECT_EQ(text(), "Xin chào");
    EXPECT_EQ(trace.lines, std::vector<std::string>{"toast Xin chào"});
    engine::testing::stepFrames(1);
    EXPECT_TRUE(shown());
    EXPECT_LT(Toast::buttonToast->getOpacity(), 255) << "fading in";
    engine::testing::advance(0.3f);
    EXPECT_EQ(Toast::buttonToast->getOpacity(), 255);
    EXPECT_EQ(Toast::labelToast->getDisplayedOpacity(), 255);
    engine::testing::advance(2.0f);
    EXPECT_TRUE(shown());
    engine::testing::advance(0.15f);
    EXPECT_LT(Toast::labelToast->getDisplayedOpacity(), 255) << "the label fades with the box";
    engine::testing::advance(0.2f);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(Toast::_marquee->isVisible());
    const engine::Size box = Toast::buttonToast->getContentSize();
    const engine::Size label = Toast::labelToast->getContentSize();
    // The box is sized from its label, 30 wider and 40 higher. The form with three times uses
    // another margin, 20 in width.
    EXPECT_FLOAT_EQ(box.width, label.width + 30);
    EXPECT_FLOAT_EQ(box.height, label.height + 40);
}

TEST_F(ToastTest, BackdropBlocksTouchesBelowOnlyWhileItsBannerShows) {
    auto* below = engine::ui::Button::create("marquee.png");
    below->ignoreContentAdaptWithSize(false);
    below->setContentSize(engine::Size(200, 200));
    below->setPosition(engine::Vec2(100, 100));
    screen_->addChild(below, 0);  // a widget of the screen, under the banner
    int taps = 0;
    below->addClickEventListener([&taps](engine::Ref*) { ++taps; });

    Toast::getInstance()->toast("wait", 1.0f, true);
    engine::testing::stepFrames(1);
    EXPECT_TRUE(Toast::_marquee->isVisible());
    engine::testing::tap(below);
    EXPECT_EQ(taps, 0);
    // Long enough for the stay of 1 second and both fades, so the backdrop must be hidden again
    // and let the next tap through.
    engine::testing::advance(1.7f);
    EXPECT_FALSE(Toast::_marquee->isVisible());
    engine::testing::tap(below);
    EXPECT_EQ(taps, 1);

    Toast::getInstance()->toast("pass", 1.0f, false);
    engine::testing::stepFrames(1);
    // This banner is on show too but has no backdrop, so the same tap now reaches the button and
    // the count goes from 1 to 2.
    engine::testing::tap(below);
    EXPECT_EQ(taps, 2);
}

TEST_F(ToastTest, SecondBannerReplacesTheFirstAndOutlivesTheFirstsEnding) {
    Toast::getInstance()->toast("first", 1.0f, true);
    // Half a second in, the first banner is still on show and its ending still to come. If that
    // ending were left running, it would hide the second banner during the next 1.5 seconds.
    engine::testing::advance(0.5f);
    Toast::getInstance()->toast("second", 3.0f, false);
    EXPECT_EQ(text(), "second");
    engine::testing::advance(1.5f);  // past the first banner's end
    EXPECT_TRUE(shown());
    EXPECT_EQ(text(), "second");
    EXPECT_FALSE(Toast::_marquee->isVisible()) << "the second banner has no backdrop";
    engine::testing::advance(2.2f);
    EXPECT_FALSE(shown());
}

TEST_F(ToastTest, LongTextWrapsAtFourFifthsOfTheWindow) {
    std::string longText;
    // Sixty copies are far wider than the limit of 0.8 * 1280 = 1024, so the text must break into
    // several lines.
    for (int i = 0; i < 60; ++i) longText += "chữ dài ";
    Toast::getInstance()->toast(longText.c_str(), 1.0f, false);
    EXPECT_FLOAT_EQ(Toast::labelToast->getMaxLineWidth(), 0.8f * 1280);
    EXPECT_GT(Toast::labelToast->getStringNumLines(), 1);
    EXPECT_LE(Toast::labelToast->getContentSize().width, 0.8f * 1280 + 2);
}

TEST_F(ToastTest, TimedFormKeepsThePlaceAndNeverTouchesTheBackdrop) {
    // The place and the backdrop are set to values that the other form would change, so any write
    // to them by the timed form shows up below.
    Toast::buttonToast->setPosition(engine::Vec2(10, 20));
    Toast::_marquee->setVisible(true);
    Toast::getInstance()->toast("timed", 0.5f, 1.0f, 0.5f);
    engine::testing::stepFrames(1);
    EXPECT_TRUE(shown());
    EXPECT_EQ(Toast::buttonToast->getPosition(), engine::Vec2(10, 20));
    const engine::Size box = Toast::buttonToast->getContentSize();
    EXPECT_FLOAT_EQ(box.width, Toast::labelToast->getContentSize().width + 20);
    // The three times add up to 0.5 + 1 + 0.5 = 2 seconds: the banner is still there shortly after
    // 1.9 and gone after 2.1.
    engine::testing::advance(1.9f);
    EXPECT_TRUE(shown());
    engine::testing::advance(0.2f);
    EXPECT_FALSE(shown());
    EXPECT_TRUE(Toast::_marquee->isVisible());
}

TEST_F(ToastTest, BannerWithNoScreenAttachedShowsNothing) {
    // Removing the screen takes the banner with it, and the static pointers must then be null.
    // Both forms of toast() have to cope with that, as well as with a null text.
    scene_->removeChild(screen_);
    engine::testing::stepFrames(1);
    EXPECT_EQ(Toast::layerToast, nullptr);
    EXPECT_EQ(Toast::buttonToast, nullptr);
    Toast::getInstance()->toast("gone", 1.0f, true);
    Toast::getInstance()->toast("gone", 0.1f, 0.1f, 0.1f);
    Toast::getInstance()->toast(nullptr, 1.0f, false);
    EXPECT_TRUE(logged("Toast"));
    engine::testing::advance(1.0f);
}

TEST_F(ToastTest, NewScreenAttachesItsOwnBanner) {
    engine::Layer* old = Toast::layerToast;
    auto* next = engine::Layer::create();
    scene_->addChild(next);
    Toast::getInstance()->initToast(next, 1000);
    // The old screen is still in the scene here, so both layers are alive and cannot share an
    // address.
    EXPECT_NE(Toast::layerToast, old);
    // The old screen going does not forget the new banner.
    scene_->removeChild(screen_);
    engine::testing::stepFrames(1);
    ASSERT_NE(Toast::layerToast, nullptr);
    Toast::getInstance()->toast("next", 1.0f, false);
    engine::testing::stepFrames(1);
    EXPECT_TRUE(shown());
}

TEST_F(ToastTest, BadTimesAreTakenAsZero) {
    // A negative stay counts as zero and leaves just the two fades: visible on the first frame,
    // gone after 0.7 seconds.
    Toast::getInstance()->toast("odd", -5.0f, false);
    engine::testing::stepFrames(1);
    EXPECT_TRUE(shown());
    engine::testing::advance(0.7f);
    EXPECT_FALSE(shown());
    // A NaN compares false with every number, so a plain test for less than zero would let it
    // through. Here all three times become zero and the banner is over within three frames.
    Toast::getInstance()->toast("odd", std::nanf(""), 0.0f, -1.0f);
    engine::testing::stepFrames(3);
    EXPECT_FALSE(shown());
}

}  // namespace
}  // namespace apptest
