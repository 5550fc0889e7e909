// The seat widget: 64-bit gold, the picture address and the initial, the turn ring, the marks and the
// floating result.
#include <gtest/gtest.h>

#include "TableKit.h"
#include "6_state/game_config.h"
#include "engine/draw/ProgressTimer.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/label/Label.h"
#include "engine/ui/ImageView.h"
#include "3_table/seat/UserInfo.h"

namespace {

// Builds seat widgets without a table screen, changes them through their own methods and reads
// labels, frames and child nodes back. seated puts the widget into the running scene, where step
// and advance drive its timers and taps can reach it; child then looks up its inner nodes. Much of
// the checking is about the gold shown against the gold stored, and about states that end by
// themselves: the turn ring, the floating result and the status picture.
class UserInfoTest : public table_kit::TableTest {
protected:
    UserInfo* seated(int64_t gold, const std::string& avatar = "", long long fbId = 0,
                     const std::string& fullname = "", const std::string& username = "lan") {
        UserInfo* seat = UserInfo::initUserInfo(2, 42, username, gold, 0, avatar, fbId, fullname, 3, 1);
        seat->setPosition(640, 360);
        scene()->addChild(seat);
        return seat;
    }
    // The descendant of that name, shown or not.
    static engine::Node* child(engine::Node* node, const std::string& name) {
        // The search is depth first: a child's whole subtree comes before its next sibling, and
        // the first match wins. Null means no such node, so a caller that dereferences at once
        // needs a name the widget surely has.
        for (engine::Node* c : node->getChildren()) {
            if (c->getName() == name) return c;
            if (engine::Node* found = child(c, name)) return found;
        }
        return nullptr;
    }
};

TEST_F(UserInfoTest, GoldIsSixtyFourBit) {
    // 5,000,000,000 is past the 32-bit range, so a narrowed field would show at once. The label
    // rounds to two decimals: 9,876,543,210 is 9.8765 billion, shown as "9.88B".
    const int64_t rich = 5'000'000'000LL;
    UserInfo* seat = seated(rich);
    EXPECT_EQ(seat->getGold(), rich);
    EXPECT_EQ(seat->getGoldLabel()->getString(), "5B");
    seat->updateMoney(9'876'543'210LL);
    EXPECT_EQ(seat->getGold(), 9'876'543'210LL);
    EXPECT_EQ(seat->getGoldLabel()->getString(), "9.88B");
    EXPECT_EQ(seatAt(2)->gold, "9.88B");
}

TEST_F(UserInfoTest, NegativeGoldIsShownButCountsAsZero) {
    // Creation keeps the sign for the label but stores 0 as the gold and its origin; a later
    // setGold stores the value as given.
    UserInfo* seat = seated(-50);
    EXPECT_EQ(seat->getGoldLabel()->getString(), "-50");
    EXPECT_EQ(seat->getGold(), 0);
    EXPECT_EQ(seat->getGoldOrigin(), 0);
    seat->setGold(-50);
    EXPECT_EQ(seat->getGold(), -50);
}

TEST_F(UserInfoTest, PictureAddressAndInitial) {
    // A positive fbId wins over the avatar name. The cases below with 0 and -1 do not use that
    // address, and "a7" gets "128.jpg" appended.
    EXPECT_EQ(UserInfo::avatarAddressOf(1234567890123LL, "a7"),
              "https://graph.facebook.com/1234567890123/picture?width=100&height=100");
    struct Case {
        long long fbId;
        std::string avatar;
        std::string address;
        bool initialShown;
        std::string frame;
    };
    const Case cases[] = {
        {0, "a7", "http://127.0.0.1:9/a7128.jpg", false, "avatar_play2.png"},
        {0, "", "", true, "avatar_play.png"},
        {-1, "", "", true, "avatar_play.png"},
    };
    for (const Case& c : cases) {
        UserInfo* seat = seated(100, c.avatar, c.fbId, "Đức Anh");
        EXPECT_EQ(seat->getAvatarAddress(), c.address);
        EXPECT_EQ(child(seat, "initial")->isVisible(), c.initialShown) << c.address;
        EXPECT_TRUE(table_kit::showsFrame(seat->getAvatarFrame(), c.frame)) << c.frame;
        // Each seat is taken out before the next is built, so the cases do not pile up in the
        // scene.
        seat->removeFromParent();
    }
}

TEST_F(UserInfoTest, InitialIsAWholeCharacterOfTheDisplayName) {
    UserInfo* named = seated(0, "", 0, "Đức Anh");
    // "Đ" takes two bytes in UTF-8, so taking one byte would leave a broken character. The name
    // label counts characters as well: ten are kept, then "..." follows.
    EXPECT_EQ(dynamic_cast<engine::Label*>(child(named, "initial"))->getString(), "Đ");
    EXPECT_EQ(named->getNameUser(), "Đức Anh");
    UserInfo* plain = seated(0, "", 0, "", "ánh_sáng_mặt_trời");
    EXPECT_EQ(dynamic_cast<engine::Label*>(child(plain, "initial"))->getString(), "á");
    EXPECT_EQ(plain->getNameLabel()->getString(), "ánh_sáng_m...");
}

TEST_F(UserInfoTest, TurnRingRunsDownAndStops) {
    UserInfo* seat = seated(0);
    seat->setTimerUser(15);
    // After one half-second step 14.5 of 15 s are left, about 96.7%. The next 29 steps bring the
    // ring to 0, and its hiding is checked one step later.
    step(1, 0.5f);
    EXPECT_TRUE(seat->getTurnRing()->isVisible());
    EXPECT_NEAR(seat->getTurnRing()->getPercentage(), 14.5f * 100 / 15, 1e-3);
    step(29, 0.5f);
    EXPECT_NEAR(seat->getTurnRing()->getPercentage(), 0, 1e-3);
    step(1, 0.5f);
    EXPECT_FALSE(seat->getTurnRing()->isVisible());

    seat->setTimerUser(10);
    step(2, 0.5f);
    // -1 stops the ring early, with 9 of its 10 s still left.
    seat->setTimerUser(-1);
    step(1, 0.5f);
    EXPECT_FALSE(seat->getTurnRing()->isVisible());
    EXPECT_FALSE(child(seat, "turnRing")->isVisible());
}

TEST_F(UserInfoTest, LightCirclesTheFrameClockwiseFromTheTop) {
    UserInfo* seat = seated(0);
    engine::Node* light = child(seat, "turnLight");
    const engine::Size frame = seat->getAvatarFrame()->getContentSize();
    // With 4 s in all, each step of 1 s is a quarter of the round. The light keeps 8 outside the
    // frame, and y grows upwards from the frame's lower edge, so the lowest point is at -8.
    seat->setTimerUser(4);
    step(1, 1.0f);  // a quarter gone: the light stands at three o'clock
    EXPECT_TRUE(light->isVisible());
    EXPECT_NEAR(light->getPositionX(), frame.width + 8, 1e-2);
    EXPECT_NEAR(light->getPositionY(), frame.height / 2, 1e-2);
    step(1, 1.0f);  // half gone: at six o'clock
    EXPECT_NEAR(light->getPositionX(), frame.width / 2, 1e-2);
    EXPECT_NEAR(light->getPositionY(), -8, 1e-2);
}

TEST_F(UserInfoTest, GoldResultTexts) {
    // From 10,000 up, in either direction, the amount is shortened and rounded to at most two
    // decimals: 12,345 is 12.345 thousand, so "+12.35K". INT64_MIN has no positive counterpart in
    // 64 bits, so plain negation cannot produce its text.
    const std::pair<int64_t, std::string> cases[] = {
        {12345, "+12.35K"}, {10000, "+10K"}, {9999, "+9999"}, {1, "+1"}, {0, "0"}, {-500, "-500"},
        {-9999, "-9999"}, {-10000, "-10K"}, {-15'000'000'000LL, "-15B"},
        {INT64_MIN, "-9223372036.85B"},
    };
    for (const auto& [amount, text] : cases) EXPECT_EQ(UserInfo::goldResultText(amount), text) << amount;
}

TEST_F(UserInfoTest, FloatingResultRisesAndGoes) {
    UserInfo* seat = seated(0);
    seat->showGoldRs(0);
    auto* result = dynamic_cast<engine::Label*>(child(seat, "goldResult"));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getString(), "0");
    EXPECT_EQ(result->getBMFontFilePath(), game_config::__COIN_MINUS_FONT__);
    // The second result starts while the first is still floating; after 3.5 s neither may be left.
    seat->showGoldRs(12345);
    advance(3.5f);
    EXPECT_EQ(child(seat, "goldResult"), nullptr);
}

TEST_F(UserInfoTest, MarksAndImages) {
    UserInfo* seat = seated(0, "a7");
    seat->becomeSuperlize(true);
    EXPECT_TRUE(child(seat, "bankerIcon")->isVisible());
    // The seat has a picture, so ending the banker mark must bring back "avatar_play2.png", not
    // the frame of a seat that shows an initial.
    EXPECT_TRUE(table_kit::showsFrame(seat->getAvatarFrame(), "avatar_playchuong2.png"));
    seat->becomeSuperlize(false);
    EXPECT_FALSE(child(seat, "bankerIcon")->isVisible());
    EXPECT_TRUE(table_kit::showsFrame(seat->getAvatarFrame(), "avatar_play2.png"));

    seat->setViewerImage("light1.png");
    EXPECT_TRUE(child(seat, "statusPanel")->isVisible());
    seat->setViewerImage("");
    EXPECT_FALSE(child(seat, "statusPanel")->isVisible());
    seat->showRankImage("light1.png", 0.5f);
    EXPECT_TRUE(child(seat, "rankImage")->isVisible());
    seat->showRankImage("", 1);
    EXPECT_FALSE(child(seat, "rankImage")->isVisible());

    seat->setTextImage("light1.png");
    // The first status would end at 3 s; the second, set at 2 s, ends at 5 s. The look at 4 s
    // catches a leftover hide from the first, and the one at 5.2 s sees the second gone.
    advance(2.0f);
    seat->setTextImage("light2.png");
    advance(2.0f);
    EXPECT_TRUE(child(seat, "statusPanel")->isVisible()) << "the newer status keeps its 3 s";
    advance(1.2f);
    EXPECT_FALSE(child(seat, "statusPanel")->isVisible());
}

TEST_F(UserInfoTest, AvatarTapOpensTheProfile) {
    UserInfo* seat = seated(777);
    EXPECT_FALSE(dialogShowing());
    tapNode(seat->getAvatarFrame());
    // A frame runs between the tap and the check, and the dialog must hold the username that
    // seated gave.
    step();
    EXPECT_TRUE(dialogShowing());
    EXPECT_NE(dialogText().find("lan"), std::string::npos) << dialogText();
}

}  // namespace
