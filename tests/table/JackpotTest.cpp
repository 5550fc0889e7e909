// The jackpot: the button and its jittering label, the winners dialog on "jh", the win overlay on "je".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "TableKit.h"
#include "TestTable.h"
#include "5_services/ConstString.h"
#include "5_services/Utils.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WebView.h"
#include "6_state/lobby_info.h"
#include "6_state/user_info.h"
#include "7_wire/wire_messages.h"
#include "3_table/jackpot/JarLayer.h"
#include "3_table/jackpot/jar_history.h"

namespace {

using table_kit::tree;

// Opens a table in a room whose jar is 1,000,000, queues server answers and reads the resulting
// widgets back by name. An answer takes effect when deliver() runs, so the tests send, deliver and
// then look. "jh" fills the winners list, even while its dialog is closed; "je" sets a new jar and
// may raise the win overlay. Time is moved by hand with step and advance, on which the jitter, the
// sliding rows and the overlay's end depend. Some row rules are also checked directly through
// jar_history.
class JackpotTest : public table_kit::TableTest {
protected:
    // The room is set before the table opens, so the jar label starts at 1,000,000. Seat 0 is the
    // local user; seat 1 has a full name that differs from its username, so the overlay tests can
    // tell which of the two is shown.
    void SetUp() override {
        TableTest::SetUp();
        table_kit::Room jarRoom;
        jarRoom.enableJar = true;
        jarRoom.jar = 1'000'000;
        room(jarRoom);
        table = open<TestTable>();
        table->seat(0, user_info::userId, user_info::username, user_info::gold, "Tôi");
        table->seat(1, 77, "binh", 2'000'000, "Bình Minh");
        table->setMarquee(false);
    }
    // mktime reads the fields as local time, with years counted from 1900 and months from 0: 7
    // March 2025 becomes tm_year 125 and tm_mon 2. The -1 leaves daylight saving to the library,
    // and the factor 1000 turns seconds into milliseconds.
    static int64_t localMillis(int year, int month, int day, int hour, int minute, int second) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        t.tm_isdst = -1;
        return static_cast<int64_t>(std::mktime(&t)) * 1000;
    }
    static table_kit::Tree entry(const std::string& name, int64_t timestamp, int game = 2) {
        return tree()
            .integer("id", 1)
            .text("name", name)
            .integer("stakes", 5000)
            .integer("win", 1234567)
            .integer("jar", 15000000)
            .integer("game", game)
            .longInt("timestamp", timestamp);
    }
    // findAny also reaches hidden nodes, so the list can be read with the dialog closed. The
    // result is null when the node is absent or is no ScrollView.
    engine::ui::ScrollView* winners() const {
        return dynamic_cast<engine::ui::ScrollView*>(findAny("winnersList"));
    }

    TestTable* table = nullptr;
};

// find sees shown nodes alone, so a null from it means closed or on the other tab, not destroyed.
// That is why the web view's address is read through findAny at the end.
TEST_F(JackpotTest, ButtonAsksForTheWinnersAndOpensTheDialog) {
    EXPECT_EQ(find("jar"), nullptr);
    tapNamed("btnJar");
    ASSERT_NE(lastSent("jh"), nullptr);
    EXPECT_TRUE(lastSent("jh")->toZone());
    EXPECT_NE(find("jar"), nullptr);
    EXPECT_EQ(find("jarRules"), nullptr);
    tapNamed("tabRules");
    EXPECT_NE(find("jarRules"), nullptr);
    tapNamed("btnJarClose");
    EXPECT_EQ(find("jar"), nullptr);
    tapNamed("btnJar");
    EXPECT_NE(find("jarRules"), nullptr) << "the rules tab was chosen last";
    tapNamed("tabWinners");
    EXPECT_EQ(find("jarRules"), nullptr);
    EXPECT_NE(find("winnersList"), nullptr);
    auto* web = dynamic_cast<engine::ui::WebView*>(findAny("jarRules"));
    EXPECT_NE(web->getCurrentURL().find("/nohu.html"), std::string::npos);
}

TEST_F(JackpotTest, WinnersListNewestFirstFromTheProtobufAnswer) {
    game::message::protobuf::jar::PB_Jar_Histories answer;
    const int64_t base = 1LL << 40;
    // The times differ above bit 32: cut to 32 bits, "cu" and "moi" would both be 0 and "giua" 5,
    // which would put "giua" first.
    const std::pair<std::string, int64_t> rows[] = {{"cu", base}, {"moi", base + (1LL << 33)}, {"giua", base + 5}};
    for (const auto& [name, time] : rows) {
        auto* h = answer.add_histories();
        h->set_name(name);
        h->set_timestamp(time);
        h->set_game(2);
    }
    serverSendsMessage("jh", answer, "");
    ASSERT_TRUE(deliver());
    auto* list = winners();
    ASSERT_EQ(list->getChildrenCount(), 3u);
    // Rows are named by display position, so jarRow0 is the top one. If no label carries a known
    // name, the result stays empty and the comparison fails.
    auto nameOf = [&](int i) {
        std::string name;
        list->getChildByName("jarRow" + std::to_string(i))->visitInDrawOrder([&](engine::Node* n) {
            auto* label = dynamic_cast<engine::Label*>(n);
            if (label && (label->getString() == "cu" || label->getString() == "moi" || label->getString() == "giua"))
                name = label->getString();
        });
        return name;
    };
    EXPECT_EQ(nameOf(0), "moi");
    EXPECT_EQ(nameOf(1), "giua");
    EXPECT_EQ(nameOf(2), "cu");
}

