// The lobby's message box: the mailbox tab (messages kept by the server, unread first, opened in a dialog and
// deleted from their row) and the announcements tab (title tabs on the left, the chosen notice's text and
// link on the right). Both views are rebuilt from lobby_info's cache; the cache changes only with the
// server's answers.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "5_services/AudioManager.h"
#include "5_services/ConstString.h"
#include "4_net/GameTransition.h"
#include "5_services/bridges/PaymentBridge.h"
#include "5_services/SoundName.h"
#include "6_state/game_config.h"
#include "engine/base/Director.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "2_lobby/SelectScreen.h"
#include "6_state/lobby_info.h"
#include "2_lobby/messages/announcements.h"
#include "2_lobby/messages/mailbox.h"
#include "2_lobby/profile/lobby_panel.h"
#include "4_net/Connector.h"
#include "7_wire/connection_object.h"
#include "4_net/extcmd.h"

namespace {

using engine::ui::Widget;

// Height of one mailbox row in the list's inner coordinates. Row positions, the scrollable height
// and the text offsets 30, 60 and 90 inside a row all assume this value, so they have to change
// together.
constexpr float kRowHeight = 120;
constexpr float kTabHeight = 93;
constexpr float kTitleListWidth = 240;
// Width of the tab strip in its own unscaled coordinates. selectMessageTab measures the
// highlighter's right-hand place back from here, so the number has to agree with the width of
// bg_choice.png.
constexpr float kTabStripWidth = 306;
const engine::Color3B kSelectedTab(252, 211, 6);
const engine::Color4B kSelectedOutline(74, 58, 45, 255);
const engine::Color3B kPlainTab(44, 106, 110);
const engine::Color3B kText(180, 202, 203);
const engine::Color3B kLink(187, 180, 255);

// The name given here is how later code finds a label again: selectMessageTab looks up both tab
// labels with getChildByName, so renaming one at its creation alone would stop its restyling.
engine::Label* textLabel(const std::string& text, float size, const engine::Color3B& colour, const char* name) {
    engine::Label* label = engine::Label::createWithTTF(text, game_config::__GAMEFONT_TTF__, size);
    label->setColor(colour);
    label->setName(name);
    return label;
}

// Restyles a tab label that already exists. A null label is accepted because callers pass the
// result of a dynamic_cast on a lookup by name.
void tabLook(engine::Label* label, const std::string& text, bool selected) {
    if (!label) return;
    label->setString(text);
    if (selected) {
        label->setColor(kSelectedTab);
        label->enableOutline(kSelectedOutline, 2);
    } else {
        label->setColor(kPlainTab);
        // The outline set while the tab was selected stays on the label until it is removed, so
        // the plain look has to clear it as well as change the colour.
        label->disableEffect();
    }
}

// Touch is switched on here because plain layouts, such as the message rows and the link area, are
// passed in as well as buttons, and a layout does not take touches by default.
void runOnRelease(Widget* widget, std::function<void()> action) {
    widget->setTouchEnabled(true);
    widget->addClickEventListener([action](engine::Ref*) { action(); });
}

}  // namespace

