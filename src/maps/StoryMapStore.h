#pragma once

// The story map screen's reads and writes of the settings and "db.db".

#include <optional>
#include <vector>

#include "data/DataMap.h"

struct StoryMapLoad {
    bool isMusic = false;
    int tutorialStep = 0;
    int lastStoryMap = 0;
    int modeGame = 0;
    int clickAdv = 0;
    bool readable = false;  // the tables below could be read (false: logged, and every list empty)
    std::vector<DataMap> maps;
};
StoryMapLoad LoadStoryMap();
// The fight: the quest's game mode when it has one, the tutorial step when
// it moved, then the map fought, all together or none of them. False, with
// an error line, when they were not stored.
bool ApplyStoryFight(std::optional<int> mode, int tutorialBefore, int tutorialAfter, int mapId);
