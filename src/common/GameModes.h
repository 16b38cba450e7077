#pragma once

// What more than one screen asks of a game mode (a GameMode value): hero
// selection fills the two-hero slots, the battle fights with both heroes.

#include "common/BossFights.h"

// Two heroes from the two-player table: story 2 and 4 and the bosses.
bool IsTwoHeroMode(int mode);
