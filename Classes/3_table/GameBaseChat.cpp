// The table chat of GameBaseScreen: the chat layer with its field, emotions and quick phrases, the
// bubbles at the seats and the history.
#include <algorithm>

#include "5_services/AudioManager.h"
#include "4_net/GameTransition.h"
#include "5_services/SoundName.h"
#include "5_services/Utils.h"
#include "6_state/game_config.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/label/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "4_net/Connector.h"
#include "7_wire/connection_object.h"
#include "4_net/extcmd.h"
#include "3_table/GameBaseScreen.h"
#include "3_table/chat/chat_bubble.h"
#include "3_table/chat/quick_phrases.h"
#include "3_table/table_widgets.h"

namespace {

using engine::ui::Widget;
using table_widgets::onRelease;

// Counted in characters and enforced by the field through setMaxLength; sendChat itself does not
// shorten what it is given.
constexpr int kFieldCharacters = 30;
constexpr float kFieldFontSize = 24;
constexpr float kHistoryRowHeight = 50;
constexpr float kHistoryTextSize = 24;
// The least height of the scrolled phrase area, equal to five rows of kQuickRowHeight;
// loadChatByGame exceeds it once there are more rows.
constexpr float kQuickListHeight = 400;
constexpr float kQuickRowHeight = 80;
constexpr int kQuickPerRow = 4;
constexpr int kPhraseCharacters = 20;
constexpr float kQuickTextSize = 24;
// An icon rests at this scale and drops to 0.8 of it at a press (0.70422536 * 0.8 = 0.5633803), so
// the two values have to change together.
constexpr float kEmotionScale = 0.70422536f;
constexpr float kEmotionPressedScale = 0.5633803f;
constexpr float kBubbleTextSize = 30;
const engine::Size kEmotionBubble(142, 125);
const engine::Color3B kTextColor(180, 202, 203);
const engine::Color3B kNameColor(117, 231, 216);

// The size given here is the visible window of the list. What scrolls is the inner container,
// which loadChatByGame and addHistoryChat size once they know their rows. The list comes back
// without a parent, so the caller must add it.
engine::ui::ScrollView* verticalList(const engine::Size& size, const engine::Vec2& position) {
    engine::ui::ScrollView* list = engine::ui::ScrollView::create();
    list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    list->setScrollBarEnabled(false);
    list->setBounceEnabled(true);
    list->setContentSize(size);
    list->setPosition(position);
    return list;
}

}  // namespace

