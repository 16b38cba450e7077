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
    bool readable = false;  // the tables below could be read (false: logged, and every list empty)
    std::vector<DataMapTeam> rows;
    // Entry k tells whether row k can be fought: its stored fee is one the
    // screen can charge (a negative one is unreadable, and logged).
    std::vector<bool> offered;
};
TeamMapLoad LoadTeamMap();
int LoadClickAdv();
// The map chosen on a card, stored before anything is paid. False, with an
// error line, when it was not stored.
bool ApplyLastTeamMap(int id);

enum class TeamFeeStatus { Paid, Short, NotSaved };
struct TeamFeeResult {
    TeamFeeStatus status = TeamFeeStatus::Short;
    int honors = 0;  // held afterwards: the honors left when paid, else what is stored
};
// Pays `fee` out of the honors held now (read again at this moment) and
// stores what is left. Short of the fee, or when what is left cannot be
// stored (an error line says so), nothing changes.
TeamFeeResult ApplyTeamFee(int fee);
// The team mode the way back to hero selection stores. False, with an error
// line, when it was not stored.
bool ApplyTeamMode(int mode);
