#pragma once

#include <ostream>

#include "desktop/DesktopOptions.h"
#include "desktop/ScriptedSession.h"
#include "engine/app/Application.h"

namespace platform {

// Runs the app the way the device's engine does: sets up the file utilities, asks the delegate for its
// context attributes, gives the director a GL view of the frame size, launches the app and then runs the
// director's loop in real time at the animation interval. Returns the process exit code. A script and a
// local game server (--script, --server) are the `session`'s, which the program hands in; a run that asks
// for either without a session stops at once (exit code 2).
int runDesktop(engine::Application& application, const DesktopOptions& options, std::ostream& out,
               ScriptedSession* session = nullptr);

}  // namespace platform
