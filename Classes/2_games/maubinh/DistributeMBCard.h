#pragma once
// The deal of a Mau binh match: 13 face-down cards appear, row by row, beside every seat that plays. The
// own seat shows no face-down cards while the player is seated, since the own-hand layer shows the real
// cards there.

#include <array>
#include <vector>

#include "engine/node/Layer.h"

class CardUp;

class DistributeMBCard : public engine::Layer {
public:
    static constexpr int kSeats = 4;

    static DistributeMBCard* create();
    bool init() override;

    // Shows the layer and deals to the listed seats (0-3; others and repeats are skipped).
    void start(const std::vector<int>& seats);
    // Hides the layer and removes every face-down card.
    void reset();
    // Hides the face-down cards of chi 1, 2 or 3 at every seat that holds all 13.
    void removeChiDistribute(int chi);

    // The face-down cards of a seat, in deal order (empty for a seat outside 0-3).
    const std::vector<CardUp*>& getSeatCards(int seat) const;
    engine::Layer* getSeatLayer(int seat) const;

private:
    std::array<engine::Layer*, kSeats> seatLayers_{};
    std::array<std::vector<CardUp*>, kSeats> dealt_;
};
