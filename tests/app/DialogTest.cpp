// The message dialog: its buttons by count, their touch phases, and its removal at the next frame.

#include <algorithm>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "5_services/ConstString.h"
#include "5_services/dialogs/DialogFactory.h"
#include "engine/label/Label.h"

namespace apptest {
namespace {

using engine::EventTouch;
using engine::testing::centreOf;
using engine::testing::touch;

// Opens dialogs whose callbacks write into the fixture's members, so a test taps a button and then
// reads the counters, the dialog passed and the text given.
class DialogTest : public DialogFixture {
protected:
    // A dialog on the running scene whose callbacks count their calls and note what they were given.
    DialogFactory* open(int buttons, bool removeOnTap = false) {
        // Builds one callback per counter. Each callback holds a share of the token, so
        // token_.released() turns true only when both are destroyed; the share in `note` itself
        // goes when open returns. The counter is captured by reference and must be a member, not a
        // local.
        auto note = [this, removeOnTap, token = token_.share()](int& count) {
            return [this, &count, removeOnTap, token](DialogFactory* dialog, std::string text) {
                ++count;
                calledWith_ = dialog;
                textGiven_ = text;
                if (removeOnTap) dialog->remove();
            };
        };
        DialogFactory* dialog = new DialogFactory(scene_, 1001, true, "Title", "Content text", buttons,
                                                  note(positive_), note(negative_));
        return dialog;
    }

    // Searches the child added to the scene last, so it finds the dialog's buttons only while
    // nothing has been added to the scene after it.
    std::vector<engine::ui::Button*> buttons() { return find<engine::ui::Button>(lastChild(scene_)); }

    static std::string title(engine::ui::Button* button) { return button->getTitleText(); }

