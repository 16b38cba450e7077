#pragma once

// The arena screen's reads and writes of the settings and "db.db".

#include <vector>

#include "data/DataArena.h"

struct ArenaMapLoad {
    bool isMusic = false;
    int tutorial = 0;
    int lastArenaMap = 0;
    int clickAdv = 0;
    bool readable = false;  // the tables below could be read (false: logged, and every list empty)
    std::vector<DataArena> rows;
};
ArenaMapLoad LoadArenaMap();
// The difficulty chosen on a card (1 Normal, 2 Extreme, 3 Legend). False,
// with an error line, when it was not stored.
bool ApplyLastArenaMap(int id);
// Records `stars` as the shown stars of the difficulty at `row` (0-2).
// False, with a log line, when "db.db" cannot be opened or the write fails.
bool ApplyArenaStar(int row, int stars);
