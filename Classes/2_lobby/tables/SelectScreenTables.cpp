// The lobby's game tiles, the table list with its sortable columns and right-hand panel, the make-room
// popup, and the switch to a joined table's scene.
#include <cstdio>

#include "5_services/AudioManager.h"
#include "5_services/dialogs/DialogParts.h"
#include "4_net/GameTransition.h"
#include "5_services/SoundName.h"
#include "5_services/Utils.h"
#include "6_state/game_config.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintActions.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/label/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "2_lobby/SelectScreen.h"
#include "6_state/lobby_info.h"
#include "2_lobby/lobby_widgets.h"
#include "6_state/room_info.h"
#include "2_lobby/tables/table_sort.h"
#include "6_state/user_info.h"
#include "4_net/Connector.h"
#include "7_wire/connection_object.h"
#include "4_net/extcmd.h"

namespace {

using engine::ui::Widget;

// Resting scale of a tile. createSelectGameLayer sets it on the button and also hands it to
// pressFeel, so the two uses must stay equal.
constexpr float kTileScale = 0.95f;
// Goes out as "t" in the requests of both onPlayNow and onJoinTable, so a change here alters both.
constexpr int kQuickJoinKind = 3;
const engine::Color3B kRowText(180, 202, 203);
const engine::Color4B kRowOutline(8, 84, 74, 255);
const engine::Color3B kPressedHeader(100, 100, 100);
const engine::Color3B kPlayersBar(132, 248, 151);
// Width of the players fill at a full table. showSelectTable multiplies it by table_sort::fill, so
// 3 of 4 seats give 86 * 0.75 = 64.5.
constexpr float kPlayersBarWidth = 86.0f;
// showMakeRoomLayer puts these in two rows of three, with k >= 3 on the second row, so a seventh
// button would land on top of the fourth.
constexpr int kStakeButtons = 6;
constexpr float kStakeCoinScale = 0.6f;
constexpr float kBesideGap = 8.0f;
constexpr float kBadgeScale = 2.0f;

// gameType ties a tile to the rest of the lobby: it is sent when the tile is tapped and picks the
// banner in bannerFrame. A new tile also needs a case in openTableScene.
struct Tile {
    const char* frame;
    int gameType;
};
// Columns left to right, top row then bottom row.
const Tile kTopTiles[] = {{"tldl.png", 5}, {"phom.png", 1}, {"sam.png", 4}, {"lieng.png", 8}};
// Both rows must hold four tiles, because bannerFrame and createSelectGameLayer step through them
// with a fixed count of 4.
const Tile kBottomTiles[] = {{"tlmn.png", 2}, {"bacay.png", 3}, {"xocdia.png", 9}, {"maubinh.png", 11}};

// The banner frame of each game type; types without one keep the banner shown.
const char* bannerFrame(int gameType) {
    // Inside this list the arrays decay to pointers and lose their length, hence the literal 4
    // below. For type 9 the top row has no match and the bottom row gives "xocdia.png".
    for (const auto* row : {kTopTiles, kBottomTiles}) {
        for (int k = 0; k < 4; ++k) {
            if (row[k].gameType == gameType) return row[k].frame;
        }
    }
    // A null result makes showTableBanner return before it touches the picture or the tag.
    return nullptr;
}

// The columns of a row: centre and width as parts of the list's width.
struct Column {
    const char* header;
    const char* name;
    float centre;
    float width;
};
// The order matters: createSelectTableLayer pairs entry c with entry c of its own sort column
// list, and showSelectTable places its labels by index 0 to 3. On a list 1000 wide, the stake
// column is centred at 298 and runs from 172, where the first column ends, to 424.
const Column kColumns[] = {{"text_ban.png", "btnSortTable", 0.086f, 0.172f},
                           {"text_cuoc.png", "btnSortStake", 0.298f, 0.252f},
                           {"text_songuoi.png", "btnSortPlayers", 0.569f, 0.29f},
                           {"text_trang_thai.png", "btnSortStatus", 0.83f, 0.286f}};

// Shared exit for the requests in this file. The connector is fetched anew on each call instead of
// being kept, and the body's shared pointer is moved on to it.
void send(const std::string& cmd, std::shared_ptr<connection_object> body) {
    GameTransition::getInstance()->getConnector()->send(cmd, std::move(body), false);
}

// The row must already have its content size, since the label is centred on half the row's height.
// The label is returned after being added so that the caller can name it or change its anchor.
engine::Label* rowLabel(engine::Node* row, const std::string& text, float x) {
    engine::Label* label = engine::Label::createWithTTF(text, game_config::__GAMEFONT_TTF__, 28);
    label->setColor(kRowText);
    label->enableOutline(kRowOutline, 2);
    label->setPosition(engine::Vec2(x, row->getContentSize().height / 2));
    row->addChild(label);
    return label;
}

// Used for both the status badge and the players fill, so the two agree in a row. Leaving out a
// default lets the compiler warn when a Badge value is added without a case here.
const char* badgeFrame(table_sort::Badge badge) {
    switch (badge) {
        case table_sort::Badge::kPlaying: return "slide_nguoi3.png";
        case table_sort::Badge::kFull: return "slide_nguoi2.png";
        case table_sort::Badge::kWaiting: break;
    }
    return "slide_nguoi.png";
}

}  // namespace

