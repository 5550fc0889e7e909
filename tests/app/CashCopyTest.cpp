// The copy buttons of the cash-out card dialog, with the main activity's clipboard on a real Java VM.

#include <string>
#include <vector>

#include "DialogFixture.h"
#include "TestJavaVM.h"
#include "5_services/dialogs/CashHistoryDialogFactory.h"
#include "5_services/bridges/PaymentBridge.h"
#include "5_services/dialogs/Toast.h"
#include "engine/label/Label.h"

namespace apptest {
namespace {

// Shows the dialog over a real activity clipboard, so a test can check the clipboard's content,
// the toast and the calls the activity received.
class CashCopyTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        ASSERT_NE(testing_jni::startJavaVM(), nullptr);
        // Drops calls recorded earlier, so that the counts at the end of the test cover only its
        // own taps.
        testing_jni::takeActivityCalls();
        Toast::getInstance()->initToast(scene_, 1000);
    }
    // The copy button of the row that shows the value.
    engine::ui::Button* copyButtonOf(const std::string& value) {
        // Value and button are paired by height alone: the y of the label's parent must equal the
        // button's y exactly. The dialog must be the child added to the scene last. Null means
        // that no such row or button was found.
        engine::Node* root = lastChild(scene_);
        float rowY = -1;
        for (engine::Label* label : find<engine::Label>(root)) {
            if (label->getString() == value) rowY = label->getParent()->getPositionY();
        }
        for (auto* button : find<engine::ui::Button>(root)) {
            if (button->getTitleText() == "COPY" && button->getPositionY() == rowY) return button;
        }
        return nullptr;
    }
};

TEST_F(CashCopyTest, EachCopyPutsItsValueOnTheClipboardAndSaysSo) {
    auto* dialog =
        new CashHistoryDialogFactory(scene_, 550, 1, 100000, "1234-5678", "SN0001", nullptr, nullptr);
    dialog->show();
    engine::testing::advance(2.0f);
    engine::ui::Button* copyCode = copyButtonOf("1234-5678");
    engine::ui::Button* copySerial = copyButtonOf("SN0001");
    ASSERT_NE(copyCode, nullptr);
    ASSERT_NE(copySerial, nullptr);

    // The second round proves that the toast comes back after it has hidden itself, and that
    // copying the same value again still reaches the activity.
    for (int round = 0; round < 2; ++round) {
        engine::testing::tap(copyCode);
        EXPECT_EQ(PaymentBridge::getClipboardData(), "1234-5678");
        EXPECT_EQ(Toast::labelToast->getString(), "Bạn đã COPY mã thẻ thành công!");
        engine::testing::stepFrames(1);
        EXPECT_TRUE(Toast::buttonToast->isVisible());
        EXPECT_TRUE(Toast::_marquee->isVisible());
        engine::testing::advance(1.7f);
        EXPECT_FALSE(Toast::buttonToast->isVisible());
    }
    engine::testing::tap(copySerial);
    EXPECT_EQ(PaymentBridge::getClipboardData(), "SN0001");
    EXPECT_EQ(Toast::labelToast->getString(), "Bạn đã COPY seri thành công!");

    // Two calls for the code, one from each round, and one for the serial: a tap that copied twice
    // would show here though the clipboard looked right.
    const std::vector<std::string> calls = testing_jni::takeActivityCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "setClipboardData(1234-5678)"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "setClipboardData(SN0001)"), 1);
    dialog->remove();
    engine::testing::stepFrames(1);
}

}  // namespace
}  // namespace apptest
