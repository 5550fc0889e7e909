/*
 * Builds one player's seat from widgets and then drives it frame by frame. init stores the
 * player's data first, because the build steps read it, and the avatar frame comes before the name
 * plate and marks, which are measured against it. After that the setters change fields and widgets
 * directly, except for the turn timer: setTimerUser only stores the seconds, and update turns them
 * into the ring and the circling light. The picture address is settled once in init and decides
 * the frame image, the initial and what the profile popup receives.
 */
#include "3_table/seat/UserInfo.h"

#include <cmath>
#include <limits>

#include "5_services/dialogs/UserInfoFactory.h"
#include "5_services/Utils.h"
#include "5_services/images/atlas_cache.h"
#include "6_state/game_config.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintActions.h"
#include "engine/draw/ClippingNode.h"
#include "engine/draw/DrawNode.h"
#include "engine/draw/ProgressTimer.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/ui/ImageView.h"
#include "6_state/user_info.h"
#include "7_wire/connection_object.h"
#include "3_table/table_widgets.h"

namespace {

using engine::ui::Widget;

constexpr float kPictureRadius = 62;
constexpr unsigned int kPictureSegments = 200;
constexpr float kPictureSize = 124;
constexpr float kFrameTopGap = 10;
constexpr float kLightOrbitGap = 8;
constexpr float kNameSize = 26;
constexpr int kNameCharacters = 10;
constexpr float kStatusSeconds = 3;
constexpr int kStatusActionTag = 601;
constexpr float kResultScale = 0.68f;
constexpr int kProfileZOrder = 101;
constexpr float kTwoPi = 6.28318530718f;
const engine::Color3B kNameColor(180, 202, 203);
const engine::Color4B kNameShadow(8, 84, 74, 255);
const char* const kSocialPicture = "https://graph.facebook.com/%lld/picture?width=100&height=100";

engine::Sprite* frameSprite(const std::string& name, engine::Node* parent, const engine::Vec2& position,
                            int zOrder) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
    sprite->setPosition(position);
    parent->addChild(sprite, zOrder);
    return sprite;
}

}  // namespace

// A positive social id wins over the avatar name. An empty result makes the seat show the initial
// and the frame images without a "2".
std::string UserInfo::avatarAddressOf(long long fbId, const std::string& avatar) {
    // Accounts without a social id carry 0 or -1.
    if (fbId > 0) {
        // The template has 56 fixed characters and a positive 64-bit id at most 19 digits, so the
        // text fits with room to spare.
        char address[128];
        std::snprintf(address, sizeof address, kSocialPicture, fbId);
        return address;
    }
    if (!avatar.empty()) return game_config::__CURRENT_URL_DOWNLOAD_AVATAR__ + avatar + "128.jpg";
    return "";
}

// Amounts from 10000 up in size go through checkDisplayMoney, smaller ones print in full: 9999
// gives "+9999". Zero gets no plus, and -500 needs no added sign because to_string writes it.
std::string UserInfo::goldResultText(int64_t amount) {
    if (amount >= 10000) return "+" + Utils::checkDisplayMoney(amount);
    if (amount >= 1) return "+" + std::to_string(amount);
    if (amount > -10000) return std::to_string(amount);
    // Negated in 64 bits; the one amount with no positive counterpart shows the largest.
    const int64_t magnitude =
        amount == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -amount;
    return "-" + Utils::checkDisplayMoney(magnitude);
}

UserInfo* UserInfo::initUserInfo(int position, int userId, std::string username, int64_t gold,
                                 int64_t coin, std::string avatar, long long fbId, std::string fullname,
                                 int winCount, int loseCount) {
    // The lambda moves the strings out of the parameters, so it can hand them over only once.
    return engine::createInitialized<UserInfo>([&](UserInfo& seat) {
        return seat.init(position, userId, std::move(username), gold, coin, std::move(avatar), fbId,
                         std::move(fullname), winCount, loseCount);
    });
}

UserInfo* UserInfo::fromPlayerObject(const connection_object& player) {
    // Position and user id share a type, as do gold and coin, so swapped arguments would still
    // compile; keep the order of initUserInfo.
    return initUserInfo(player.getInt("position"), player.getInt("userid"), *player.getString("username"),
                        player.getLong("gold"), player.getLong("coin"), *player.getString("avatar"),
                        player.getLong("fbId"), *player.getString("fullname"), player.getInt("winCount"),
                        player.getInt("loseCount"));
}