// Builds the fixed parts of the box: the tab strip, the two overlapping panels and the empty
// containers. The rows and notices are filled in later by showMessageList and
// showNotifycationList, which return at once while their container is missing.
void SelectScreen::createNotifycationLayer() {
    notifycationLayer = addLobbyLayer("notifycationLayer", kZFullLayer, false);
    engine::ui::Layout* panel = lobby_panel::add(
        notifycationLayer,
        {"messageBox", engine::Size(), lobby_panel::dialogCentre(), 1031, "THÔNG BÁO",
         "thu_icon.png"},
        [this] { showNotifycationLayer(false, 0); });
    const engine::Size size = panel->getContentSize();

    auto* strip = engine::ui::Button::create("bg_choice.png", "bg_choice.png", "bg_choice.png",
                                             Widget::TextureResType::PLIST);
    strip->setName("btnMessageTabs");
    strip->setScale(1.2f);
    strip->setPosition(engine::Vec2(size.width / 2, size.height - 110));
    runOnRelease(strip, [this] { onSwitchMessageTab(); });
    panel->addChild(strip);
    const engine::Size stripSize = strip->getContentSize();
    engine::Sprite* highlighter = engine::Sprite::createWithSpriteFrameName("button1.png");
    if (highlighter) {
        highlighter->setName("messageTabHighlighter");
        // It covers one half of the strip.
        const engine::Size picture = highlighter->getContentSize();
        // The scale divides by the picture's own size, so an empty picture is left unscaled. With
        // a strip 306 wide and a picture 100 wide the horizontal scale is 153 / 100 = 1.53.
        if (picture.width > 0 && picture.height > 0) {
            highlighter->setScale(stripSize.width / 2 / picture.width, stripSize.height / picture.height);
        }
        // The x of 0 is provisional; the selectMessageTab call at the end of this method moves the
        // highlighter under the chosen tab.
        highlighter->setPosition(engine::Vec2(0, stripSize.height / 2));
        strip->addChild(highlighter);
    }
    engine::Label* messagesTab = textLabel("Tin nhắn", 21, kPlainTab, "lbMessagesTab");
    // The labels sit at one and three quarters of the strip, the centres of its halves: 76.5 and
    // 229.5 for a width of 306. Their z-order of 1 keeps them above the highlighter.
    messagesTab->setPosition(engine::Vec2(stripSize.width / 4, stripSize.height / 2));
    strip->addChild(messagesTab, 1);
    engine::Label* announcementsTab = textLabel("Thông báo", 21, kPlainTab, "lbAnnouncementsTab");
    announcementsTab->setPosition(engine::Vec2(3 * stripSize.width / 4, stripSize.height / 2));
    strip->addChild(announcementsTab, 1);

    if (engine::Sprite* separator = engine::Sprite::createWithSpriteFrameName("vach2.png")) {
        separator->setPosition(engine::Vec2(size.width / 2, size.height - 150));
        panel->addChild(separator);
    }
    const engine::Size area(size.width - 80, size.height - 190);
    // The loop runs over the addresses of the two members, so one body can both fill the member
    // and tell from the address which name to give. Both holders cover the same rectangle, and
    // visibility alone decides which one is seen.
    for (engine::Node** made : {&messagesPanel, &announcementsPanel}) {
        auto* holder = engine::ui::Layout::create();
        holder->setContentSize(area);
        holder->setPosition(engine::Vec2(40, 25));
        holder->setName(made == &messagesPanel ? "messagesPanel" : "announcementsPanel");
        panel->addChild(holder);
        *made = holder;
    }
    messageList = lobby_panel::scrollList(area, "messageList", true);
    messagesPanel->addChild(messageList);
    auto* announcements = engine::ui::Layout::create();
    announcements->setName("announcementArea");
    announcements->setContentSize(area);
    announcements->setTouchEnabled(true);
    announcements->setSwallowTouches(true);
    announcementsPanel->addChild(announcements);
    announcementArea = announcements;
    // This has to come last: selectMessageTab needs both panels and finds the strip, the
    // highlighter and the labels by name. Tab 1 is the mailbox.
    selectMessageTab(1);
}

// Tab 0 opens the announcements and any other value the mailbox. When hiding, the tab argument is
// ignored, so the close button can pass 0 without changing the chosen tab.
void SelectScreen::showNotifycationLayer(bool show, int tab) {
    showFullScreenLayer(notifycationLayer, show);
    if (!show) return;
    AudioManager::getInstance()->playSound(SoundName::POP, false);
    selectMessageTab(tab);
}

bool SelectScreen::isNotifycationLayerShown() const {
    return notifycationLayer && notifycationLayer->isVisible();
}

