#pragma once

class connection_object;

// The lobby's state updates from server messages that need no screen: the game timings, the quick-chat
// phrases and the free-gold offers. Each reads only the parts present with the right type and leaves the
// rest as it was.
namespace lobby_updates {

// "cfg": game_config's countdown and fees, and the timing values of every game whose sub-object came. A
// Tiến lên turn of 8 s or less becomes 12 s.
void applyGameConfig(const connection_object& config);
// "p6": each entry replaces its game's phrase list (game 2 fills both Tiến lên lists); other games are
// skipped.
void applyChatMessages(const connection_object& phrases);
// "p5": the offers when "freeCoinConfig" came, and each of the user's done-flags that came.
void applyFreeCoin(const connection_object& info);

}  // namespace lobby_updates