// The order of steps matters: the fields feed the build steps, buildAvatar creates the frame_ that
// the other two measure, and goldLabel_ exists only after buildNamePlate.
bool UserInfo::init(int position, int userId, std::string username, int64_t gold, int64_t coin,
                    std::string avatar, long long fbId, std::string fullname, int winCount, int loseCount) {
    if (!Layout::init()) return false;
    position_ = position;
    userId_ = userId;
    username_ = std::move(username);
    fullname_ = std::move(fullname);
    // Negative gold is stored as 0 in both fields here, whereas setGold later stores whatever it
    // is given.
    gold_ = goldOrigin_ = gold > 0 ? gold : 0;
    coin_ = coin;
    winCount_ = winCount;
    loseCount_ = loseCount;
    fbId_ = fbId;
    avatar_ = avatarAddressOf(fbId, avatar);

    setContentSize(game_config::__PLAYER_CONTENTSIZE__);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    buildAvatar();
    buildNamePlate();
    goldLabel_->setString(Utils::checkDisplayMoney(gold));
    buildMarks();
    // Without this update would not run each frame, and a time set by setTimerUser would never
    // show.
    scheduleUpdate();
    return true;
}

// Two independent choices, banker or not and picture or not, give four images. becomeSuperlize
// calls this again so that the picture variant is kept when the banker changes.
std::string UserInfo::frameImage(bool banker) const {
    const bool picture = !avatar_.empty();
    if (banker) return picture ? "avatar_playchuong2.png" : "avatar_playchuong.png";
    return picture ? "avatar_play2.png" : "avatar_play.png";
}

// Apart from the frame itself, the parts are children of the frame, so their positions count from
// its corner. Their z orders stack them: picture and ring backdrop at -1, ring at 1, light and
// initial at 2.
void UserInfo::buildAvatar() {
    const engine::Size size = getContentSize();
    frame_ = engine::ui::ImageView::create(frameImage(false), Widget::TextureResType::PLIST);
    frame_->setName("avatarFrame");
    frame_->setTouchEnabled(true);
    const engine::Size frameSize = frame_->getContentSize();
    // The frame's centre lies half its height plus 10 below the seat's top edge; at a height of
    // 140 that is 80 below.
    frame_->setPosition(engine::Vec2(size.width / 2, size.height - frameSize.height / 2 - kFrameTopGap));
    table_widgets::onRelease(frame_, [this] { openProfile(); });
    addChild(frame_, 1);
    const engine::Vec2 centre(frameSize.width / 2, frameSize.height / 2);

    engine::DrawNode* stencil = engine::DrawNode::create();
    // The radius of 62 is half the picture size of 124, so the circle just touches the picture's
    // edges; change the two together.
    stencil->drawSolidCircle(engine::Vec2::ZERO, kPictureRadius, 0, kPictureSegments, engine::Color4F::WHITE);
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setPosition(centre);
    frame_->addChild(clip, -1);
    engine::Sprite* picture = engine::Sprite::create();
    clip->addChild(picture);
    Utils::loadAvatar(picture, kPictureSize, avatar_);

    ring_ = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName("vong_thoi_gian.png"));
    ring_->setName("turnRing");
    ring_->setType(engine::ProgressTimer::Type::RADIAL);
    ring_->setMidpoint(engine::Vec2(0.5f, 0.5f));
    ring_->setBarChangeRate(engine::Vec2(0, 1));
    // The negative x scale mirrors the ring and so reverses its sweep. The light in update travels
    // clockwise from the top, and a changed sign here would part the two.
    ring_->setScaleX(-0.98f);
    ring_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    ring_->setPosition(centre);
    ring_->setPercentage(0);
    frame_->addChild(ring_, 1);

    ringBackdrop_ = frameSprite("vong_tron.png", frame_, centre, -1);
    ringBackdrop_->setVisible(false);

    // Decided once while building: the user's own seat gets one light image, other seats get the
    // second one at double size.
    const bool own = userId_ == user_info::userId;
    light_ = frameSprite(own ? "light1.png" : "light2.png", frame_,
                         engine::Vec2(frameSize.width / 2, frameSize.height), 2);
    light_->setName("turnLight");
    if (!own) light_->setScale(2.0f);
    // Two endless actions run side by side: a pulse of 0.8 s between grey and white, and a spin of
    // 10 degrees each half second, a full turn in 18 s.
    light_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::TintTo::create(0.5f, 100, 100, 100), engine::TintTo::create(0.3f, 255, 255, 255))));
    light_->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, 10)));

    initial_ = engine::Label::createWithBMFont(game_config::__SF_30_FONT__,
                                               UserInfoFactory::initialOf(getNameUser()));
    initial_->setName("initial");
    initial_->setColor(engine::Color3B::WHITE);
    // Raised above the centre by a quarter of its own height: a label 40 high sits 10 higher.
    initial_->setPosition(frameSize.width / 2,
                          frameSize.height / 2 + initial_->getContentSize().height * 0.25f);
    // The initial stands in for a missing picture. Its visibility is set only here, which suffices
    // because avatar_ does not change after init.
    initial_->setVisible(avatar_.empty());
    frame_->addChild(initial_, 2);
}

