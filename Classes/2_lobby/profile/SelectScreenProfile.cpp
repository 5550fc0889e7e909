// The lobby's profile dialog (avatar, names, id, phone, gold; change password, change avatar, transfer) and
// the avatar change: the device's picker stores a picture, the picture is uploaded with the session cookie,
// and the service's answer names the new avatar.
#include <ctime>
#include <string>

#include "5_services/AudioManager.h"
#include "5_services/ConstString.h"
#include "5_services/bridges/DeviceInfo.h"
#include "5_services/SoundName.h"
#include "5_services/dialogs/Toast.h"
#include "5_services/Utils.h"
#include "5_services/images/crosspromotion.h"
#include "6_state/game_config.h"
#include "5_services/local_time.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/draw/ClippingNode.h"
#include "engine/draw/DrawNode.h"
#include "engine/draw/Sprite.h"
#include "engine/files/FileUtils.h"
#include "engine/label/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "2_lobby/SelectScreen.h"
#include "6_state/lobby_info.h"
#include "2_lobby/profile/avatar_upload.h"
#include "2_lobby/profile/lobby_panel.h"
#include "2_lobby/raw_string.h"
#include "6_state/user_info.h"

namespace {

using engine::ui::Widget;

constexpr const char* kUploadedText = "Chúc mừng bạn đã đổi ảnh đại diện thành công!";
constexpr const char* kUploadFailedText = "Có lỗi khi upload ảnh. Vui lòng thử lại!";
constexpr float kUploadToastSeconds = 1.0f;
const engine::Size kPanelSize(821, 449);
const engine::Size kBoxSize(352, 55);
const engine::Color3B kGreen(111, 217, 182);

// Falls back to the user name when no full name is set; showProfileLabels takes the avatar's
// initial from the result.
std::string shownName() {
    return user_info::fullname.empty() ? user_info::username : user_info::fullname;
}

// Finds the label by its node name, so the names set in createInfomeLayer and those used in
// showProfileLabels must stay the same. A node that is missing or is not a label leaves the cast
// null and the text is dropped silently.
void setText(engine::Node* root, const char* name, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(lobby_panel::find(root, name))) label->setString(text);
}

// One of the four information boxes with its text left-aligned in it.
engine::Label* addBox(engine::Node* panel, const engine::Vec2& centre, const char* name, const engine::Color3B& colour,
                      float textX) {
    auto* box = engine::ui::ImageView::create("input.png", Widget::TextureResType::PLIST);
    box->setScale9Enabled(true);
    box->setContentSize(kBoxSize);
    box->setPosition(centre);
    panel->addChild(box);
    engine::Label* text = engine::Label::createWithTTF("", game_config::__GAMEFONT_TTF__, 24);
    text->setName(name);
    text->setColor(colour);
    // Anchored at the middle of its left edge, so a text of any length starts at textX and grows
    // to the right.
    text->setAnchorPoint(engine::Vec2(0, 0.5f));
    text->setPosition(engine::Vec2(textX, kBoxSize.height / 2));
    box->addChild(text);
    // The label is returned rather than the box; a caller that needs the box takes the label's
    // parent, as the gold box does for its coin.
    return text;
}

}  // namespace

