#pragma once
// The status picture a table shows over its middle between matches ("playing", "waiting for players",
// "the next match starts soon", "the next match starts in") with a countdown of seconds beside it.

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

class RoomStatusSign {
public:
    // The text.plist frame of a kind 0..3; null for any other kind.
    static const char* frameOf(int kind);

    // Adds the picture "roomSprite" and the countdown "roomCountdown" to the screen at z, both hidden.
    void attach(engine::Node* screen, int z);
    // Shows the picture of the kind centred at height y (hidden for a kind outside 0..3), with the countdown
    // beside it while seconds is above 0.
    void show(int kind, float seconds, float y);
    // The countdown falls by dt and hides at 0.
    void update(float dt);

    engine::Sprite* sprite() const { return sprite_; }
    engine::Label* countdown() const { return countdown_; }

private:
    engine::Sprite* sprite_ = nullptr;
    engine::Label* countdown_ = nullptr;
    float seconds_ = 0;
};
