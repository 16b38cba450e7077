#pragma once

// The rules of the arena screen: the three difficulty cards and what their
// pop-up shows, which difficulty has a star due, where a star slot lies and
// the honors range of a difficulty. Positions are design points of the
// 1334 x 768 frame. No engine type is used here.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/DataArena.h"

inline constexpr int kArenaDifficulties = 3;  // Normal, Extreme, Legend: rows 0, 1, 2
inline constexpr int kArenaStarSlots = 5;
inline constexpr int kArenaEnemiesPerCard = 8;

struct ArenaCard {
    const char* name;          // the pop-up's title
    const char* font;          // and its font
    const char* enemyPicture;  // the pop-up's opponent picture
    const char* itemPicture;   // the pop-up's item box
    const char* cardPicture;   // the card button
    float cardY;               // the card's centre (x 667 once it has come in)
    float starRowY;            // its row of stars
    const char* enemyLeft;     // opponent pictures of places 1-4
    const char* enemyRight;    // and of places 5-8
    float enemyLeftY;
    float enemyRightY;
};

// The cards in row order.
std::span<const ArenaCard> ArenaCards();

// The stars a row shows after this visit's star-up: the stars earned (Uplv,
// read within 0..5). A row whose earned stars are not ahead keeps its count:
// nothing lowers it.
int StarsAfterStarUp(const DataArena& row);

// The first of the first three rows that StarsAfterStarUp raises; the later
// rows wait for a later visit.
std::optional<int> DueStarRow(const std::vector<DataArena>& rows);

// The design x of a card's star slot 1..5; any other slot is slot 1's.
float StarSlotX(int slot);
// The design x of opponent place 1..8 on a card.
float EnemyPlaceX(int place);
// Opponent places 1-4 grow to 0.62, places 5-8 to 0.8125.
float EnemyPlaceScale(int place);

// How many of a card's five stars show for its MapsStar (at most five).
int CardStarsShown(int mapsStar);
// How many of the pop-up's five stars show: the count when it is 1..5,
// otherwise none.
int DetailStarsShown(int count);

// The pop-up's honors range, "%d-%d" of MoneysDrop and eight times it
// (counted in 64 bits, so a large base never wraps).
std::string MoneyRangeText(int moneysDrop);
