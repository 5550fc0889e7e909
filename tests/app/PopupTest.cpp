// The cash-out card dialog and the player profile popup: their texts, buttons and closing rules.

#include <algorithm>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "5_services/dialogs/CashHistoryDialogFactory.h"
#include "5_services/ConstString.h"
#include "5_services/dialogs/UserInfoFactory.h"
#include "engine/draw/ClippingNode.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrame.h"
#include "engine/ui/ImageView.h"
#include "6_state/user_info.h"
#include "support/FramesUntil.h"
#include "support/LoopbackHttpServer.h"

namespace apptest {
namespace {

// Tests of two popups that open on the fixture's scene and are read back through
// lastChild(scene_), so a popup has to be the newest child when it is inspected. Each test opens a
// popup, usually shows it, taps or steps frames, then checks texts, scale, visibility or counters.
// The card dialog reports its buttons through callbacks that the fixture counts, while the profile
// popup closes itself. Removal takes effect in two stages: the popup stops reacting at once, and
// its nodes go when frames are stepped.
bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Counts the dialog's two callbacks and tracks how long they live. The callbacks write into the
// fixture's counters by reference, so they must not run after the fixture is destroyed.
class CashHistoryDialogTest : public DialogFixture {
protected:
    CashHistoryDialogFactory* open(int operatorType) {
        // Each callback holds a share of token_, so token_.released() turns true only once the
        // dialog has dropped both. That shows the dialog is freed without touching a pointer that
        // may be dead.
        auto count = [token = token_.share()](int& calls) {
            return [&calls, token](CashHistoryDialogFactory*, std::string text) {
                // The dialog has no text input to report, so both callbacks must receive an empty
                // string.
                EXPECT_EQ(text, "");
                ++calls;
            };
        };
        return new CashHistoryDialogFactory(scene_, 550, operatorType, 100000, "1234-5678", "SN0001",
                                            count(positive_), count(negative_));
    }
    // Searches only the newest child of the scene and matches the exact title. Returns nullptr
    // when no button has it.
    engine::ui::Button* button(const std::string& title) {
        for (auto* each : find<engine::ui::Button>(lastChild(scene_))) {
            if (each->getTitleText() == title) return each;
        }
        return nullptr;
    }