// ---- Game tiles ------------------------------------------------------------------------------------------

void SelectScreen::createSelectGameLayer() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    selectGameLayer = addLobbyLayer("selectGameLayer", kZBase, false);
    // The layout is measured on a 1280 x 720 design and scaled to the window, while the tile
    // spacing of 210 stays fixed.
    const float height = 420 * window.height / 720;
    const float bottom = 115 * window.height / 720;
    const float border = 100 * window.width / 1280;
    // 840 is four tiles of 210. At 1280 wide the border is 100 and the gap (1280 - 200 - 840) / 3
    // = 80, which puts the tile centres at 205, 495, 785 and 1075.
    const float gap = (window.width - 2 * border - 840) / 3;
    for (int k = 0; k < 4; ++k) {
        const float x = border + 105 + k * (210 + gap);
        // Each pass places one column: the upper tile 93 below the area's top and the lower tile
        // 93 above its bottom. At 720 high that is y = 442 and y = 208.
        for (const auto& [tile, y] : {std::make_pair(kTopTiles[k], bottom + height - 93),
                                      std::make_pair(kBottomTiles[k], bottom + 93)}) {
            auto* button = engine::ui::Button::create(tile.frame, tile.frame, tile.frame,
                                                      Widget::TextureResType::PLIST);
            button->setName("btnGame" + std::to_string(tile.gameType));
            button->setScale(kTileScale);
            button->setPosition(engine::Vec2(x, y));
            // Copied into a plain int because a lambda cannot capture a structured binding before
            // C++20. The copy also outlives the loop's pair, which is gone by the time a tile is
            // tapped.
            const int gameType = tile.gameType;
            lobby_widgets::pressFeel(button, kTileScale, [this, gameType] { onSelectGameTile(gameType); });
            selectGameLayer->addChild(button);
        }
    }
}

void SelectScreen::onSelectGameTile(int gameType) {
    // Without a login the tap ends at the login layer: the game type stays as it was and no
    // request goes out.
    if (!lobby_info::__LOGINED__) {
        showDangNhapLayer(true);
        return;
    }
    showMarquee(true);
    setRotating(true);
    // Stored before the request is sent, not on its reply. createSelectTableLayer reads the same
    // value to choose its first banner.
    lobby_info::__GAME_TYPE__ = gameType;
    auto body = std::make_shared<connection_object>();
    body->putByte("g", static_cast<uint8_t>(gameType));
    send(extcmd::__SELECT_GAME__, body);
}

void SelectScreen::showSelectGameLayer(bool show) {
    if (selectGameLayer) selectGameLayer->setVisible(show);
}

// ---- Table list ------------------------------------------------------------------------------------------

