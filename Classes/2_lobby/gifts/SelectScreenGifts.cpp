// The lobby's gift layer (a gift-code form and the free-gold offers: like the page, share the game, rate the
// app) and the daily-gift calendar the server pushes as "p7". The gift layer is rebuilt at every opening from
// config_freecoin; a claim is recorded only by the server's answers, never by the tap.
#include <algorithm>
#include <string>

#include "5_services/AudioManager.h"
#include "5_services/bridges/FreecointBridge.h"
#include "4_net/GameTransition.h"
#include "5_services/SoundName.h"
#include "5_services/dialogs/Toast.h"
#include "5_services/Utils.h"
#include "6_state/game_config.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/AnimationCache.h"
#include "engine/actions/Repeat.h"
#include "engine/base/Director.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/label/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "2_lobby/SelectScreen.h"
#include "2_lobby/config_freecoin.h"
#include "2_lobby/gifts/daily_gift.h"
#include "2_lobby/profile/lobby_panel.h"
#include "6_state/user_info.h"
#include "4_net/Connector.h"
#include "7_wire/connection_object.h"

namespace {

using engine::ui::Widget;

constexpr const char* kGiftCodeCommand = "gc";
// Key under which starAnimation stores the twinkle in the animation cache and finds it again.
constexpr const char* kDailyAnimation = "DAILY_KEY";
constexpr float kToastSeconds = 2.0f;
const engine::Color3B kButtonTitle(0, 188, 252);

// Shared by the gift handlers below, so each of their notices stays up for the same kToastSeconds.
void toast(const char* text) {
    Toast::getInstance()->toast(text, kToastSeconds, false);
}

// Builds the reward line of an offer row: an amount of 500 gives "Thưởng: 500 vàng".
std::string rewardText(int amount) {
    return "Thưởng: " + std::to_string(amount) + " vàng";
}

// The star's twinkle, built once and kept in the animation cache.
engine::Animation* starAnimation() {
    engine::AnimationCache* cache = engine::AnimationCache::getInstance();
    // Only the first call gets past this line; later calls, one for each starred day, reuse the
    // stored animation.
    if (engine::Animation* kept = cache->getAnimation(kDailyAnimation)) return kept;
    engine::Animation* animation = engine::Animation::create();
    for (int frame = 1; frame <= 3; ++frame) {
        const std::string name = "star" + std::to_string(frame) + ".png";
        // A frame missing from the sprite frame cache is skipped, so the twinkle then runs with
        // fewer pictures.
        if (engine::SpriteFrame* found = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
            animation->addSpriteFrame(found);
        }
    }
    // With all three frames present, one pass takes 0.3 seconds.
    animation->setDelayPerUnit(0.1f);
    cache->addAnimation(animation, kDailyAnimation);
    return animation;
}

}  // namespace

// Has to run before the layer can be shown: showGiftLayer returns at once while giftLayer is null.
void SelectScreen::createGiftLayer() {
    giftLayer = addLobbyLayer("giftLayer", kZFullLayer, false);
}

