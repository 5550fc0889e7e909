#pragma once
// Which banker controls a player gets, from the own position (-1 while watching) and the banker's
// position (-1 when there is none). Only a seated banker decides; a watcher never gets a banker control,
// also when nobody is banker.

namespace xd_banker {

enum class Button { Hidden, Enter, Cancel };   // the banker button: hidden, "LÀM CÁI", "HỦY LÀM CÁI"
enum class Closing { Nothing, Decide, Wait };  // after betting: nothing, the banker layer, "waiting"

struct Controls {
    Button button = Button::Hidden;
    bool chipBar = false;  // may bet
    Closing closing = Closing::Nothing;
};

Controls controls(int ownPosition, int bankerPosition);

}  // namespace xd_banker
