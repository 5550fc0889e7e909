// The lobby's leaderboard ("TOP"): the three richest players on a podium with their pictures, name plates,
// gold and medals, and the others in a scrolling list of rank, name and gold. Rebuilt from
// lobby_info::leaderboardObj; it sends nothing.
#include <algorithm>
#include <cstdio>

#include "5_services/AudioManager.h"
#include "5_services/SoundName.h"
#include "5_services/Utils.h"
#include "6_state/game_config.h"
#include "engine/base/Director.h"
#include "engine/draw/ClippingNode.h"
#include "engine/draw/DrawNode.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "2_lobby/SelectScreen.h"
#include "2_lobby/leaderboard/leaderboard_entry.h"
#include "6_state/lobby_info.h"
#include "2_lobby/profile/lobby_panel.h"
#include "2_lobby/responses/tree_reading.h"
#include "7_wire/connection_object.h"

namespace {

using engine::ui::Widget;

constexpr float kRowHeight = 60;
const engine::Color3B kNameColour(180, 202, 203);
const engine::Color4B kNameShadow(8, 84, 74, 255);

// Shared by the podium plates and the list rows, so both cut and colour a name the same way. The
// caller sets the position, and the anchor where it needs another than the default.
engine::Label* rankNameLabel(const connection_object& entry, float size, float blur) {
    engine::Label* label =
        engine::Label::createWithTTF(leaderboard_entry::shownName(entry), game_config::__GAMEFONT_TTF__, size);
    label->setName("lbRankName");
    label->setColor(kNameColour);
    label->enableShadow(kNameShadow, engine::Size(1, -1), static_cast<int>(blur));
    return label;
}


}  // namespace

// Builds the fixed parts once: the panel, the column header, and the two containers kept in
// rankPodium and rankList. Only the contents of those two are replaced later, by showLeaderboard.
void SelectScreen::createRankLayer() {
    rankLayer = addLobbyLayer("rankLayer", kZFullLayer, false);
    engine::ui::Layout* frame = lobby_panel::add(
        rankLayer,
        {"rankPanel", engine::Size(), lobby_panel::dialogCentre(), 1031, "TOP",
         "xephang_icon.png"},
        [this] { showRankLayer(false); });
    const engine::Size size = frame->getContentSize();
    auto* header = engine::ui::ImageView::create("bg_top.png", Widget::TextureResType::PLIST);
    header->setName("rankHeader");
    header->setAnchorPoint(engine::Vec2(0.5f, 1));
    // The header's top edge lies at y 277 of the panel. The podium starts at that height and the
    // list lies under the header, so the same 277 recurs in both sizes below and must change
    // together with them.
    header->setPosition(engine::Vec2(size.width / 2, 277));
    frame->addChild(header);
    const engine::Size headerSize = header->getContentSize();
    for (float at : {0.15f, 0.57f}) {
        if (engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("vach_top.png")) {
            line->setPosition(engine::Vec2(at * headerSize.width, headerSize.height / 2));
            header->addChild(line);
        }
    }
    // Each title has its place as a fraction of the header's width, then moved 40 to the left. In
    // a header 1000 wide the three centres are at 35, 320 and 820.
    const std::pair<const char*, float> titles[] = {{"STT", 0.075f}, {"Tên", 0.36f}, {"Vàng", 0.86f}};
    for (const auto& title : titles) {
        engine::Label* label = engine::Label::createWithTTF(title.first, game_config::__GAMEFONT_TTF__, 24);
        label->setPosition(engine::Vec2(title.second * headerSize.width - 40, headerSize.height / 2));
        header->addChild(label);
    }
    auto* podium = engine::ui::Layout::create();
    podium->setName("rankPodium");
    // The podium takes what is left above the header, less 110 at the top of the panel. A panel
    // 640 high gives 253, centred at 403.5. The clamp keeps a low panel from giving a negative
    // height.
    podium->setContentSize(engine::Size(size.width, std::max(0.0f, size.height - 277 - 110)));
    podium->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    podium->setPosition(engine::Vec2(size.width / 2, 277 + podium->getContentSize().height / 2));
    frame->addChild(podium);
    rankPodium = podium;
    // The list gets the height under the header less 20, again never below zero. A header 47 high
    // leaves 210.
    auto* list = lobby_panel::scrollList(
        engine::Size(headerSize.width - 30, std::max(0.0f, 277 - headerSize.height - 20)), "rankList", true);
    list->setPosition(engine::Vec2(size.width / 2 - list->getContentSize().width / 2, 10));
    frame->addChild(list);
    rankList = list;
    // Comes last because showLeaderboard returns at once until both containers are set. A board
    // received before the layer was built is shown here.
    showLeaderboard();
}