void SelectScreen::createSelectTableLayer() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    selectTableLayer = addLobbyLayer("selectTableLayer", kZBase, false);
    // Between the bottom bar and the top bar, with the 54-high header strip on top of the rows.
    engine::SpriteFrame* topBar = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("top_bg.png");
    // If the top bar's frame is not loaded, 90 stands in for its height so that the list still
    // gets a sensible size.
    const float topBarHeight = topBar ? topBar->getOriginalSize().height : 90;
    const engine::Vec2 listOrigin(20, 100);
    // The height is what remains after the 100 below the list, the top bar, the header strip and a
    // gap of 16. With a window of 720 and a bar of 90 that is 720 - 100 - 90 - 54 - 16 = 460.
    const engine::Size listSize(window.width * 0.68f, window.height - listOrigin.y - topBarHeight - 54 - 16);

    auto* frame = engine::ui::ImageView::create("bg_chon_phong.png", Widget::TextureResType::PLIST);
    frame->setScale9Enabled(true);
    // The background is 54 taller than the list so that it lies behind the header strip as well as
    // the rows.
    frame->setContentSize(engine::Size(listSize.width, listSize.height + 54));
    frame->setAnchorPoint(engine::Vec2(0, 0));
    frame->setPosition(listOrigin);
    selectTableLayer->addChild(frame);

    auto* header = engine::ui::ImageView::create("title_table.png", Widget::TextureResType::PLIST);
    header->setScale9Enabled(true);
    header->setContentSize(engine::Size(listSize.width, 54));
    header->setAnchorPoint(engine::Vec2(0, 0));
    header->setPosition(engine::Vec2(listOrigin.x, listOrigin.y + listSize.height));
    header->setName("tableHeader");
    header->setTouchEnabled(true);
    selectTableLayer->addChild(header);
    // Must follow the order of kColumns, since index c takes the picture, name and place from
    // there and the sort column from here.
    const table_sort::Column columns[] = {table_sort::kTableNumber, table_sort::kStake, table_sort::kPlayers,
                                          table_sort::kStatus};
    for (int c = 0; c < 4; ++c) {
        auto* button = engine::ui::Button::create(kColumns[c].header, kColumns[c].header, kColumns[c].header,
                                                  Widget::TextureResType::PLIST);
        button->setName(kColumns[c].name);
        // Each header spans its column, so a tap anywhere over the column sorts it.
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize(engine::Size(kColumns[c].width * listSize.width, button->getContentSize().height));
        button->setPosition(engine::Vec2(kColumns[c].centre * listSize.width, 27));
        const table_sort::Column column = columns[c];
        // A touch listener is used rather than a click listener because the tint has to change on
        // press. The raw button pointer is usable here because the button itself holds this
        // listener.
        button->addTouchEventListener([this, button, column](engine::Ref*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::BEGAN) {
                button->setColor(kPressedHeader);
                return;
            }
            // Sliding the finger keeps the pressed tint until the touch ends or is cancelled.
            if (type == Widget::TouchEventType::MOVED) return;
            // A cancelled touch reaches this line too, so the header gets its colour back, but it
            // stops short of sorting.
            button->setColor(engine::Color3B::WHITE);
            if (type == Widget::TouchEventType::ENDED) sortTables(column);
        });
        header->addChild(button);
    }
    auto* refresh = engine::ui::Button::create("f5_icon.png", "f5_icon.png", "f5_icon.png",
                                               Widget::TextureResType::PLIST);
    refresh->setName("btnRefresh");
    // At a window width of 1280 the list is about 870 wide, and the status header ends near 847,
    // past this icon's centre at 840. The icon is added after the column headers so that it lies
    // above that one.
    refresh->setPosition(engine::Vec2(listSize.width - 30, 27));
    refresh->addClickEventListener([this](engine::Ref*) { onRefreshTables(); });
    header->addChild(refresh);

    tableRows = engine::ui::ScrollView::create();
    tableRows->setName("tableRows");
    tableRows->setContentSize(listSize);
    tableRows->setAnchorPoint(engine::Vec2(0, 0));
    tableRows->setPosition(listOrigin);
    tableRows->setScrollBarEnabled(false);
    tableRows->setBounceEnabled(true);
    selectTableLayer->addChild(tableRows);

    // The right-hand panel: the game banner, the player count and the two join buttons.
    tablePanel = addLobbyLayer("tablePanel", kZBase, false);
    // The list ends at 20 plus 0.68 of the window's width, about 890 of 1280, so a centre at 0.85,
    // or 1088, lies in the space to its right.
    const float panelX = window.width * 0.85f;
    // Added back to front: these two pictures first, then the banner on top of them.
    for (const char* back : {"vanh.png", "de.png"}) {
        if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(back)) {
            sprite->setPosition(engine::Vec2(panelX, window.height * 0.6f));
            tablePanel->addChild(sprite);
        }
    }
    engine::Sprite* banner = engine::Sprite::create();
    banner->setName("tableBanner");
    // -1 marks a banner that has no game yet. It stays so if the current game type has no tile
    // picture.
    banner->setTag(-1);
    banner->setPosition(engine::Vec2(panelX, window.height * 0.6f));
    tablePanel->addChild(banner);
    // Has to come after the banner is named and added, because showTableBanner looks it up by name
    // among the panel's children.
    showTableBanner(lobby_info::__GAME_TYPE__);
    engine::Label* players = engine::Label::createWithBMFont(game_config::__SF_30_FONT__, "CCU");
    // Placeholder text until showSelectTable finds this label by its name and writes the player
    // total into it.
    players->setName("lbCCU");
    players->setColor(engine::Color3B(255, 60, 60));
    // 10 above the banner (a tile picture, 230 high).
    players->setPosition(engine::Vec2(panelX, window.height * 0.6f + 115 + 10 + 13));
    tablePanel->addChild(players);
    const struct {
        const char* name;
        const char* title;
        float y;
        void (SelectScreen::*action)();
    } buttons[] = {{"btnPlayNow", "CHƠI NGAY", window.height * 0.32f, &SelectScreen::onPlayNow},
                   {"btnMakeRoom", "TẠO PHÒNG", window.height * 0.2f, &SelectScreen::onOpenMakeRoom}};
    for (const auto& entry : buttons) {
        engine::ui::Button* button = dialog_parts::createButton(
            {"dang_nhap_button.png", "dang_ky_button.png", entry.title, 22, engine::Color3B::WHITE});
        button->setTitleFontName(game_config::__GAMEFONT_ITALIC_BOLD_TTF__);
        button->setName(entry.name);
        button->setPosition(engine::Vec2(panelX, entry.y));
        // Copied out because the buttons array is local and no longer exists when the button is
        // tapped.
        const auto action = entry.action;
        lobby_widgets::pressFeel(button, 1.0f, [this, action] { (this->*action)(); });
        tablePanel->addChild(button);
    }
}

