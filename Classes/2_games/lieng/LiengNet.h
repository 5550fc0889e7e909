#pragma once

#include <cstdint>

// The Liêng table's requests, all sent to the room. Their codes are not the codes of the server's answers:
// a raise is asked with "4a" and answered with "4b", a call asked with "4b" and answered with "4c", a fold
// asked with "4c" and answered with "4d" ("4a" from the server is the deal).
class LiengNet {
public:
    // "4a" {"b": the raise}.
    static void sendRaise(int32_t amount);
    // "4b" {}.
    static void sendCall();
    // "4c" {}.
    static void sendFold();
};
