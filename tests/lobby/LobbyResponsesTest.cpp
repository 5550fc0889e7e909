// The lobby's response handling: one table of (code, tree) and the state each leaves, with missing and
// wrongly typed keys; the one-a-frame rule and the codes it leaves queued.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "core/game_config.h"
#include "engine/label/Label.h"
#include "engine/settings/UserDefault.h"
#include "games/tienlen/TLMNScreen.h"
#include "lobby/SelectScreen.h"
#include "lobby/config_chat.h"
#include "lobby/config_freecoin.h"
#include "lobby/game_timing_config.h"
#include "lobby/lobby_info.h"
#include "lobby/room_info.h"
#include "lobby/user_info.h"
#include "net/Connector.h"
#include "net/serializers.h"

namespace lobbytest {
namespace {

using Tree = std::shared_ptr<connection_object>;
using engine::testing::stepFrames;
using apptest::queue;
using apptest::queuedCodes;

Tree tree(const std::function<void(connection_object&)>& fill = nullptr) {
    auto t = std::make_shared<connection_object>();
    if (fill) fill(*t);
    return t;
}

Tree object(const std::function<void(connection_object&)>& fill) {
    return tree(fill);
}

void authKeys(connection_object& t) {
    t.putString("sessionId", "s-1");
    t.putInt("userId", 42);
    t.putString("username", "alice");
    t.putString("fullname", "Alice Nguyễn Thị");
    t.putLong("gold", 5000000000LL);
    t.putInt("coin", 7);
    t.putString("avatar", "ava");
    t.putString("mobile", "0900");
}

using LobbyResponsesTest = LobbyFixture;

struct Case {
    const char* name;
    std::function<void()> before;
    const char* code;
    Tree obj;
    std::function<void(SelectScreen*)> check;
};

TEST_F(LobbyResponsesTest, EachCodeLeavesItsState) {
    ASSERT_NE(lobby_, nullptr);
    using namespace ::game::message::protobuf::push;
    const auto flattened = [](const std::function<void(PB_ConfigGame&)>& fill) {
        PB_ConfigGame message;
        fill(message);
        return PB_ConfigGameSerializer().decodeProtoMessages(message);
    };
    const Case cases[] = {
        {"auth of a user-name account", nullptr, "auth", tree(authKeys),
         [](SelectScreen* s) {
             EXPECT_EQ(user_info::userId, 42);
             EXPECT_EQ(user_info::username, "alice");
             EXPECT_EQ(user_info::gold, 5000000000LL);
             EXPECT_EQ(user_info::fbId, -1);
             EXPECT_EQ(user_info::avatar, "http://avatars.test/ava128.jpg");
             EXPECT_EQ(s->getLoginType(), SelectScreen::kLoginUserName);
             EXPECT_TRUE(lobby_info::__LOGINED__);
             EXPECT_EQ(lobby_info::__SHOW_DIALOG_DISCONNECT__, 0);
             EXPECT_FALSE(lobby_info::__ENABLE_JAR__);
             EXPECT_TRUE(s->userInfoLayer->isVisible());
             EXPECT_FALSE(s->loginLayer->isVisible());
             EXPECT_EQ(label(s->userInfoLayer, "lbGold"), "5.000.000.000");
             EXPECT_EQ(label(s->userInfoLayer, "lbUserName"), "Alice Nguy...");
         }},
        {"auth with social id 0 is a social account of type 2", nullptr, "auth",
         tree([](connection_object& t) {
             authKeys(t);
             t.putLong("fbId", 0);
         }),
         [](SelectScreen* s) {
             EXPECT_EQ(user_info::fbId, 0);
             EXPECT_EQ(s->getLoginType(), SelectScreen::kLoginUserName);
             EXPECT_EQ(user_info::avatar, "https://graph.facebook.com/1000123/picture?width=100&height=100");
         }},
        {"auth with a social id", nullptr, "auth",
         tree([](connection_object& t) {
             authKeys(t);
             t.putLong("fbId", 1000123);
             t.putInt("jar", 250000);
         }),
         [](SelectScreen* s) {
             EXPECT_EQ(s->getLoginType(), SelectScreen::kLoginSocial);
             EXPECT_TRUE(lobby_info::__ENABLE_JAR__);
             EXPECT_EQ(lobby_info::__JAR__, 250000);
         }},
        {"auth with a wrongly typed social id and jar", nullptr, "auth",
         tree([](connection_object& t) {
             authKeys(t);
             t.putString("fbId", "1000123");
             t.putString("jar", "9");
         }),
         [](SelectScreen* s) {
             EXPECT_EQ(user_info::fbId, -1);
             EXPECT_EQ(s->getLoginType(), SelectScreen::kLoginUserName);
             EXPECT_FALSE(lobby_info::__ENABLE_JAR__);
         }},
        {"auth without an avatar name", nullptr, "auth",
         tree([](connection_object& t) {
             authKeys(t);
             t.putString("avatar", "");
         }),
         [](SelectScreen*) { EXPECT_EQ(user_info::avatar, ""); }},
        {"auth with every key missing", nullptr, "auth", tree(),
         [](SelectScreen*) {
             EXPECT_EQ(user_info::userId, 0);
             EXPECT_EQ(user_info::username, "");
             EXPECT_TRUE(lobby_info::__LOGINED__);
         }},
        {"cfg turn of 8 s becomes 12", nullptr, "cfg",
         flattened([](PB_ConfigGame& m) { m.mutable_tlconfig()->set_turnseconds(8); }),
         [](SelectScreen*) { EXPECT_EQ(config_tl::TURNSECONDS, 12); }},
        {"cfg turn of 9 s stays", nullptr, "cfg",
         flattened([](PB_ConfigGame& m) { m.mutable_tlconfig()->set_turnseconds(9); }),
         [](SelectScreen*) { EXPECT_EQ(config_tl::TURNSECONDS, 9); }},
        {"cfg turn of 0 becomes 12", nullptr, "cfg", flattened([](PB_ConfigGame& m) { m.mutable_tlconfig(); }),
         [](SelectScreen*) { EXPECT_EQ(config_tl::TURNSECONDS, 12); }},
        {"cfg with only the common part leaves every game's timers",
         [] {
             config_sam::TURNSECONDS = 25;
             config_phom::THROWTURNSECONDS = 15;
             config_tl::TURNSECONDS = 20;
             config_3cay::BETTODEALSECONDS = 3;
             game_config::TRANSFERFEEPERCENT = 4;
         },
         "cfg",
         flattened([](PB_ConfigGame& m) { m.mutable_commonconfig()->set_startgamecountdownseconds(6); }),
         [](SelectScreen*) {
             EXPECT_EQ(game_config::STARTGAMECOUNTDOWNSECONDS, 6);
             EXPECT_EQ(game_config::TRANSFERFEEPERCENT, 4) << "no fee came";
             EXPECT_EQ(config_sam::TURNSECONDS, 25);
             EXPECT_EQ(config_phom::THROWTURNSECONDS, 15);
             EXPECT_EQ(config_tl::TURNSECONDS, 20);
             EXPECT_EQ(config_3cay::BETTODEALSECONDS, 3);
         }},
        {"cfg with a wrongly typed game part changes nothing", [] { config_xd::BETSECONDS = 17; }, "cfg",
         tree([](connection_object& t) { t.putString("xdConfig", "x"); }),
         [](SelectScreen*) { EXPECT_EQ(config_xd::BETSECONDS, 17); }},
        {"p6 game 2 fills both Tien len lists, game 5 none",
         [] { config_chat::samChatList = {"kept"}; }, "p6",
         tree([](connection_object& t) {
             auto two = object([](connection_object& e) {
                 e.putInt("game", 2);
                 e.put("messages", std::vector<std::string>{"Nhanh lên", "Hay"},
                       connection_data_wrapper::TYPE_STRING_ARRAY);
             });
             auto five = object([](connection_object& e) {
                 e.putInt("game", 5);
                 e.put("messages", std::vector<std::string>{"x"}, connection_data_wrapper::TYPE_STRING_ARRAY);
             });
             auto badList = object([](connection_object& e) {
                 e.putInt("game", 8);
                 e.putString("messages", "not a list");
             });
             t.putObjArray("chatMessages", {two, five, badList});
         }),
         [](SelectScreen*) {
             EXPECT_EQ(config_chat::tlmnChatList, (std::vector<std::string>{"Nhanh lên", "Hay"}));
             EXPECT_EQ(config_chat::tldlChatList, config_chat::tlmnChatList);
             EXPECT_EQ(config_chat::samChatList, std::vector<std::string>{"kept"});
             EXPECT_TRUE(config_chat::liengChatList.empty());
         }},
        {"p5 sets only the done-flags that came",
         [] {
             config_freecoin::sharedFb = true;
             config_freecoin::fbLikeGoldAmount = 9;
         },
         "p5",
         tree([](connection_object& t) {
             t.putObject("freeCoinUserDetails", *object([](connection_object& d) { d.putBool("likedFb", true); }));
         }),
         [](SelectScreen*) {
             EXPECT_TRUE(config_freecoin::likedFb);
             EXPECT_TRUE(config_freecoin::sharedFb);
             EXPECT_EQ(config_freecoin::fbLikeGoldAmount, 9) << "no offers came";
         }},
        {"ratefb is taken and changes nothing", [] { config_freecoin::ratedApp = false; }, "ratefb", tree(),
         [](SelectScreen*) { EXPECT_FALSE(config_freecoin::ratedApp); }},
        {"$ of another user rewrites the labels only",
         [] {
             user_info::userId = 42;
             user_info::gold = 1000;
         },
         "$",
         tree([](connection_object& t) {
             t.putObjArray("receipts", {object([](connection_object& r) {
                                r.putInt("userId", 7);
                                r.putLong("gold", 99);
                            })});
         }),
         [](SelectScreen* s) {
             EXPECT_EQ(user_info::gold, 1000);
             EXPECT_EQ(label(s->transactionLayer, "goldtranlb"), "1.000");
             EXPECT_EQ(label(s->buyGoldLayer, "goldbuylb"), "1.000");
         }},
        {"$ of the user sets the gold", [] { user_info::userId = 42; }, "$",
         tree([](connection_object& t) {
             t.putObjArray("receipts", {object([](connection_object& r) {
                                r.putInt("userId", 42);
                                r.putLong("gold", 12345678901LL);
                            })});
         }),
         [](SelectScreen* s) {
             EXPECT_EQ(user_info::gold, 12345678901LL);
             EXPECT_EQ(label(s->userInfoLayer, "lbGold"), "12.345.678.901");
         }},
        {"connection_lost ends logged out on the game tiles", [] { lobby_info::__LOGINED__ = true; },
         "connection_lost", tree(),
         [](SelectScreen* s) {
             EXPECT_FALSE(lobby_info::__LOGINED__);
             EXPECT_EQ(lobby_info::__SHOW_DIALOG_DISCONNECT__, 2);
             EXPECT_TRUE(s->selectGameLayer->isVisible());
             EXPECT_FALSE(s->selectTableLayer->isVisible());
             EXPECT_FALSE(s->userInfoLayer->isVisible());
             EXPECT_TRUE(s->loginLayer->isVisible());
             EXPECT_EQ(s->getSortMode(), 0);
         }},
        {"lj opens the table list with the game's banner", [] { lobby_info::__GAME_TYPE__ = 4; }, "lj", tree(),
         [](SelectScreen* s) {
             EXPECT_TRUE(s->selectTableLayer->isVisible());
             EXPECT_TRUE(s->tablePanel->isVisible());
             EXPECT_FALSE(s->selectGameLayer->isVisible());
             EXPECT_EQ(s->tablePanel->getChildByName("tableBanner")->getTag(), 4);
         }},
        {"lj with game type 7 keeps the banner", [] { lobby_info::__GAME_TYPE__ = 7; }, "lj", tree(),
         [](SelectScreen* s) { EXPECT_EQ(s->tablePanel->getChildByName("tableBanner")->getTag(), 4); }},
        {"ll returns to the game tiles", [] {}, "ll", tree(),
         [](SelectScreen* s) {
             EXPECT_TRUE(s->selectGameLayer->isVisible());
             EXPECT_FALSE(s->selectTableLayer->isVisible());
             EXPECT_EQ(s->getSortMode(), 0);
         }},
        {"rs stores the room list whole", nullptr, "rs",
         tree([](connection_object& t) { t.putObjArray("goldRooms", {}); }),
         [](SelectScreen*) { EXPECT_TRUE(lobby_info::roomSizeObj->containsKey("goldRooms")); }},
        {"co paid is put first and remembered", [] {
             user_info::userId = 42;
             lobby_info::historiescashOutObj = tree([](connection_object& h) {
                 h.putObjArray("histories", {object([](connection_object& e) { e.putString("code", "A"); }),
                                             object([](connection_object& e) { e.putString("code", "B"); })});
             });
         },
         "co",
         tree([](connection_object& t) {
             t.putString("code", "B");
             t.putInt("status", 2);
             t.putInt("cardValue", 50000);
         }),
         [](SelectScreen*) {
             const auto list = *lobby_info::historiescashOutObj->getObjectArray("histories");
             ASSERT_EQ(list.size(), 2u);
             EXPECT_EQ(*list[0]->getString("code"), "B");
             EXPECT_EQ(list[0]->getInt("status"), 2);
             EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("t53co42", ""), "B");
         }},
        {"co cancelled moves its entry to the end", nullptr, "co",
         tree([](connection_object& t) {
             t.putString("code", "B");
             t.putInt("status", 3);
         }),
         [](SelectScreen*) {
             const auto list = *lobby_info::historiescashOutObj->getObjectArray("histories");
             ASSERT_EQ(list.size(), 2u);
             EXPECT_EQ(*list[1]->getString("code"), "B");
             EXPECT_EQ(list[1]->getInt("status"), 3);
         }},
        {"lrc of an unknown code changes nothing", nullptr, "lrc",
         tree([](connection_object& t) { t.putString("code", "Z"); }),
         [](SelectScreen*) {
             EXPECT_EQ(lobby_info::historiescashOutObj->getObjectArray("histories")->size(), 2u);
         }},
        {"lr1 allows the money buttons", [] { lobby_info::__CHECK_MATCH__ = false; }, "lr1", tree(),
         [](SelectScreen*) { EXPECT_TRUE(lobby_info::__CHECK_MATCH__); }},
        {"p3 enables top-up", [] { lobby_info::__ENABLE_NAP__ = false; }, "p3", tree(),
         [](SelectScreen*) { EXPECT_TRUE(lobby_info::__ENABLE_NAP__); }},
        {"ag enables the agencies", [] { lobby_info::__ENABLE_DAILY__ = false; }, "ag", tree(),
         [](SelectScreen*) { EXPECT_TRUE(lobby_info::__ENABLE_DAILY__); }},
        {"p4 stores and shows the announcements", nullptr, "p4",
         tree([](connection_object& t) { t.putString("marquees", "m"); }),
         [](SelectScreen* s) {
             EXPECT_TRUE(lobby_info::announcementsObj->containsKey("marquees"));
             EXPECT_TRUE(s->notifycationLayer->isVisible());
             EXPECT_FALSE(s->hasNoOverlay());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before) c.before();
        queue(c.code, c.obj);
        stepFrames(1);
        EXPECT_TRUE(queuedCodes().empty()) << "the lobby took " << c.code;
        c.check(lobby_);
    }
}

TEST_F(LobbyResponsesTest, PendingPasswordReplacesTheRememberedOneOnlyWhenSet) {
    ASSERT_NE(lobby_, nullptr);
    Connector::rememberPassword("old-secret");
    lobby_ = openLobby();
    ASSERT_EQ(lobby_->getRememberedPassword(), "old-secret");

    queue("pp");
    stepFrames(1);
    EXPECT_EQ(lobby_->getRememberedPassword(), "old-secret") << "nothing pending: nothing replaced";
    EXPECT_EQ(Connector::getRememberedPassword(), "old-secret");

    lobby_->setPendingPassword("new-secret");
    queue("pp");
    stepFrames(1);
    EXPECT_EQ(lobby_->getRememberedPassword(), "new-secret");
    EXPECT_EQ(Connector::getRememberedPassword(), "new-secret");
}

TEST_F(LobbyResponsesTest, OneResponseAFrameAndOtherCodesStayQueued) {
    ASSERT_NE(lobby_, nullptr);
    queue("0t");                 // a table's code
    queue("tg", tree());         // a transfer answer with neither text
    queue("likefb");
    queue("sharefb");
    stepFrames(1);
    EXPECT_EQ(queuedCodes(), (std::vector<std::string>{"0t", "tg", "sharefb"}));
    stepFrames(1);
    EXPECT_EQ(queuedCodes(), (std::vector<std::string>{"0t", "tg"}));
    stepFrames(3);
    EXPECT_EQ(queuedCodes(), (std::vector<std::string>{"0t", "tg"}));

    queue("tg", tree([](connection_object& t) { t.putString("e", "Không đủ vàng"); }));
    stepFrames(1);
    EXPECT_EQ(queuedCodes(), (std::vector<std::string>{"0t", "tg"}));
}

TEST_F(LobbyResponsesTest, RoomJoinSetsTheRoomAndOpensItsTable) {
    ASSERT_NE(lobby_, nullptr);
    queue("rj", tree([](connection_object& t) {
              t.putInt("gameType", 2);
              t.putInt("roomId", 31);
              t.putInt("roomNumber", 5);
              t.putInt("roomType", 1);
          }));
    stepFrames(1);
    EXPECT_EQ(room_info::roomId, 31);
    EXPECT_EQ(room_info::gameType, 2);
    EXPECT_EQ(room_info::roomNumber, 5);
    EXPECT_FALSE(lobby_info::__SHOW_NOTI__);
    stepFrames(9);
    EXPECT_TRUE(apptest::runningScreenIs<SelectScreen>()) << "not before 0.2 s";
    stepFrames(5);
    EXPECT_TRUE(apptest::runningScreenIs<TLMNScreen>());
    lobby_info::__SHOW_NOTI__ = true;
}

TEST_F(LobbyResponsesTest, BusyOverlayTimesOutFiveSecondsAfterItsLastShow) {
    ASSERT_NE(lobby_, nullptr);
    lobby_->showMarquee(true);
    lobby_->setRotating(true);
    engine::testing::advance(3.0f);
    lobby_->showMarquee(true);  // restarts the 5 s
    engine::testing::advance(4.5f);
    EXPECT_TRUE(lobby_->isBusy());
    engine::testing::advance(0.6f);
    EXPECT_FALSE(lobby_->isBusy());
    EXPECT_FALSE(lobby_->isSpinning());
}

}  // namespace
}  // namespace lobbytest