void SelectScreen::showSelectTableLayer(bool show) {
    if (selectTableLayer) selectTableLayer->setVisible(show);
}

void SelectScreen::showTablePanel(bool show) {
    if (tablePanel) tablePanel->setVisible(show);
}

void SelectScreen::showTableBanner(int gameType) {
    const char* frame = bannerFrame(gameType);
    auto* banner = tablePanel ? dynamic_cast<engine::Sprite*>(tablePanel->getChildByName("tableBanner")) : nullptr;
    // An unknown game type leaves both the picture and the tag as they were.
    if (!frame || !banner) return;
    if (engine::SpriteFrame* found = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)) {
        banner->setSpriteFrame(found);
    }
    // The tag tells scripts and tests which game the banner shows.
    banner->setTag(gameType);
}

void SelectScreen::clearTableRows() {
    if (tableRows) tableRows->getInnerContainer()->removeAllChildren();
}

void SelectScreen::showSelectTable() {
    // The old rows go before the check, so a missing room list leaves an empty table instead of
    // stale rows.
    clearTableRows();
    if (!tableRows || !lobby_info::roomSizeObj->containsKey("goldRooms")) return;
    // A copy of the list, though its entries still point to the shared room objects. Rows are
    // built in the stored order, which sortTables may have changed.
    const table_sort::Rooms rooms = *lobby_info::roomSizeObj->getObjectArray("goldRooms");
    const engine::Size view = tableRows->getContentSize();
    const float rowHeight = 85 * engine::Director::getInstance()->getWinSize().height / 720;
    const float total = rowHeight * rooms.size();
    tableRows->setInnerContainerSize(engine::Size(view.width, total));
    tableRows->jumpToTop();
    // Rows are placed downwards from here. Three rows of 85 make 255, less than a view of 460, so
    // the first centre is at 460 - 42.5 = 417.5 and the list starts at the top of the view. Ten
    // rows make 850, and the first centre is at 807.5.
    const float top = std::max(total, view.height);
    int players = 0;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        // A null entry still uses up its index, so its place in the list stays blank and the row
        // names keep matching positions in the array.
        if (!rooms[i]) continue;
        const connection_object& room = *rooms[i];
        players += room.getInt("userCount");
        auto* row = engine::ui::ImageView::create("line1.png", Widget::TextureResType::PLIST);
        row->setName("tableRow" + std::to_string(i));
        row->setScale9Enabled(true);
        row->setContentSize(engine::Size(view.width, rowHeight));
        row->setOpacity(i % 2 == 1 ? 200 : 100);
        row->setTouchEnabled(true);
        row->setSwallowTouches(true);
        row->setPosition(engine::Vec2(view.width / 2, top - (i + 0.5f) * rowHeight));
        // Held by value in the listener, so a tap sends the id this row was built with even if the
        // list has changed since.
        const int roomId = room.getInt("roomId");
        row->addClickEventListener([this, roomId](engine::Ref*) { onJoinTable(roomId); });
        tableRows->getInnerContainer()->addChild(row);

        if (engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("line_space_list.png")) {
            // Stretches the line to 98% of the row. The lower bound of 1 prevents a division by
            // zero for a picture without width.
            line->setScaleX(0.98f * view.width / std::max(1.0f, line->getContentSize().width));
            line->setPosition(engine::Vec2(view.width / 2, 0));
            row->addChild(line);
        }
        rowLabel(row, std::to_string(roomId), kColumns[0].centre * view.width)->setName("lbTable");
        engine::Label* stake =
            rowLabel(row, Utils::formatNumberDisplay(room.getInt("stakes")), kColumns[1].centre * view.width);
        stake->setName("lbStake");
        if (engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("newcoin.png")) {
            coin->setName("stakeCoin");
            coin->setScale(kStakeCoinScale);
            // The content size does not include the node's scale, so the scale is applied by hand.
            const float coinHalf = coin->getContentSize().width * kStakeCoinScale / 2;
            // Stake text is centred on its column, so half its width leads to its right edge. With
            // text at 259 and 80 wide and a coin picture 50 wide, x = 259 + 40 + 8 + 15 = 322.
            coin->setPosition(engine::Vec2(
                stake->getPositionX() + stake->getContentSize().width / 2 + kBesideGap + coinHalf, rowHeight / 2));
            row->addChild(coin);
        }
        const std::string count =
            std::to_string(room.getInt("userCount")) + "/" + std::to_string(room.getInt("size"));
        const float playersX = kColumns[2].centre * view.width;
        if (engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("bg_songuoi.png")) {
            bar->setColor(kPlayersBar);
            bar->setPosition(engine::Vec2(playersX, rowHeight / 2));
            row->addChild(bar);
        }
        auto* fill = engine::ui::ImageView::create(badgeFrame(table_sort::badge(room)), Widget::TextureResType::PLIST);
        fill->setName("playersFill");
        fill->setScale9Enabled(true);
        // Anchored at its left edge so that the fill grows to the right as seats are taken.
        fill->setAnchorPoint(engine::Vec2(0, 0.5f));
        fill->setContentSize(engine::Size(static_cast<float>(kPlayersBarWidth * table_sort::fill(room)), 10));
        fill->setPosition(engine::Vec2(playersX - kPlayersBarWidth / 2 + 4, rowHeight / 2));
        row->addChild(fill);
        // Added after the bar and the fill so that the count is drawn over them.
        rowLabel(row, count, playersX)->setName("lbPlayers");
        const float statusX = kColumns[3].centre * view.width;
        engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(badgeFrame(table_sort::badge(room)));
        // The status text ends just left of the badge, which stands on the column's centre.
        const float badgeHalf = badge ? badge->getContentSize().width * kBadgeScale / 2 : 0;
        engine::Label* status = rowLabel(row, table_sort::statusText(room), statusX - badgeHalf - kBesideGap);
        status->setName("lbStatus");
        // rowLabel leaves the label centred on its x. Moving the anchor to the right edge makes
        // the same x the end of the text, whatever its length.
        status->setAnchorPoint(engine::Vec2(1, 0.5f));
        if (badge) {
            badge->setName("statusBadge");
            badge->setScale(kBadgeScale);
            badge->setPosition(engine::Vec2(statusX, rowHeight / 2));
            // Just the badges of waiting tables pulse, darkening and brightening once a second.
            // The action runs until the row is removed.
            if (table_sort::badge(room) == table_sort::Badge::kWaiting) {
                badge->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    engine::TintTo::create(0.5f, 180, 180, 180), engine::TintTo::create(0.5f, 255, 255, 255),
                    nullptr)));
            }
            row->addChild(badge);
        }
    }
    // tablePanel is used without a null check, so createSelectTableLayer must have completed
    // before rows are shown.
    if (auto* label = dynamic_cast<engine::Label*>(tablePanel->getChildByName("lbCCU"))) {
        label->setString("CCU: " + std::to_string(players));
    }
}

