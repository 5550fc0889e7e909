/*
 * Gives a lobby button its press animation and runs its action through a single touch listener.
 */
#include "2_lobby/lobby_widgets.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ScaleActions.h"
#include "engine/ui/Button.h"

namespace lobby_widgets {

namespace {

constexpr float kPressedScale = 0.8f;
constexpr float kSpringSeconds = 2.0f;

}  // namespace

void pressFeel(engine::ui::Button* button, float restScale, std::function<void()> action) {
    using Type = engine::ui::Widget::TouchEventType;
    button->addTouchEventListener([button, restScale, action = std::move(action)](engine::Ref*, Type type) {
        if (type == Type::BEGAN) {
            // A new touch within the two seconds must end the earlier spring, or two scalings
            // would compete. The spring starts at touch-down, so a cancelled touch also returns to
            // restScale.
            button->stopAllActions();
            button->setScale(kPressedScale);
            button->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(kSpringSeconds, restScale)));
        } else if (type == Type::ENDED) {
            action();
        }
    });
}

}  // namespace lobby_widgets
