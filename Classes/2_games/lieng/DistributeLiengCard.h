#pragma once

#include <array>
#include <vector>

#include "engine/node/Layer.h"

// The deal of the Liêng table and the face-down cards in front of the other players: one sub-layer per
// place. The deal flies three backs from the middle of the table to each place of the list, one pass per
// card; at the player's own place the backs go once the own cards are shown face up.
class DistributeLiengCard : public engine::Layer {
public:
    static constexpr const char* kBackFrame = "bai_up.png";

    static DistributeLiengCard* createDistributeCard();
    bool init() override;

    // Shows the layer and deals to the places (0..4; others are skipped).
    void start(std::vector<int> places);
    void distributeCard();
    // Three backs lying at the place (a player seen in a running match).
    void showLayerCardUp(int place);
    void hideLayerCardUp(int place);
    void reset();

    // The sub-layer of a place 0..4, or null.
    engine::Node* placeLayer(int place) const;
    const std::vector<int>& places() const { return places_; }

private:
    static bool validPlace(int place);
    // Where the k-th back (-1, 0, 1) of a place lies.
    static engine::Vec2 backPoint(int place, int k);

    std::array<engine::Node*, 5> layers_{};
    std::vector<int> places_;
};