// The sound belongs to opening only; the panel's close callback passes false and stays silent.
void SelectScreen::showRankLayer(bool show) {
    showFullScreenLayer(rankLayer, show);
    if (show) AudioManager::getInstance()->playSound(SoundName::POP, false);
}

// Rebuilds the podium and the rows from scratch. Without the containers or without "golds" it
// returns before removing anything, so what was on screen stays. An empty list does clear both.
void SelectScreen::showLeaderboard() {
    if (!rankPodium || !rankList) return;
    const connection_object* board = lobby_info::leaderboardObj.get();
    if (!board || !board->containsKey("golds")) return;
    const connection_object::object_list entries =
        tree_reading::objectList(*board, "golds", leaderboard_entry::kMaxEntries);
    rankPodium->removeAllChildren();
    const engine::Size podium = rankPodium->getContentSize();
    const float listWidth = rankList->getContentSize().width;
    // The entries are taken in the order received, with no sorting here: index 0 is the first
    // place. With fewer than three entries the remaining places stay empty.
    for (std::size_t i = 0; i < entries.size() && i < 3; ++i) {
        const connection_object& entry = *entries[i];
        const std::string address =
            leaderboard_entry::pictureAddress(entry, game_config::__CURRENT_URL_DOWNLOAD_AVATAR__);
        // An empty address selects the other frame picture, skips the avatar loading and makes the
        // initial visible, so these three choices have to agree.
        auto* frame = engine::ui::ImageView::create(address.empty() ? "avatar_menu.png" : "avatar_menu2.png",
                                                    Widget::TextureResType::PLIST);
        frame->setName("podium" + std::to_string(i));
        // First place is in the middle, second to its left, third to its right. A list 900 wide
        // puts them at 0, -300 and 300 from the podium's centre.
        const float offsets[] = {0, -listWidth / 3, listWidth / 3};
        frame->setAnchorPoint(engine::Vec2(0.5f, 1));
        frame->setPosition(engine::Vec2(podium.width / 2 + offsets[i], podium.height));
        // The anchor is on the top edge, so the larger first frame grows downwards and sideways
        // while the three tops stay level.
        if (i == 0) frame->setScale(1.2f);
        rankPodium->addChild(frame);
        const engine::Size frameSize = frame->getContentSize();
        const engine::Vec2 centre(frameSize.width / 2, frameSize.height / 2);
        engine::Sprite* picture = lobby_panel::addAvatarClip(frame, "rankPicture");
        if (!address.empty()) Utils::loadAvatar(picture, 100, address);
        // The initial is left blank when nobody is logged in. The label is still created, and is
        // hidden when there is a picture address.
        engine::Label* initial = engine::Label::createWithBMFont(
            game_config::__SF_30_FONT__, lobby_info::__LOGINED__ ? leaderboard_entry::initial(entry) : "");
        initial->setName("lbRankInitial");
        initial->setColor(engine::Color3B::YELLOW);
        initial->setPosition(centre + engine::Vec2(0, 7.5f));
        initial->setVisible(address.empty());
        frame->addChild(initial, 2);

        auto* plate = engine::ui::ImageView::create("bang_ten.png", Widget::TextureResType::PLIST);
        plate->setScale9Enabled(true);
        plate->setContentSize(engine::Size(170, 50));
        // The plate is centred on the frame's bottom edge, so half of it hangs below. It is 170
        // wide, which makes 85 the middle for its labels and the distance from the frame's centre
        // to the plate's left edge, where the medal ends.
        plate->setPosition(engine::Vec2(frameSize.width / 2, 0));
        frame->addChild(plate, 3);
        engine::Label* name = rankNameLabel(entry, 20, 2);
        name->setAnchorPoint(engine::Vec2(0.5f, 1));
        // The name hangs down from just under the plate's top edge, while the gold below stands up
        // from its bottom edge; together they share the 50 points of height.
        name->setPosition(engine::Vec2(85, 49));
        lobby_panel::fitWidth(name, 160);
        plate->addChild(name);
        engine::Label* gold =
            engine::Label::createWithBMFont(game_config::__INGAME_FONT__, Utils::formatNumberDisplay(entry.getLong("gold")));
        gold->setName("lbRankGold");
        gold->setAnchorPoint(engine::Vec2(0.5f, 0));
        gold->setPosition(engine::Vec2(85, 1));
        lobby_panel::fitWidth(gold, 160);
        plate->addChild(gold);
        const std::string medalName = "top" + std::to_string(i + 1) + ".png";
        if (engine::Sprite* medal = engine::Sprite::createWithSpriteFrameName(medalName)) {
            medal->setName(medalName);
            // It ends where the plate begins, so it never hides the plate's text.
            medal->setAnchorPoint(engine::Vec2(1, 0.5f));
            medal->setPosition(engine::Vec2(frameSize.width / 2 - 85, 0));
            frame->addChild(medal, 4);
        }
    }

    rankList->removeAllChildren();
    const engine::Size view = rankList->getContentSize();
    const std::size_t count = entries.size();
    // The count is unsigned, so count - 3 would wrap to a huge number for fewer than three
    // entries; the test prevents that. Ten entries need 7 rows, 420 high. A shorter list takes the
    // view's height, so its rows still start at the top.
    const float innerHeight = std::max((count > 3 ? count - 3 : 0) * kRowHeight, view.height);
    rankList->setInnerContainerSize(engine::Size(view.width, innerHeight));
    // The list goes on where the podium ends: index 3 is the first row and shows rank 4.
    for (std::size_t k = 3; k < count; ++k) {
        const connection_object& entry = *entries[k];
        engine::Node* row = engine::Node::create();
        row->setName("rankRow" + std::to_string(k));
        row->setContentSize(engine::Size(view.width, kRowHeight));
        auto* line = engine::ui::ImageView::create("vach.png", Widget::TextureResType::PLIST);
        line->setScale9Enabled(true);
        line->setContentSize(engine::Size(view.width - 55, 2));
        line->setPosition(engine::Vec2(view.width / 2 - 5, 0));
        row->addChild(line);
        engine::Label* rank = engine::Label::createWithBMFont(game_config::__DIEM_FONT__, std::to_string(k + 1));
        rank->setName("lbRank");
        rank->setScale(0.65f);
        rank->setPosition(engine::Vec2(0.09f * view.width, 35));
        row->addChild(rank);
        engine::Label* name = rankNameLabel(entry, 28, 1);
        name->setPosition(engine::Vec2(0.36f * view.width, 32));
        row->addChild(name);
        // Stays 0 when the coin's sprite frame is not available; the gold text then ends at the
        // coin's place instead of beside it.
        float coinWidth = 0;
        if (engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("newcoin.png")) {
            coin->setScale(0.5f);
            coin->setPosition(engine::Vec2(0.86f * view.width, 30));
            coinWidth = coin->getContentSize().width;
            row->addChild(coin);
        }
        engine::Label* gold = engine::Label::createWithTTF(Utils::formatNumberDisplay(entry.getLong("gold")),
                                                           game_config::__GAMEFONT_TTF__, 28);
        gold->setName("lbRankGold");
        gold->setColor(engine::Color3B(252, 243, 129));
        gold->enableShadow(engine::Color4B(8, 0, 0, 255), engine::Size(1, -1), 1);
        gold->setAnchorPoint(engine::Vec2(1, 0.5f));
        // The text ends left of the coin. The coin is drawn at half size, so a picture 60 wide
        // reaches 15 left of its centre, and the text ends 36 left of it, a gap of 21.
        gold->setPosition(engine::Vec2(0.86f * view.width - 0.6f * coinWidth, 32));
        row->addChild(gold);
        char key[32];
        std::snprintf(key, sizeof key, "rankrun%zu", k);
        // The row's callback captures these local copies and not the screen itself, so it keeps to
        // the list and layer the row was built for.
        engine::ui::ScrollView* list = rankList;
        engine::Node* layer = rankLayer;
        const float step = static_cast<float>(k);
        // The row gets its position only here, and again on every call, because x depends on how
        // far the list is scrolled. A hidden layer skips the work.
        row->schedule(
            [row, list, layer, step, innerHeight](float) {
                if (!layer || !layer->isVisible()) return;
                const float offset = list->getInnerContainerPosition().y;
                // Rows slant: each lies 5 further left than the one above, and scrolling shifts
                // them all sideways by 45 for every 442 points. With innerHeight 420, row 3 is at
                // y 360, filling the top 60 points. Row 5 at offset -221 gets x = 15 - 25 + 22.5 =
                // 12.5 and y = 240.
                row->setPosition(engine::Vec2(15 - 5 * step + 45 * (offset + 442) / 442, innerHeight - (step - 2) * kRowHeight));
            },
            key);
        rankList->addChild(row);
    }
}