// Both opens and closes the layer. Each call empties it first, so closing also discards the form
// and any code typed into it, and opening builds new rows from the current settings and flags.
void SelectScreen::showGiftLayer(bool show) {
    if (!giftLayer) return;
    giftLayer->removeAllChildren();
    // The field was a child of the layer just emptied, so the pointer must be cleared with it;
    // onClaimGiftCode checks for null before reading.
    giftCodeField = nullptr;
    showFullScreenLayer(giftLayer, show);
    if (!show) return;
    AudioManager::getInstance()->playSound(SoundName::POP, false);
    engine::ui::Layout* frame = lobby_panel::add(
        giftLayer,
        {"giftPanel", engine::Size(), lobby_panel::dialogCentre(), 1031, "QUÀ",
         "qua_icon.png"},
        [this] { showGiftLayer(false); });
    const engine::Size size = frame->getContentSize();
    // Height left for the rows once 58 units (48 + 10) are taken off the top of the frame.
    const float depth = size.height - 0.8f * 60 - 10;
    const bool withRate = !config_freecoin::disableRateApp;
    // The rows share the height evenly, so dropping the rate row makes the others taller. A depth
    // of 400 gives rows of 100 with it and about 133 without it.
    const float rowHeight = depth / (withRate ? 4 : 3);
    // With an fbId of -1 the like and share buttons are shown but not usable, whatever their done
    // flags say.
    const bool social = user_info::fbId != -1;

    // One line of the gift form. The member function pointer lets a single loop build all the rows
    // and still give each button its own handler.
    struct Row {
        const char* caption;
        const char* name;
        const char* buttonTitle;
        const char* buttonName;
        int reward;
        bool usable;
        void (SelectScreen::*action)();
    };
    // The order matters to the loop below: index 0 gets the text field instead of a reward label,
    // so its reward of 0 is not displayed, and index 3 is the row that disableRateApp hides.
    const Row rows[] = {
        {"Nhận GiftCode", "giftCodeRow", "NHẬN QUÀ", "btnClaimGiftCode", 0, true, &SelectScreen::onClaimGiftCode},
        {"Like Page", "likeRow", "LIKE", "btnLikePage", config_freecoin::fbLikeGoldAmount,
         social && !config_freecoin::likedFb, &SelectScreen::onLikePage},
        {"Share Game", "shareRow", "SHARE", "btnShareGame", config_freecoin::fbShareGoldAmount,
         social && !config_freecoin::sharedFb, &SelectScreen::onShareGame},
        {"Rate App", "rateRow", "RATE", "btnRateApp", config_freecoin::rateAppGoldAmount, !config_freecoin::ratedApp,
         &SelectScreen::onRateApp},
    };
    for (int k = 0; k < 4; ++k) {
        const Row& row = rows[k];
        auto* layout = engine::ui::Layout::create();
        layout->setName(row.name);
        layout->setContentSize(engine::Size(size.width, rowHeight));
        layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Rows are placed by their centres, from the top down. With a depth of 400 and four rows
        // the centres lie at 350, 250, 150 and 50.
        layout->setPosition(engine::Vec2(size.width / 2, depth - rowHeight / 2 - k * rowHeight));
        // The rate row is still built when disabled, only hidden; its place would be below the
        // frame's bottom edge, as the other three fill the whole depth.
        layout->setVisible(k < 3 || withRate);
        frame->addChild(layout);
        const float middle = rowHeight / 2;
        engine::Label* caption = engine::Label::createWithBMFont(game_config::__SF_TITLE_FONT__, row.caption);
        caption->setScale(1.2f);
        caption->setAnchorPoint(engine::Vec2(0, 0.5f));
        caption->setPosition(engine::Vec2(60, middle));
        layout->addChild(caption);
        if (k == 0) {
            auto* box = engine::ui::ImageView::create("input.png", Widget::TextureResType::PLIST);
            box->setScale9Enabled(true);
            box->setContentSize(engine::Size(398, 67));
            box->setOpacity(150);
            box->setPosition(engine::Vec2(size.width / 2, middle));
            layout->addChild(box);
            engine::ui::TextField* field = engine::ui::TextField::create("", "Arial", 24);
            field->setName("tfGiftCode");
            // Kept so that onClaimGiftCode can read the text later; it stays valid only until the
            // layer is next emptied.
            giftCodeField = field;
            field->setTextAreaSize(engine::Size(398 - 20, 40));
            // Measured inside the input box, not the row, so half of 398 by 67 puts the field in
            // the middle of it.
            field->setPosition(engine::Vec2(398 / 2.0f, 67 / 2.0f));
            box->addChild(field);
        } else {
            engine::Label* reward = engine::Label::createWithBMFont(game_config::__SF_30_FONT__, rewardText(row.reward));
            reward->setName("lbReward");
            reward->setPosition(engine::Vec2(size.width / 2, middle));
            layout->addChild(reward);
        }
        engine::ui::Button* button =
            lobby_panel::button("button3.png", "button3_dis.png", row.buttonName, row.buttonTitle, 28);
        button->setTitleColor(kButtonTitle);
        // Leaves a margin of 60 on the right, matching the caption's on the left: in a row 1000
        // wide, a button 200 wide is centred at 840 and ends at 940.
        button->setPosition(engine::Vec2(size.width - button->getContentSize().width / 2 - 60, middle));
        // Copied out of the table because rows is a local array that is gone by the time the
        // button is clicked; the lambda captures this copy by value.
        void (SelectScreen::*action)() = row.action;
        button->addClickEventListener([this, action](engine::Ref*) { (this->*action)(); });
        lobby_panel::setUsable(button, row.usable);
        layout->addChild(button);
    }
}

