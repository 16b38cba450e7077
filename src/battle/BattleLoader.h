#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/DataArena.h"
#include "data/DataHero.h"
#include "data/DataMap.h"
#include "data/Database.h"
#include "fighter/FighterInputs.h"

// The only reads of the battle screen's set-up: the settings it copies and the
// tables of "db.db". The battle writes nothing when it is created.

struct BattleSettings {
    bool music = false;
    std::string lastHero;
    int mode = 0;
    int tutorial = 0;
    int storyMap = 0;
    int freeMap = 0;
    int arenaMap = 0;
    int lastTeamMap = 0;  // enemies of every mode take their finisher by it
};
BattleSettings ReadBattleSettings();

struct BattleRecords {
    std::vector<DataHero> heroes;
    std::vector<DataMap> maps;
    TwoPlayerNames players;         // two-hero modes only
    std::vector<DataArena> arenas;  // the arena only
    FighterRows fighterRows;        // skills and outfits of every fighter of the battle
};
// The tables the battle of `mode` needs, its fighters' rows included, in one
// opening; none (with a log line) when "db.db" does not open, a table of it
// cannot be read, or it gives no hero or no map rows, so no battle can be built.
std::optional<BattleRecords> ReadBattleRecords(int mode);
