#pragma once

#include "engine/node/Layer.h"

// The deal to the other seats of the Phom table: nine passes of card backs flying from the table's centre to
// each dealt seat's card-up point. My own cards are dealt by the hand controller, so while I play my seat
// gets no backs. The layer shows from start() until the last back lands.
class DistributeCard : public engine::Layer {
public:
    static DistributeCard* createDistributeCard();
    bool init() override;

    // Shows the layer and deals to that many players.
    void start(int players);
    void distributeCard();
    // Removes every back and hides the layer.
    void end();

    // The seat that back j of a pass flies to, with that many players, or -1 when it is not sent.
    static int dealSeat(int players, int j, bool iPlay);

    int getCount() const { return count; }
    int getPlayers() const { return players; }

private:
    void onDealBackArrived(engine::Node* back);

    int count = 0;
    int players = 0;
    int sent = 0;
};
