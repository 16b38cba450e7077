#pragma once

// The team battle's only reads of the settings and the database, and its one
// write (the outcome handed to the result screen).

#include <string>
#include <vector>

#include "data/DataHero.h"
#include "data/DataMapTeam.h"
#include "fighter/FighterInputs.h"

struct TeamGameInputs {
    bool IsMusic = false;
    int MapId = 0;  // kUserLastTeamMap, moved to the first map's ID when no row has it
    int ClickAdv = 0;
    bool ShowAd = false;
    int ModeGame = 0;
    bool readable = false;  // the tables below could be read (false: logged, and every list empty)
    std::vector<DataHero> AllHeroes;
    std::vector<std::string> PlayerNames;
    std::vector<DataMapTeam> DataMapTeams;
    FighterRows Rows;
};
TeamGameInputs LoadTeamGame();

// Read at the moment of leaving.
bool ReadTeamShowAd();
// The outcome handed to the result screen; false, with an error logged, when
// it was not stored.
bool SaveTeamWinStar(int stars);