// Fills chatLayer_, so init has to set window_ and create that layer first. The places are worked
// out from the measured sizes of the panel and the text box, which is why those two are built
// before the history, the buttons and the two lower panels.
void GameBaseScreen::createChatLayer() {
    engine::ui::ImageView* dim = table_widgets::dimBackdrop(window_);
    dim->setName("chatBackdrop");
    onRelease(dim, [this] { showChatLayer(false); });
    chatLayer_->addChild(dim);

    engine::ui::ImageView* panel = engine::ui::ImageView::create("bg_chat.png", Widget::TextureResType::PLIST);
    panel->setScale9Enabled(true);
    panel->setContentSize(engine::Size(window_.width, panel->getVirtualRendererSize().height));
    const engine::Size panelSize = panel->getContentSize();
    panel->setPosition(engine::Vec2(window_.width / 2, panelSize.height / 2));
    // The panel takes touches itself because the backdrop beneath it closes the layer on release.
    panel->setTouchEnabled(true);
    chatLayer_->addChild(panel);

    engine::ui::ImageView* box = engine::ui::ImageView::create("noi_dung_chat.png", Widget::TextureResType::PLIST);
    box->setTouchEnabled(true);
    box->setSwallowTouches(true);
    const engine::Size boxSize = box->getContentSize();
    // The box centre lies 0.8 box heights below the panel's top edge, so the box ends 1.3 heights
    // down. The quick list further below gives up 1.4 heights plus 10 and so stays clear of it.
    box->setPosition(engine::Vec2(boxSize.width / 2 + 5, panelSize.height - boxSize.height * 0.8f));
    chatLayer_->addChild(box);

    // Starts one row high, directly above the panel; addHistoryChat makes it taller with new
    // lines.
    chatHistory_ = verticalList(engine::Size(window_.width * 0.8f, kHistoryRowHeight),
                                engine::Vec2(0, panelSize.height + 5));
    chatHistory_->setName("chatHistory");
    chatLayer_->addChild(chatHistory_);

    chatField_ = engine::ui::TextField::create("Nhập nội dung chat", "Arial", kFieldFontSize);
    chatField_->setName("chatField");
    chatField_->setMaxLengthEnabled(true);
    chatField_->setMaxLength(kFieldCharacters);
    chatField_->getVirtualRenderer()->setLineBreakWithoutSpace(true);
    // The field must stop adapting its size to the text before the next line, or the fixed size
    // would not hold.
    chatField_->ignoreContentAdaptWithSize(false);
    chatField_->setContentSize(engine::Size(boxSize.width - 20, boxSize.height));
    chatField_->setPosition(engine::Vec2(boxSize.width / 2 + 20, boxSize.height / 2 - 20));
    chatField_->addEventListener([this](engine::Ref*, engine::ui::TextField::EventType type) {
        if (type == engine::ui::TextField::EventType::DETACH_WITH_IME) onChatFieldDetach();
    });
    box->addChild(chatField_, 1);

    engine::ui::Button* send = engine::ui::Button::create("button_chat.png", "", "", Widget::TextureResType::PLIST);
    send->setName("btnSendChat");
    send->setPosition(engine::Vec2(panelSize.width - send->getContentSize().width / 2 - 10, box->getPositionY()));
    addPressFeel(send, [this] { sendTypedChat(); });
    chatLayer_->addChild(send);

    // Both toggles stand on the same spot, so one of them has to be hidden at a time. The layer
    // opens with the quick phrases, hence the emotion toggle is the one showing.
    const engine::Vec2 togglePlace(send->getPositionX() - send->getContentSize().width * 1.3f, box->getPositionY());
    emotionToggle_ = engine::ui::Button::create("button_emotion.png", "", "", Widget::TextureResType::PLIST);
    emotionToggle_->setName("btnEmotion");
    emotionToggle_->setPosition(togglePlace);
    chatLayer_->addChild(emotionToggle_, 5);
    quickChatToggle_ = engine::ui::Button::create("button_chat_san.png", "", "", Widget::TextureResType::PLIST);
    quickChatToggle_->setName("btnQuickChat");
    quickChatToggle_->setPosition(togglePlace);
    quickChatToggle_->setVisible(false);
    chatLayer_->addChild(quickChatToggle_, 5);

    emotionPanel_ = engine::ui::Layout::create();
    emotionPanel_->setName("emotionPanel");
    emotionPanel_->setContentSize(panelSize);
    emotionPanel_->setPosition(engine::Vec2(0, 10));
    emotionPanel_->setVisible(false);
    chatLayer_->addChild(emotionPanel_);
    quickChatPanel_ = engine::ui::Layout::create();
    quickChatPanel_->setName("quickChatPanel");
    quickChatPanel_->setContentSize(panelSize);
    quickChatPanel_->setPosition(engine::Vec2(0, 10));
    chatLayer_->addChild(quickChatPanel_);
    quickChatList_ = verticalList(
        engine::Size(panelSize.width, panelSize.height - boxSize.height * 1.4f - 10), engine::Vec2(0, 5));
    quickChatList_->setName("quickChatList");
    quickChatPanel_->addChild(quickChatList_);

    // Needs emotionPanel_, which receives the icons.
    buildEmotionPanel(panelSize);

    // The two handlers mirror each other: a press hides its own toggle, shows the other one and
    // swaps the panels. All four visibility calls belong together, otherwise the toggle no longer
    // matches the panel on show.
    addPressFeel(emotionToggle_, [this] {
        emotionToggle_->setVisible(false);
        quickChatToggle_->setVisible(true);
        emotionPanel_->setVisible(true);
        quickChatPanel_->setVisible(false);
    });
    addPressFeel(quickChatToggle_, [this] {
        quickChatToggle_->setVisible(false);
        emotionToggle_->setVisible(true);
        quickChatPanel_->setVisible(true);
        emotionPanel_->setVisible(false);
    });
}

