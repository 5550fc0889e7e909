// The table kit itself: the stand-in art, name paths, the dispatcher road and the request log.
#include <gtest/gtest.h>

#include "TableKit.h"
#include "TestTable.h"
#include "5_services/images/atlas_cache.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"
#include "7_wire/wire_messages.h"

namespace {

using KitTest = table_kit::TableTest;

// Checks the helpers that other table tests rely on, mostly with a TestTable as the screen under
// them. Server messages wait in a queue that queuedCodes shows, until deliver hands them to the
// screen, which notes the codes it took. Requests go the other way: a tap on a widget ends as an
// entry in sent(). Widgets are looked up by name, where find wants a shown node and findAny
// accepts a hidden one.
TEST_F(KitTest, StandInArtHasTheListedSizes) {
    engine::SpriteFrame* card = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("card_51.png");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getOriginalSize(), engine::Size(120, 148));
    ASSERT_NE(atlas_cache::getSpriteFrame("play.plist", "bg_usename.png"), nullptr);
    EXPECT_EQ(atlas_cache::getSpriteFrame("play.plist", "bg_usename.png")->getOriginalSize(), engine::Size(170, 56));
    engine::Texture2D* file = engine::Director::getInstance()->getTextureCache()->addImage("bg_play.png");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->getContentSize(), engine::Size(1280, 720));
}

TEST_F(KitTest, NamePathsMatchAncestorsInOrder) {
    open<TestTable>();
    EXPECT_NE(find("btnBack"), nullptr);
    // A path names the ancestor first and the node last, so the reversed path below finds nothing,
    // even among hidden nodes.
    EXPECT_EQ(find("chatLayer/btnSendChat"), nullptr) << "hidden with its layer";
    EXPECT_NE(findAny("chatLayer/btnSendChat"), nullptr);
    EXPECT_EQ(findAny("btnSendChat/chatLayer"), nullptr);
    EXPECT_EQ(findAny("nothing"), nullptr);
}

TEST_F(KitTest, ProtobufMessagesTakeTheDispatchersRoad) {
    TestTable* table = open<TestTable>();
    table->seat(2, 55, "cuong", 100, "Cường");
    game::message::protobuf::common::PBPublicMessage message;
    message.set_position(2);
    message.set_message("chào");
    serverSendsMessage("pm", message);
    // The queue is read before deliver, which empties it.
    EXPECT_EQ(queuedCodes(), std::vector<std::string>{"pm"});
    ASSERT_TRUE(deliver());
    EXPECT_EQ(table->taken, std::vector<std::string>{"pm"});
    EXPECT_TRUE(showsText("chào"));
    EXPECT_EQ(table->getHistoryLineCount(), 1);

    // Parameters the dispatcher does not accept never reach the table.
    serverSendsParams("zz", table_kit::tree().text("m", "unknown code"));
    EXPECT_TRUE(queuedCodes().empty());
}

TEST_F(KitTest, RequestsAreRecordedWithTheirRoom) {
    table_kit::Room table;
    table.roomId = 33;
    room(table);
    TestTable* screen = open<TestTable>();
    screen->setMarquee(false);
    // Leaving sends one "lr" addressed to the room set above, so toZone is false, unlike the
    // jackpot's "jh" request.
    tapNamed("btnBack");
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].cmd, "lr");
    EXPECT_EQ(sent()[0].roomId, 33);
    EXPECT_FALSE(sent()[0].toZone());
    clearSent();
    EXPECT_TRUE(sent().empty());
}

}  // namespace

namespace {

TEST_F(KitTest, ShowsFrameReadsSpritesImagesAndButtons) {
    open<TestTable>();
    EXPECT_TRUE(table_kit::showsFrame(find("btnBack"), "back_icon.png"));
    EXPECT_FALSE(table_kit::showsFrame(find("btnBack"), "chat_icon.png"));
    EXPECT_TRUE(table_kit::showsFrame(findAny("chatBackdrop"), "marquee.png") == false) << "a file, not a frame";
    EXPECT_TRUE(table_kit::showsFrame(findAny("spinner"), "loading_f1.png", "daily.plist"));
    // A null node gives false, so the result of a failed find can be passed straight in.
    EXPECT_FALSE(table_kit::showsFrame(nullptr, "back_icon.png"));
}

}  // namespace