// With no rows the inner container stays as high as the visible area instead of shrinking to 0.
TEST_F(JackpotTest, EmptyListKeepsTheListsOwnHeight) {
    serverSends("jh", tree().objects("histories", {}));
    deliver();
    EXPECT_EQ(winners()->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(winners()->getInnerContainerSize().height, winners()->getContentSize().height);
}

// Dates and times have no leading zeros, and the year has two digits. The stake stays plain, the
// win gets dots and the jar is shortened, 15000000 to "15M".
TEST_F(JackpotTest, RowTexts) {
    const int64_t when = localMillis(2025, 3, 7, 9, 5, 3);
    EXPECT_EQ(jar_history::dateText(when), "7-3-25");
    EXPECT_EQ(jar_history::timeText(when), "9:5:3");

    serverSends("jh", tree().objects("histories", {entry("người chơi may mắn nhất bàn này", when, 8)}));
    deliver();
    tapNamed("btnJar");
    for (const std::string text : {"7-3-25", "9:5:3", "5000", "1.234.567", "15M", "TLDL"})
        EXPECT_TRUE(showsText(text)) << text;
    // The expected text comes from the same helper, so this checks that the row applies the limit
    // of 20, not how the cut is made.
    EXPECT_TRUE(showsText(Utils::stringFirst("người chơi may mắn nhất bàn này", 20)));
}

TEST_F(JackpotTest, GameNames) {
    ConstString* strings = ConstString::getInstance();
    const std::pair<int, std::string> cases[] = {
        {1, strings->getString(strings->PHOM)}, {2, "TLMN"}, {3, strings->getString(strings->BACAY)},
        {4, strings->getString(strings->SAM)}, {5, "TLDL"}, {7, strings->getString(strings->LIENG)},
        {11, "Mậu Binh"}, {8, "TLDL"}, {9, "TLDL"}, {-1, "TLDL"},
    };
    for (const auto& [game, name] : cases) EXPECT_EQ(jar_history::gameName(game), name) << game;
}

TEST_F(JackpotTest, LongListRowsSlideWhileScrolling) {
    std::vector<table_kit::Tree> many;
    for (int i = 0; i < 12; ++i) many.push_back(entry("p" + std::to_string(i), 1000 - i));
    serverSends("jh", tree().objects("histories", many));
    deliver();
    tapNamed("btnJar");
    step();
    auto* list = winners();
    const float rowWidth = list->getContentSize().width - 75;
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 12 * JarLayer::kRowHeight);
    // At the top, row 0 rests 50 to the right of half the row width; later rows start 12 less
    // each, 38 for row 1 and 26 for row 2.
    EXPECT_NEAR(list->getChildByName("jarRow0")->getPositionX(), rowWidth / 2 + 50, 1e-3);
    list->jumpToBottom();
    step();
    // The scrolled distance at the bottom is the inner height minus the visible height, and row 1
    // moves right by 69 for each 457 of it.
    EXPECT_NEAR(list->getChildByName("jarRow1")->getPositionX(), rowWidth / 2 + 38 + 69.0f * std::fabs(
        12 * JarLayer::kRowHeight - list->getContentSize().height) / 457, 1e-2);
    EXPECT_FLOAT_EQ(jar_history::slidingRowX(2, 100, 0, 0), 50 + 26) << "no scroll range, no slide";
}

TEST_F(JackpotTest, JarLabelJittersAboveTheValue) {
    auto digits = [](std::string text) {
        text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
        return std::stoll(text);
    };
    EXPECT_EQ(textOf("jarLabel"), "1.000.000");
    // The shown value may run ahead of the real jar by less than 5,000 but must not fall below it,
    // so the range is checked instead of an exact number.
    for (int i = 0; i < 20; ++i) {
        advance(1.0f);
        const int64_t shown = digits(textOf("jarLabel"));
        EXPECT_GE(shown, 1'000'000);
        EXPECT_LT(shown, 1'005'000);
    }
}

TEST_F(JackpotTest, WinOverlayForEveryoneWithTheSeatName) {
    // This jar is above 2,147,483,647, so each step from message to label has to carry 64 bits.
    // "u" holds the username, which the overlay replaces with the seat's full name.
    serverSendsParams("je", tree().longInt("j", 3'000'000'000LL).text("u", "binh").integer("+", 250000));
    deliver();
    EXPECT_EQ(lobby_info::__JAR__, 3'000'000'000LL);
    EXPECT_EQ(textOf("jarLabel"), "3.000.000.000");
    ASSERT_NE(find("jackpotOverlay"), nullptr);
    EXPECT_EQ(textOf("jackpotWinner"), "Bình Minh");
    EXPECT_EQ(textOf("jackpotJar"), "+3.000.000.000");
    EXPECT_EQ(textOf("jackpotAmount"), "250.000");
    advance(5.1f);
    EXPECT_EQ(find("jackpotOverlay"), nullptr);
    // The overlay node stays in the tree when its time is over, hidden and without children, so
    // findAny is not null here.
    EXPECT_EQ(findAny("jackpotOverlay")->getChildrenCount(), 0u);
}

TEST_F(JackpotTest, WinOverlayOnlyForTheWinnerWhenTheTableSaysSo) {
    // The flag changes after the table has opened, so it has to be asked for when "je" arrives.
    // The jar is updated even when the overlay is withheld.
    table->everyoneSeesJarWin = false;
    serverSends("je", tree().integer("j", 500).text("u", "khach").integer("+", 100));
    deliver();
    EXPECT_EQ(find("jackpotOverlay"), nullptr);
    EXPECT_EQ(lobby_info::__JAR__, 500);
    serverSends("je", tree().integer("j", 600).text("u", user_info::username).integer("+", 100));
    deliver();
    EXPECT_NE(find("jackpotOverlay"), nullptr);
    EXPECT_EQ(textOf("jackpotWinner"), "Tôi");
}

}  // namespace
