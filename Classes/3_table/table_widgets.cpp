/*
 * Supplies touch wiring, a dimming picture and random numbers to the table widgets. Both touch
 * helpers hand the caller's action to the widget's listener, which runs it when the touch ends on
 * the widget but not when it is cancelled.
 */
#include "3_table/table_widgets.h"

#include <random>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ScaleActions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace table_widgets {

void onRelease(engine::ui::Widget* widget, std::function<void()> action) {
    widget->addTouchEventListener(
        [action = std::move(action)](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) action();
        });
}

void pressFeel(engine::ui::Button* button, std::function<void()> action) {
    button->addTouchEventListener([button, action = std::move(action)](engine::Ref*,
                                                                       engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::BEGAN) {
            // A second press within the 2 s would otherwise leave two scale actions running
            // against each other. This also stops whatever else runs on the button.
            button->stopAllActions();
            button->setScale(0.8f);
            button->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(2.0f, 1.0f)));
        } else if (type == engine::ui::Widget::TouchEventType::ENDED) {
            action();
        }
    });
}

engine::ui::ImageView* dimBackdrop(const engine::Size& window) {
    engine::ui::ImageView* dim = engine::ui::ImageView::create("marquee.png");
    dim->setScale9Enabled(true);
    dim->setTouchEnabled(true);
    dim->setSwallowTouches(true);
    dim->setContentSize(window);
    dim->setPosition(engine::Vec2(window.width / 2, window.height / 2));
    return dim;
}

float unitRandom() {
    // Seeded once, on the first call; later calls continue the same sequence.
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator);
}

}  // namespace table_widgets