void GameBaseScreen::buildEmotionPanel(const engine::Size&) {
    // Ten icons per row leave nine gaps. The sum reserves 100 at either side and 1000 for the
    // icons, which suits icons 100 wide after scaling. A window 1280 wide gives (1280 - 1200) / 9,
    // about 8.9 per gap.
    const float gap = (window_.width - 1000 - 200) / 9;
    for (int i = 0; i < chat_bubble::kEmotionCount; ++i) {
        const std::string icon = chat_bubble::emotionIcon(i + 1);
        engine::ui::Button* emotion = engine::ui::Button::create(icon, icon, "", Widget::TextureResType::PLIST);
        emotion->setName("emo" + std::to_string(i + 1));
        emotion->setScale(kEmotionScale);
        const engine::Size size = emotion->getContentSize();
        const int col = i % 10;
        const int row = i / 10;
        // Row 0 is the lowest and later rows go upwards, a full unscaled icon height apart. Icon i
        // = 13 falls in column 3, row 1, so its centre is 3.5 scaled widths plus 3 gaps right of
        // the margin of 100.
        emotion->setPosition(engine::Vec2(size.width * kEmotionScale * (col + 0.5f) + 100 + gap * col,
                                          size.height * 0.5f * kEmotionScale + row * size.height));
        emotion->addTouchEventListener([this, emotion, i](engine::Ref*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::BEGAN) {
                // A second press can come within the two seconds of the previous spring-back;
                // without the stop, two scale actions would pull at the same icon.
                emotion->stopAllActions();
                emotion->setScale(kEmotionPressedScale);
                emotion->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(2.0f, kEmotionScale)));
            } else if (type == Widget::TouchEventType::ENDED) {
                // Sends on release with the zero-based index; sendEmotion adds the one that the
                // icon names and codes count from.
                sendEmotion(i);
            }
        });
        emotionPanel_->addChild(emotion);
    }
}

// Clears the typed text both on opening and on closing, so a caller that wants the text must read
// it before calling this. The sound belongs to opening alone.
void GameBaseScreen::showChatLayer(bool show) {
    chatLayer_->setVisible(show);
    chatField_->setString("");
    if (show) AudioManager::getInstance()->playSound(SoundName::POP, false);
}

// Rebuilds the phrase buttons from scratch, so it can be called again when the game type changes;
// setRoomInfo does so on each call. It needs quickChatList_ from createChatLayer.
void GameBaseScreen::loadChatByGame(int gameType) {
    quickChatList_->removeAllChildren();
    const std::vector<std::string> phrases = quick_phrases::forGame(gameType);
    // Rounds up to whole rows: 9 phrases give (9 + 3) / 4 = 3 rows, which stay within the minimum
    // height of 400, while 21 give 6 rows and a height of 480. No phrases give 0 rows and an empty
    // list.
    const int rows = (static_cast<int>(phrases.size()) + kQuickPerRow - 1) / kQuickPerRow;
    // Tall enough for every row, however long the server's list.
    const float innerHeight = std::max(kQuickListHeight, rows * kQuickRowHeight);
    quickChatList_->setInnerContainerSize(engine::Size(quickChatList_->getContentSize().width, innerHeight));
    // Four buttons in a row leave five gaps, counting both edges; 1192 is the width set aside for
    // the buttons. A window 1280 wide gives gaps of 17.6.
    const float g = (window_.width - 1192) / 5;
    for (std::size_t n = 0; n < phrases.size(); ++n) {
        engine::ui::Button* button = engine::ui::Button::create("text_goi_y.png", "text_goi_y.png", "text_goi_y.png",
                                                                Widget::TextureResType::PLIST);
        button->setName("quick" + std::to_string(n));
        button->setCascadeOpacityEnabled(true);
        const engine::Size size = button->getContentSize();
        const int column = static_cast<int>(n) % kQuickPerRow;
        const int row = static_cast<int>(n) / kQuickPerRow;
        // Rows are filled from the top, and y counts from the bottom, hence the subtraction from
        // innerHeight. Phrase 5 is in column 1, row 1: with a height of 400 its centre is at 400 -
        // 1.5 * 80 = 280.
        button->setPosition(engine::Vec2(g * (column + 1) + size.width * (column + 0.5f),
                                         innerHeight - (row + 0.5f) * kQuickRowHeight));
        // Just the caption is shortened; the press sends the full phrase, looked up by its index.
        engine::Label* text = engine::Label::createWithTTF(Utils::stringFirst(phrases[n], kPhraseCharacters),
                                                           game_config::__GAMEFONT_TTF__, kQuickTextSize);
        text->setColor(kTextColor);
        text->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        button->addChild(text);
        const int index = static_cast<int>(n);
        // The phrases are captured by value because the local vector is gone by the time a button
        // is pressed.
        onRelease(button, [this, phrases, index] { sendQuickChat(phrases, index); });
        quickChatList_->addChild(button, 10);
    }
}

// Sends the text and draws nothing. A bubble and a history line appear when a room message comes
// in and onRoomMessage handles it.
void GameBaseScreen::sendChat(const std::string& text) {
    auto obj = std::make_shared<connection_object>();
    obj->putString("m", text);
    GameTransition::getInstance()->getConnector()->send(extcmd::__ROOM_MESSAGE__, obj, true);
}

