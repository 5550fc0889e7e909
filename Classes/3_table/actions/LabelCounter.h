#pragma once

#include <string>

#include "engine/actions/ActionInterval.h"

namespace engine {
class Label;
}

// Counts a number on a label from `from` to `to` over the duration: the label shows before text, the
// value and after text. The target must be a label; on any other node the action does nothing.
class LabelCounter : public engine::ActionInterval {
public:
    static LabelCounter* create(float duration, int to, int from);
    bool initWithDuration(float duration, int to, int from);

    virtual void setBeforeText(std::string text);
    virtual void setAfterText(std::string text);
    // Shows the value on the label.
    virtual void setValue(int value);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

protected:
    int from_ = 0;
    int to_ = 0;
    int difference_ = 0;
    std::string before_;
    std::string after_;
    engine::Label* label_ = nullptr;
};

// The same, the value read as seconds and shown as hours, minutes and seconds ("01:02:05").
class LabelTimeCounter : public LabelCounter {
public:
    static LabelTimeCounter* create(float duration, int to, int from);

    void setValue(int seconds) override;
};
