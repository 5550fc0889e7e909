// Table chat: typed lines, the keyboard's close, emotions, quick phrases, the bubbles and the history.
#include <gtest/gtest.h>

#include "TableKit.h"
#include "TestTable.h"
#include "engine/audio/AudioEngine.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "6_state/config_chat.h"
#include "6_state/user_info.h"
#include "3_table/chat/chat_bubble.h"
#include "3_table/chat/quick_phrases.h"

namespace {

// Plays both sides of the table chat: taps and typing are checked against the "pm" requests they
// send, and "pm" messages from the server against the bubbles and history they produce. The
// fixture opens a table with the own player at position 0 and user 77 at position 1. Messages name
// a position, whereas bubbles are looked up by user id, so a seat has to exist before its bubble
// can. The server's phrase list is global state, emptied around each test and read when the room
// info is set.
class ChatTest : public table_kit::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        config_chat::tlmnChatList.clear();
        table = open<TestTable>();
        table->seat(0, user_info::userId, user_info::username, user_info::gold, "Tôi");
        table->seat(1, 77, "binh", 2'000'000, "Bình");
        table->setRoomInfo(2, 1000, 1);
        // The wait overlay and the marquee would swallow taps meant for the chat button, so both
        // are switched off once the room info is in.
        table->setRotating(false);
        table->setMarquee(false);
        // Forgets the sounds played while the table opened, so that a test sees only those it
        // caused.
        engine::AudioEngine::getInstance()->reset();
    }
    void TearDown() override {
        // The list outlives the fixture; phrases left in it would show up in later tests.
        config_chat::tlmnChatList.clear();
        TableTest::TearDown();
    }
    void openChat() {
        tapNamed("btnChat");
        // A failed ASSERT leaves only this helper, and the calling test carries on.
        ASSERT_NE(find("chatLayer"), nullptr);
    }
    // Gives the texts in the order they were sent. The room check is an EXPECT because ASSERT
    // cannot be used in a function that returns a value. Each "pm" body must hold "m", as the
    // result is dereferenced unchecked.
    std::vector<std::string> sentMessages() const {
        std::vector<std::string> texts;
        for (const auto& request : sentOf("pm")) {
            EXPECT_EQ(request.roomId, 1);
            texts.push_back(*request.body->getString("m"));
        }
        return texts;
    }
    // The sender is given by table position, not by user id, and the message is handled before
    // this returns.
    void roomMessage(int position, const std::string& text) {
        serverSends("pm", table_kit::tree().integer("position", position).text("message", text));
        deliver();
    }
    // Gives null while the user has no bubble. The lookup goes through findAny because find does
    // not return hidden nodes, and a bubble hides when its time is up.
    engine::ui::ImageView* bubbleOf(int userId) const {
        return dynamic_cast<engine::ui::ImageView*>(findAny("bubbleLayer")->getChildByTag(userId));
    }

    TestTable* table = nullptr;
};

TEST_F(ChatTest, ChatButtonOpensTheQuickPhrasesWithASound) {
    openChat();
    EXPECT_NE(find("quickChatPanel"), nullptr);
    EXPECT_EQ(find("emotionPanel"), nullptr);
    bool popped = false;
    // Other sounds may be played as well, so one match anywhere among the calls is enough.
    for (const auto& call : engine::AudioEngine::getInstance()->getCalls())
        popped |= call.path == "sounds/pop.mp3";
    EXPECT_TRUE(popped);
    tapNamed("btnEmotion");
    EXPECT_NE(find("emotionPanel"), nullptr);
    EXPECT_EQ(find("quickChatPanel"), nullptr);
    EXPECT_NE(find("btnQuickChat"), nullptr);
    tapNamed("btnQuickChat");
    EXPECT_NE(find("quickChatPanel"), nullptr);
    tapNamed("chatBackdrop");
    EXPECT_EQ(find("chatLayer"), nullptr);
}

TEST_F(ChatTest, TypedLineIsSentAndAnEmptyFieldSendsNothing) {
    openChat();
    // Tapping send on an empty field sends nothing and leaves the chat open, unlike closing the
    // keyboard, which sends the empty text.
    tapNamed("btnSendChat");
    EXPECT_TRUE(sentMessages().empty());
    EXPECT_NE(find("chatLayer"), nullptr);

    typeInto("chatField", "chào cả nhà, một hai ba bốn năm sáu bảy tám chín mười");
    const std::string typed = findAs<engine::ui::TextField>("chatField")->getString();
    // The limit counts characters, not bytes: the accented letters take several bytes each in
    // UTF-8, yet 30 of the typed characters remain.
    EXPECT_EQ(typed, "chào cả nhà, một hai ba bốn nă") << "the 31st character cannot be typed";
    tapNamed("btnSendChat");
    EXPECT_EQ(sentMessages(), std::vector<std::string>{typed});
    EXPECT_EQ(find("chatLayer"), nullptr);
    EXPECT_EQ(findAs<engine::ui::TextField>("chatLayer/chatField"), nullptr);
}

