/*
 * Defines the storage behind the extern timing values and flags, one namespace per game, so that
 * code including the header shares a single copy. Names such as TURNSECONDS recur between games
 * and only the namespace tells them apart. The initialisers are constants, so the values are in
 * place before any static constructor runs.
 */
#include "6_state/game_timing_config.h"

namespace config_phom {
int PICKORTAKETURNSECONDS = 0;
int THROWTURNSECONDS = 0;
int REVEALPHOMTURNSECONDS = 0;
int SENDCARDSECONDS = 0;
int RESTARTSECONDS = 0;
bool ENABLECONTINUE = false;
bool ENABLEREADY = false;
}  // namespace config_phom

namespace config_tl {
int TURNSECONDS = 0;
int FINISHTORESTARTSECONDS = 0;
bool ENABLECONTINUE = false;
bool ENABLEREADY = false;
}  // namespace config_tl

namespace config_lieng {
int TURNSECONDS = 0;
int FINISHTORESTARTSECONDS = 0;
bool ENABLECONTINUE = false;
}  // namespace config_lieng

namespace config_sam {
int ANNOUNCESAMSECONDS = 0;
int TURNSECONDS = 0;
int RESTARTSECONDS = 0;
bool ENABLECONTINUE = false;
bool ENABLEREADY = false;
}  // namespace config_sam

namespace config_3cay {
int DEALTOFINISHSECONDS = 0;
int BETTODEALSECONDS = 0;
int FINISHTORESTARTSECONDS = 0;
int SELECTCHUONGSECONDS = 0;
bool ENABLECONTINUE = false;
}  // namespace config_3cay

namespace config_tx {
// The only game here without a flag: it has just two durations.
int STARTTOFINISHSECONDS = 0;
int FINISHTORESTARTSECONDS = 0;
}  // namespace config_tx

namespace config_xd {
int STARTTOBETSECONDS = 0;
int BETSECONDS = 0;
int MASTERTIMESECONDS = 0;
int FINISHTORESTARTSECONDS = 0;
bool ENABLECONTINUE = false;
}  // namespace config_xd

namespace config_mb {
int PLAYSECONDS = 0;
int FINISHTORESTARTSECONDS = 0;
bool ENABLEREADY = false;
}  // namespace config_mb