// Does nothing until both panels exist. The strip is not kept in a member; it is reached as a
// sibling of messagesPanel, so the two must stay children of the same parent.
void SelectScreen::selectMessageTab(int tab) {
    if (!messagesPanel || !announcementsPanel) return;
    const bool messages = tab != 0;
    messagesPanel->setVisible(messages);
    announcementsPanel->setVisible(!messages);
    engine::Node* strip = messagesPanel->getParent()->getChildByName("btnMessageTabs");
    if (!strip) return;
    if (engine::Node* highlighter = strip->getChildByName("messageTabHighlighter")) {
        // Half of the highlighter's width as drawn, since the content size ignores the scale. For
        // a strip 306 wide this is 76.5, giving a centre of 76.5 for the mailbox and 306 - 76.5 =
        // 229.5 for the announcements.
        const float half = highlighter->getContentSize().width * highlighter->getScaleX() / 2;
        highlighter->setPositionX(messages ? half : kTabStripWidth - half);
    }
    tabLook(dynamic_cast<engine::Label*>(strip->getChildByName("lbMessagesTab")),
            messages ? "TIN NHẮN" : "Tin nhắn", messages);
    tabLook(dynamic_cast<engine::Label*>(strip->getChildByName("lbAnnouncementsTab")),
            messages ? "Thông báo" : "THÔNG BÁO", !messages);
}

void SelectScreen::onSwitchMessageTab() {
    // The strip is a single button, so a tap on either half flips to the other tab. The current
    // tab is read from the panel's visibility, and without a panel the choice falls on 1.
    selectMessageTab(messagesPanel && messagesPanel->isVisible() ? 0 : 1);
}

// ---- Mailbox ---------------------------------------------------------------------------------------------

void SelectScreen::showMessageList() {
    if (!messageList) return;
    // The old rows go before the test for an empty mailbox, so deleting the last message leaves a
    // blank list. The badge is updated before that test too, which hides it when nothing is
    // unread.
    messageList->removeAllChildren();
    const mailbox::Messages messages = mailbox::sortedForShow(mailbox::messagesOf(lobby_info::messagesObj.get()));
    const int unread = mailbox::unreadCount(messages);
    if (messageBadge) messageBadge->setVisible(unread > 0);
    if (messageCountLabel && unread > 0) messageCountLabel->setString(std::to_string(unread));
    if (messages.empty()) return;

    const engine::Size view = messageList->getContentSize();
    const float width = view.width;
    // The inner area is never smaller than the view, which keeps a short list at the top. In a
    // view 500 high, three messages need 360 and get 500, while five need 600 and get 600.
    const float innerHeight = std::max(messages.size() * kRowHeight, view.height);
    messageList->setInnerContainerSize(engine::Size(width, innerHeight));
    const bool fits = innerHeight <= view.height;
    // The scroll offset at build time, taken as a positive number. Added to a current negative
    // offset it gives the distance scrolled since the rows were built, so it has to be read after
    // the inner size is set.
    const float builtOffset = std::fabs(messageList->getInnerContainerPosition().y);
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const std::shared_ptr<connection_object> message = messages[i];
        const int id = message->getInt("id");
        auto* row = engine::ui::Layout::create();
        row->setName("messageRow" + std::to_string(i));
        row->setContentSize(engine::Size(width, kRowHeight));
        row->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        row->setSwallowTouches(true);
        // The row holds its own shared pointer to the message, so the text can still be opened
        // after the cache has been replaced by another mailbox object.
        runOnRelease(row, [this, message] { onOpenMessage(message); });
        if (engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("vach.png")) {
            line->setPosition(engine::Vec2(width / 2 + 6, 0));
            if (line->getContentSize().width > 0) line->setScaleX((width - 84) / line->getContentSize().width);
            row->addChild(line);
        }
        // The three texts of a row are anchored at their left edge and share one x, so they line
        // up whatever their length; only the height differs.
        const auto addText = [row](engine::Label* label, float x, float y) {
            label->setAnchorPoint(engine::Vec2(0, 0.5f));
            label->setPosition(engine::Vec2(x, y));
            row->addChild(label);
        };
        if (message->getBool("system")) {
            addText(textLabel(ConstString::getInstance()->getString("SYSTEM"), 24, engine::Color3B(211, 157, 96),
                              "lbMessageSystem"),
                    0.2f * width, 90);
        }
        addText(textLabel(*message->getString("title"), 24, kText, "lbMessageTitle"), 0.2f * width, 60);
        addText(textLabel(mailbox::dateText(message->getLong("createDate")), 24, engine::Color3B(110, 108, 165),
                          "lbMessageDate"),
                0.2f * width, 30);
        engine::ui::Button* remove = lobby_panel::button("xoathu_icon.png", "xoathu_icon.png", "btnDeleteMessage",
                                                         "", 20);
        remove->setPosition(engine::Vec2(0.85f * width, 60));
        remove->setScale(1.5f);
        remove->addClickEventListener([this, id](engine::Ref*) { onDeleteMessage(id); });
        row->addChild(remove);
        // The picture's file name also serves as the node's name, so the read state of a row can
        // be told from its child's name.
        const char* state = message->getBool("seen") ? "daxem_icon.png" : "thumoi_icon.png";
        if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(state)) {
            icon->setName(state);
            icon->setPosition(engine::Vec2(0.12f * width, 60));
            row->addChild(icon);
        }
        // Rows step 18 to the left one after another to follow the slanted panel: row 0 is centred
        // at half the width, row 3 is 54 further left.
        const float slantX = width / 2 - 18.0f * i;
        // Heights count up from the bottom of the inner area, so the first row gets the largest y.
        // With an inner height of 600, row 0 is centred at 540 and row 1 at 420.
        row->setPosition(engine::Vec2(slantX, innerHeight - (i + 0.5f) * kRowHeight));
        // A list that fits the view does not scroll, so its rows keep their place and need no
        // per-frame update.
        if (!fits) {
            char key[32];
            std::snprintf(key, sizeof key, "messrun%zu", i);
            engine::ui::ScrollView* list = messageList;
            engine::Node* panel = messagesPanel;
            // The callback holds plain pointers to the row, the list and the panel, so it must not
            // run after any of them is gone. The schedule belongs to the row.
            row->schedule(
                [row, list, panel, slantX, builtOffset](float) {
                    // While the announcements are in front the panel is hidden, and there is no
                    // need to move rows nobody sees.
                    if (!panel->isVisible()) return;
                    const float offset = list->getInnerContainerPosition().y;
                    // Slides the row sideways as the list scrolls, to keep it on the slant.
                    // Scrolling by one row of 120 shifts it by 65 * 120 / 457, about 17, close to
                    // the 18 between neighbouring rows.
                    row->setPositionX(slantX + 65 * (builtOffset + offset) / 457);
                },
                key);
        }
        messageList->addChild(row);
    }
}

