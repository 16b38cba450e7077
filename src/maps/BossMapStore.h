#pragma once

// The boss map screen's reads and writes of the settings and "db.db".

#include <vector>

#include "data/DataMap.h"

struct BossMapLoad {
    bool isMusic = false;
    int honors = 0;
    int modeGame = 0;
    int tutorialStep = 0;
    int clickAdv = 0;
    bool readable = false;  // the tables below could be read (false: logged, and every list empty)
    std::vector<DataMap> maps;
};
BossMapLoad LoadBossMap();
// The honors stored now (an ad reward may have added some since the build).
int StoredHonors();
// The fight: the page's boss mode, for hero selection to read.
// False, with an error line, when it was not stored.
bool ApplyBossFightMode(int mode);
// Close: no game mode. False, with an error line, when it was not stored.
bool ApplyBossMapClosed();
