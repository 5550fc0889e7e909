#pragma once

#include <cstdint>
#include <string>

// The Ba cây table's requests, all sent to the room.
class BaCayNet {
public:
    // "3b" {"$": the bet}.
    static void sendBet(int64_t amount);
    // "3c" {"c": one card code}: one own card turned.
    static void sendRevealOne(const std::string& card);
    // "3a" {}: every own card turned at once.
    static void sendRevealAll();
    // "3m" {}: a payment into the chicken pot.
    static void sendContributeChicken();
    // "3k" {"i": the invited seat position, "$": the amount}: a side bet offered.
    static void sendInviteBoder(int position, int64_t amount);
    // "3l" {"i": the inviter's seat position, "a": accepted}: a side bet answered.
    static void sendReplyBoder(int position, bool accept);
};