void GameBaseScreen::sendTypedChat() {
    // An empty field leaves the layer open and sends nothing. The text is sent before the layer
    // closes, because showChatLayer empties the field.
    if (chatField_->getString().empty()) return;
    sendChat(chatField_->getString());
    showChatLayer(false);
}

void GameBaseScreen::onChatFieldDetach() {
    // The keyboard closed: what the field holds goes, even when it is empty.
    sendChat(chatField_->getString());
    showChatLayer(false);
}

// Takes the zero-based place of the icon; the codes start at 1, so index 0 sends the code of
// emotion 1.
void GameBaseScreen::sendEmotion(int index) {
    showChatLayer(false);
    sendChat(chat_bubble::emotionCode(index + 1));
}

// An index outside the list closes the layer without sending. The sign is tested before the cast,
// since a negative n would turn into a huge unsigned value.
void GameBaseScreen::sendQuickChat(const std::vector<std::string>& phrases, int n) {
    showChatLayer(false);
    if (n >= 0 && static_cast<std::size_t>(n) < phrases.size()) sendChat(phrases[n]);
}

// Shows a message in the bubble of one user, either as an emotion icon or as text. The bubble is
// created on the user's first message and reused afterwards, so both branches have to undo what
// the other may have left: texture, size, anchor, scale, label visibility and running actions.
void GameBaseScreen::showChatAtUser(std::string name, int userId, engine::Vec2 position, engine::Size size,
                                    std::string message) {
    // The user id serves as the node tag, which gives one bubble per user; a new message replaces
    // the one still showing.
    auto* bubble = dynamic_cast<engine::ui::ImageView*>(bubbleLayer_->getChildByTag(userId));
    if (!bubble) {
        bubble = engine::ui::ImageView::create("bg_masage.png", Widget::TextureResType::PLIST);
        bubble->setScale9Enabled(true);
        bubble->setCascadeOpacityEnabled(true);
        bubble->setVisible(false);
        bubble->setTag(userId);
        bubble->setName("bubble");
        bubbleLayer_->addChild(bubble);
        engine::Label* label = engine::Label::createWithTTF("", game_config::__GAMEFONT_TTF__, kBubbleTextSize);
        label->setName("labelChat");
        label->setAlignment(engine::TextHAlignment::CENTER);
        label->setMaxLineWidth(window_.width * 0.3f);
        label->setLineBreakWithoutSpace(true);
        label->setContentSize(engine::Size(label->getContentSize().width + 30, 50));
        const engine::Size bubbleSize = bubble->getContentSize();
        label->setPosition(engine::Vec2(bubbleSize.width / 2, bubbleSize.height / 2));
        bubble->addChild(label);
    }
    // A text message leaves the anchor that placeText chose, so a reused bubble goes back to the
    // centre first.
    bubble->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    engine::Label* label = bubble->getChildByName<engine::Label*>("labelChat");

    // The mark alone does not make an emotion. If emotionNumber finds no positive number, control
    // falls through to the text part, which stops the animation started here and shows the message
    // as written.
    if (chat_bubble::hasEmotionMark(message)) {
        bubble->setContentSize(kEmotionBubble);
        bubble->setPosition(position + engine::Vec2(0, 5));
        bubble->stopAllActions();
        label->setVisible(false);
        bubble->setVisible(true);
        bubble->setOpacity(0);
        // Runs for 0.3 + 1.0 + 1.3 + 0.8 + 0.5 = 3.9 seconds and ends hidden. The callback may
        // hold the bare label pointer because the label is a child of the bubble that runs the
        // action.
        bubble->runAction(engine::Sequence::create(
            engine::FadeIn::create(0.3f), engine::DelayTime::create(1.0f),
            engine::EaseBackOut::create(engine::ScaleTo::create(1.3f, 1.5f)),
            engine::EaseBackIn::create(engine::ScaleTo::create(0.8f, 1.0f)), engine::FadeOut::create(0.5f),
            engine::CallFunc::create([label] { label->setVisible(false); }), engine::Hide::create()));
        const int emotion = chat_bubble::emotionNumber(message);
        if (emotion > 0) {
            bubble->loadTexture(chat_bubble::emotionIcon(emotion), Widget::TextureResType::PLIST);
            // Set again after the frame is loaded, so the icon keeps the fixed bubble size. The
            // return keeps emotions out of the history.
            bubble->setContentSize(kEmotionBubble);
            return;
        }
    }

    addHistoryChat(name, message);
    // A message without a space may be broken anywhere, as it would otherwise run past the maximum
    // line width; with spaces it breaks between words.
    label->setLineBreakWithoutSpace(message.find(' ') == std::string::npos);
    bubble->loadTexture("bg_masage.png", Widget::TextureResType::PLIST);
    label->setString(message);
    // Measured after setString, as the bubble is cut to the label plus a margin: a label of 200 x
    // 36 gives a bubble of 250 x 76. placeText needs that final height, so the order of these
    // steps matters.
    const engine::Size labelSize = label->getContentSize();
    // An emotion animation cut short can leave the bubble enlarged.
    bubble->setScale(1.0f);
    bubble->setContentSize(engine::Size(labelSize.width + 50, labelSize.height + 40));
    const chat_bubble::Placement placement =
        chat_bubble::placeText(position, size, bubble->getContentSize().height, window_);
    bubble->setAnchorPoint(placement.anchor);
    bubble->setPosition(placement.position);
    const engine::Size bubbleSize = bubble->getContentSize();
    // The bubble's size has just changed, so its middle has moved. This also puts back a label
    // whose bounce was interrupted halfway.
    label->setPosition(engine::Vec2(bubbleSize.width / 2, bubbleSize.height / 2));

    bubble->stopAllActions();
    label->setVisible(true);
    bubble->setVisible(true);
    bubble->setOpacity(0);
    // The bubble shows for 2.6 seconds in all, while the label's bounce below takes 4 * 0.4 = 1.6
    // and so ends before the fade-out.
    bubble->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.3f), engine::DelayTime::create(2.0f), engine::FadeOut::create(0.3f),
        engine::CallFunc::create([label] { label->setVisible(false); }), engine::Hide::create()));
    label->stopAllActions();
    label->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::MoveBy::create(0.2f, engine::Vec2(0, 5)),
                                 engine::MoveBy::create(0.2f, engine::Vec2(0, -5))),
        4));
}

