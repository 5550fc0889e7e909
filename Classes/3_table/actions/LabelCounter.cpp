/*
 * Runs a number across a label by turning the action's progress into a whole value and handing it
 * to the virtual setValue, which writes the text. The clock form overrides only that step, so
 * start and update serve both.
 */
#include "3_table/actions/LabelCounter.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/label/Label.h"

LabelCounter* LabelCounter::create(float duration, int to, int from) {
    return engine::createInitialized<LabelCounter>(
        [&](LabelCounter& counter) { return counter.initWithDuration(duration, to, from); });
}

bool LabelCounter::initWithDuration(float duration, int to, int from) {
    to_ = to;
    from_ = from;
    return ActionInterval::initWithDuration(duration);
}

void LabelCounter::setBeforeText(std::string text) {
    before_ = std::move(text);
}

void LabelCounter::setAfterText(std::string text) {
    after_ = std::move(text);
}

void LabelCounter::setValue(int value) {
    if (label_) label_->setString(before_ + std::to_string(value) + after_);
}

void LabelCounter::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    difference_ = to_ - from_;
    label_ = dynamic_cast<engine::Label*>(target);
    if (!label_) {
        engine::log("LabelCounter: the target is not a label; nothing is counted");
        return;
    }
    // Shows the starting value at once, so texts set before the start are already part of it.
    setValue(from_);
}

void LabelCounter::update(float t) {
    // The cast drops the fraction: from 0 to 10, progress 0.55 shows 5.
    setValue(static_cast<int>(static_cast<float>(from_) + static_cast<float>(difference_) * t));
}

LabelTimeCounter* LabelTimeCounter::create(float duration, int to, int from) {
    return engine::createInitialized<LabelTimeCounter>(
        [&](LabelTimeCounter& counter) { return counter.initWithDuration(duration, to, from); });
}

void LabelTimeCounter::setValue(int seconds) {
    if (!label_) return;
    char clock[40];
    // 3725 seconds give 1 hour, 125 / 60 = 2 minutes and 5 seconds. Hours do not wrap at 24.
    std::snprintf(clock, sizeof clock, "%02i:%02i:%02i", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    label_->setString(before_ + clock + after_);
}
