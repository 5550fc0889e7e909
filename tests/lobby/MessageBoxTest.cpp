// The message box as a player sees it: the mailbox ("mm", "mw", "mn", "me") and the announcements ("p4"),
// each arriving through the lobby's response queue.
#include <algorithm>

#include "ProfileLayersFixture.h"
#include "engine/ui/ScrollView.h"
#include "2_lobby/messages/announcements.h"
#include "2_lobby/messages/mailbox.h"

namespace lobbytest {
namespace {

using apptest::queue;
using engine::testing::stepFrames;

// Builds the objects a server would send, puts them in the lobby's queue under their command and
// steps one frame so that the lobby takes them, then compares rows, badge, cache and sent
// requests. The mailbox exists twice: messagesObj keeps the cached order, while the list on screen
// has its own sorted order. Tapping a row or its delete button only sends a request; the row
// changes when the matching answer arrives. The last two tests call the text helpers directly,
// without a lobby.
std::shared_ptr<connection_object> message(int id, const std::string& title, int64_t date, bool seen) {
    auto m = std::make_shared<connection_object>();
    m->putInt("id", id);
    m->putString("title", title);
    m->putString("content", "content of " + title);
    m->putLong("createDate", date);
    m->putBool("seen", seen);
    m->putBool("system", id == 1);
    return m;
}

std::shared_ptr<connection_object> box(const connection_object::object_list& messages) {
    auto b = std::make_shared<connection_object>();
    b->putObjArray("messages", messages);
    return b;
}

// Answers carry the message id under "i", while the lobby's own requests carry it under "m".
std::shared_ptr<connection_object> withId(int id) {
    auto answer = std::make_shared<connection_object>();
    answer->putInt("i", id);
    return answer;
}

class MessageBoxTest : public ProfileLayersFixture {
protected:
    // The titles of the rows, top to bottom, with "*" after the unread ones.
    std::vector<std::string> rows() {
        // Children need not be in screen order, so rows are sorted by negated height: rows at y
        // 300 and 180 become -300 and -180, and the upper one comes first.
        std::vector<std::pair<float, std::string>> found;
        for (engine::Node* row : lobby_->messageList->getInnerContainer()->getChildren()) {
            std::string title = label(row, "lbMessageTitle");
            if (row->getChildByName("thumoi_icon.png")) title += "*";
            found.push_back({-row->getPositionY(), title});
        }
        std::sort(found.begin(), found.end());
        std::vector<std::string> titles;
        for (const auto& f : found) titles.push_back(f.second);
        return titles;
    }
    bool badgeShows() const { return lobby_->messageBadge && lobby_->messageBadge->isVisible(); }
};

TEST_F(MessageBoxTest, MailboxShowsUnreadFirstNewestFirstAndCountsTheUnread) {
    // Unread rows come first by date, b 5000, e 4000, c 3000, then the read ones, d 9000 and a
    // 1000, so d is the newest of all but only fourth.
    queue("mm", box({message(1, "a", 1000, true), message(2, "b", 5000, false), message(3, "c", 3000, false),
                     message(4, "d", 9000, true), message(5, "e", 4000, false)}));
    stepFrames(1);
    EXPECT_EQ(rows(), (std::vector<std::string>{"b*", "e*", "c*", "d", "a"}));
    EXPECT_TRUE(badgeShows());
    EXPECT_EQ(lobby_->messageCountLabel->getString(), "3");
    EXPECT_EQ(mailbox::messagesOf(lobby_info::messagesObj.get()).front()->getInt("id"), 1) << "cache keeps its order";

    // The object has no "messages" key at all, which must empty the list and hide the badge rather
    // than keep the old rows.
    queue("mm", std::make_shared<connection_object>());
    stepFrames(1);
    EXPECT_TRUE(rows().empty()) << "a mailbox without messages, as after login";
    EXPECT_FALSE(badgeShows());
}

TEST_F(MessageBoxTest, ReadingSendsSeenAndTheRowChangesOnlyWithTheAnswer) {
    const auto fromServer = message(2, "b", 5000, false);
    queue("mm", box({fromServer, message(4, "d", 9000, true)}));
    stepFrames(1);
    lobby_->showNotifycationLayer(true, 1);
    ASSERT_TRUE(tapNamed("messageRow0"));
    const auto shownTexts = texts(lobby_);
    EXPECT_NE(std::find(shownTexts.begin(), shownTexts.end(), "content of b"), shownTexts.end());
    ASSERT_EQ(sentCodes(), (std::vector<std::string>{"mn"}));
    EXPECT_EQ(sent_[0].body.getInt("m"), 2);
    EXPECT_EQ(rows(), (std::vector<std::string>{"b*", "d"})) << "unchanged until the server answers";

    // Row 1 is d, which is already read, so the count stays at the one "mn" from the first tap.
    ASSERT_TRUE(tapNamed("messageRow1"));
    EXPECT_EQ(sentCodes().size(), 1u) << "a read message sends nothing";

    queue("mn", withId(99));
    stepFrames(1);
    EXPECT_EQ(rows(), (std::vector<std::string>{"b*", "d"})) << "an unknown id changes nothing";
    queue("mn", withId(2));
    stepFrames(1);
    // Now both are read and the date alone decides, so d with 9000 moves above b with 5000.
    EXPECT_EQ(rows(), (std::vector<std::string>{"d", "b"}));
    EXPECT_FALSE(badgeShows());
    EXPECT_FALSE(fromServer->getBool("seen")) << "the read mark goes on a copy, not on the server's object";
    const auto read = mailbox::messagesOf(lobby_info::messagesObj.get()).front();
    EXPECT_TRUE(read->getBool("seen"));
    EXPECT_EQ(*read->getString("content"), "content of b") << "the copy keeps the other keys";
}

TEST_F(MessageBoxTest, DeleteSendsTheIdAndTheAnswerRemovesTheRow) {
    queue("mm", box({message(2, "b", 5000, false), message(4, "d", 9000, true)}));
    stepFrames(1);
    lobby_->showNotifycationLayer(true, 1);
    // Each row has a delete button of the same name, so the button is looked up inside its row.
    // Row 1 is d, the message with id 4.
    auto* remove = lobby_->messageList->getInnerContainer()->getChildByName("messageRow1")->getChildByName(
        "btnDeleteMessage");
    engine::testing::tap(remove);
    ASSERT_EQ(sentCodes(), (std::vector<std::string>{"me"}));
    EXPECT_EQ(sent_[0].body.getInt("m"), 4);
    EXPECT_EQ(rows().size(), 2u);
    queue("me", withId(4));
    stepFrames(1);
    EXPECT_EQ(rows(), (std::vector<std::string>{"b*"}));
}

TEST_F(MessageBoxTest, PushedMessagesGoInFrontOrBecomeTheMailbox) {
    queue("mw", box({message(7, "x", 100, false), message(8, "y", 200, false)}));
    stepFrames(1);
    EXPECT_EQ(mailbox::messagesOf(lobby_info::messagesObj.get()).size(), 2u) << "before any list: the push itself";
    // A push goes in front of the cached messages whatever its date: id 9 with date 50 lands
    // before the two with 100 and 200.
    queue("mw", box({message(9, "z", 50, true)}));
    stepFrames(1);
    const auto cached = mailbox::messagesOf(lobby_info::messagesObj.get());
    ASSERT_EQ(cached.size(), 3u);
    EXPECT_EQ(cached[0]->getInt("id"), 9);
}

TEST_F(MessageBoxTest, RowsFollowTheScrollOnlyWhenTheyDoNotFit) {
    const float height = lobby_->messageList->getContentSize().height;
    // A row takes 120 of the height, so a list 500 high would hold 4 whole rows; the cast drops
    // the rest.
    const int fitting = static_cast<int>(height / 120);
    connection_object::object_list list;
    // Falling dates keep the rows in the order of their ids, so messageRow1 is the message with id
    // 11.
    for (int i = 0; i < fitting; ++i) list.push_back(message(10 + i, "m", 1000 - i, true));
    queue("mm", box(list));
    stepFrames(1);
    lobby_->showNotifycationLayer(true, 1);
    const float width = lobby_->messageList->getContentSize().width;
    auto* second = lobby_->messageList->getInnerContainer()->getChildByName("messageRow1");
    ASSERT_TRUE(second);
    lobby_->messageList->setInnerContainerPosition(engine::Vec2(0, -50));
    stepFrames(1);
    EXPECT_FLOAT_EQ(second->getPositionX(), width / 2 - 18) << "fitting rows keep their slant";

    // Date 1 is the oldest, so the extra row goes to the bottom and messageRow1 stays the same
    // message.
    list.push_back(message(99, "m", 1, true));
    queue("mm", box(list));
    stepFrames(1);
    second = lobby_->messageList->getInnerContainer()->getChildByName("messageRow1");
    const float top = second->getPositionX();
    lobby_->messageList->jumpToBottom();
    stepFrames(1);
    EXPECT_GT(second->getPositionX(), top) << "one more than fits: the rows drift as the list scrolls";
}

std::shared_ptr<connection_object> announcementsPush(int count, const std::string& marquee) {
    connection_object::object_list list;
    for (int i = 0; i < count; ++i) {
        auto a = std::make_shared<connection_object>();
        a->putString("title", "T" + std::to_string(i));
        a->putString("content", "Body " + std::to_string(i));
        // The first entry has no url and the others have one, so tests can look at the reading
        // view with and without a link.
        a->putString("url", i == 0 ? "" : "https://news.test/" + std::to_string(i));
        list.push_back(a);
    }
    auto push = std::make_shared<connection_object>();
    push->putObjArray("announcements", list);
    push->putString("marquees", marquee);
    return push;
}

TEST_F(MessageBoxTest, AnnouncementPushesOpenTheTabAndFillTheReadingView) {
    struct Case {
        const char* name;
        int count;
        std::string marquee;
        std::string shownMarquee;
        std::string content;  // the reading view's text; "<none>" when empty
        bool titlesScroll;
    };
    // The marquee loses its first and last character: "[Hello!]" becomes "Hello!", and "ab"
    // becomes empty. The titles take touches for scrolling with four entries, but not with three
    // or fewer.
    const Case cases[] = {
        {"empty", 0, "[Hello!]", "Hello!", "<none>", false},
        {"one", 1, "xẢy", "Ả", "Body 0", false},
        {"three", 3, "", "", "Body 0", false},
        {"four", 4, "ab", "", "Body 0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        queue("p4", announcementsPush(c.count, c.marquee));
        stepFrames(1);
        EXPECT_TRUE(lobby_->isNotifycationLayerShown());
        EXPECT_TRUE(lobby_->announcementsPanel->isVisible());
        EXPECT_FALSE(lobby_->messagesPanel->isVisible());
        EXPECT_EQ(lobby_info::__MARQUEE__, c.shownMarquee);
        EXPECT_EQ(label(lobby_->announcementText, "lbAnnouncementContent"), c.content);
        auto* titles = lobby_->announcementArea->getChildByName("announcementTitles");
        EXPECT_EQ(dynamic_cast<engine::ui::Widget*>(titles)->isTouchEnabled(), c.titlesScroll);
        if (c.count > 0) {
            EXPECT_EQ(label(lobby_->announcementText, "lbAnnouncementUnderline"), std::string(10, '_'))
                << "an empty url: ten underscores";
            EXPECT_FALSE(lobby_->announcementText->getInnerContainer()->getChildByName("btnAnnouncementLink"));
        }
        // Closed again so that the next push has to open the layer itself.
        lobby_->showNotifycationLayer(false, 0);
    }
}

TEST_F(MessageBoxTest, ChoosingAnAnnouncementShowsItsTextAndLink) {
    queue("p4", announcementsPush(3, "--"));
    stepFrames(1);
    ASSERT_TRUE(tapNamed("announcementTab2"));
    EXPECT_EQ(label(lobby_->announcementText, "lbAnnouncementContent"), "Body 2");
    EXPECT_EQ(label(lobby_->announcementText, "lbAnnouncementLink"), "https://news.test/2");

    ASSERT_TRUE(tapNamed("btnMessageTabs"));
    EXPECT_TRUE(lobby_->messagesPanel->isVisible());
    // The chosen tab is written in capitals, the other one in normal letters.
    EXPECT_EQ(label(lobby_->notifycationLayer, "lbMessagesTab"), "TIN NHẮN");
    EXPECT_EQ(label(lobby_->notifycationLayer, "lbAnnouncementsTab"), "Thông báo");
}

TEST(AnnouncementText, StripsWholeCharactersAtBothEnds) {
    EXPECT_EQ(announcements::withoutEnds("abcdefg"), "bcdef");
    // Ả and Ệ take 3 bytes each in UTF-8; cutting a single byte at each end would leave broken
    // characters.
    EXPECT_EQ(announcements::withoutEnds("ẢbcỆ"), "bc");
    // A single character is both ends at once, so nothing remains.
    EXPECT_EQ(announcements::withoutEnds("Ả"), "");
    EXPECT_EQ(announcements::withoutEnds(""), "");
}

TEST(MailboxDates, DayMonthShortYearHourMinuteUnpadded) {
    std::tm local{};
    // tm counts years from 1900 and months from 0, so 125 and 2 mean March 2025, printed as 3/25.
    local.tm_year = 125;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 7;
    local.tm_min = 8;
    // -1 lets mktime work out whether daylight saving time applies, so the expected hour does not
    // depend on the machine's time zone.
    local.tm_isdst = -1;
    const int64_t seconds = static_cast<int64_t>(std::mktime(&local));
    // dateText takes milliseconds while mktime gives seconds, hence the factor 1000.
    EXPECT_EQ(mailbox::dateText(seconds * 1000), "5/3/25 7:8");
}

}  // namespace
}  // namespace lobbytest
