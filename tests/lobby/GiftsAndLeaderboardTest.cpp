// The gift layer, the daily gift ("p7") and the leaderboard ("-1") as a player sees them.
#include <algorithm>
#include <chrono>

#include "ProfileLayersFixture.h"
#include "6_state/game_config.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "2_lobby/config_freecoin.h"
#include "2_lobby/gifts/daily_gift.h"
#include "2_lobby/leaderboard/leaderboard_entry.h"
#include "localserver/LocalServer.h"

namespace lobbytest {
namespace {

using apptest::queue;
using engine::testing::stepFrames;

// The offers live in globals of config_freecoin, which the "p5" and "likefb" events change, so
// they are set before a test and the flags are cleared again after it.
class GiftsTest : public ProfileLayersFixture {
protected:
    void SetUp() override {
        ProfileLayersFixture::SetUp();
        // With the rate offer off and the amounts at 0, a test starts as if no "p5" had come,
        // which is what the first checks on the gift layer rely on.
        config_freecoin::disableRateApp = true;
        config_freecoin::fbLikeGoldAmount = config_freecoin::fbShareGoldAmount = 0;
        config_freecoin::likedFb = config_freecoin::sharedFb = config_freecoin::ratedApp = false;
    }
    void TearDown() override {
        config_freecoin::likedFb = false;
        config_freecoin::sharedFb = false;
        config_freecoin::ratedApp = false;
        config_freecoin::disableRateApp = true;
        ProfileLayersFixture::TearDown();
    }
    bool usable(const char* name) {
        auto* button = named<engine::ui::Button>(name);
        // Both properties are needed: a button may look dimmed and still take touches, or the
        // reverse. A button that is not found also counts as not usable.
        return button && button->isTouchEnabled() && button->isBright();
    }
};

// Looks at the layer twice: first with no offers and no social account, then reopened after both
// were given, so that the labels and buttons are read from a layer shown with the new values.
TEST_F(GiftsTest, OffersShowTheirRewardsAndAreDimmedWhenClaimedOrWithoutSocialAccount) {
    lobby_->showGiftLayer(true);
    EXPECT_EQ(label(named<engine::Node>("likeRow"), "lbReward"), "Thưởng: 0 vàng") << "before any \"p5\"";
    EXPECT_FALSE(shown<engine::Node>(lobby_->giftLayer, "rateRow"));
    EXPECT_FALSE(usable("btnLikePage")) << "no social account";
    EXPECT_FALSE(usable("btnShareGame"));
    lobby_->showGiftLayer(false);

    // Removes the lack of a social account as a reason for dimming. What still dims the like
    // button below can then only be the claim, and the share button serves as the control.
    user_info::fbId = 12345;
    connection_object offers;
    offers.putInt("fbLikeGoldAmount", 500);
    offers.putInt("fbShareGoldAmount", 700);
    offers.putInt("rateAppGoldAmount", 900);
    offers.putBool("disableRateApp", false);
    auto freeCoin = std::make_shared<connection_object>();
    // The amounts are not at the top level of "p5" but in an object under "freeCoinConfig".
    freeCoin->putObject("freeCoinConfig", offers);
    queue("p5", freeCoin);
    // Queued after "p5", so the like is marked as claimed on top of offers that are already known.
    queue("likefb");
    stepFrames(2);
    lobby_->showGiftLayer(true);
    EXPECT_EQ(label(named<engine::Node>("shareRow"), "lbReward"), "Thưởng: 700 vàng");
    EXPECT_EQ(label(named<engine::Node>("rateRow"), "lbReward"), "Thưởng: 900 vàng");
    EXPECT_TRUE(shown<engine::Node>(lobby_->giftLayer, "rateRow"));
    EXPECT_FALSE(usable("btnLikePage")) << "the local event disables it";
    EXPECT_TRUE(usable("btnShareGame"));
    EXPECT_EQ(toastText(), "") << "no success toast before the server's gold";
}

TEST_F(GiftsTest, GiftCodeIsSentAsTypedAndAnEmptyOneOnlyToasts) {
    lobby_->showGiftLayer(true);
    ASSERT_TRUE(tapNamed("btnClaimGiftCode"));
    EXPECT_EQ(toastText(), "Hãy nhập giftcode để nhận quà!");
    // The empty code must have sent nothing; the check of sentCodes() further down then sees the
    // typed code as the single message.
    EXPECT_TRUE(sent_.empty());
    // The spaces at both ends are there to show a trim: the message has to carry them too.
    named<engine::ui::TextField>("tfGiftCode")->setString(" K7-CODE ");
    ASSERT_TRUE(tapNamed("btnClaimGiftCode"));
    ASSERT_EQ(sentCodes(), (std::vector<std::string>{"gc"}));
    EXPECT_EQ(*sent_[0].body.getString(""), " K7-CODE ");
    EXPECT_TRUE(lobby_->giftLayer->isVisible()) << "the layer stays open";

    // Without a page id the like button answers with the maintenance toast and closes the layer.
    // The social id is needed as well, because the button takes no touches without one.
    game_config::__FB_PAGEID__.clear();
    user_info::fbId = 1;
    lobby_->showGiftLayer(true);
    ASSERT_TRUE(tapNamed("btnLikePage"));
    EXPECT_EQ(toastText(), "Xin lỗi. Hiện tại chức năng này đang bảo trì!");
    EXPECT_FALSE(lobby_->giftLayer->isVisible());
    EXPECT_TRUE(lobby_->hasNoOverlay());
}

// Builds a "p7" event with rewards 1000, 2000, 3000 and so on, one per day. `dayNumber` counts
// from 0 and may lie outside the rewards on purpose; 0 days gives an empty array.
std::shared_ptr<connection_object> dailyGift(int days, int dayNumber) {
    std::vector<int32_t> rewards;
    for (int k = 0; k < days; ++k) rewards.push_back(1000 * (k + 1));
    auto gift = std::make_shared<connection_object>();
    gift->put("rewards", rewards, connection_data_wrapper::TYPE_INT_ARRAY);
    gift->putInt("dayNumber", dayNumber);
    gift->putBool("show", true);
    gift->putString("message", "Quà hằng ngày");
    return gift;
}

// Sends the cases one after the other to the same lobby, so the layer also has to replace the
// cells, lights and star of the previous event.
TEST_F(GiftsTest, DailyGiftLightsTheDaysReachedAndStarsTheCurrentOneOnly) {
    struct Case {
        int days;
        int dayNumber;
        int lit;
        int star;  // -1: none
    };
    // Day 3 of 7 lights cells 0 to 3 and stars cell 3. Day -1 lights none. Days 7 and 1000 lie
    // past the last cell, so all seven are lit and no star is shown. With no rewards there is no
    // cell to light, but the layer still opens with its message.
    const Case cases[] = {{7, 3, 4, 3}, {7, 0, 1, 0}, {7, -1, 0, -1}, {7, 7, 7, -1}, {7, 1000, 7, -1}, {0, 0, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("days " + std::to_string(c.days) + ", day " + std::to_string(c.dayNumber));
        queue("p7", dailyGift(c.days, c.dayNumber));
        stepFrames(1);
        ASSERT_TRUE(lobby_->dailyGiftLayer->isVisible());
        int lit = 0;
        int star = -1;
        std::vector<std::string> pictures;
        for (int k = 0; k < c.days; ++k) {
            auto* cell = named<engine::Node>("dailyCell" + std::to_string(k));
            ASSERT_TRUE(cell);
            // A reached day is known by a child named after its picture, and the star hangs under
            // that child, so a star on an unlit cell would not be found here.
            if (cell->getChildByName("daily_active.png")) {
                ++lit;
                if (cell->getChildByName("daily_active.png")->getChildByName("dailyStar")) star = k;
            }
        }
        EXPECT_EQ(lit, c.lit);
        EXPECT_EQ(star, c.star);
        EXPECT_EQ(label(lobby_->dailyGiftLayer, "lbDailyMessage"), "Quà hằng ngày");
    }
    EXPECT_EQ(daily_gift::dayPicture(6), "ngay5.png");
    ASSERT_TRUE(tapNamed("dailyGiftPanelClose"));
    EXPECT_FALSE(lobby_->dailyGiftLayer->isVisible());
}

// Cells are 203 apart and cellX gives their centres. Four take 812 of the 1000 and are centred,
// the first at 500 - 1.5 * 203 = 195.5. Seven would take 1421, so they start at the left edge and
// the last centre is at 6.5 * 203 = 1319.5, beyond the view.
TEST(DailyGiftCells, CentredWhenTheyFitAndFromTheLeftWhenNot) {
    const float view = 1000;
    EXPECT_FLOAT_EQ(daily_gift::cellX(0, 4, view), view / 2 - 304.5f);
    EXPECT_FLOAT_EQ(daily_gift::cellX(3, 4, view), view / 2 + 304.5f);
    EXPECT_FLOAT_EQ(daily_gift::cellX(0, 3, view), view / 2 - 203);
    EXPECT_FLOAT_EQ(daily_gift::cellX(1, 3, view), view / 2);
    EXPECT_FLOAT_EQ(daily_gift::cellX(6, 7, view), 6.5f * 203);
}

// ---- Leaderboard -----------------------------------------------------------------------------------------

class LeaderboardTest : public ProfileLayersFixture {
protected:
    // Each entry is user name, full name and avatar, in that order. Ranks follow the position from
    // 1, and gold falls by a million a rank from 9,000,000, so it stays positive for up to nine
    // entries.
    std::shared_ptr<connection_object> board(const std::vector<std::array<std::string, 3>>& entries) {
        connection_object::object_list golds;
        int rank = 1;
        for (const auto& e : entries) {
            auto entry = std::make_shared<connection_object>();
            entry->putInt("rank", rank);
            entry->putString("username", e[0]);
            entry->putString("fullname", e[1]);
            entry->putLong("gold", 1000000LL * (10 - rank));
            entry->putString("avatar", e[2]);
            golds.push_back(entry);
            ++rank;
        }
        auto obj = std::make_shared<connection_object>();
        obj->putObjArray("golds", golds);
        return obj;
    }
};

// Five entries split into podium0 to podium2 and two list rows. Bob alone has an avatar, so his
// place shows the picture and Carol's shows the initial.
TEST_F(LeaderboardTest, PodiumTakesTheFirstThreeWithPicturesOverHttpAndTheListTheRest) {
    writePng("face.png", 64, 64);
    localserver::Scenario scenario;
    // The bytes served are those of a PNG although the address ends in ".jpg", so the picture has
    // to be recognised by its content.
    scenario.Serve("/ava/bob128.jpg", files()->getStringFromFile(path("face.png")));
    localserver::LocalServer server(scenario);
    server.Start();
    // Pointed at the local server before the entries are queued, because the picture addresses are
    // made from this prefix.
    game_config::__CURRENT_URL_DOWNLOAD_AVATAR__ = "http://127.0.0.1:" + std::to_string(server.HttpPort()) + "/ava/";

    queue("-1", board({{"bob", "", "bob"},
                       {"carol", "Nguyễn Thị Carolina Xinh Đẹp", ""},
                       {"dave", "Dave", ""},
                       {"erin", "", ""},
                       {"frank", "Frank", ""}}));
    stepFrames(1);
    lobby_->showRankLayer(true);
    auto* first = named<engine::ui::ImageView>("podium0");
    auto* second = named<engine::ui::ImageView>("podium1");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getTextureFile(), "avatar_menu2.png");
    EXPECT_EQ(second->getTextureFile(), "avatar_menu.png");
    EXPECT_FALSE(shown<engine::Label>(first, "lbRankInitial"));
    // Carol's initial comes from her full name, not from "carol".
    EXPECT_EQ(label(second, "lbRankInitial"), "N") << "a whole character";
    // The name is cut after 18 characters and gets three dots. They are counted as characters, not
    // bytes: "ễ" and "ị" take several bytes each but count once.
    EXPECT_EQ(label(second, "lbRankName"), "Nguyễn Thị Carolin...");
    // With an empty full name the user name is shown instead.
    EXPECT_EQ(label(first, "lbRankName"), "bob");
    EXPECT_EQ(label(first, "lbRankGold"), "9.000.000");

    engine::Sprite* face = nullptr;
    for (auto* s : find<engine::Sprite>(first)) {
        if (s->getName() == "rankPicture") face = s;
    }
    ASSERT_TRUE(face);
    // The sprite is there before its picture is, so the test waits for the texture; the size below
    // means nothing until then.
    ASSERT_TRUE(stepFramesUntil([face] { return face->getTexture() != nullptr; })) << "the picture arrives";
    // The shown width is the content size times the scale: the 64 pixel picture must be scaled by
    // 1.5625 to reach 100.
    EXPECT_FLOAT_EQ(face->getContentSize().width * face->getScaleX(), 100);
    EXPECT_TRUE(server.WaitForHttp([](const auto& r) { return r.path == "/ava/bob128.jpg"; },
                                   std::chrono::seconds(1)));

    std::vector<std::string> ranks;
    for (engine::Node* row : lobby_->rankList->getInnerContainer()->getChildren()) ranks.push_back(label(row, "lbRank"));
    EXPECT_EQ(ranks, (std::vector<std::string>{"4", "5"}));
    // Rows are named by their index from 0 in the whole board, so "rankRow3" is the entry with
    // rank 4 and the first one in the list.
    auto* fourth = lobby_->rankList->getInnerContainer()->getChildByName("rankRow3");
    stepFrames(1);
    EXPECT_FLOAT_EQ(fourth->getPositionY(), lobby_->rankList->getInnerContainerSize().height - 60);
    EXPECT_EQ(label(fourth, "lbRankName"), "erin");
}

// Two entries fill two podium places: the third is not made, and the list has no rows and is no
// taller than its view.
TEST_F(LeaderboardTest, WithoutGoldsNothingChangesAndTwoEntriesLeaveTheListEmpty) {
    queue("-1", board({{"bob", "Bob", ""}, {"carol", "", ""}}));
    stepFrames(1);
    EXPECT_TRUE(named<engine::Node>("podium1"));
    EXPECT_FALSE(named<engine::Node>("podium2"));
    EXPECT_TRUE(lobby_->rankList->getInnerContainer()->getChildren().empty());
    EXPECT_FLOAT_EQ(lobby_->rankList->getInnerContainerSize().height, lobby_->rankList->getContentSize().height);
    queue("-1", std::make_shared<connection_object>());
    stepFrames(1);
    EXPECT_TRUE(named<engine::Node>("podium1")) << "a \"-1\" without \"golds\" leaves them";
}

// Goes through the order of choice on one entry by adding to it: an empty avatar gives no address,
// a name gives the prefix plus "pic128.jpg", and a positive social id wins over the name.
TEST(LeaderboardEntry, PictureFromTheSocialIdThenTheAvatarThenNone) {
    connection_object entry;
    entry.putString("avatar", "");
    EXPECT_EQ(leaderboard_entry::pictureAddress(entry, "http://a/"), "");
    entry.putString("avatar", "pic");
    EXPECT_EQ(leaderboard_entry::pictureAddress(entry, "http://a/"), "http://a/pic128.jpg");
    entry.putLong("fbId", 42);
    EXPECT_EQ(leaderboard_entry::pictureAddress(entry, "http://a/"),
              "https://graph.facebook.com/42/picture?width=100&height=100");
    // An id of -1 counts as no social account, so the avatar name is used again.
    entry.putLong("fbId", -1);
    EXPECT_EQ(leaderboard_entry::pictureAddress(entry, "http://a/"), "http://a/pic128.jpg");
}

}  // namespace
}  // namespace lobbytest
