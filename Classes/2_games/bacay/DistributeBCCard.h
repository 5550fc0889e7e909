#pragma once

#include <array>
#include <vector>

#include "engine/node/Layer.h"

namespace engine {
class Node;
}

// The deal of a Ba cây round: three face-down cards fly from the centre of the table to each dealt place,
// and stay there until the place's cards are turned. Places are the display places 0..6.
class DistributeBCCard : public engine::Layer {
public:
    static DistributeBCCard* createDistributeCard();
    bool init() override;

    // Deals three face-down cards to each of `places` (places outside 0..6 are skipped).
    void start(std::vector<int> places);
    // Removes the place's face-down cards: all of them, or one when any is left.
    void hideLayerCardUp(int place, bool all);
    // How many face-down cards the place still shows.
    int getCountCardUp(int place) const;
    // Hides everything and forgets the places of the deal.
    void reset();

    engine::Node* placeLayer(int place) const;
    const std::vector<int>& places() const { return places_; }

private:
    void distributeCard();

    std::array<engine::Node*, 7> layers_{};
    std::vector<int> places_;
};
