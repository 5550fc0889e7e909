#pragma once

// Claims of the free gold earned by an action on the social network or the store. Each sends its claim
// ("fcl", "fcs", "fcr") to the zone with a serialised PB_FreeCoin_Request under "m" that names the
// remembered social-network id, then queues its local event ("likefb", "sharefb", "ratefb") for the lobby.
// The server's answer, if any, arrives later as the free-gold state "p5". GL thread only.
class FreeGoldClaim {
public:
    static void processLikeFacebook();
    static void processShareFacebook();
    static void processRateAppstore();
};
