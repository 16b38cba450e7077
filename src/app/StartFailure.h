#pragma once

#include <string>

// Why this start of the game stopped at its first screen: the stores that
// keep the player's game (the settings file, the game database) could not be
// opened for writing, so going on would either treat the player as new or
// show what could not be kept. "" while the start is sound. The first screen
// sets it; the desktop program reads it to end with a failure once the
// screen has shown it.
const std::string& StartFailure();

// What the stores met on the way to that failure, as SQLite told it: a disk
// with no room left is the one cause the player mends by making room.
enum class StartCause { Other, FullDisk };
StartCause StartFailureCause();

void SetStartFailure(const std::string& reason, StartCause cause = StartCause::Other);
