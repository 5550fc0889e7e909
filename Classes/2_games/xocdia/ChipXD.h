#pragma once
// One chip on the Xoc dia board: its index among the chips of its seat and door, its kind 1-4 and its
// value in stake units. Named "chipXD".

#include "engine/node/Node.h"

class ChipXD : public engine::Node {
public:
    static ChipXD* createChipXD(int index, int kind, int value);
    using engine::Node::init;
    bool init(int index, int kind, int value);

    int getIndex() const { return index_; }
    int getKind() const { return kind_; }
    int getValue() const { return value_; }

private:
    int index_ = 0;
    int kind_ = 1;
    int value_ = 1;
};
