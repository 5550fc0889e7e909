// The lobby's response handling: one table of (code, tree) and the state each leaves, with missing and
// wrongly typed keys; the one-a-frame rule and the codes it leaves queued.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "5_services/ConstString.h"
#include "5_services/dialogs/DialogFactory.h"
#include "6_state/game_config.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "2_lobby/raw_string.h"
#include "engine/label/Label.h"
#include "engine/settings/UserDefault.h"
#include "2_games/tienlen/TLMNScreen.h"
#include "2_lobby/SelectScreen.h"
#include "6_state/config_chat.h"
#include "2_lobby/config_freecoin.h"
#include "6_state/game_timing_config.h"
#include "6_state/lobby_info.h"
#include "6_state/room_info.h"
#include "6_state/user_info.h"
#include "4_net/Connector.h"
#include "7_wire/serializers.h"

namespace lobbytest {
namespace {

using Tree = std::shared_ptr<connection_object>;
using engine::testing::stepFrames;
using apptest::queue;
using apptest::queuedCodes;

// Builds the tree at once: fill runs a single time, here, and a null fill leaves the tree empty,
// which is how the cases express an answer with its keys missing. Since fill has finished on
// return, it may capture locals of the caller by reference.
Tree tree(const std::function<void(connection_object&)>& fill = nullptr) {
    auto t = std::make_shared<connection_object>();
    if (fill) fill(*t);
    return t;
}

// Gives the same result as tree() but has no default for fill; the cases use it for entries nested
// inside another tree. putObjArray takes the pointer itself, putObject wants it dereferenced.
Tree object(const std::function<void(connection_object&)>& fill) {
    return tree(fill);
}

// Baseline of a complete login answer. It leaves out "fbId" and "jar" on purpose: the first auth
// case expects -1 and a disabled jar from their absence. Cases that vary a key call this first and
// put their own value afterwards, so the later put has to win.
void authKeys(connection_object& t) {
    t.putString("sessionId", "s-1");
    t.putInt("userId", 42);
    t.putString("username", "alice");
    // Long enough to be cut: the top bar is expected to show "Alice Nguy...", the first ten
    // characters and three dots. The cut falls just before a letter that takes several bytes in
    // UTF-8.
    t.putString("fullname", "Alice Nguyễn Thị");
    // Larger than a 32-bit integer can hold, so a narrowing anywhere between the tree and the
    // label would change the expected 5.000.000.000.
    t.putLong("gold", 5000000000LL);
    t.putInt("coin", 7);
    t.putString("avatar", "ava");
    t.putString("mobile", "0900");
}

using LobbyResponsesTest = LobbyFixture;

// One row of the table. before may be null and runs just ahead of the response; obj is already
// built when the table is, so it can't depend on what before sets. check gets the lobby after the
// response was handled.
struct Case {
    const char* name;
    std::function<void()> before;
    const char* code;
    Tree obj;
    std::function<void(SelectScreen*)> check;
};

// The cases run in table order on one lobby and nothing is reset between them, so state carries
// over. Some rely on it: the banner case for game type 7 expects the tag left by type 4, and the
// cancelled "co" and the "lrc" case work on the history list that the paid "co" set up. Inserting
// or moving a case can therefore break a later one.
TEST_F(LobbyResponsesTest, EachCodeLeavesItsState) {
    ASSERT_NE(lobby_, nullptr);
    using namespace ::game::message::protobuf::push;
    // Fills a protobuf message and lets the serializer turn it into the tree the lobby reads, so
    // the key names and nesting of the "cfg" cases come from the serializer and aren't typed by
    // hand. The wrongly typed "cfg" case has to build its tree directly instead.
    const auto flattened = [](const std::function<void(PB_ConfigGame&)>& fill) {
        PB_ConfigGame message;
        fill(message);
        return PB_ConfigGameSerializer().decodeProtoMessages(message);
    };
    // The whole table, trees included, is built before the first case runs; the before and check
    // functions run later, in the loop below.
    const Case cases[] = {
        {"auth of a user-name account", nullptr, "auth", tree(authKeys),
         [](SelectScreen* s) {
             EXPECT_EQ(user_info::userId, 42);
             EXPECT_EQ(user_info::username, "alice");
             EXPECT_EQ(user_info::gold, 5000000000LL);
             // -1 stands for no social id. A missing key and one of the wrong type both end here,
             // while an id of 0 that really came is kept as 0.
             EXPECT_EQ(user_info::fbId, -1);
             // The bare name from the answer is placed between a fixed prefix and the ending
             // "128.jpg"; an empty name, tested further down, gives an empty string and not a
             // prefix with nothing in it.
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
             // A numeric "jar" key is what switches the jar on; the next case sends it as a string
             // and expects it off again.
             EXPECT_TRUE(lobby_info::__ENABLE_JAR__);
             EXPECT_EQ(lobby_info::__JAR__, 250000);
         }},
        {"auth with a wrongly typed social id and jar", nullptr, "auth",
         tree([](connection_object& t) {
             authKeys(t);
             // A string of digits isn't converted: it counts as missing. The case before left the
             // jar enabled, so the false expected here also shows that a login answer without a
             // usable value clears the old state.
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
             // Missing numbers read as 0 and missing strings as empty, replacing what the earlier
             // logins left. The login itself still counts, because the code alone decides it and
             // not the content.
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
             // Distinct values for several games, set beforehand so that a write from an absent
             // part shows up. A message holding just the common part must leave each of them
             // alone; inside that part, the fee is absent too and must keep its 4.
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
             // Game 2 feeds two lists at once, so one entry with two messages must appear in both
             // tlmnChatList and tldlChatList.
             auto two = object([](connection_object& e) {
                 e.putInt("game", 2);
                 // A string list goes in through the general put with its type tag spelled out;
                 // the tag must match the vector's type for the reader to accept it as a list.
                 e.put("messages", std::vector<std::string>{"Nhanh lên", "Hay"},
                       connection_data_wrapper::TYPE_STRING_ARRAY);
             });
             // This entry is well formed, but game 5 isn't expected to fill a list: its "x" must
             // not overwrite the two filled by game 2.
             auto five = object([](connection_object& e) {
                 e.putInt("game", 5);
                 e.put("messages", std::vector<std::string>{"x"}, connection_data_wrapper::TYPE_STRING_ARRAY);
             });
             // Here "messages" is a plain string. The entry must be passed over without disturbing
             // the lists filled from the same array.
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
             // Both start out different from what a missing key would read as. If the handler took
             // absent flags as false or absent amounts as 0, sharedFb would drop to false and the
             // amount from 9 to 0.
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
             // The gold is changed behind the lobby's back, so the labels can read "1.000" only if
             // the response rewrites them. The receipt belongs to user 7, not 42: its 99 must
             // reach neither the stored gold nor the labels.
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
                                // Beyond the 32-bit range again, this time through a receipt; the
                                // label groups the digits by thousands as 12.345.678.901.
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
             // The earlier logins left the user's bar showing and the login choice hidden, so this
             // case checks that losing the connection swaps the two back as well as clearing the
             // flag.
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
             // The banner's tag holds the game type it was drawn for. The next case sets type 7
             // and still expects 4 here, which means that a type without a banner leaves the
             // previous one in place.
             EXPECT_EQ(s->tablePanel->getChildByName("tableBanner")->getTag(), 4);
         }},
        {"lj with game type 7 keeps the banner", [] { lobby_info::__GAME_TYPE__ = 7; }, "lj", tree(),
         [](SelectScreen* s) { EXPECT_EQ(s->tablePanel->getChildByName("tableBanner")->getTag(), 4); }},
        {"ll returns to the game tiles", [] {}, "ll", tree(),
         [](SelectScreen* s) {
             // The table list is still open from the "lj" cases, so this checks a real switch back
             // and not the starting state.
             EXPECT_TRUE(s->selectGameLayer->isVisible());
             EXPECT_FALSE(s->selectTableLayer->isVisible());
             EXPECT_EQ(s->getSortMode(), 0);
         }},
        {"rs stores the room list whole", nullptr, "rs",
         tree([](connection_object& t) { t.putObjArray("goldRooms", {}); }),
         [](SelectScreen*) { EXPECT_TRUE(lobby_info::roomSizeObj->containsKey("goldRooms")); }},
        {"co paid is put first and remembered", [] {
             // The user id is needed for the key under which the paid code is remembered: "t53co"
             // followed by 42 gives "t53co42", read back in the check.
             user_info::userId = 42;
             lobby_info::historiescashOutObj = tree([](connection_object& h) {
                 // The list starts as A, B. The answer pays B, so its entry takes status 2 and
                 // moves to the front, giving B, A.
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
             // The size is asserted before indexing. A failed ASSERT leaves just this lambda, so
             // the loop still goes on to the next case.
             ASSERT_EQ(list.size(), 2u);
             EXPECT_EQ(*list[0]->getString("code"), "B");
             EXPECT_EQ(list[0]->getInt("status"), 2);
             EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("t53co42", ""), "B");
         }},
        {"co cancelled moves its entry to the end", nullptr, "co",
         tree([](connection_object& t) {
             // Starts from the B, A left by the paid case. Status 3 sends B to the end, so the
             // list becomes A, B and B is found at index 1.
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
             // "Z" matches neither A nor B: nothing may be added or removed, so the two entries
             // from the cases above remain.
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
        // One frame is enough for one response, and no more are run so that the check sees the
        // state right after it.
        stepFrames(1);
        // A code the lobby doesn't handle would stay in the queue, so the empty queue proves that
        // this one was taken; without it, a case that expects no change would pass on an ignored
        // code.
        EXPECT_TRUE(queuedCodes().empty()) << "the lobby took " << c.code;
        c.check(lobby_);
    }
}

// The dialog last opened on the lobby: its z-order and whether it shows the text.
struct ShownDialog {
    int z = 0;
    std::vector<std::string> texts;
};

class LobbyNoticesTest : public LobbyFixture {
protected:
    // Looks at the lobby's last child, counting on a dialog being added after the other children.
    // The node needn't be a dialog, so callers must check the z-order or the texts; without a
    // child the result is z 0 and no texts, and the checks fail cleanly on it.
    ShownDialog lastDialog() {
        ShownDialog shown;
        if (engine::Node* root = lastChild(lobby_)) {
            shown.z = root->getLocalZOrder();
            shown.texts = texts(root);
        }
        return shown;
    }
    // Taps the first button with that name and returns immediately, so the list of buttons isn't
    // used again after a tap that may change the dialog. False means no such button, which lets
    // the caller assert on it.
    bool tapDialogButton(const char* name) {
        for (auto* button : find<engine::ui::Button>(lastChild(lobby_))) {
            if (button->getName() != name) continue;
            engine::testing::tap(button);
            return true;
        }
        return false;
    }
    // Compares whole strings; a label that merely contains the text doesn't count.
    static bool holds(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Takes the expected wording from the same string table by key, so rewording a message doesn't
    // break the tests.
    static std::string constText(const char* key) { return ConstString::getInstance()->getString(key); }
};

// Unlike the response table above, this one opens a new lobby for each case, because the login
// state has to be in place before the lobby opens.
TEST_F(LobbyNoticesTest, ServerNoticesByCodeAndLoginState) {
    struct NoticeCase {
        const char* name;
        bool loggedIn;
        const char* code;
        Tree obj;
        // The checks capture this and read lobby_ when they run, so they see the lobby opened for
        // their own case and not the one that existed when the table was built.
        std::function<void()> check;
    };
    const auto error = [](int code, const char* message) {
        return tree([code, message](connection_object& t) {
            t.putInt("errorCode", code);
            t.putString("errorMessage", message);
        });
    };
    const NoticeCase cases[] = {
        {"er code 2 while logged in offers the buy-gold layer", true, "er", error(2, "Không đủ vàng"),
         [this] {
             const ShownDialog dialog = lastDialog();
             EXPECT_EQ(dialog.z, 1001);
             EXPECT_TRUE(holds(dialog.texts, raw_string::text(raw_string::ERRCODE2)));
             // The buy-gold dialog takes the place of the toast. The loop blanks the toast first,
             // so the text of an earlier case can't interfere.
             EXPECT_TRUE(toastText().empty());
             ASSERT_TRUE(tapDialogButton(DialogFactory::kPositiveButtonName));
             EXPECT_TRUE(lobby_->buyGoldLayer->isVisible());
         }},
        {"er of another code while logged in is toasted", true, "er", error(5, "Bàn đã đầy"),
         [this] {
             EXPECT_EQ(toastText(), "Bàn đã đầy");
             // Still the 2 written by the loop: an error while logged in must not touch the
             // remembered login. The logged-out case below expects the same key to become 0.
             EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("t53logintype", -1), 2);
         }},
        {"er code 2 while logged out forgets the automatic login", false, "er", error(2, "Sai mật khẩu"),
         [this] {
             EXPECT_EQ(toastText(), "Sai mật khẩu");
             // The same error code 2 leads elsewhere when logged out: the server's own text is
             // toasted and the buy-gold dialog must not appear.
             EXPECT_FALSE(holds(lastDialog().texts, raw_string::text(raw_string::ERRCODE2)));
             EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("t53logintype", -1), 0);
         }},
        {"am opens a notice above everything", true, "am", error(0, "Bảo trì lúc 23h"),
         [this] {
             const ShownDialog dialog = lastDialog();
             // Far above the 1001 of the buy-gold dialog, so an admin notice covers that one too.
             EXPECT_EQ(dialog.z, 99999);
             EXPECT_TRUE(holds(dialog.texts, "Bảo trì lúc 23h"));
             EXPECT_FALSE(lobby_->isBusy());
             EXPECT_FALSE(lobby_->isSpinning());
         }},
        {"connection_error toasts and shows the login choice", false, "connection_error", tree(),
         [this] {
             EXPECT_EQ(toastText(), constText("NETWORK_ERROR"));
             EXPECT_TRUE(lobby_->loginLayer->isVisible());
             EXPECT_FALSE(lobby_->isBusy());
         }},
        {"ombrout toasts and shows the login choice", false, "ombrout", tree(),
         [this] {
             EXPECT_EQ(toastText(), constText("FB_OUT"));
             EXPECT_TRUE(lobby_->loginLayer->isVisible());
             EXPECT_FALSE(lobby_->isSpinning());
         }},
        {"ombrerr toasts and shows the login choice", false, "ombrerr", tree(),
         [this] {
             EXPECT_EQ(toastText(), constText("FB_ERR"));
             EXPECT_TRUE(lobby_->loginLayer->isVisible());
         }},
        {"tx_not_login opens the login form", false, "tx_not_login", tree(),
         [this] { EXPECT_TRUE(lobby_->dangNhapLayer->isVisible()); }},
        {"ombrupdate rewrites the top bar's gold", true, "ombrupdate", tree(),
         [this] { EXPECT_EQ(label(lobby_->userInfoLayer, "lbGold"), "1.234.567"); }},
    };
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Must be set before openLobby(), which draws a different lobby for each login state.
        lobby_info::__LOGINED__ = c.loggedIn;
        engine::UserDefault::getInstance()->setIntegerForKey("t53logintype", 2);
        // The lobby writes the gold and shows the login choice (logged out) when it opens: change the one
        // and hide the other afterwards, so that only the response can bring them back.
        user_info::gold = 1;
        lobby_ = openLobby();
        user_info::gold = 1234567;
        lobby_->loginLayer->setVisible(false);
        // Stops what opening the lobby has started on it, so that no leftover action changes the
        // state during the one frame under test.
        lobby_->stopAllActions();
        lobby_->busyOff();
        Toast::getInstance()->toast("", 0, false);
        // Switched on after the clean-up above, so that a later "not busy" or "not spinning" can
        // come only from the response.
        lobby_->showMarquee(true);
        lobby_->setRotating(true);
        queue(c.code, c.obj);
        stepFrames(1);
        EXPECT_TRUE(queuedCodes().empty()) << "the lobby took " << c.code;
        c.check();
    }
}

// Counterpart of the "am" case in the table, which expects both overlay and spinner to go. With
// the announcement layer open the overlay has to stay, and just the spinner stops.
TEST_F(LobbyNoticesTest, AdminNoticeKeepsTheOverlayUnderAnOpenAnnouncementLayer) {
    lobby_->showNotifycationLayer(true, 0);
    lobby_->showMarquee(true);
    lobby_->setRotating(true);
    queue("am", tree([](connection_object& t) { t.putString("errorMessage", "x"); }));
    stepFrames(1);
    EXPECT_TRUE(lobby_->isBusy());
    EXPECT_FALSE(lobby_->isSpinning());
}

TEST_F(LobbyNoticesTest, CashoutConfigFromADeepLinkShowsTheMoneyButtonsAtOnce) {
    lobby_info::__LOGINED__ = true;
    lobby_info::__ENABLE_DOI__ = false;
    lobby_info::__ENABLE_DAILY__ = false;
    lobby_ = openLobby();
    // False has to come first: both rounds share one lobby and the flags aren't reset between
    // them, so after the deep-link round the buttons would already be showing. The match flag is
    // expected in both rounds; the other two flags and the buttons follow deepLink.
    for (const bool deepLink : {false, true}) {
        SCOPED_TRACE(deepLink);
        game_config::__GET_DEEP_LINK__ = deepLink;
        queue("lr1");
        stepFrames(1);
        EXPECT_TRUE(lobby_info::__CHECK_MATCH__);
        EXPECT_EQ(lobby_info::__ENABLE_DOI__, deepLink);
        EXPECT_EQ(lobby_info::__ENABLE_DAILY__, deepLink);
        for (const char* name : {"btnBuyCard", "btnTransfer", "btnSupport", "btnMessage", "btnGift",
                                 "btnProfileTransfer"}) {
            // Asserted first because the next line dereferences the node.
            ASSERT_NE(named<engine::Node>(name), nullptr) << name;
            EXPECT_EQ(named<engine::Node>(name)->isVisible(), deepLink) << name;
        }
    }
    // These are globals that outlive the lobby, so they are put back for the tests that follow.
    game_config::__GET_DEEP_LINK__ = false;
    lobby_info::__CHECK_MATCH__ = false;
    lobby_info::__ENABLE_DOI__ = false;
    lobby_info::__ENABLE_DAILY__ = false;
}

TEST_F(LobbyNoticesTest, LobbyAfterATableRedrawsItsListsFromTheCache) {
    auto card = tree([](connection_object& c) {
        c.putInt("cardValue", 10000);
        c.putInt("goldCost", 12000);
    });
    // The caches are filled directly and no response is queued, so a row or message that shows up
    // can only have been drawn from them.
    lobby_info::cashOutObj = tree([&](connection_object& t) { t.putObjArray("cards", {card}); });
    auto message = tree([](connection_object& m) {
        m.putInt("id", 3);
        m.putString("title", "Chào mừng");
        m.putLong("createDate", 1700000000000LL);
    });
    lobby_info::messagesObj = tree([&](connection_object& t) { t.putObjArray("messages", {message}); });
    for (const bool fromTable : {false, true}) {
        SCOPED_TRACE(fromTable);
        // A false flag marks the return from a table; joining a room sets it, as the room-join
        // test checks. Only then are the cached card and message expected at opening: one row and
        // one message, against none on a first opening.
        lobby_info::__SHOW_NOTI__ = !fromTable;
        lobby_ = openLobby();
        EXPECT_EQ(named<engine::Node>("cashoutRow0") != nullptr, fromTable);
        EXPECT_EQ(lobby_->messageList->getInnerContainer()->getChildrenCount(), fromTable ? 1u : 0u);
    }
    lobby_info::__SHOW_NOTI__ = true;
    // Emptied, not set to null, so that later code can still look up keys in them.
    lobby_info::cashOutObj = std::make_shared<connection_object>();
    lobby_info::messagesObj = std::make_shared<connection_object>();
}

TEST_F(LobbyResponsesTest, PendingPasswordReplacesTheRememberedOneOnlyWhenSet) {
    ASSERT_NE(lobby_, nullptr);
    // Stored before the lobby is reopened, because the lobby picks up the remembered password when
    // it opens; the assertion below confirms it before the real check starts.
    Connector::rememberPassword("old-secret");
    lobby_ = openLobby();
    ASSERT_EQ(lobby_->getRememberedPassword(), "old-secret");

    queue("pp");
    stepFrames(1);
    EXPECT_EQ(lobby_->getRememberedPassword(), "old-secret") << "nothing pending: nothing replaced";
    EXPECT_EQ(Connector::getRememberedPassword(), "old-secret");

    // With a pending password, the same code must update two places: the lobby's own copy and the
    // one Connector keeps for the next start of the lobby.
    lobby_->setPendingPassword("new-secret");
    queue("pp");
    stepFrames(1);
    EXPECT_EQ(lobby_->getRememberedPassword(), "new-secret");
    EXPECT_EQ(Connector::getRememberedPassword(), "new-secret");
}

// Traces the queue 0t, tg, likefb, sharefb. Frame one passes over the first two and takes likefb,
// frame two takes sharefb, and three more frames change nothing. Skipped codes keep their order
// and don't block those behind them.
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

    // Now there are two "tg" in the queue. The one carrying a text is taken and a single "tg" is
    // left, so the answer without a text doesn't hold up a later one.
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
    // The room's values are expected after this first frame, well before the screen changes, so
    // the table can rely on them when it opens.
    stepFrames(1);
    EXPECT_EQ(room_info::roomId, 31);
    EXPECT_EQ(room_info::gameType, 2);
    EXPECT_EQ(room_info::roomNumber, 5);
    EXPECT_FALSE(lobby_info::__SHOW_NOTI__);
    // Ten frames in total so far, still inside the 0.2 s delay; the five after that bring it to
    // fifteen, by which time the table must be running.
    stepFrames(9);
    EXPECT_TRUE(apptest::runningScreenIs<SelectScreen>()) << "not before 0.2 s";
    stepFrames(5);
    EXPECT_TRUE(apptest::runningScreenIs<TLMNScreen>());
    lobby_info::__SHOW_NOTI__ = true;
}

TEST_F(LobbyResponsesTest, TiensLenDemLaOpensTheTienLenTableUnderItsOwnTitleAndTypesWithoutATableStay) {
    struct SwitchCase {
        int gameType;
        bool opensTable;
    };
    for (const SwitchCase& c : {SwitchCase{5, true}, SwitchCase{6, false}, SwitchCase{7, false},
                                SwitchCase{10, false}}) {
        SCOPED_TRACE(c.gameType);
        // Each round needs a lobby of its own, since the round for type 5 ends on the table
        // screen.
        lobby_ = openLobby();
        queue("rj", tree([&c](connection_object& t) {
                  t.putInt("gameType", c.gameType);
                  t.putInt("roomId", 8);
              }));
        // The same fifteen frames that are enough to open a table in the test above, so still
        // being on SelectScreen means that the type opens none and not that it was checked too
        // early.
        stepFrames(15);
        if (!c.opensTable) {
            EXPECT_TRUE(apptest::runningScreenIs<SelectScreen>());
            continue;
        }
        ASSERT_TRUE(apptest::runningScreenIs<TLMNScreen>());
        // The table's first state names the game in its title bar.
        queue("0", tree([](connection_object& t) {
                  t.putObject("roomData", *tree([](connection_object& room) { room.putInt("roomStakes", 100); }));
                  t.putObjArray("players", {});
              }));
        stepFrames(2);
        // Expects the table to be the scene's first child; another node added ahead of it would
        // make the title lookup search the wrong tree.
        engine::Node* table = director_->getRunningScene()->getChildren().at(0);
        // The screen class is shared with game type 2, so the title is what tells type 5 apart.
        EXPECT_EQ(label(table, "titleLabel"), "TLDL | ");
    }
    lobby_info::__SHOW_NOTI__ = true;
}

TEST_F(LobbyResponsesTest, BusyOverlayTimesOutFiveSecondsAfterItsLastShow) {
    ASSERT_NE(lobby_, nullptr);
    lobby_->showMarquee(true);
    lobby_->setRotating(true);
    engine::testing::advance(3.0f);
    lobby_->showMarquee(true);  // restarts the 5 s
    // 7.5 s after the first show but 4.5 s after the second. Had the second call not restarted the
    // timer, the overlay would have gone at 5 s and the next check would fail.
    engine::testing::advance(4.5f);
    EXPECT_TRUE(lobby_->isBusy());
    // Reaches 5.1 s after the last show, just past the limit; the spinner has to stop together
    // with the overlay.
    engine::testing::advance(0.6f);
    EXPECT_FALSE(lobby_->isBusy());
    EXPECT_FALSE(lobby_->isSpinning());
}

}  // namespace
}  // namespace lobbytest