// Appends a line and lets the list grow upwards until it reaches the top of the window, after
// which it scrolls. With a window height of 720 and the list at y = 300 there is room for 420: 8
// lines take 400, and the ninth wants 450 and gets 420.
void GameBaseScreen::addHistoryChat(std::string name, std::string text) {
    ++historyLines_;
    const float top = window_.height - chatHistory_->getPositionY();
    const float wanted = historyLines_ * kHistoryRowHeight;
    const float width = chatHistory_->getContentSize().width;
    chatHistory_->setContentSize(engine::Size(width, wanted > top ? top : wanted));
    // Read after the list was resized; this is the height the rows are laid out in.
    const float inner = std::max(chatHistory_->getContentSize().height, wanted);

    engine::ui::Layout* row = engine::ui::Layout::create();
    row->setName("chatLine");
    row->setAnchorPoint(engine::Vec2(0, 0.5f));
    row->setContentSize(engine::Size(width, kHistoryRowHeight));
    row->setTouchEnabled(true);
    engine::Label* nameLabel =
        engine::Label::createWithTTF(name + ":  ", game_config::__GAMEFONT_TTF__, kHistoryTextSize);
    nameLabel->setColor(kNameColor);
    nameLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    nameLabel->setPosition(engine::Vec2(5, 25));
    row->addChild(nameLabel);
    engine::Label* textLabel = engine::Label::createWithTTF(text, game_config::__GAMEFONT_TTF__, kHistoryTextSize);
    textLabel->setColor(kTextColor);
    textLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    textLabel->setPosition(engine::Vec2(nameLabel->getContentSize().width + 5, 25));
    row->addChild(textLabel);
    chatHistory_->addChild(row);

    chatHistory_->setInnerContainerSize(engine::Size(width, inner + kHistoryRowHeight));
    int i = 0;
    // The rows are placed from the top down and y counts from the bottom, so a taller area moves
    // the old rows too. The oldest line is at the top and the newest has its centre at 25, in view
    // after jumpToBottom. This relies on historyLines_ matching the number of rows.
    for (engine::Node* line : chatHistory_->getChildren()) {
        line->setPosition(engine::Vec2(5, inner - (i + 0.5f) * kHistoryRowHeight));
        ++i;
    }
    chatHistory_->jumpToBottom();
}

// Drops the bubbles along with their labels and actions; showChatAtUser creates new ones on
// demand. The history and its line count stay.
void GameBaseScreen::resetUserChat() {
    bubbleLayer_->removeAllChildren();
}