// Builds the dialog once from top to bottom: later positions are computed from nodes already
// placed, so the avatar frame must be positioned before the boxes and buttons. The labels start
// empty and are filled by showProfileLabels at the end.
void SelectScreen::createInfomeLayer() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    infomeLayer = addLobbyLayer("infomeLayer", kZFullLayer, false);
    // Half the panel height plus 80 puts the panel's bottom edge 80 above the window's bottom; the
    // transfer button and the separator below rely on that same 80.
    const engine::Vec2 centre(window.width / 2, kPanelSize.height / 2 + 80);
    engine::ui::Layout* panel = lobby_panel::add(infomeLayer, {"profilePanel", kPanelSize, centre, 801, "THÔNG TIN"},
                                                 [this] { showInfomeLayer(false); });

    profileAvatarFrame = engine::ui::ImageView::create("avatar_menu.png", Widget::TextureResType::PLIST);
    profileAvatarFrame->setName("profileAvatarFrame");
    profileAvatarFrame->setScale(1.2f);
    // This is the size before the 1.2 scale. Children of the frame are placed in these unscaled
    // units, while positions on the panel use 0.6 of the height, which is half of the scaled
    // frame.
    const engine::Size frameSize = profileAvatarFrame->getContentSize();
    const float barY = kPanelSize.height - 0.2f * 60;
    // barY is 449 - 12 = 437, so the frame's top edge lies 50 below it, at 387, whatever the
    // height of the picture.
    profileAvatarFrame->setPosition(engine::Vec2(240, barY - 0.6f * frameSize.height - 50));
    panel->addChild(profileAvatarFrame);
    const engine::Vec2 frameCentre(frameSize.width / 2, frameSize.height / 2);
    profileAvatarSprite = lobby_panel::addAvatarClip(profileAvatarFrame, "profileAvatarSprite");
    profileInitialLabel = engine::Label::createWithTTF("", game_config::__GAMEFONT_BOLD_TTF__, 40);
    profileInitialLabel->setName("lbProfileInitial");
    profileInitialLabel->setColor(engine::Color3B::YELLOW);
    profileInitialLabel->setPosition(frameCentre);
    profileAvatarFrame->addChild(profileInitialLabel, 2);
    auto* plate = engine::ui::ImageView::create("bang_ten.png", Widget::TextureResType::PLIST);
    plate->setScale(1.3f);
    plate->setPosition(engine::Vec2(frameSize.width / 2, 0));
    // Order 3 draws the name plate over the initial, which is at 2.
    profileAvatarFrame->addChild(plate, 3);
    engine::Label* userName = engine::Label::createWithTTF("", game_config::__GAMEFONT_TTF__, 20);
    userName->setName("lbProfileUserName");
    userName->setPosition(engine::Vec2(plate->getContentSize().width / 2, plate->getContentSize().height / 2));
    plate->addChild(userName);

    // Two columns of two boxes below the name plate.
    const float plateBottom = profileAvatarFrame->getPositionY() - 0.6f * frameSize.height - 30;
    // The left column is centred at 410.5 - 20 - 176 = 214.5 and the right one at 410.5 + 10 + 176
    // = 596.5, which leaves a gap of 30 between the boxes.
    const float leftX = kPanelSize.width / 2 - 20 - kBoxSize.width / 2;
    const float rightX = kPanelSize.width / 2 + 10 + kBoxSize.width / 2;
    const float firstY = plateBottom - kBoxSize.height / 2;
    // A step of 1.2 box heights is 66, so the two rows stand 11 apart.
    const float secondY = firstY - 1.2f * kBoxSize.height;
    addBox(panel, engine::Vec2(leftX, firstY), "fullname_me", kGreen, 15);
    addBox(panel, engine::Vec2(rightX, firstY), "lbProfileId", engine::Color3B(255, 188, 110), 15);
    addBox(panel, engine::Vec2(leftX, secondY), "lbProfilePhone", kGreen, 15);
    // The text starts at 60 instead of 15 to leave room for the coin centred at 35.
    engine::Label* gold = addBox(panel, engine::Vec2(rightX, secondY), "lbProfileGold", engine::Color3B::YELLOW, 60);
    if (engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("newcoin.png")) {
        // The starting scale equals the one the second ScaleTo ends on, so the endless turn
        // repeats without a jump.
        coin->setScale(0.5f);
        coin->setPosition(engine::Vec2(35, kBoxSize.height / 2));
        // A turn about the vertical axis every 2.5 s, drawn as the coin's width going through zero and back.
        coin->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(1.25f, -0.5f, 0.5f), engine::ScaleTo::create(1.25f, 0.5f, 0.5f))));
        gold->getParent()->addChild(coin);
    }

    ConstString* texts = ConstString::getInstance();
    engine::ui::Button* changePass = lobby_panel::button("button1.png", "button1_dis.png", "btnProfileChangePass",
                                                         texts->getString("CHANGEPASS"), 25);
    // The normal and pressed states share one picture, so the button's texture changes only when
    // it is disabled.
    changePass->loadTextures("button1.png", "button1.png", "button1_dis.png", Widget::TextureResType::PLIST);
    changePass->setTitleColor(engine::Color3B(234, 197, 71));
    // Uses the same x as the right column of boxes, level with the avatar and 20 above its centre.
    changePass->setPosition(engine::Vec2(kPanelSize.width / 2 + 10 + kBoxSize.width / 2,
                                         profileAvatarFrame->getPositionY() + 20));
    changePass->addClickEventListener([this](engine::Ref*) { showChangePassLayer(true); });
    panel->addChild(changePass);
    engine::ui::Button* changeAvatar = lobby_panel::button("button2.png", "button2_dis.png", "btnChangeAvatar",
                                                           texts->getString("CHANGEAVATAR"), 25);
    changeAvatar->loadTextures("button2.png", "button2.png", "button2_dis.png", Widget::TextureResType::PLIST);
    changeAvatar->setTitleColor(engine::Color3B(9, 249, 247));
    // Reads the position of changePass, which therefore has to be set first; the step is that
    // button's height plus 10.
    changeAvatar->setPosition(changePass->getPosition() - engine::Vec2(0, changePass->getContentSize().height + 10));
    changeAvatar->addClickEventListener([this](engine::Ref*) { on_change_avatar(); });
    panel->addChild(changeAvatar);

    // The transfer button is the layer's own child, so the lobby's money switch finds it by name.
    engine::ui::Button* transfer = lobby_panel::button("buttonA.png", "buttonA.png", "btnProfileTransfer",
                                                       raw_string::text(raw_string::__C_K__), 28);
    // In window coordinates, since the parent is the layer and not the panel: the button's lower
    // edge sits 15 above the panel's bottom edge at 80.
    const float transferY = 80 + transfer->getContentSize().height / 2 + 15;
    transfer->setPosition(engine::Vec2(window.width / 2, transferY));
    transfer->setVisible(lobby_info::__ENABLE_DOI__);
    // The profile is closed before the transfer layer opens, and the empty string means no text is
    // handed on to it.
    transfer->addClickEventListener([this](engine::Ref*) {
        showInfomeLayer(false);
        showChuyenVangLayer(true, "");
    });
    infomeLayer->addChild(transfer);
    if (engine::Sprite* separator = engine::Sprite::createWithSpriteFrameName("vach2.png")) {
        // Guards the division below against a picture without width. The line is stretched to 821
        // - 120 = 701, which leaves 60 free on each side.
        if (separator->getContentSize().width > 0) {
            separator->setScaleX((kPanelSize.width - 120) / separator->getContentSize().width);
        }
        // Subtracting 80 turns the window height into a panel height, because this node is a child
        // of the panel. The result is 10 above the transfer button's upper edge.
        separator->setPosition(engine::Vec2(kPanelSize.width / 2, transferY - 80 + transfer->getContentSize().height / 2 + 10));
        panel->addChild(separator);
    }
    showProfileLabels();
}

