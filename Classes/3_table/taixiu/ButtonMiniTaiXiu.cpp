/*
 * Runs the floating button from touch to layer. A touch becomes either a drag, which ends in a
 * slide to an edge, or a tap, which opens the layer and joins the game. Every frame, update first
 * takes queued responses and then advances the countdown. The leave response closes the layer,
 * clears opened_ so that taps work again, and supplies the seconds to count.
 */
#include "3_table/taixiu/ButtonMiniTaiXiu.h"

#include <cstdio>

#include "4_net/GameTransition.h"
#include "6_state/game_config.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "3_table/taixiu/ButtonSnap.h"
#include "3_table/taixiu/TaiXiuLayer.h"
#include "3_table/taixiu/TaiXiuWidgets.h"
#include "6_state/lobby_info.h"
#include "4_net/Connector.h"
#include "5_services/Response.h"
#include "7_wire/connection_object.h"
#include "4_net/extcmd.h"

namespace {

constexpr const char* kBackground = "bg_icontx.png";
constexpr const char* kIcon = "tx.png";
const engine::Color3B kCountdownColor(180, 202, 203);

// The stored float of an event, whatever number type it came as.
float floatOf(const connection_object& obj, const std::string& key) {
    // Tries a stored float first, then a double narrowed to float, and falls back to getInt when
    // the entry is absent or of another type.
    const auto entry = obj.get(key);
    if (entry) {
        if (auto value = entry->as<float>()) return *value;
        if (auto value = entry->as<double>()) return static_cast<float>(*value);
    }
    return static_cast<float>(obj.getInt(key));
}

}  // namespace

ButtonMiniTaiXiu* ButtonMiniTaiXiu::initButtonMiniTaiXiu(bool lobbyFlag) {
    return engine::createInitialized<ButtonMiniTaiXiu>(
        [lobbyFlag](ButtonMiniTaiXiu& button) { return button.init(lobbyFlag); });
}

bool ButtonMiniTaiXiu::init(bool lobbyFlag) {
    if (!Button::init()) return false;
    setName("btnMiniTaiXiu");
    loadTextures(kBackground, kBackground, kBackground, TextureResType::PLIST);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setScale(0.8f);
    setTouchEnabled(true);
    lobbyFlag_ = lobbyFlag;
    moved_ = opened_ = false;
    remaining_ = 0;
    layer_ = nullptr;

    const engine::Size size = getContentSize();
    icon_ = tx_widgets::sprite(kIcon);
    icon_->setName("txIcon");
    icon_->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    addChild(icon_);

    countdown_ = tx_widgets::label(this, "lbTxButtonCountdown", "00 : 00", game_config::__GAMEFONT_BOLD_TTF__, 30,
                                   engine::Vec2(size.width / 2, 0));
    countdown_->enableOutline(engine::Color4B(0, 0, 0, 255), 4);
    countdown_->setColor(kCountdownColor);
    countdown_->setAnchorPoint(engine::Vec2(0.5f, 1));
    countdown_->setVisible(false);

    addTouchEventListener([this](engine::Ref*, TouchEventType type) { onTouch(type); });
    // Without this, update would not run, and neither the responses nor the countdown would be
    // handled.
    scheduleUpdate();
    return true;
}

void ButtonMiniTaiXiu::onTouch(TouchEventType type) {
    switch (type) {
        case TouchEventType::BEGAN:
            moved_ = false;
            break;
        case TouchEventType::MOVED: {
            const engine::Vec2 at = getTouchMovePosition();
            // Movement of up to 10 units still counts as a tap. Once passed, moved_ stays true
            // until the next touch begins, so dragging back to the start does not turn the drag
            // into a tap.
            if (at.distance(getTouchBeganPosition()) > kDragThreshold) {
                moved_ = true;
                // Touch positions are in world coordinates, while setPosition expects those of the
                // parent.
                setPosition(getParent() ? getParent()->convertToNodeSpace(at) : at);
            }
            break;
        }
        case TouchEventType::ENDED:
            if (moved_) {
                snapToEdge();
            } else if (!opened_) {
                onTap();
            }
            break;
        case TouchEventType::CANCELED:
            // Only a drag that ends off the button (or is taken away) has something to finish.
            if (moved_) snapToEdge();
            break;
    }
}