// The argument is a whole push with its own "messages" list, not one message. The merged mailbox
// must be stored before the rebuild, because showMessageList reads the cache and takes no
// argument.
void SelectScreen::newMessage(std::shared_ptr<connection_object> message) {
    lobby_info::messagesObj = mailbox::withPushed(lobby_info::messagesObj, message);
    showMessageList();
}

void SelectScreen::seenMessage(int id) {
    // A null result means the id is not in the cached mailbox; the cache and the rows then stay as
    // they are.
    if (auto changed = mailbox::withSeen(lobby_info::messagesObj, id)) {
        lobby_info::messagesObj = changed;
        showMessageList();
    }
}

void SelectScreen::deleteMessage(int id) {
    // As in seenMessage, an unknown id changes nothing. A found one gives a new mailbox object,
    // and the rebuild also renews the unread count.
    if (auto changed = mailbox::withoutMessage(lobby_info::messagesObj, id)) {
        lobby_info::messagesObj = changed;
        showMessageList();
    }
}

// The dialog opens for read and unread messages alike, but a read one sends nothing. The cached
// message is not marked here: the row keeps its unread icon until seenMessage is called with the
// id.
void SelectScreen::onOpenMessage(std::shared_ptr<connection_object> message) {
    openDialog(kZFloating, *message->getString("content"), 0, nullptr, nullptr, "Tin nhắn");
    if (message->getBool("seen")) return;
    auto request = std::make_shared<connection_object>();
    request->putInt("m", message->getInt("id"));
    GameTransition::getInstance()->getConnector()->send(extcmd::__MESSAGE_SEEN__, request, false);
}

// Sends the request and leaves the row in place; it disappears when deleteMessage is called with
// the same id.
void SelectScreen::onDeleteMessage(int id) {
    auto request = std::make_shared<connection_object>();
    request->putInt("m", id);
    GameTransition::getInstance()->getConnector()->send(extcmd::__MESSAGE_DELETE__, request, false);
}

void SelectScreen::createMessageLayer() {
    messageLayer = addLobbyLayer("messageLayer", kZMenu, false);
}

