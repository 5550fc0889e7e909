/*
 * Actions that do their whole work in update and ignore the progress value, so each call to update
 * repeats the effect. Those that change the target skip a null one.
 */
#include "engine/actions/InstantActions.h"

#include "engine/node/Node.h"

namespace engine {

Show* Show::create() {
    return createAutoreleased<Show>();
}

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    return createAutoreleased<Hide>();
}

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createAutoreleased<RemoveSelf>(cleanup);
}

bool RemoveSelf::init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}

void RemoveSelf::update(float) {
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

CallFunc* CallFunc::create(const std::function<void()>& function) {
    return createAutoreleased<CallFunc>(function);
}

bool CallFunc::init(const std::function<void()>& function) {
    function_ = function;
    return true;
}

void CallFunc::update(float) {
    // Calling an empty std::function would throw std::bad_function_call, so an action created
    // without a function does nothing.
    if (function_) function_();
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
    return createAutoreleased<CallFuncN>(function);
}

bool CallFuncN::init(const std::function<void(Node*)>& function) {
    function_ = function;
    return true;
}

void CallFuncN::update(float) {
    // The function receives target_ as it stands, so it must be ready for null.
    if (function_) function_(target_);
}

}  // namespace engine
