#pragma once

#include "engine/node/Layer.h"

namespace engine {
class Sprite;
}

// The face-down hand shown at another player's seat of the Phom table: one card back at scale 0.8.
class PlayerAvatar : public engine::Layer {
public:
    static PlayerAvatar* createPlayerAvatar();
    bool init() override;

    void showCardRepresent(bool show);
    bool isCardShown() const;
    void reset();

private:
    engine::Sprite* back = nullptr;
};

// An empty layer of the Phom table.
class ResultLayer : public engine::Layer {
public:
    static ResultLayer* createResultLayer();
};
