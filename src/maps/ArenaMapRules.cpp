/*
 * Holds the fixed look of the three cards and the small calculations the arena screen asks for.
 * The layout takes positions, scales and star counts from here, while the entrance uses DueStarRow
 * to pick a row and StarsAfterStarUp for its landing slot and the count to store. The functions
 * keep no state and change no row, so asking twice about the same rows gives the same answer.
 */
#include "maps/ArenaMapRules.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {
const std::array<ArenaCard, kArenaDifficulties> kCards = {{
    {"Normal", "fonts/GrayFont.fnt", "MapWarriors.png", "RandomItem1Sao.png", "MapArena1.png", 596, 660, "MapGuard.png",
     "MapWarriors.png", 577, 592},
    {"Extreme", "fonts/RedFont.fnt", "MapSemiBoss.png", "RandomItem3Sao.png", "MapArena2.png", 396, 460, "MapGuard.png",
     "MapSemiBoss.png", 377, 392},
    {"Legend", "fonts/PinkFont.fnt", "MapBoss.png", "RandomItem4Sao.png", "MapArena3.png", 196, 260, "MapSemiBoss.png",
     "MapBoss.png", 177, 192},
}};

constexpr std::array<float, kArenaStarSlots> kStarSlotX = {330.0f, 376.5f, 425.0f, 471.5f, 519.0f};
constexpr std::array<float, kArenaEnemiesPerCard> kEnemyX = {167, 287, 407, 527, 667, 827, 987, 1147};
}  // namespace

std::span<const ArenaCard> ArenaCards() {
    return kCards;
}

// With MapsStar 2 and Uplv 7 the result is 5; with MapsStar 4 and Uplv 3 it stays 4, so no star is
// due.
int StarsAfterStarUp(const DataArena& row) {
    // The commit sets the stars shown to the stars earned, read within 0..5.
    const int earned = std::clamp(row.Uplv, 0, kArenaStarSlots);
    return std::max(row.MapsStar, earned);
}

std::optional<int> DueStarRow(const std::vector<DataArena>& rows) {
    const int held = std::min(kArenaDifficulties, static_cast<int>(rows.size()));
    for (int k = 0; k < held; ++k) {
        const DataArena& row = rows[static_cast<size_t>(k)];
        if (StarsAfterStarUp(row) > row.MapsStar) return k;
    }
    return std::nullopt;
}

float StarSlotX(int slot) {
    if (slot < 1 || slot > kArenaStarSlots) slot = 1;
    return kStarSlotX[static_cast<size_t>(slot - 1)];
}

// Clamped to stay inside the table: place 0 gets 167, place 9 gets 1147.
float EnemyPlaceX(int place) {
    return kEnemyX[static_cast<size_t>(std::clamp(place, 1, kArenaEnemiesPerCard) - 1)];
}

float EnemyPlaceScale(int place) {
    return place <= 4 ? 0.62f : 0.8125f;
}

int CardStarsShown(int mapsStar) {
    return std::clamp(mapsStar, 0, kArenaStarSlots);
}

int DetailStarsShown(int count) {
    return count >= 1 && count <= kArenaStarSlots ? count : 0;
}

// A base of 100 gives "100-800".
std::string MoneyRangeText(int moneysDrop) {
    const std::int64_t base = moneysDrop;
    return std::to_string(base) + "-" + std::to_string(base * 8);
}