    int positive_ = 0;
    int negative_ = 0;
    LifeToken token_;
};

TEST_F(CashHistoryDialogTest, CardLineNamesTheOperatorAndValue) {
    struct Case {
        int type;
        const char* line;
    };
    // Only types 1 to 3 have an operator name. Zero, negative and too large types must give an
    // empty line, not a line with a gap where the name belongs.
    const Case cases[] = {{1, "Thẻ VIETTEL trị giá 100000"},
                          {2, "Thẻ MOBIFONE trị giá 100000"},
                          {3, "Thẻ VINAPHONE trị giá 100000"},
                          {4, ""},
                          {0, ""},
                          {-3, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(CashHistoryDialogFactory::cardLine(c.type, 100000), c.line) << c.type;
    // 5000000000 is above 2147483647, the largest 32-bit int, so the value has to stay 64 bits
    // wide all the way into the text.
    EXPECT_EQ(CashHistoryDialogFactory::cardLine(1, 5000000000LL), "Thẻ VIETTEL trị giá 5000000000");
}

TEST_F(CashHistoryDialogTest, UnknownOperatorStillShowsCodeSerialAndButtons) {
    CashHistoryDialogFactory* dialog = open(4);
    EXPECT_EQ(dialog->getContentLabel()->getString(), "");
    EXPECT_EQ(dialog->getBackgroundContentSize(), engine::Size(821, 449));
    const std::vector<std::string> shown = texts(lastChild(scene_));
    for (const char* text : {"THÔNG TIN", "Số thẻ", "1234-5678", "Số Serial", "SN0001", "NẠP LẠI", "ĐÓNG"}) {
        EXPECT_TRUE(contains(shown, text)) << text;
    }
    // The exact count matters: contains() would pass with a single COPY, but the code and the
    // serial are two separate fields.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "COPY"), 2);
    dialog->remove();
}

TEST_F(CashHistoryDialogTest, PopsInAndItsButtonsAndBackdropCallBack) {
    CashHistoryDialogFactory* dialog = open(1);
    // Construction alone leaves the dialog hidden; show() makes it visible and starts the pop-in.
    EXPECT_FALSE(dialog->isVisible());
    dialog->show();
    EXPECT_TRUE(dialog->isVisible());
    engine::Node* panel = dialog->getContentLabel()->getParent();
    // Read before any frame runs, so this is the start value of the animation. It has grown to
    // full size by the end of the 2 s below, and the taps that follow wait for that.
    EXPECT_FLOAT_EQ(panel->getScale(), 0.8f);
    engine::testing::advance(2.0f);
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);

    engine::testing::tap(button("NẠP LẠI"));
    EXPECT_EQ(positive_, 1);
    engine::testing::tap(button("ĐÓNG"));
    EXPECT_EQ(negative_, 1);
    engine::testing::tapAt(engine::Vec2(20, 20));  // the backdrop, outside the panel
    // One from the close button and one from the backdrop, which counts as the negative choice.
    // The dialog still answers after its buttons were tapped, so the callbacks alone do not remove
    // it.
    EXPECT_EQ(negative_, 2);
    engine::testing::tap(panel);  // the panel itself is no button
    EXPECT_EQ(positive_ + negative_, 3);
}

TEST_F(CashHistoryDialogTest, RemovedDialogIgnoresTapsAndIsFreedAfterTheNextFrame) {
    CashHistoryDialogFactory* dialog = open(2);
    dialog->show();
    // Fetched before remove(), because button() depends on the dialog being the scene's last
    // child.
    engine::ui::Button* reuse = button("NẠP LẠI");
    dialog->remove();
    engine::testing::tap(reuse);
    // Calling the handler directly bypasses touch dispatch, so the dialog itself must ignore input
    // once removed. No frame has run since remove(), which is why the pointers can still be used
    // here.
    dialog->negativeSelected(reuse, engine::ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(positive_ + negative_, 0);
    engine::testing::stepFrames(2);
    EXPECT_TRUE(token_.released());
}

class UserInfoPopupTest : public DialogFixture {
protected:
    // The logged-in id is global state: it is saved and pinned to 42 here and put back in
    // TearDown, so no other test sees it. Popups opened with id 7 therefore belong to another
    // player.
    void SetUp() override {
        DialogFixture::SetUp();
        savedUserId_ = user_info::userId;
        user_info::userId = 42;
    }
    void TearDown() override {
        user_info::userId = savedUserId_;
        DialogFixture::TearDown();
    }

    UserInfoFactory* open(const std::string& avatar, int userId, int64_t fbId, const std::string& name,
                          int64_t gold = 100000000) {
        return new UserInfoFactory(scene_, 101, avatar, userId, fbId, name, gold);
    }
    // The label drawn on the avatar frame: the initial letter.
    engine::Label* initialLabel() {
        // Finds the frame by its texture name and takes the first label inside it. As a side
        // effect the name goes into frameFile_, which keeps its earlier value if no frame is
        // found, so check the result for null before reading it.
        for (auto* image : find<engine::ui::ImageView>(lastChild(scene_))) {
            const std::string& file = image->getTextureFile();
            if (file != "avatar_play.png" && file != "avatar_play2.png") continue;
            frameFile_ = file;
            auto labels = find<engine::Label>(image);
            return labels.empty() ? nullptr : labels.front();
        }
        return nullptr;
    }

    int savedUserId_ = -1;
    std::string frameFile_;
};

TEST_F(UserInfoPopupTest, OnlyTheLoggedInPlayersOwnPopupShowsTheId) {
    EXPECT_EQ(UserInfoFactory::idText(42), "ID: 42");
    EXPECT_EQ(UserInfoFactory::idText(7), "ID: --");
    // With -1 on both sides the ids are equal, yet the popup must not take that for the player's
    // own profile.
    user_info::userId = -1;  // nobody logged in
    EXPECT_EQ(UserInfoFactory::idText(-1), "ID: --");
    user_info::userId = 42;

    UserInfoFactory* own = open("", 42, 0, "me");
    EXPECT_TRUE(contains(texts(lastChild(scene_)), "ID: 42"));
    own->remove();
    UserInfoFactory* other = open("", 7, 0, "them");
    EXPECT_TRUE(contains(texts(lastChild(scene_)), "ID: --"));
    other->remove();
}

TEST_F(UserInfoPopupTest, NameIsCutToTwentyCharactersAndGoldGrouped) {
    ConstString* strings = ConstString::getInstance();
    const std::string account = strings->getString(strings->ACCOUNT);
    const std::string longName = "Nguyễn Văn Thành Công Đạt";  // 25 characters, several of two bytes
    open("", 7, 0, longName, 100000000)->show();
    const std::vector<std::string> shown = texts(lastChild(scene_));
    // The cut counts characters, not bytes: 20 characters end at "Côn", while 20 bytes of UTF-8
    // would already end after "Thành".
    EXPECT_TRUE(contains(shown, account + ": " + "Nguyễn Văn Thành Côn..."));
    EXPECT_TRUE(contains(shown, "100.000.000"));
}

TEST_F(UserInfoPopupTest, InitialLetterIsAWholeCharacterShownOnlyWithoutAnyPicture) {
    struct Case {
        const char* avatar;
        int64_t fbId;
        const char* name;
        const char* initial;
        bool visible;
        const char* frame;
    };
    // The letter shows only when the avatar address is empty and the Facebook id is 0, but its
    // text is set even while hidden. An avatar address also selects the other frame picture; a
    // Facebook id alone does not. An empty name gives a visible label without text, and a lone
    // lead byte becomes U+FFFD, the replacement character.
    const Case cases[] = {
        {"", 0, "Đức", "Đ", true, "avatar_play.png"},
        {"", 0, "bob", "b", true, "avatar_play.png"},
        {"", 0, "", "", true, "avatar_play.png"},
        {"", 0, "\xC3", "\xEF\xBF\xBD", true, "avatar_play.png"},  // a cut-off sequence
        {"", 123456789012LL, "Đức", "Đ", false, "avatar_play.png"},
        {"http://127.0.0.1/a.png", 0, "Đức", "Đ", false, "avatar_play2.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserInfoFactory* popup = open(c.avatar, 7, c.fbId, c.name);
        engine::Label* initial = initialLabel();
        ASSERT_NE(initial, nullptr);
        EXPECT_EQ(initial->getString(), c.initial);
        EXPECT_EQ(initial->isVisible(), c.visible);
        EXPECT_EQ(frameFile_, c.frame);
        popup->remove();
        // Lets the removal finish before the next case opens its popup.
        engine::testing::stepFrames(1);
    }
}

TEST_F(UserInfoPopupTest, AvatarArrivesCutRoundAtTheFramesSize) {
    engine::FileUtils::getInstance()->setWritablePath(path("writable/"));
    writePng("served.png", 3, 3);
    // The server's handler captures these bytes by reference, so they are declared before the
    // server and outlive it.
    const std::string picture = files()->getStringFromFile(path("served.png"));
    testsupport::LoopbackHttpServer server([&picture](const testsupport::LoopbackHttpServer::Request&) {
        return testsupport::LoopbackHttpServer::Reply{200, picture, {"Content-Type: image/png"}};
    });
    UserInfoFactory* popup = open(server.url("/uk7/u/ann128.jpg"), 7, 0, "ann");
    popup->show();
    std::vector<engine::ClippingNode*> clips = find<engine::ClippingNode>(lastChild(scene_));
    ASSERT_EQ(clips.size(), 1u);
    engine::Sprite* avatar = find<engine::Sprite>(clips[0]).front();
    // The download runs while frames pass, and the sprite has no frame until the picture arrives.
    // For the scale below, the 3 pixel picture has to fill 6, and 6 / 3 = 2.
    ASSERT_TRUE(testsupport::runFramesUntil([avatar] { return avatar->getSpriteFrame() != nullptr; }));
    // The frame is 16 wide: the picture fills 16 - 10 inside the circle of radius 16 / 2 - 5.
    EXPECT_FLOAT_EQ(avatar->getScale(), 2.0f);
    EXPECT_EQ(server.requests().size(), 1u);
    popup->remove();
    engine::testing::stepFrames(1);
}

TEST_F(UserInfoPopupTest, TapOutsideOrOnCloseClosesButATapOnTheBoxDoesNot) {
    for (const char* how : {"outside", "close"}) {
        SCOPED_TRACE(how);
        // Compared again at the end of the round, to show that closing takes the popup's nodes out
        // of the scene and does not just hide them.
        const std::size_t before = scene_->getChildrenCount();
        UserInfoFactory* popup = open("", 7, 0, "them");
        popup->show();
        engine::testing::advance(2.0f);
        engine::Node* root = lastChild(scene_);
        // Relies on the box being the last child of the popup's root.
        engine::Node* box = root->getChildren().back();
        EXPECT_FLOAT_EQ(box->getScale(), 1.0f);
        engine::testing::tap(box);
        EXPECT_TRUE(popup->isVisible());
        if (std::string(how) == "outside") {
            engine::testing::tapAt(engine::Vec2(10, 10));
        } else {
            engine::testing::tap(find<engine::ui::Button>(root).front());
        }
        // Checked before the next frame, as the popup hides at the tap itself and may be gone once
        // the frame has run.
        EXPECT_FALSE(popup->isVisible());
        engine::testing::stepFrames(1);
        EXPECT_EQ(scene_->getChildrenCount(), before);
    }
}

}  // namespace
}  // namespace apptest