void SelectScreen::sortTables(int column) {
    // The mode moves on even when there is no room list yet, so the next tap continues from the
    // new direction.
    sortMode_ = table_sort::nextMode(static_cast<table_sort::Column>(column), sortMode_);
    if (lobby_info::roomSizeObj->containsKey("goldRooms")) {
        table_sort::Rooms rooms = *lobby_info::roomSizeObj->getObjectArray("goldRooms");
        table_sort::sortRooms(rooms, sortMode_);
        // The sorted copy is written back because showSelectTable reads the list from there. The
        // order therefore lasts until the list is replaced or sorted again.
        lobby_info::roomSizeObj->putObjArray("goldRooms", rooms);
    }
    showSelectTable();
}

// This and the three methods below take the same path as a header tap, so a repeated call flips
// the direction.
void SelectScreen::sortByTableIndex() {
    sortTables(table_sort::kTableNumber);
}

void SelectScreen::sortByBetValue() {
    sortTables(table_sort::kStake);
}

void SelectScreen::sortByPlayers() {
    sortTables(table_sort::kPlayers);
}

void SelectScreen::sortByStatusTable() {
    sortTables(table_sort::kStatus);
}

void SelectScreen::onRefreshTables() {
    // With mode 0 the next header tap starts from that column's first direction. The rows on
    // screen stay until showSelectTable runs again.
    sortMode_ = 0;
    send("f5", std::make_shared<connection_object>());
}