void SelectScreen::showMessageLayer(bool show) {
    if (messageLayer) messageLayer->setVisible(show);
}

// ---- Announcements ---------------------------------------------------------------------------------------

void SelectScreen::showNotifycationList() {
    if (!announcementArea) return;
    // The text pane is a child of this area and goes with it, so the member is cleared at once and
    // set again when the new pane is made.
    announcementArea->removeAllChildren();
    announcementText = nullptr;
    const engine::Size area = announcementArea->getContentSize();
    engine::ui::ScrollView* titles =
        lobby_panel::scrollList(engine::Size(kTitleListWidth, area.height), "announcementTitles", true);
    titles->setPosition(engine::Vec2(-10, 0));
    announcementArea->addChild(titles);
    announcementText =
        lobby_panel::scrollList(engine::Size(area.width - 330, area.height - 10), "announcementText", true);
    announcementText->setTouchEnabled(true);
    // The title list spans -10 to 230, so starting the text at 235 leaves a gap of 5 between the
    // two panes.
    announcementText->setPosition(engine::Vec2(235, 5));
    announcementArea->addChild(announcementText);

    const connection_object* pushed = lobby_info::announcementsObj.get();
    // Both panes already exist at this point, so a push without a list shows an empty tab. The
    // marquee keeps its previous text in that case.
    if (!announcements::hasAnnouncements(pushed)) {
        if (announcementBadge) announcementBadge->setVisible(false);
        return;
    }
    lobby_info::__MARQUEE__ = announcements::marqueeOf(*pushed);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    for (engine::Label* marquee : marqueeLabels_) {
        if (marquee) marquee->setString(lobby_info::__MARQUEE__);
    }
    // The width is measured after setString, so it belongs to the new text. In a window 1280 wide
    // a line of 1280 or more hides the second label.
    if (marqueeLabels_[1] && marqueeLabels_[1]->getContentSize().width >= window.width) {
        marqueeLabels_[1]->setVisible(false);
    }

    const connection_object::object_list list = announcements::listOf(pushed);
    const std::size_t count = list.size();
    // Touch on the title list is enabled from four titles up: 4 * 93 = 372 in height.
    titles->setTouchEnabled(count >= 4);
    const float innerHeight = std::max(count * kTabHeight, area.height);
    titles->setInnerContainerSize(engine::Size(kTitleListWidth, innerHeight));
    for (std::size_t i = 0; i < count; ++i) {
        // The first tab starts with the active picture to match the selection made at the end. The
        // second picture is the opposite one, so pressing a tab previews its other state.
        const char* normal = i == 0 ? "tab_thongbao_active.png" : "tab_thongbao_nomal.png";
        const char* other = i == 0 ? "tab_thongbao_nomal.png" : "tab_thongbao_active.png";
        engine::ui::Button* tab = lobby_panel::button(normal, other, "announcementTab", "", 20);
        // onSelectAnnouncement finds the chosen tab by this numbered name, so the two places must
        // build it the same way.
        tab->setName("announcementTab" + std::to_string(i));
        const engine::Size tabSize = tab->getContentSize();
        // The first tab's right edge lies 20 inside the list, and each further tab moves 12 to the
        // left: tab 2 ends at 240 - 20 - 24 = 196.
        tab->setPosition(engine::Vec2(kTitleListWidth - tabSize.width / 2 - 20 - 12.0f * i,
                                      innerHeight - (i + 0.5f) * kTabHeight));
        if (engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("vach.png")) {
            line->setPosition(engine::Vec2(tabSize.width - line->getContentSize().width / 2 - 15, 0));
            tab->addChild(line);
        }
        engine::Label* title = textLabel(*list[i]->getString("title"), 22, kText, "lbAnnouncementTitle");
        title->setMaxLineWidth(158);
        title->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        title->setPosition(engine::Vec2(tabSize.width / 2, tabSize.height / 2));
        tab->addChild(title);
        const int index = static_cast<int>(i);
        tab->addClickEventListener([this, index](engine::Ref*) { onSelectAnnouncement(index); });
        titles->addChild(tab);
    }
    // The pushed list may be present but empty; the range check in onSelectAnnouncement then
    // leaves the text pane blank.
    onSelectAnnouncement(0);
}