void UserInfo::buildNamePlate() {
    const engine::Size frameSize = frame_->getContentSize();
    engine::SpriteFrame* plateFrame = atlas_cache::getSpriteFrame("play.plist", "bg_usename.png");
    // If the atlas has no such frame, an empty sprite takes its place, so the name and gold labels
    // still have a parent.
    engine::Sprite* plate =
        plateFrame ? engine::Sprite::createWithSpriteFrame(plateFrame) : engine::Sprite::create();
    plate->setAnchorPoint(engine::Vec2(0.5f, 1));
    const engine::Size plateSize = plate->getContentSize();
    // The anchor is the plate's top edge, so the plate straddles the frame's bottom edge: at 40
    // high it spans from 20 above to 20 below.
    plate->setPosition(frameSize.width / 2, plateSize.height / 2);
    frame_->addChild(plate, 2);

    nameLabel_ = engine::Label::createWithTTF(Utils::stringFirst(getNameUser(), kNameCharacters),
                                              game_config::__GAMEFONT_BOLD_TTF__, kNameSize);
    nameLabel_->setName("nameLabel");
    nameLabel_->setColor(kNameColor);
    nameLabel_->enableShadow(kNameShadow, engine::Size(1, -1), 1);
    nameLabel_->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    // Anchored at its top and placed at y 0, the name hangs below the plate, while the gold sits
    // at the plate's middle.
    nameLabel_->setPosition(plateSize.width / 2, 0);
    plate->addChild(nameLabel_, 2);

    // Starts empty; init writes the amount once this step has created the label.
    goldLabel_ = engine::Label::createWithBMFont(game_config::__INGAME_FONT__, "");
    goldLabel_->setName("goldLabel");
    goldLabel_->setPosition(nameLabel_->getPositionX(), plateSize.height / 2);
    plate->addChild(goldLabel_, 2);
}

// The status panel and the rank image share one spot just above the seat's middle. The banker and
// pot icons sit on the frame's left and right edges, start hidden and are switched by
// becomeSuperlize and becomeNomarlize.
void UserInfo::buildMarks() {
    const engine::Size size = getContentSize();
    const engine::Vec2 middle(size.width / 2, size.height / 2 + 5);
    statusPanel_ = engine::ui::Layout::create();
    statusPanel_->setName("statusPanel");
    statusPanel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    statusPanel_->setPosition(middle);
    addChild(statusPanel_, 2);

    rankImage_ = engine::ui::ImageView::create();
    rankImage_->setName("rankImage");
    rankImage_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    rankImage_->setPosition(middle);
    addChild(rankImage_, 2);

    const engine::Size frameSize = frame_->getContentSize();
    bankerIcon_ = frameSprite("chuong_icon.png", frame_, engine::Vec2(0, frameSize.height / 2), 10);
    bankerIcon_->setName("bankerIcon");
    bankerIcon_->setVisible(false);
    potIcon_ = frameSprite("gopga_icon.png", frame_, engine::Vec2(frameSize.width, frameSize.height / 2), 10);
    potIcon_->setName("potIcon");
    potIcon_->setVisible(false);
}

std::string UserInfo::getNameUser() const {
    return fullname_.empty() ? username_ : fullname_;
}

// goldOrigin_ is left alone, so the earlier amount can still be read; only init and setGoldOrigin
// write it.
void UserInfo::setGold(int64_t gold) {
    gold_ = gold;
    goldLabel_->setString(Utils::checkDisplayMoney(gold));
}

void UserInfo::updateMoney(int64_t gold) {
    setGold(gold);
}

// The text goes in as given, without the ten-character cut of buildNamePlate. The stored names
// stay, so the profile popup still gets getNameUser.
void UserInfo::setNameLabel(const std::string& text) {
    nameLabel_->setString(text);
}

void UserInfo::setTimerUser(float seconds) {
    ring_->setSprite(engine::Sprite::createWithSpriteFrameName("vong_thoi_gian.png"));
    // total_ keeps its last positive value when the timer is stopped, as update divides by it.
    if (seconds > 0) total_ = seconds;
    remaining_ = seconds;
}

