#pragma once

// The timing values of each game, in whole seconds, and its flags, as the server's game configuration
// ("cfg") sends them: one global per field of the game's sub-object, named after the field in capitals. All
// are 0 or false until the first "cfg"; a sub-object that a "cfg" lacks leaves its game's values unchanged.

// Phỏm, from "phomConfig".
namespace config_phom {
extern int PICKORTAKETURNSECONDS;
extern int THROWTURNSECONDS;
extern int REVEALPHOMTURNSECONDS;
extern int SENDCARDSECONDS;
extern int RESTARTSECONDS;
extern bool ENABLECONTINUE;
extern bool ENABLEREADY;
}  // namespace config_phom

// Tiến lên, from "tlConfig".
namespace config_tl {
extern int TURNSECONDS;
extern int FINISHTORESTARTSECONDS;
extern bool ENABLECONTINUE;
extern bool ENABLEREADY;
}  // namespace config_tl

// Liêng, from "liengConfig".
namespace config_lieng {
extern int TURNSECONDS;
extern int FINISHTORESTARTSECONDS;
extern bool ENABLECONTINUE;
}  // namespace config_lieng

// Sâm, from "samConfig".
namespace config_sam {
extern int ANNOUNCESAMSECONDS;
extern int TURNSECONDS;
extern int RESTARTSECONDS;
extern bool ENABLECONTINUE;
extern bool ENABLEREADY;
}  // namespace config_sam

// Ba cây, from "bacayConfig".
namespace config_3cay {
extern int DEALTOFINISHSECONDS;
extern int BETTODEALSECONDS;
extern int FINISHTORESTARTSECONDS;
extern int SELECTCHUONGSECONDS;
extern bool ENABLECONTINUE;
}  // namespace config_3cay

// Tài xỉu, from "txConfig".
namespace config_tx {
extern int STARTTOFINISHSECONDS;
extern int FINISHTORESTARTSECONDS;
}  // namespace config_tx

// Xóc đĩa, from "xdConfig".
namespace config_xd {
extern int STARTTOBETSECONDS;
extern int BETSECONDS;
extern int MASTERTIMESECONDS;
extern int FINISHTORESTARTSECONDS;
extern bool ENABLECONTINUE;
}  // namespace config_xd

// Mậu binh, from "mbConfig".
namespace config_mb {
extern int PLAYSECONDS;
extern int FINISHTORESTARTSECONDS;
extern bool ENABLEREADY;
}  // namespace config_mb
