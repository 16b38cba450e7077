#pragma once

// The six boss fights of the game: the game mode each is fought in (9..14)
// and the honors fee it takes when it starts. The boss map shows the fee on
// its pages and hero selection takes it, so both read it from this table.

#include <array>

struct BossFight {
    int mode;  // GameMode of the fight
    int fee;   // honors taken when the fight starts
};

// The fights in the order of the boss pages, "Boss I" .. "Boss VI".
inline constexpr std::array<BossFight, 6> kBossFights = {{
    {9, 1500},
    {10, 2000},
    {11, 2500},
    {12, 3000},
    {13, 3500},
    {14, 4000},
}};

// True for the boss game modes 9..14.
bool IsBossMode(int mode);
// The fee of a boss mode; 0 for every other mode.
int BossFeeForMode(int mode);