void SelectScreen::onPlayNow() {
    // The busy overlay keeps a second tap from sending a second join.
    showMarquee(true);
    setRotating(true);
    auto body = std::make_shared<connection_object>();
    body->putByte("t", kQuickJoinKind);
    send(extcmd::__PLAY_NOW__, body);
}

void SelectScreen::onJoinTable(int roomId) {
    showMarquee(true);
    setRotating(true);
    auto body = std::make_shared<connection_object>();
    body->putInt("r", roomId);
    body->putByte("t", kQuickJoinKind);
    body->putString("p", "");
    send(extcmd::__JOIN_ROOM__, body);
}

// ---- Make room -------------------------------------------------------------------------------------------

void SelectScreen::createMakeRoomLayer() {
    makeRoomLayer = addLobbyLayer("makeRoomLayer", kZPopup, false);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 centre(window.width / 2, window.height / 2);
    engine::ui::ImageView* dim = dialog_parts::createBackdrop(window, centre);
    dim->setVisible(true);
    // A tap on the backdrop closes the popup in the same way as the close button.
    dim->addClickEventListener([this](engine::Ref*) { showMakeRoomLayer(false); });
    makeRoomLayer->addChild(dim);
    const engine::Size panelSize(700, 420);
    engine::ui::Layout* panel = dialog_parts::createPanel(panelSize, centre);
    makeRoomLayer->addChild(panel);
    // The returned height of the title bar is used below to line up the close button with it.
    const float barY = dialog_parts::addTitle(panel, "TẠO PHÒNG", engine::Size(panelSize.width, 60));
    engine::ui::Button* close =
        dialog_parts::createButton({"close_icon.png", "close_icon.png", "", 20, engine::Color3B::WHITE});
    close->setName("btnCloseMakeRoom");
    close->setPosition(engine::Vec2(panelSize.width - 30, barY));
    close->addClickEventListener([this](engine::Ref*) { showMakeRoomLayer(false); });
    panel->addChild(close);
    engine::Label* prompt =
        engine::Label::createWithTTF("Vui lòng chọn mức cược", game_config::__GAMEFONT_TTF__, 30);
    prompt->setPosition(engine::Vec2(panelSize.width / 2, panelSize.height - 110));
    panel->addChild(prompt);
    // Left empty here because the stakes on offer depend on the player's gold, and
    // showMakeRoomLayer fills it at each opening.
    stakeButtons = engine::Node::create();
    stakeButtons->setName("stakeButtons");
    stakeButtons->setPosition(engine::Vec2(panelSize.width / 2, panelSize.height / 2 - 10));
    panel->addChild(stakeButtons);
}