// Sends the typed code to the server and leaves the layer open, so the text remains for another
// try. A missing field counts as an empty code, and nothing is sent for either. The text is not
// trimmed, so a code of spaces alone is sent.
void SelectScreen::onClaimGiftCode() {
    const std::string code = giftCodeField ? giftCodeField->getString() : std::string();
    if (code.empty()) {
        toast("Hãy nhập giftcode để nhận quà!");
        return;
    }
    auto request = std::make_shared<connection_object>();
    request->putString("", code);
    GameTransition::getInstance()->getConnector()->send(kGiftCodeCommand, request, false);
}

// Needs a configured page id; without one the user gets a notice instead. The layer closes in both
// cases, and likedFb is left untouched here.
void SelectScreen::onLikePage() {
    if (game_config::__FB_PAGEID__.empty()) {
        toast("Xin lỗi. Hiện tại chức năng này đang bảo trì!");
    } else {
        FreecointBridge::likePage(game_config::__FB_PAGEID__);
    }
    showGiftLayer(false);
}

// Passes the share texts as they stand in config_freecoin at the moment of the tap, then closes
// the layer, so the next opening reads sharedFb afresh.
void SelectScreen::onShareGame() {
    FreecointBridge::shareFB(config_freecoin::fbShareCaption, config_freecoin::fbShareDesciption,
                             config_freecoin::fbShareLink);
    showGiftLayer(false);
}

void SelectScreen::onRateApp() {
    FreecointBridge::rateFiveStar();
    showGiftLayer(false);
}

// ---- Daily gift ------------------------------------------------------------------------------------------

void SelectScreen::createDailyGiftLayer() {
    dailyGiftLayer = addLobbyLayer("dailyGiftLayer", kZBusy, false);
}

// Clears old content on showing, not on hiding: a closed calendar keeps its nodes until the next
// one replaces them.
void SelectScreen::showDailyGiftLayer(bool show) {
    if (!dailyGiftLayer) return;
    dailyGiftLayer->setVisible(show);
    if (show) dailyGiftLayer->removeAllChildren();
}