void ButtonMiniTaiXiu::onTap() {
    // Without a login the tap only queues a local response. opened_ stays false, so the next tap
    // asks again.
    if (!lobby_info::__LOGINED__) {
        GameTransition::getInstance()->addResponse(
            Response::create(extcmd::__TAI_XIU_NOT_LOGIN__, std::make_shared<connection_object>()));
        return;
    }
    // The layer is created on the first tap and reused afterwards. It is added to the button's
    // parent, not to the button, so it does not inherit the button's position or its 0.8 scale.
    if (!layer_ && getParent()) {
        layer_ = TaiXiuLayer::createTaiXiuLayer(false);
        if (layer_) getParent()->addChild(layer_, kLayerZOrder);
    }
    GameTransition::getInstance()->getConnector()->send(extcmd::__TAI_XIU_JOIN__,
                                                        std::make_shared<connection_object>(), false);
    opened_ = true;
    if (layer_) layer_->showTXLayer(true);
}

void ButtonMiniTaiXiu::snapToEdge() {
    const engine::Vec2 end = getTouchEndPosition();
    if (end == getTouchBeganPosition()) return;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // The edge is chosen in window coordinates, so the conversion to the parent's space has to
    // come after it.
    const tx_snap::Point target =
        tx_snap::edgeTarget({end.x, end.y}, window.width, window.height, getContentSize().width);
    engine::Vec2 place(target.x, target.y);
    if (getParent()) place = getParent()->convertToNodeSpace(place);
    runAction(engine::MoveTo::create(0.3f, place));
}

void ButtonMiniTaiXiu::showTXLayer(bool show) {
    if (!layer_) return;
    opened_ = false;
    layer_->showTXLayer(show);
}

void ButtonMiniTaiXiu::setImageButton(int id) {
    engine::Sprite* icon = icon_;
    // The sequence runs on the button because its steps stop all actions of the icon; on the icon
    // it would cancel itself before the two seconds had passed.
    runAction(engine::Sequence::create(
        engine::CallFunc::create([icon, id] {
            icon->stopAllActions();
            tx_widgets::setFrame(icon, id == 0 ? "ve_tai.png" : "ve_xiu.png");
            icon->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::FadeOut::create(0.1f), engine::FadeIn::create(0.1f))));
        }),
        engine::DelayTime::create(2.0f), engine::CallFunc::create([icon] {
            // The blink may stop at any opacity, so a short fade-in brings the icon back to full.
            icon->stopAllActions();
            icon->runAction(engine::FadeIn::create(0.1f));
            tx_widgets::setFrame(icon, kIcon);
        })));
}

bool ButtonMiniTaiXiu::onUpdateResponseQueue(const char* cmd, std::shared_ptr<connection_object> obj) {
    // Constructing a std::string from a null pointer is undefined, so null is replaced first.
    const std::string code(cmd ? cmd : "");
    // Returns true even when no layer exists, but then leaves the countdown as it was. The seconds
    // come from "time_remain", which TaiXiuLayer::onCloseTaiXiu fills in; a null object gives 0.
    if (code == extcmd::__TAI_XIU_LEAVE_ROOM__) {
        if (layer_) {
            layer_->showTXLayer(false);
            opened_ = false;
            remaining_ = obj ? floatOf(*obj, "time_remain") : 0;
        }
        return true;
    }
    if (code == extcmd::__TAI_XIU_ACTION_BT__) {
        setImageButton(obj ? obj->getInt("id") : 0);
        return true;
    }
    return false;
}

void ButtonMiniTaiXiu::update(float dt) {
    GameTransition::getInstance()->consumeResponseFor(this);
    if (remaining_ > 0) {
        // The fraction is cut off, so 9.7 shows as "00 : 09" and 12.9 as "00 : 12". The label
        // disappears once remaining_ is no longer positive.
        const int seconds = static_cast<int>(remaining_);
        char text[32];
        std::snprintf(text, sizeof text, seconds >= 10 ? "00 : %d" : "00 : 0%d", seconds);
        countdown_->setString(text);
        countdown_->setVisible(true);
        remaining_ -= dt;
    } else {
        countdown_->setVisible(false);
    }
}