void SelectScreen::showMakeRoomLayer(bool show) {
    if (!makeRoomLayer) return;
    showFullScreenLayer(makeRoomLayer, show);
    // Hiding must not remove the stake buttons: onChooseStake hides the popup from inside a stake
    // button's own click listener, and that button would be taken away while its listener is
    // running.
    if (!show) return;
    AudioManager::getInstance()->playSound(SoundName::POP, false);
    stakeButtons->removeAllChildren();
    // Plain base 1 offers 10 to 5000, and rich base 4 offers 1000 to 50000. The highest index
    // reached is 4 + 5 = 9, within the twelve stakes.
    const int base = table_sort::stakeBase(user_info::gold);
    for (int k = 0; k < kStakeButtons; ++k) {
        engine::ui::Button* button = dialog_parts::createButton(
            {"muccuoc_tx.png", "muccuoc_tx.png", Utils::checkDisplayMoney(table_sort::stake(base + k)), 24, kRowText});
        button->setTitleFontName(game_config::__GAMEFONT_ITALIC_BOLD_TTF__);
        button->getTitleRenderer()->enableOutline(kRowOutline, 1);
        button->setName("btnStake" + std::to_string(k));
        const engine::Size size = button->getContentSize();
        // k % 3 - 1 gives -1, 0 and 1, so a button 160 wide sits at x = -240, 0 or 240 around the
        // node, with the second row 1.5 button heights lower.
        const float x = (k % 3 - 1) * 1.5f * size.width;
        const float y = k < 3 ? 0 : -1.5f * size.height;
        button->setPosition(engine::Vec2(x, y));
        // Worked out while the popup opens and kept in the listener, so a tap asks for the stake
        // shown on the button even if the gold changes meanwhile.
        const int index = table_sort::requestIndex(base, k);
        button->addClickEventListener([this, index](engine::Ref*) { onChooseStake(index); });
        stakeButtons->addChild(button);
    }
}

void SelectScreen::onOpenMakeRoom() {
    showMakeRoomLayer(true);
}

void SelectScreen::onChooseStake(int requestIndex) {
    showMakeRoomLayer(false);
    auto body = std::make_shared<connection_object>();
    // requestIndex yields values from 1 to 10 for the buttons built above, so the narrowing to a
    // byte loses nothing.
    body->putByte("i", static_cast<uint8_t>(requestIndex));
    send("pls", body);
    showMarquee(true);
    setRotating(true);
}

void SelectScreen::openTableScene() {
    GameTransition* transition = GameTransition::getInstance();
    // The choice rests on the joined room's game type, not on the type last picked in the lobby.
    // Types 2 and 5 share one scene, and an unlisted type is just logged, leaving the lobby in
    // place.
    switch (room_info::gameType) {
        case 1: transition->goToTalaScene(); break;
        case 2:
        case 5: transition->goToTLMNScene(); break;
        case 3: transition->goToBaCayScene(); break;
        case 4: transition->goToSamScene(); break;
        case 8: transition->goToLiengScene(); break;
        case 9: transition->goToXDScene(); break;
        case 11: transition->goToMBScene(); break;
        default: engine::log("lobby: game type %d has no table screen", room_info::gameType); break;
    }
}
