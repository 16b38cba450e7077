#pragma once

#include <vector>

#include "data/DataMap.h"
#include "maps/MapRows.h"

// The free-mode map screen's only reads of the settings and the database,
// and its one write.

struct FreeMapSettings {
    bool IsMusic = false;
    int TutorialStep = 0;
    int LastFreeMap = 0;
    int ClickAdv = 0;
};
FreeMapSettings LoadFreeMapSettings();

// Every map row in table order; none (readable false) when the database cannot be read.
MapRows LoadFreeMapRows();

// The map taken into battle (kUserLastFreeMap). False, with an error line,
// when it was not stored.
bool ApplyLastFreeMap(int mapId);
