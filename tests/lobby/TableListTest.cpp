// The game tiles, the table list and the make-room popup as a player uses them.
#include <string>

#include "LobbyFixture.h"
#include "engine/ui/ScrollView.h"
#include "6_state/user_info.h"

namespace lobbytest {
namespace {

using engine::testing::stepFrames;
using apptest::queue;

// Each array is {roomId, stakes, userCount, size}. The rooms keep the given order in goldRooms, so
// any other order on screen comes from the lobby's own sorting.
std::shared_ptr<connection_object> roomList(const std::vector<std::array<int, 4>>& rooms) {
    connection_object::object_list list;
    for (const auto& r : rooms) {
        auto room = std::make_shared<connection_object>();
        room->putInt("roomId", r[0]);
        room->putInt("stakes", r[1]);
        room->putInt("userCount", r[2]);
        room->putInt("size", r[3]);
        room->putBool("playing", false);
        list.push_back(room);
    }
    auto obj = std::make_shared<connection_object>();
    obj->putObjArray("goldRooms", list);
    return obj;
}

// Reads the list back from the drawn rows rather than from the lobby's data, so sorting,
// formatting and row order are checked together.
class TableListTest : public LobbyFixture {
protected:
    // The texts of one column of the rows, top to bottom.
    std::vector<std::string> column(const char* name) {
        std::vector<std::string> values;
        for (engine::Node* row : lobby_->tableRows->getInnerContainer()->getChildren()) {
            // A row without a label of that name is skipped, so a missing label shows up as a
            // column that is too short.
            if (auto* label = dynamic_cast<engine::Label*>(row->getChildByName(name))) values.push_back(label->getString());
        }
        return values;
    }
};

TEST_F(TableListTest, RoomListArrivesSortedByStakeHighestFirstAndTheStakeHeaderToggles) {
    queue("lj");
    queue("rs", roomList({{3, 500, 2, 4}, {1, 100, 4, 4}, {7, 1000, 0, 0}, {2, 50, 1, 4}}));
    stepFrames(2);
    // Mode 4 is stake descending: 1000, 500, 100, 50 belong to rooms 7, 3, 1, 2.
    EXPECT_EQ(lobby_->getSortMode(), 4);
    EXPECT_EQ(column("lbTable"), (std::vector<std::string>{"7", "3", "1", "2"}));
    EXPECT_EQ(column("lbStake"), (std::vector<std::string>{"1.000", "500", "100", "50"}));
    EXPECT_EQ(column("lbPlayers"), (std::vector<std::string>{"0/0", "2/4", "4/4", "1/4"}));
    EXPECT_EQ(column("lbStatus"), (std::vector<std::string>{"Đang chờ", "Đang chờ", "Bàn đầy", "Đang chờ"}));
    // The counter is the sum of the users over the rooms: 2 + 4 + 0 + 1 = 7.
    EXPECT_EQ(label(lobby_->tablePanel, "lbCCU"), "CCU: 7");
    // Room 7, the one of size 0, is the first row only while the highest stake leads, so this
    // check has to come before the header taps below.
    auto* emptyFill = lobby_->tableRows->getInnerContainer()->getChildren().at(0)->getChildByName("playersFill");
    EXPECT_EQ(emptyFill->getContentSize().width, 0) << "a table of size 0 has an empty bar";

    // The stake column is already the active one, so the tap turns mode 4 into its ascending
    // partner, mode 3.
    ASSERT_TRUE(tapNamed("btnSortStake"));
    EXPECT_EQ(lobby_->getSortMode(), 3);
    EXPECT_EQ(column("lbTable"), (std::vector<std::string>{"2", "1", "3", "7"}));
    ASSERT_TRUE(tapNamed("btnSortTable"));
    // Coming from mode 3 the table header gives 2, descending. Its ascending first order, mode 1,
    // applies after a reset to 0.
    EXPECT_EQ(lobby_->getSortMode(), 2);
    EXPECT_EQ(column("lbTable"), (std::vector<std::string>{"7", "3", "2", "1"}));

    ASSERT_TRUE(tapNamed("btnRefresh"));
    // The mode is back at 0 as soon as the button is tapped, before the new list arrives.
    EXPECT_EQ(lobby_->getSortMode(), 0);
    queue("rs", roomList({}));
    stepFrames(1);
    // An empty list must clear the old rows and the counter rather than leave the last ones
    // standing.
    EXPECT_TRUE(column("lbTable").empty());
    EXPECT_EQ(label(lobby_->tablePanel, "lbCCU"), "CCU: 0");
}

TEST_F(TableListTest, RowsStartAtTheTopOfATallView) {
    std::vector<std::array<int, 4>> rooms;
    for (int i = 1; i <= 3; ++i) rooms.push_back({i, 100 * i, 1, 4});
    queue("rs", roomList(rooms));
    stepFrames(1);
    const auto& rows = lobby_->tableRows->getInnerContainer()->getChildren();
    ASSERT_EQ(rows.size(), 3u);
    const float viewHeight = lobby_->tableRows->getContentSize().height;
    const float rowHeight = 85.0f;
    // Three rows take 255 units. They hang from the top edge of the view instead of standing on
    // its bottom, so the first row's centre lies 42.5 below the top.
    EXPECT_FLOAT_EQ(rows.at(0)->getPositionY(), viewHeight - 0.5f * rowHeight);
    // The status badge stands on the status column's centre, the coin just right of the stake.
    const float viewWidth = lobby_->tableRows->getContentSize().width;
    engine::Node* badge = rows.at(0)->getChildByName("statusBadge");
    engine::Node* coin = rows.at(0)->getChildByName("stakeCoin");
    engine::Node* stake = rows.at(0)->getChildByName("lbStake");
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(coin, nullptr);
    EXPECT_FLOAT_EQ(badge->getPositionX(), 0.83f * viewWidth);
    // A label's position is its centre here, so half its width is added to reach the right edge
    // that the coin must clear.
    EXPECT_GT(coin->getPositionX(), stake->getPositionX() + stake->getContentSize().width / 2);
    // Each header is as wide as its column.
    EXPECT_FLOAT_EQ(named<engine::Node>("btnSortPlayers")->getContentSize().width, 0.29f * viewWidth);

    // The header strip with the sort buttons stays in sight below the top bar.
    engine::Node* header = lobby_->selectTableLayer->getChildByName("tableHeader");
    engine::Node* topBar = lobby_->userInfoLayer->getChildByName("topBar");
    ASSERT_NE(header, nullptr);
    ASSERT_NE(topBar, nullptr);
    // The header and the top bar belong to different layers, so their own coordinates can't be
    // compared. Both edges are converted to world space: the header's top must not lie above the
    // top bar's bottom.
    const float headerTop = header->convertToWorldSpace(engine::Vec2(0, header->getContentSize().height)).y;
    EXPECT_LE(headerTop, topBar->convertToWorldSpace(engine::Vec2::ZERO).y);
}

TEST_F(TableListTest, TileTapOpensTheLoginFormWhileLoggedOutAndAsksForTheGameOtherwise) {
    game_config::__SELECT_GAME__ = false;
    lobby_ = openLobby();
    // The arrival's automatic login is not part of this: no delayed login layers, no busy overlay.
    lobby_->stopAllActions();
    // With the overlay off, the isBusy check after the tap speaks of the tap alone.
    lobby_->busyOff();
    ASSERT_TRUE(tapNamed("btnGame2"));
    EXPECT_TRUE(lobby_->dangNhapLayer->isVisible());
    EXPECT_FALSE(lobby_->isBusy());

    lobby_info::__LOGINED__ = true;
    // The lobby is opened again after the flag changes, so the second half starts from a lobby
    // opened as logged in.
    lobby_ = openLobby();
    lobby_->stopAllActions();
    lobby_->busyOff();
    ASSERT_TRUE(tapNamed("btnGame4"));
    EXPECT_TRUE(lobby_->isBusy());
    // The number in the tile's name is also the game type it stores.
    EXPECT_EQ(lobby_info::__GAME_TYPE__, 4);
}

TEST_F(TableListTest, MakeRoomStakesFollowTheGold) {
    struct Case {
        int64_t gold;
        std::vector<std::string> labels;
    };
    // The two amounts lie on either side of the limit: 99999 still gets the low stakes, 100000 the
    // high ones.
    for (const Case& c : {Case{99999, {"10", "100", "500", "1K", "2K", "5K"}},
                          Case{100000, {"1K", "2K", "5K", "10K", "20K", "50K"}}}) {
        SCOPED_TRACE(c.gold);
        // The gold must be set before the popup is shown, since the stakes are chosen from it at
        // that moment.
        user_info::gold = c.gold;
        lobby_->showMakeRoomLayer(true);
        std::vector<std::string> shown;
        for (engine::Node* button : lobby_->stakeButtons->getChildren()) {
            shown.push_back(dynamic_cast<engine::ui::Button*>(button)->getTitleText());
        }
        // The popup is shown twice without being closed. Comparing the whole list also proves that
        // the second call replaces the six buttons instead of adding to them.
        EXPECT_EQ(shown, c.labels);
    }
    // The popup is still open from the last case. Choosing a stake both closes it and leaves the
    // lobby busy.
    ASSERT_TRUE(tapNamed("btnStake0"));
    EXPECT_FALSE(lobby_->makeRoomLayer->isVisible());
    EXPECT_TRUE(lobby_->isBusy());
}

}  // namespace
}  // namespace lobbytest