    int positive_ = 0;
    int negative_ = 0;
    DialogFactory* calledWith_ = nullptr;
    // Starts as something other than the empty string, so that a callback given "" can be told
    // from one never called.
    std::string textGiven_ = "unset";
    LifeToken token_;
};

TEST_F(DialogTest, ButtonCountGivesConfirmAndCancelConfirmAloneOrNone) {
    ConstString* strings = ConstString::getInstance();
    const std::string confirm = strings->getString(strings->DONG_Y);
    const std::string cancel = strings->getString(strings->HUY);
    ASSERT_FALSE(confirm.empty());
    struct Case {
        int buttons;
        std::vector<std::string> titles;  // left to right
    };
    // The argument is a code rather than a number of buttons: 1 gives two, 0 gives one, and the
    // other values tried give none.
    const Case cases[] = {{1, {cancel, confirm}}, {0, {confirm}}, {2, {}}, {-1, {}}, {7, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons);
        DialogFactory* dialog = open(c.buttons);
        std::vector<engine::ui::Button*> found = buttons();
        // find returns tree order, so the buttons are sorted by x to compare them from left to
        // right.
        std::sort(found.begin(), found.end(),
                  [](auto* a, auto* b) { return a->getPositionX() < b->getPositionX(); });
        std::vector<std::string> titles;
        for (auto* button : found) titles.push_back(title(button));
        EXPECT_EQ(titles, c.titles);
        // A lone button sits in the middle: 300.5 for a background 601 wide.
        if (c.buttons == 0) {
            EXPECT_FLOAT_EQ(found[0]->getPositionX(), dialog->getBackgroundContentSize().width / 2);
        }
        dialog->remove();
        engine::testing::stepFrames(1);
    }
}

TEST_F(DialogTest, BuiltHiddenAndShownAtFullSize) {
    // Listens from before the dialog is built, so the single line expected at the end also proves
    // that building it reports nothing.
    SessionRecorder trace;
    DialogFactory* dialog = open(1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->getBackgroundContentSize(), engine::Size(601, 306));
    EXPECT_EQ(dialog->getContentLabel()->getString(), "Content text");
    EXPECT_EQ(lastChild(scene_)->getLocalZOrder(), 1001);
    dialog->show();
    EXPECT_TRUE(dialog->isVisible());
    const std::vector<std::string> shown = texts(lastChild(scene_));
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Title"), shown.end());
    EXPECT_EQ(trace.lines, std::vector<std::string>{"dialog Content text"});
}

TEST_F(DialogTest, TouchPhasesGiveFeedbackAndOnlyAReleaseOnTheButtonCallsBack) {
    DialogFactory* dialog = open(1);
    dialog->show();
    // Confirm is the button further right, as the button count test establishes.
    engine::ui::Button* confirm =
        buttons()[0]->getPositionX() > buttons()[1]->getPositionX() ? buttons()[0] : buttons()[1];
    engine::ui::Button* cancel = confirm == buttons()[0] ? buttons()[1] : buttons()[0];

    touch(centreOf(confirm), EventTouch::EventCode::BEGAN);
    EXPECT_EQ(confirm->getOpacity(), 80);
    // A move of 5 stays within the button, so the press goes on and the button stays dimmed.
    touch(centreOf(confirm) + engine::Vec2(5, 0), EventTouch::EventCode::MOVED);
    EXPECT_EQ(confirm->getOpacity(), 80);
    // Dragged off and let go: cancelled.
    touch(engine::Vec2(5, 5), EventTouch::EventCode::MOVED);
    // The release lands away from the button: its opacity is restored but no callback runs.
    touch(engine::Vec2(5, 5), EventTouch::EventCode::ENDED);
    EXPECT_EQ(confirm->getOpacity(), 255);
    EXPECT_EQ(positive_, 0);

    engine::testing::tap(confirm);
    EXPECT_EQ(positive_, 1);
    EXPECT_EQ(calledWith_, dialog);
    EXPECT_EQ(textGiven_, "");
    EXPECT_EQ(negative_, 0);

    engine::testing::tap(cancel);
    EXPECT_EQ(negative_, 1);
    EXPECT_EQ(cancel->getOpacity(), 255);
    // Without remove() the dialog stays.
    EXPECT_TRUE(dialog->isVisible());
    dialog->remove();
}

TEST_F(DialogTest, DoubleTapOnARemovingButtonCallsBackOnce) {
    DialogFactory* dialog = open(0, true);
    dialog->show();
    engine::ui::Button* confirm = buttons()[0];
    // Kept from before the first tap, so that the second hits the same spot after the dialog has
    // been removed.
    const engine::Vec2 at = centreOf(confirm);
    engine::testing::tapAt(at);
    engine::testing::tapAt(at);
    EXPECT_EQ(positive_, 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(confirm->isTouchEnabled());
    // A handler reached directly is refused as well.
    dialog->positiveSelected(confirm, engine::ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(positive_, 1);
}

// Removal takes stages: remove() hides the dialog at once, the next frame detaches its root, and
// after one more frame the callbacks are gone. The token shows the last stage without touching the
// dialog, whose pointer may no longer be valid by then.
TEST_F(DialogTest, RemovalDetachesAtTheNextFrameAndFreesTheDialog) {
    const std::size_t before = scene_->getChildrenCount();
    DialogFactory* dialog = open(1);
    dialog->show();
    engine::Node* root = lastChild(scene_);
    dialog->remove();
    dialog->remove();  // again: nothing more happens
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(root->getParent(), scene_) << "detached only at the next frame";
    EXPECT_FALSE(token_.released());
    engine::testing::stepFrames(1);
    EXPECT_EQ(scene_->getChildrenCount(), before);
    engine::testing::stepFrames(1);
    EXPECT_TRUE(token_.released()) << "the dialog object and its callbacks are gone";
}

TEST_F(DialogTest, DialogOpenWhenItsScreenGoesIsFreedWithIt) {
    // remove() is not called here: replacing the scene alone must release the callbacks.
    open(1)->show();
    director_->replaceScene(engine::Scene::create());
    engine::testing::stepFrames(2);
    EXPECT_TRUE(token_.released());
}

TEST_F(DialogTest, DialogWithoutAParentIsUsableAndGoesOnRemove) {
    DialogFactory* dialog = new DialogFactory(nullptr, 0, false, "T", "C", 0, nullptr, nullptr);
    // With no parent to hold it, the dialog must outlast these frames on its own before it is
    // shown.
    engine::testing::stepFrames(2);
    dialog->show();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(logged("no parent"));
    dialog->remove();
    engine::testing::stepFrames(1);
}

TEST_F(DialogTest, MissingCallbackIsNotCalled) {
    // Only the positive callback is set: a tap on the other button calls nothing, and the dialog stays.
    DialogFactory* dialog = new DialogFactory(
        scene_, 0, false, "T", "C", 1, [this](DialogFactory*, std::string) { ++positive_; }, nullptr);
    dialog->show();
    std::vector<engine::ui::Button*> found = buttons();
    ASSERT_EQ(found.size(), 2u);
    // Buttons are picked by name, so the test does not depend on their order or place.
    for (engine::ui::Button* button : found) {
        if (button->getName() == DialogFactory::kNegativeButtonName) engine::testing::tap(button);
    }
    EXPECT_EQ(positive_, 0);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(buttons().size(), 2u);
    for (engine::ui::Button* button : found) {
        // The tapped button must regain full opacity even though it had no callback to run.
        EXPECT_EQ(button->getOpacity(), 255) << button->getName();
        if (button->getName() == DialogFactory::kPositiveButtonName) engine::testing::tap(button);
    }
    EXPECT_EQ(positive_, 1) << "the set callback still answers its own button";
    dialog->remove();
    engine::testing::stepFrames(1);
}

}  // namespace
}  // namespace apptest
