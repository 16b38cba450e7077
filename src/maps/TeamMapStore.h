#pragma once

// The team map screen's reads and writes of the settings and "db.db".

#include <optional>
#include <vector>

#include "data/DataMapTeam.h"

struct TeamMapLoad {
    bool isMusic = false;
    int tutorial = 0;
    int honors = 0;
    int lastTeamMap = 0;
    int modeGame = 0;
    std::vector<DataMapTeam> rows;  // empty when "db.db" could not be read
};
TeamMapLoad LoadTeamMap();
int LoadClickAdv();
// The map chosen on a card, stored before anything is paid.
void ApplyLastTeamMap(int id);
// Pays `fee` out of the honors held now (read again at this moment) and
// stores what is left. The honors left, or nullopt (nothing changed) when
// they are short of the fee.
std::optional<int> ApplyTeamFee(int fee);
// The team mode the way back to hero selection stores.
void ApplyTeamMode(int mode);
