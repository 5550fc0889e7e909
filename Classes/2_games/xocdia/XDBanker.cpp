/*
 * Turns the own and the banker's seat positions, where negative means none, into the controls to
 * show.
 */
#include "2_games/xocdia/XDBanker.h"

namespace xd_banker {

Controls controls(int ownPosition, int bankerPosition) {
    const bool seated = ownPosition >= 0;
    const bool noBanker = bankerPosition < 0;
    const bool ownBanker = seated && ownPosition == bankerPosition;
    Controls shown;
    if (seated) shown.button = noBanker ? Button::Enter : ownBanker ? Button::Cancel : Button::Hidden;
    shown.chipBar = seated && !ownBanker;
    // This does not depend on being seated: own -1 with banker 3 gives Wait.
    shown.closing = noBanker ? Closing::Nothing : ownBanker ? Closing::Decide : Closing::Wait;
    return shown;
}

}  // namespace xd_banker
