#pragma once

#include <algorithm>

// An enemy's level read from a map, arena or team-map row. Enemy levels follow
// no level curve (the story maps reach 550 and the arena raises its levels
// further with every star), so they are held only so far that the stats
// worked out from them, at most 2000 L + 6000, stay well inside the int and
// float ranges.
inline constexpr int kLowestEnemyLevel = 0;
inline constexpr int kHighestEnemyLevel = 1000000;

inline int ClampEnemyLevel(long long level) {
    return static_cast<int>(std::clamp<long long>(level, kLowestEnemyLevel, kHighestEnemyLevel));
}