// Used for both opening and closing; the pop sound belongs to opening, so closing through here
// plays nothing.
void SelectScreen::showInfomeLayer(bool show) {
    showFullScreenLayer(infomeLayer, show);
    if (show) AudioManager::getInstance()->playSound(SoundName::POP, false);
}

// Copies the current user_info into the dialog and can be called again whenever that data changes.
// Before the dialog is built it returns at once; past that check the initial label and avatar
// sprite are used untested, as createInfomeLayer makes them before its own call to this method.
void SelectScreen::showProfileLabels() {
    if (!infomeLayer || !profileAvatarFrame) return;
    const bool loggedIn = lobby_info::__LOGINED__;
    setText(infomeLayer, "lbProfileUserName", user_info::username);
    setText(infomeLayer, "fullname_me", "HT: " + user_info::fullname);
    // The "HT: " prefix keeps the text from ever being empty, so a missing full name is handled by
    // hiding the label; its box stays visible.
    if (engine::Node* fullname = lobby_panel::find(infomeLayer, "fullname_me")) {
        fullname->setVisible(!user_info::fullname.empty());
    }
    setText(infomeLayer, "lbProfileId", "ID: " + std::to_string(user_info::userId));
    setText(infomeLayer, "lbProfilePhone", "SĐT: " + (user_info::mobile.empty() ? std::string("Chưa cập nhật")
                                                                                 : user_info::mobile));
    setText(infomeLayer, "lbProfileGold", Utils::formatNumberDisplay(user_info::gold));
    const bool picture = !user_info::avatar.empty();
    // The letter is set even when a picture covers for it, and visibility alone decides between
    // the two. A player who is not logged in gets no letter.
    profileInitialLabel->setString(loggedIn ? Utils::firstCharacter(shownName()) : "");
    profileInitialLabel->setVisible(!picture);
    profileAvatarFrame->loadTexture(picture ? "avatar_menu2.png" : "avatar_menu.png", Widget::TextureResType::PLIST);
    if (picture) Utils::loadAvatar(profileAvatarSprite, 100, user_info::avatar);
    // An fbId of -1 marks an account that signs in by user name, for which the password and avatar
    // buttons are made usable.
    setAccountButtons(user_info::fbId == -1);
}