void SelectScreen::onSelectAnnouncement(int index) {
    if (!announcementText || !announcementArea) return;
    // Cleared before the index is checked, so an index outside the list leaves an empty pane
    // instead of the previous notice.
    announcementText->removeAllChildren();
    const connection_object::object_list list = announcements::listOf(lobby_info::announcementsObj.get());
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
    if (auto* titles = announcementArea->getChildByName("announcementTitles")) {
        auto* scroll = dynamic_cast<engine::ui::ScrollView*>(titles);
        for (engine::Node* child : scroll->getInnerContainer()->getChildren()) {
            auto* tab = dynamic_cast<engine::ui::Button*>(child);
            if (!tab) continue;
            // The whole name is compared, so index 1 does not also match "announcementTab10".
            const bool chosen = tab->getName() == "announcementTab" + std::to_string(index);
            const char* normal = chosen ? "tab_thongbao_active.png" : "tab_thongbao_nomal.png";
            const char* other = chosen ? "tab_thongbao_nomal.png" : "tab_thongbao_active.png";
            tab->loadTextures(normal, other, other, Widget::TextureResType::PLIST);
        }
    }
    // The reference stays valid because the local list holds a shared pointer to the notice until
    // the method returns.
    const connection_object& announcement = *list[index];
    const float viewWidth = announcementText->getContentSize().width;
    engine::Label* text = textLabel(*announcement.getString("content"), 28, kText, "lbAnnouncementContent");
    text->setMaxLineWidth(viewWidth - 10);
    text->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
    text->setAnchorPoint(engine::Vec2(0, 1));
    // The extra 40 leaves room for the link under the text. Text 300 high in a view of 250 gives
    // 340: the text runs from 340 down to 40 and the link starts at 30. A text of 100 simply gets
    // the view's 250.
    const float contentHeight = std::max(text->getContentSize().height + 40, announcementText->getContentSize().height);
    text->setPosition(engine::Vec2(5, contentHeight));
    announcementText->setInnerContainerSize(engine::Size(viewWidth, contentHeight));
    announcementText->addChild(text);

    const std::string url = *announcement.getString("url");
    engine::Label* link = textLabel(url, 28, kLink, "lbAnnouncementLink");
    link->setMaxLineWidth(viewWidth - 10);
    link->setAlignment(engine::TextHAlignment::CENTER);
    link->setAnchorPoint(engine::Vec2(0.5f, 1));
    link->setPosition(engine::Vec2(viewWidth / 2, text->getPositionY() - text->getContentSize().height - 10));
    announcementText->addChild(link);
    // The underline is a label of its own made of underscores, ten more than the address has
    // bytes: 20 bytes give 30. The same maximum line width keeps it inside the pane.
    engine::Label* underline = textLabel(std::string(url.size() + 10, '_'), 20, kLink, "lbAnnouncementUnderline");
    underline->setMaxLineWidth(viewWidth - 10);
    underline->setAlignment(engine::TextHAlignment::CENTER);
    underline->setAnchorPoint(engine::Vec2(0.5f, 1));
    underline->setPosition(link->getPosition() - engine::Vec2(0, 8));
    announcementText->addChild(underline);
    if (!url.empty()) {
        // An invisible layout over the link takes the tap. It copies the link's size, anchor and
        // position, so it has to be made after the link has been wrapped and placed.
        auto* area = engine::ui::Layout::create();
        area->setName("btnAnnouncementLink");
        area->setContentSize(link->getContentSize());
        area->setAnchorPoint(engine::Vec2(0.5f, 1));
        area->setPosition(link->getPosition());
        runOnRelease(area, [this, index] { onOpenAnnouncementLink(index); });
        announcementText->addChild(area);
    }
    // Scrolling comes last, once the inner size is known; otherwise a new notice could appear at
    // the place where the previous one was left.
    announcementText->scrollToTop(0.1f, false);
}

void SelectScreen::onOpenAnnouncementLink(int index) {
    const connection_object::object_list list = announcements::listOf(lobby_info::announcementsObj.get());
    // The index is checked again because the cached notices may have been replaced by a shorter
    // list since the link was built.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
    PaymentBridge::openUrl(*list[index]->getString("url"));
}