TEST_F(ChatTest, ClosingTheKeyboardSendsWhatTheFieldHoldsEvenEmpty) {
    openChat();
    tapNamed("chatField");
    closeKeyboard("chatField");
    ASSERT_EQ(sentMessages(), std::vector<std::string>{""});
    EXPECT_EQ(find("chatLayer"), nullptr);
}

TEST_F(ChatTest, EmotionsSendTheirCodes) {
    openChat();
    tapNamed("btnEmotion");
    tapNamed("emo1");
    // Sending an emotion closes the chat, so it has to be opened again for the second one.
    openChat();
    tapNamed("emo20");  // the emotions stay chosen
    EXPECT_EQ(sentMessages(), (std::vector<std::string>{"@emo_royal1", "@emo_royal20"}));
    EXPECT_EQ(find("chatLayer"), nullptr);
}

TEST_F(ChatTest, QuickPhrasesFillTwentyButtonsAndSendWhole) {
    config_chat::tlmnChatList = {"Một", "Hai", "Một câu nói rất dài hơn hai mươi ký tự"};
    // The list was changed after the fixture had set the room info, so it is set again to rebuild
    // the buttons.
    table->setRoomInfo(2, 1000, 1);
    auto* list = dynamic_cast<engine::ui::ScrollView*>(findAny("quickChatList"));
    ASSERT_EQ(list->getChildrenCount(), 20u);
    // The three server phrases come first and the built-in ones fill up to 20. Index 3 is
    // therefore built-in 0, and index 19 is built-in 19 - 3 = 16.
    EXPECT_EQ(quick_phrases::forGame(2)[3], quick_phrases::builtIn()[0]);
    EXPECT_EQ(quick_phrases::forGame(2)[19], quick_phrases::builtIn()[16]);
    openChat();
    // The button shows the first 20 characters, the last of them a space, followed by three dots.
    // The tap below still sends the whole phrase.
    EXPECT_TRUE(showsText("Một câu nói rất dài ..."));
    tapNamed("quick2");
    EXPECT_EQ(sentMessages(), std::vector<std::string>{"Một câu nói rất dài hơn hai mươi ký tự"});
    EXPECT_EQ(find("chatLayer"), nullptr);
}

TEST_F(ChatTest, ALongServerListIsUsedWholeAndFitsTheList) {
    config_chat::tlmnChatList.clear();
    for (int i = 0; i < 30; ++i) config_chat::tlmnChatList.push_back("câu " + std::to_string(i));
    table->setRoomInfo(2, 1000, 1);
    auto* list = dynamic_cast<engine::ui::ScrollView*>(findAny("quickChatList"));
    // Twenty is a minimum, not a cap: 30 server phrases give 30 buttons with no built-in ones
    // added.
    ASSERT_EQ(list->getChildrenCount(), 30u);
    EXPECT_GE(list->getInnerContainerSize().height, 8 * 80.0f);
    // The lowest buttons are the ones at risk: if the inner container did not grow with the list,
    // they would end up below zero.
    for (engine::Node* button : list->getChildren()) EXPECT_GT(button->getPositionY(), 0);
}

TEST_F(ChatTest, TextMessageShowsABubbleAndAHistoryLine) {
    openChat();
    roomMessage(1, "xin chào");
    EXPECT_NE(find("chatLayer"), nullptr) << "another player's line leaves the chat open";
    engine::ui::ImageView* bubble = bubbleOf(77);
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_EQ(bubble->getChildByName<engine::Label*>("labelChat")->getString(), "xin chào");
    EXPECT_EQ(table->getHistoryLineCount(), 1);
    EXPECT_TRUE(showsText("Bình:  "));
    // The seat on the right gets its bubble to the left of it.
    EXPECT_EQ(bubble->getAnchorPoint(), engine::Vec2(1, 0.5f));
    // The bubble has gone by 2.7 s after the message.
    advance(2.7f);
    EXPECT_FALSE(bubble->isVisible());

    roomMessage(0, "của tôi");
    EXPECT_EQ(find("chatLayer"), nullptr) << "the own line coming back closes the chat";
    EXPECT_EQ(table->getHistoryLineCount(), 2);
}

TEST_F(ChatTest, ASecondLineRestartsTheBubble) {
    roomMessage(1, "một");
    advance(2.0f);
    roomMessage(1, "hai");
    // Now 4 s after the first line but only 2 s after the second. Had the first line's time kept
    // running, the bubble would be hidden by now. The single child shows that the same bubble is
    // used again.
    advance(2.0f);
    engine::ui::ImageView* bubble = bubbleOf(77);
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_EQ(bubble->getChildByName<engine::Label*>("labelChat")->getString(), "hai");
    EXPECT_EQ(findAny("bubbleLayer")->getChildrenCount(), 1u);
}