void UserInfo::update(float dt) {
    // Tested before dt is taken off, so the frame in which the time runs out is still drawn and
    // the next one hides the ring. Until a new time is set, remaining_ may rest slightly below
    // zero: 0.01 less a frame of 0.016 leaves -0.006.
    const bool running = remaining_ > 0 && total_ > 0;
    ring_->setVisible(running);
    ringBackdrop_->setVisible(running);
    light_->setVisible(running);
    if (!running) {
        ring_->setPercentage(0);
        return;
    }
    remaining_ -= dt;
    ring_->setPercentage(remaining_ * 100 / total_);
    const engine::Size frameSize = frame_->getContentSize();
    // The angle grows as time runs out. With 5 of 20 seconds left the ring is at 25 percent and
    // the angle is three quarters of a turn, which puts the light at the left.
    const float a = (1 - ring_->getPercentage() / 100) * kTwoPi;
    // Sine for x and cosine for y start the light at the top and carry it clockwise, on an ellipse
    // 8 outside the frame.
    light_->setPosition(frameSize.width / 2 + (frameSize.width / 2 + kLightOrbitGap) * std::sin(a),
                        frameSize.height / 2 + (frameSize.height / 2 + kLightOrbitGap) * std::cos(a));
}

void UserInfo::becomeSuperlize(bool on) {
    bankerIcon_->setVisible(on);
    frame_->loadTexture(frameImage(on), Widget::TextureResType::PLIST);
}

// Touches the icon alone; the frame image depends on the banker mark, so both marks can show
// together.
void UserInfo::becomeNomarlize(bool on) {
    potIcon_->setVisible(on);
}

void UserInfo::setTextImage(const std::string& image) {
    statusPanel_->setBackGroundImage(image, Widget::TextureResType::PLIST);
    statusPanel_->setVisible(true);
    // A newer status gets its own 3 s.
    stopActionByTag(kStatusActionTag);
    // The action runs on the seat, and the tag is what lets the next call find and stop it;
    // without the tag an older timer would hide a newer status early.
    engine::Action* hide = runAction(engine::Sequence::create(
        engine::DelayTime::create(kStatusSeconds),
        engine::CallFunc::create([this] { statusPanel_->setVisible(false); })));
    hide->setTag(kStatusActionTag);
}

void UserInfo::setViewerImage(const std::string& image) {
    if (image.empty()) {
        // Only hides the panel; its image stays, so setVisibleTextImage can bring it back.
        statusPanel_->setVisible(false);
        return;
    }
    statusPanel_->setBackGroundImage(image, Widget::TextureResType::PLIST);
    statusPanel_->setVisible(true);
}

void UserInfo::setVisibleTextImage(bool visible) {
    statusPanel_->setVisible(visible);
}

void UserInfo::showRankImage(const std::string& image, float scale) {
    if (image.empty()) {
        // The previous texture and scale stay loaded behind the hidden image; the next non-empty
        // call replaces both before showing it.
        rankImage_->setVisible(false);
        return;
    }
    rankImage_->setScale(scale);
    rankImage_->loadTexture(image, Widget::TextureResType::PLIST);
    rankImage_->setVisible(true);
}

void UserInfo::showGoldRs(int64_t amount) {
    // Each call makes a label of its own that no field keeps, so several results can float at
    // once. Zero takes the minus font, since the plus font starts at 1.
    engine::Label* result = engine::Label::createWithBMFont(
        amount >= 1 ? game_config::__COIN_PLUS_FONT__ : game_config::__COIN_MINUS_FONT__,
        goldResultText(amount));
    result->setName("goldResult");
    result->setScale(kResultScale);
    addChild(result, 2);
    const float frameHeight = frame_->getContentSize().height;
    // Starts 20 above the frame's bottom edge and rises to 15 below its top; with a frame 140 high
    // the label travels 105.
    result->setPosition(frame_->getPositionX(), frame_->getPositionY() - frameHeight / 2 + 20);
    // The sequence lasts 3.3 s in all, and its final step removes the label, so nothing else has
    // to clean up. The target is fixed now and does not follow a frame that moves later.
    result->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.8f),
        engine::MoveTo::create(1.5f, engine::Vec2(result->getPositionX(),
                                                  frame_->getPositionY() + frameHeight / 2 - 15)),
        engine::DelayTime::create(1.0f), engine::Hide::create(), engine::RemoveSelf::create()));
}

void UserInfo::openProfile() {
    engine::Node* parent = getParent();
    // The popup is opened on the seat's parent, so a seat that is not on screen opens none.
    if (!parent) return;
    // Takes the values at the moment of the tap, so the gold is the latest that setGold stored.
    auto* popup = new UserInfoFactory(parent, kProfileZOrder, avatar_, userId_, fbId_, getNameUser(), gold_);
    popup->show();
}
