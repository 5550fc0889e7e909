#pragma once

#include <string>

// The Phom moves sent to the current room; each names its card codes under "c".
class TalaNet {
public:
    // "1a": draw from the pile.
    static void sendPickCard();
    // "1b": throw the card.
    static void sendThrowCard(std::string code);
    // "1c": take the card just thrown.
    static void sendTakeCard(std::string code);
    // "1d": lay down these cards as melds.
    static void sendRevealPhoms(std::string codes);
    // "1e": lay off these cards; "" declines.
    static void sendSendCards(std::string codes);
};