TEST_F(ChatTest, EmotionShowsItsIconAndNoHistory) {
    roomMessage(1, "@emo_royal7");
    engine::ui::ImageView* bubble = bubbleOf(77);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getContentSize(), engine::Size(142, 125));
    EXPECT_EQ(table->getHistoryLineCount(), 0);
    auto* label = bubble->getChildByName<engine::Label*>("labelChat");
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(label->getContentSize(), engine::Size(30, 50)) << "the label as made: its width + 30 by 50";
    EXPECT_TRUE(bubble->isVisible());
}

TEST_F(ChatTest, AnEmotionLookalikeIsShownAsText) {
    // Emotions end at 20, so code 21 is treated as ordinary text and also gets a history line.
    roomMessage(1, chat_bubble::emotionCode(21));
    engine::ui::ImageView* bubble = bubbleOf(77);
    EXPECT_EQ(table->getHistoryLineCount(), 1);
    EXPECT_EQ(bubble->getChildByName<engine::Label*>("labelChat")->getString(), "@emo_royal21");
    EXPECT_TRUE(bubble->getChildByName<engine::Label*>("labelChat")->isVisible());
    // Zero means "not an emotion". A leading zero in the number or anything before the prefix is
    // enough to get it.
    EXPECT_EQ(chat_bubble::emotionNumber("@emo_royal7"), 7);
    EXPECT_EQ(chat_bubble::emotionNumber("@emo_royal07"), 0);
    EXPECT_EQ(chat_bubble::emotionNumber("x@emo_royal7"), 0);
}

TEST_F(ChatTest, BubbleStandsBySeatsHeldInALayer) {
    engine::Node* seats = engine::Node::create();
    // The seat sits at x = 540 inside a layer shifted by 100, so its place on the screen is 640.
    // The bubble starts half a seat width further right, at 727.5.
    seats->setPosition(100, 0);
    table->addChild(seats, 10);
    UserInfo* seat = UserInfo::initUserInfo(3, 88, "dung", 0, 0, "", 0, "", 0, 0);
    seat->setPosition(540, 120);
    seats->addChild(seat);
    roomMessage(3, "ở đây");
    engine::ui::ImageView* bubble = bubbleOf(88);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_NEAR(bubble->getPositionX(), 640 + 175 / 2.0f, 1e-3) << "the seat's place on the screen";
}

TEST_F(ChatTest, AMessageFromAnEmptySeatIsIgnored) {
    roomMessage(3, "ai đây?");
    EXPECT_EQ(findAny("bubbleLayer")->getChildrenCount(), 0u);
    EXPECT_EQ(table->getHistoryLineCount(), 0);
    // The message is still taken from the queue, although nobody sits at position 3 to show it
    // for.
    EXPECT_EQ(table->taken.back(), "pm");
}

TEST_F(ChatTest, BubblePlacementBySeat) {
    const engine::Size window(1280, 720);
    const engine::Size seat(175, 185);
    struct Case {
        engine::Vec2 at;
        engine::Vec2 anchor;
        engine::Vec2 position;
    };
    // Half a seat is 87.5 by 92.5. At mid height the bubble goes towards the middle of the window,
    // 30 up: 200 + 87.5 = 287.5 on the left, 1100 - 87.5 = 1012.5 on the right. At the top it goes
    // outwards and 30 down, or straight below when the seat is centred. The low centre seat gets
    // it above its upper edge: 60 + 92.5 + 30 = 182.5.
    const Case cases[] = {
        {{640, 60}, {0, 0.5f}, {727.5f, 60 + 92.5f + 30}},
        {{200, 300}, {0, 0.5f}, {287.5f, 330}},
        {{1100, 300}, {1, 0.5f}, {1012.5f, 330}},
        {{200, 690}, {1, 0.5f}, {112.5f, 660}},
        {{1100, 690}, {0, 0.5f}, {1187.5f, 660}},
        {{640, 690}, {0.5f, 0.5f}, {640, 660}},
    };
    for (const Case& c : cases) {
        const chat_bubble::Placement p = chat_bubble::placeText(c.at, seat, 50, window);
        EXPECT_EQ(p.anchor, c.anchor) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(p.position.x, c.position.x, 1e-3);
        EXPECT_NEAR(p.position.y, c.position.y, 1e-3);
    }
}

TEST_F(ChatTest, HistoryGrowsToTheTopAndKeepsEveryLine) {
    for (int i = 0; i < 30; ++i) table->addHistoryChat("an", "dòng " + std::to_string(i));
    auto* history = dynamic_cast<engine::ui::ScrollView*>(findAny("chatHistory"));
    EXPECT_EQ(history->getChildrenCount(), 30u);
    // However many lines are added, the top edge of the view stays within the 720 high window; the
    // 0.01 allows for float rounding.
    EXPECT_LE(history->getPositionY() + history->getContentSize().height, 720.01f);
    EXPECT_EQ(table->getHistoryLineCount(), 30);
}

}  // namespace