void SelectScreen::setAccountButtons(bool userNameAccount) {
    for (const char* name : {"btnProfileChangePass", "btnChangeAvatar"}) {
        lobby_panel::setUsable(dynamic_cast<engine::ui::Button*>(lobby_panel::find(infomeLayer, name)),
                               userNameAccount);
    }
}

// ---- Avatar change ---------------------------------------------------------------------------------------

void SelectScreen::on_change_avatar() {
    // onAvatarPicked rebuilds this same path to read the picture, so both must use the writable
    // folder and kPickedFile.
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + avatar_upload::kPickedFile;
    // The picker may answer after this screen is gone. The weak copy does not keep the token
    // alive, so an expired one tells the callback not to touch `this`.
    const std::weak_ptr<char> alive = alive_;
    DeviceInfo::chooseImage(path, [this, alive](bool ok) {
        if (!alive.expired()) onAvatarPicked(ok);
    });
}

void SelectScreen::onAvatarPicked(bool ok) {
    // A pick that did not succeed ends quietly, without a toast, unlike a file that cannot be
    // read.
    if (!ok) return;
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + avatar_upload::kPickedFile;
    const std::vector<unsigned char> bytes = engine::FileUtils::getInstance()->getDataFromFile(path);
    // A file that is missing and one of zero length both arrive as an empty buffer and are treated
    // alike: the player sees the failure text and no request is sent.
    if (bytes.empty()) {
        engine::log("profile: the picked picture is missing or empty, nothing uploaded");
        Toast::getInstance()->toast(kUploadFailedText, kUploadToastSeconds, false);
        return;
    }
    std::tm local{};
    local_time::ofSeconds(static_cast<int64_t>(std::time(nullptr)), local);
    // The upload name is made from the user name and the local time at this moment, not from the
    // name of the picked file.
    const std::string fileName = avatar_upload::fileName(user_info::username, local);
    const crosspromotion::UploadParts fields = {
        std::make_shared<crosspromotion::upload_file_part>("game", avatar_upload::kGameField),
        std::make_shared<crosspromotion::upload_file_part>("username", user_info::username)};
    const std::weak_ptr<char> alive = alive_;
    // The picture travels as a std::string built from a begin/end range, which keeps zero bytes
    // inside the data. The callback tests the token again, since the screen can disappear during
    // the upload as well.
    crosspromotion::postFile(game_config::__CURRENT_URL_UPLOAD_AVATAR__, fileName, user_info::sessionId,
                             std::string(bytes.begin(), bytes.end()), fields,
                             [this, alive](bool success, std::string body) {
                                 if (!alive.expired()) {
                                     onAvatarUploaded(success, body);
                                 } else if (success && !body.empty()) {
                                     // With the screen gone no widget may be touched, but
                                     // user_info outlives it. Storing the address here lets a
                                     // dialog built later show the new picture through
                                     // showProfileLabels.
                                     user_info::avatar = avatar_upload::avatarAddress(
                                         game_config::__CURRENT_URL_DOWNLOAD_AVATAR__, body);
                                 }
                             });
}

void SelectScreen::onAvatarUploaded(bool ok, const std::string& body) {
    // An answer that succeeds but has an empty body counts as a failure, because the body is the
    // picture name needed for the address. The old avatar is kept in that case.
    if (!ok || body.empty()) {
        if (ok) engine::log("profile: the avatar service answered without a picture name");
        Toast::getInstance()->toast(kUploadFailedText, kUploadToastSeconds, false);
        return;
    }
    // Set before the loops below, because the sprites load from this value.
    user_info::avatar = avatar_upload::avatarAddress(game_config::__CURRENT_URL_DOWNLOAD_AVATAR__, body);
    // Updates the dialog's widgets together with a second set held by the screen, so both change
    // without a rebuild. Each pointer is tested, so a set that does not exist yet is skipped.
    for (engine::ui::ImageView* frame : {avatarFrame, profileAvatarFrame}) {
        if (frame) frame->loadTexture("avatar_menu2.png", Widget::TextureResType::PLIST);
    }
    // The initial stands in for a missing picture, so it is hidden now that there is one.
    for (engine::Label* initial : {initialLabel, profileInitialLabel}) {
        if (initial) initial->setVisible(false);
    }
    for (engine::Sprite* sprite : {avatarSprite, profileAvatarSprite}) {
        if (sprite) Utils::loadAvatar(sprite, 100, user_info::avatar);
    }
    Toast::getInstance()->toast(kUploadedText, kUploadToastSeconds, false);
}
