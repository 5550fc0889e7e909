#pragma once
// The room status of a shedding-game table: one of the status texts of "text.plist" ("a match is being
// played", "waiting for players", "waiting for the match to start", "the next match starts in") with a
// countdown in whole seconds beside it. Names: "statusText", "statusCountdown".

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

namespace shedding {

class RoomStatusSign {
public:
    // Adds the hidden text and countdown to `parent` at z.
    void build(engine::Node* parent, int z);
    // Text `kind` 0..3 (any other kind hides it); the countdown shows for seconds >= 0 and counts down from
    // seconds > 0, the text then standing 32 points left of centreX with the count beside it, `rise` higher.
    void show(int kind, float seconds, float centreX, float y, float rise);
    void hide();
    // The countdown's frame step: it falls by dt while above 0; at or below 0 it hides.
    void tick(float dt);

private:
    engine::Sprite* text_ = nullptr;
    engine::Label* count_ = nullptr;
    float seconds_ = -1;
};

}  // namespace shedding
