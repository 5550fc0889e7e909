// The lobby's controls whose effect is a device action, tapped as a player taps them and reaching the main
// activity of a real Java VM: an in-app purchase, the support call and chat, an announcement's link, and the
// free-gold offers (like, share, rate).
#include <functional>
#include <string>
#include <vector>

#include "JavaActivityFixture.h"
#include "6_state/game_config.h"
#include "2_lobby/config_freecoin.h"

namespace lobbytest {
namespace {

// Builds responses for the shop, the announcements and the free-gold state, then taps lobby
// controls and compares the calls that reach the Java activity. One table drives the test: a row
// arranges its state, taps its widgets in order and expects a single call with its arguments. The
// loop opens a new lobby for each row, and the two support rows open it once more after setting
// their contact. Contacts, page id and share texts are static, so the fixture restores or clears
// them after the test.
std::shared_ptr<connection_object> storeItems() {
    connection_object::object_list items;
    for (const char* product : {"gold.pack.1", "gold.pack.2"}) {
        auto item = std::make_shared<connection_object>();
        item->putString("item", product);
        item->putInt("itemCost", 22000);
        item->putInt("goldAmount", 20000);
        items.push_back(item);
    }
    auto iap = std::make_shared<connection_object>();
    iap->putObjArray("items", items);
    auto config = std::make_shared<connection_object>();
    config->putObject("iapGoogle", *iap);
    return config;
}

std::shared_ptr<connection_object> announcements() {
    connection_object::object_list list;
    // The index goes into the title, body and link of each entry, so a tap on announcementTab1
    // must give the link ending in 1 and a mix-up of entries shows.
    for (int i = 0; i < 3; ++i) {
        auto a = std::make_shared<connection_object>();
        a->putString("title", "T" + std::to_string(i));
        a->putString("content", "Body " + std::to_string(i));
        a->putString("url", "https://news.test/" + std::to_string(i));
        list.push_back(a);
    }
    auto push = std::make_shared<connection_object>();
    push->putObjArray("announcements", list);
    push->putString("marquees", "[]");
    return push;
}

// The free-gold state of "p5" with the share texts and the rate row on.
std::shared_ptr<connection_object> freeGold() {
    // The three texts differ, so the SHARE row also proves their order in the call: caption,
    // description, link.
    connection_object config;
    config.putString("fbShareCaption", "Chơi bài");
    config.putString("fbShareDesciption", "Tiến lên");
    config.putString("fbShareLink", "https://play.test/k7");
    config.putBool("disableRateApp", false);
    auto push = std::make_shared<connection_object>();
    push->putObject("freeCoinConfig", config);
    return push;
}

// Keeps the static values that the rows change from reaching later tests.
class LobbyJavaTest : public JavaActivityFixture {
protected:
    void SetUp() override {
        // Taken before the base set-up, so the copies hold the values from before this test.
        // TearDown reads them back by index, so the order here must match its 0, 1 and 2.
        saved_ = {game_config::__PHONE__, game_config::__FBSUPPORT__, game_config::__FB_PAGEID__};
        JavaActivityFixture::SetUp();
    }
    void TearDown() override {
        game_config::__PHONE__ = saved_[0];
        game_config::__FBSUPPORT__ = saved_[1];
        game_config::__FB_PAGEID__ = saved_[2];
        // The free-gold answer of the SHARE and RATE rows fills these fields, and no saved copy
        // exists, so they are reset to fixed values instead.
        config_freecoin::fbShareCaption.clear();
        config_freecoin::fbShareDesciption.clear();
        config_freecoin::fbShareLink.clear();
        config_freecoin::disableRateApp = true;
        user_info::fbId = -1;
        JavaActivityFixture::TearDown();
    }

    std::vector<std::string> saved_;  // the support contacts and the page id of the metadata
};

TEST_F(LobbyJavaTest, EachControlHandsItsValuesToTheDevice) {
    struct Case {
        const char* name;
        std::function<void()> arrange;  // the responses and the layer the player sees
        std::vector<const char*> taps;
        // The expected call as text: the method name, then its arguments in brackets, parted by
        // commas without blanks.
        const char* call;
    };
    const Case cases[] = {
        {"the second in-app purchase row buys its own store item",
         [this] {
             // The items arrive before the shop opens. Rows are numbered from 0, so btnIap1 is the
             // second product, gold.pack.2.
             answer("p3", storeItems());
             lobby_->showBuyGoldLayer(true);
         },
         {"tabTopupIap", "btnIap1"}, "sendIAP(gold.pack.2)"},
        {"the support call dials the number of the metadata, without the blanks it is written with",
         [this] {
             game_config::__PHONE__ = "1900 1234";
             lobby_ = openLobby();
             lobby_->showSupportLayer(true);
         },
         {"btnSupportCall"}, "CallMobileSupport(19001234)"},
        {"the support chat opens the link as it is at the tap",
         [this] {
             game_config::__FBSUPPORT__ = "https://m.me/old";
             lobby_ = openLobby();
             // Changed after the lobby was built: a link captured at opening would still be the
             // old one and fail the row.
             game_config::__FBSUPPORT__ = "https://m.me/k7support";
             lobby_->showSupportLayer(true);
         },
         {"btnSupportChat"}, "callFacebookMessage(https://m.me/k7support)"},
        {"the link of the chosen announcement opens in the browser", [this] { answer("p4", announcements()); },
         {"announcementTab1", "btnAnnouncementLink"}, "OpenUrl(https://news.test/1)"},
        {"LIKE likes the page of the metadata",
         [this] {
             // Set after the loop has opened the lobby, so the page id must be read later than
             // that.
             game_config::__FB_PAGEID__ = "1234567";
             lobby_->showGiftLayer(true);
         },
         {"btnLikePage"}, "likeFaceBook(1234567)"},
        {"SHARE posts the texts of the free-gold state",
         [this] {
             answer("p5", freeGold());
             lobby_->showGiftLayer(true);
         },
         {"btnShareGame"}, "shareContentFacebook(Chơi bài,Tiến lên,https://play.test/k7)"},
        {"RATE opens the store page",
         [this] {
             answer("p5", freeGold());
             lobby_->showGiftLayer(true);
         },
         {"btnRateApp"}, "ShowGooglePlay()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before openLobby so that the new lobby already sees the account; TearDown puts it
        // back to -1.
        user_info::fbId = 12345;  // a social-network account: LIKE and SHARE can be tapped
        lobby_ = openLobby();
        c.arrange();
        // From the second row on, this also needs the previous row's call to be gone from the
        // list.
        EXPECT_TRUE(actions().empty()) << "nothing before the tap";
        // The order matters, since tapNamed finds visible widgets and returns false otherwise: the
        // tab has to be tapped before the button it reveals.
        for (const char* widget : c.taps) ASSERT_TRUE(tapNamed(widget)) << widget;
        // Compares the whole list, so an extra call fails the row as much as a wrong argument.
        EXPECT_EQ(actions(), std::vector<std::string>{c.call});
    }
}

}  // namespace
}  // namespace lobbytest