// Builds the calendar from one pushed message: daily_gift::read turns it into rewards, a day
// number and a text, and each reward becomes a cell in a horizontal list. A null message is read
// as an empty connection_object.
void SelectScreen::showDailyGift(std::shared_ptr<connection_object> pushed) {
    const daily_gift::Gift gift = daily_gift::read(pushed ? *pushed : connection_object());
    // Must come before the panel is added, since it empties the layer; a second push therefore
    // replaces the calendar instead of stacking another on top.
    showDailyGiftLayer(true);
    if (!dailyGiftLayer) return;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::ui::Layout* panel = lobby_panel::add(
        dailyGiftLayer,
        {"dailyGiftPanel", engine::Size(821, 449), engine::Vec2(window.width / 2, window.height / 2), 800,
         "DAILY GIFT", nullptr, "marquee.png"},
        [this] { showDailyGiftLayer(false); });
    const engine::Size size = panel->getContentSize();

    const int count = static_cast<int>(gift.rewards.size());
    const float viewWidth = size.width - 50;
    auto* days = lobby_panel::scrollList(engine::Size(viewWidth, daily_gift::kCellHeight), "dailyGiftDays", false);
    days->setPosition(engine::Vec2(25, size.height - 100 - daily_gift::kCellHeight));
    // The inner width never falls below the view's, so a short list still fills it. In a panel 821
    // wide the view is 771, and cells totalling 600 would get an inner width of 771.
    days->setInnerContainerSize(engine::Size(std::max(count * daily_gift::kCellWidth, viewWidth), daily_gift::kCellHeight));
    // Dragging is enabled only when the cells together are at least as wide as the view; a shorter
    // list has nothing to scroll to.
    days->setTouchEnabled(!(viewWidth > count * daily_gift::kCellWidth));
    panel->addChild(days);
    for (int k = 0; k < count; ++k) {
        auto* cell = engine::ui::Layout::create();
        cell->setName("dailyCell" + std::to_string(k));
        cell->setContentSize(engine::Size(daily_gift::kCellWidth, daily_gift::kCellHeight));
        cell->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        cell->setPosition(engine::Vec2(daily_gift::cellX(k, count, viewWidth), daily_gift::kCellHeight / 2));
        days->addChild(cell);
        const bool lit = daily_gift::lit(k, gift.dayNumber);
        engine::Sprite* image = engine::Sprite::createWithSpriteFrameName(lit ? "daily_active.png" : "daily_nomal.png");
        // Without its background picture the cell stays empty but keeps its place, so the other
        // days do not shift.
        if (!image) continue;
        image->setName(lit ? "daily_active.png" : "daily_nomal.png");
        image->setScale(1.5f);
        image->setOpacity(lit ? 255 : 200);
        image->setPosition(engine::Vec2(daily_gift::kCellWidth / 2, daily_gift::kCellHeight / 2));
        cell->addChild(image);
        // The star, labels and number are children of the picture, so they are placed in its
        // unscaled size and grow with its scale of 1.5: an offset of 30 appears as 45.
        const engine::Size picture = image->getContentSize();
        if (daily_gift::starred(k, gift.dayNumber)) {
            engine::Sprite* star = engine::Sprite::createWithSpriteFrameName("star1.png");
            if (star) {
                star->setName("dailyStar");
                star->setPosition(engine::Vec2(picture.width / 2, picture.height / 2));
                star->runAction(engine::RepeatForever::create(engine::Animate::create(starAnimation())));
                // Added before the day's number, which therefore draws over the star.
                image->addChild(star);
            }
        }
        engine::Label* reward = engine::Label::createWithTTF(Utils::formatNumberDisplay(gift.rewards[k]) + " V",
                                                             game_config::__GAMEFONT_TTF__, 20);
        reward->setName("lbDailyReward");
        reward->setColor(engine::Color3B::YELLOW);
        reward->setPosition(engine::Vec2(picture.width / 2, 30));
        image->addChild(reward);
        // Cells count from 0 but days are shown from 1, so cell 0 reads "Ngày 1".
        engine::Label* day = engine::Label::createWithTTF("Ngày " + std::to_string(k + 1), game_config::__GAMEFONT_TTF__, 20);
        day->setName("lbDailyDay");
        day->setPosition(engine::Vec2(picture.width / 2, picture.height - 30));
        image->addChild(day);
        const std::string dayPicture = daily_gift::dayPicture(k);
        // A day whose picture is not found just goes without it; its reward and day labels are
        // already in place.
        if (engine::Sprite* number = engine::Sprite::createWithSpriteFrameName(dayPicture)) {
            number->setName(dayPicture);
            number->setPosition(engine::Vec2(picture.width / 2, picture.height / 2 - 5));
            image->addChild(number);
        }
    }
    engine::Label* message = engine::Label::createWithTTF(gift.message, game_config::__GAMEFONT_TTF__, 24);
    message->setName("lbDailyMessage");
    // Keeps the lower edge of the text 25 above the panel's bottom whatever its height: a message
    // 40 high is centred at 45.
    message->setPosition(engine::Vec2(size.width / 2, message->getContentSize().height / 2 + 25));
    panel->addChild(message);
}
