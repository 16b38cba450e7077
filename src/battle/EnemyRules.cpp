#include "battle/EnemyRules.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "common/EnemyLevel.h"
#include "common/LevelCurves.h"

namespace battle {

namespace {

constexpr float kCritBound = 250.0f;
constexpr float kCritCapped = 300.0f;
constexpr double kTutorialWeakening = 0.7;

// Base stats of a level L: Atk 70L + 200, Def 14L + 35, Hp 980L + 3000,
// Ki 630L + 2200 (whole numbers), Crit 1.6L + 1.6.
struct BaseStats {
    int64_t atk, def, hp, ki;
    double crit;
};
BaseStats BaseStatsOf(int64_t level) {
    return {70 * level + 200, 14 * level + 35, 980 * level + 3000, 630 * level + 2200,
            1.6 * static_cast<double>(level) + 1.6};
}

// One row of the story table: which slots, which name entry, the level above
// the map level and the five stat factors.
struct StoryRow {
    int round;  // 3 stands for every round other than 1 and 2
    int firstSlot, lastSlot;
    int nameEntry;
    int levelAdd;
    double atk, def, hp, ki, crit;
};
constexpr StoryRow kStoryRows[] = {
    {1, 0, 1, 0, 2, 0.8, 0.4, 0.31, 0.4, 0.7},   {1, 2, 3, 1, 4, 0.8, 0.4, 0.35, 0.4, 0.7},
    {1, 4, 4, 2, 6, 0.85, 0.45, 0.4, 0.45, 0.7}, {2, 0, 1, 1, 2, 0.8, 0.4, 0.35, 0.45, 0.75},
    {2, 2, 3, 2, 4, 0.85, 0.45, 0.4, 0.5, 0.8},  {2, 4, 4, 3, 6, 0.9, 0.5, 0.45, 0.5, 0.85},
    {3, 0, 1, 2, 2, 0.85, 0.45, 0.4, 0.5, 0.85}, {3, 2, 3, 3, 4, 0.9, 0.5, 0.45, 0.55, 0.9},
    {3, 4, 4, 4, 6, 0.95, 0.5, 0.5, 0.6, 0.95},
};

const StoryRow& StoryRowOf(int round, int slot) {
    const int tableRound = (round == 1 || round == 2) ? round : 3;
    const int tableSlot = std::clamp(slot, 0, 4);
    for (const StoryRow& row : kStoryRows) {
        if (row.round == tableRound && tableSlot >= row.firstSlot && tableSlot <= row.lastSlot) return row;
    }
    return kStoryRows[0];
}

// An arena difficulty: level step per cleared stage, level bonus over the
// hero, the stat lines (a x A + b) and the star thresholds by stages cleared.
struct ArenaRow {
    const char* name;
    int step;
    int levelBonus;
    float atkA, atkB, hpA, hpB, kiA, kiB;
    double defA, defB;
    // Star by stages cleared K: stars[i] while K <= upTo[i]; the last for more.
    std::array<int, 4> upTo;
    std::array<int, 5> stars;
};
constexpr int kNever = 1 << 30;
constexpr ArenaRow kArenaRows[] = {
    {"Normal", 2, 5, 20, 125, 150, 2400, 100, 1500, 3.0, 14.0, {2, 5, kNever, kNever}, {1, 2, 3, 3, 3}},
    {"Extreme", 4, 10, 30, 150, 180, 3000, 150, 1800, 4.0, 16.0, {2, 5, kNever, kNever}, {2, 3, 4, 4, 4}},
    // Every other name fights as "Legend".
    {"Legend", 6, 15, 40, 200, 200, 4000, 170, 2500, 5.0, 20.0, {1, 3, 5, kNever}, {2, 3, 4, 5, 5}},
};
constexpr double kArenaCritA = 0.1;
constexpr double kArenaCritB = 0.2;
constexpr int kArenaStagesPerFactor = 10;

const ArenaRow& ArenaRowOf(const std::string& difficulty) {
    for (const ArenaRow& row : kArenaRows) {
        if (difficulty == row.name) return row;
    }
    return kArenaRows[std::size(kArenaRows) - 1];
}

int ArenaStar(const ArenaRow& row, int stagesCleared) {
    for (size_t i = 0; i < row.upTo.size(); ++i) {
        if (stagesCleared <= row.upTo[i]) return row.stars[i];
    }
    return row.stars.back();
}

constexpr int kBossLevelFloor = 50;
constexpr int kBossLevelAbove = 10;
constexpr int kBossStar = 5;
constexpr int kBossId = 1;

constexpr int kFreeLevelAdd = 5;

// Star by level: the star of the first band whose top the level does not pass.
constexpr std::array<int, 4> kStarTops = {10, 30, 50, 80};

// Difficulty names by star (index 0: star 1, ... 4: star 5 or more).
struct DifficultyColumns {
    const char* special;
    const char* strong;
    const char* weak;
};
constexpr DifficultyColumns kDifficulties[] = {
    {"Easy", "Normal", "VeryEasy"}, {"Normal", "Hard", "Easy"},  {"Hard", "Extreme", "Normal"},
    {"Extreme", "Extreme", "Hard"}, {"Boss", "Boss", "Extreme"},
};
constexpr const char* kNoDifficulty = "VeryEasy";
constexpr int kSpecialRound = 3;
constexpr int kSpecialSlot = 4;

// Longest combo by level band: the combo of the first band whose top the
// level does not pass. 31-40 falls back to 3.
struct ComboBand {
    int top;
    int combo;
};
constexpr ComboBand kComboBands[] = {{10, 3}, {20, 4}, {30, 5}, {40, 3}};
constexpr int kTopCombo = 6;

// Factors multiply in double precision; the record keeps a float.
float Scaled(int64_t base, double factor, double weakening) {
    return static_cast<float>(static_cast<double>(base) * factor * weakening);
}

// A record's level: the clamped level plus its bonus, which stays in int range.
int RecordLevel(int64_t level) {
    return static_cast<int>(std::clamp<int64_t>(level, INT32_MIN, INT32_MAX));
}

}  // namespace

int EnemyStar(int level) {
    for (size_t i = 0; i < kStarTops.size(); ++i) {
        if (level <= kStarTops[i]) return static_cast<int>(i) + 1;
    }
    return static_cast<int>(kStarTops.size()) + 1;
}

float CapCrit(double crit) {
    const float value = static_cast<float>(crit);
    return value >= kCritBound ? kCritCapped : value;
}

DataHero StoryEnemyRecord(int mapLevel, int round, int slot, const std::vector<std::string>& names,
                          bool tutorialRunning) {
    const StoryRow& row = StoryRowOf(round, slot);
    const double weakening = tutorialRunning ? kTutorialWeakening : 1.0;
    const int level = ClampEnemyLevel(mapLevel);
    const BaseStats base = BaseStatsOf(level);
    DataHero record;
    record.ID = slot;
    if (!names.empty()) record.HeroName = names[std::min<size_t>(static_cast<size_t>(row.nameEntry), names.size() - 1)];
    record.HeroLv = RecordLevel(int64_t{level} + row.levelAdd);
    record.HeroStar = EnemyStar(level);
    record.Atk = Scaled(base.atk, row.atk, weakening);
    record.Def = Scaled(base.def, row.def, weakening);
    record.Hp = Scaled(base.hp, row.hp, weakening);
    record.Ki = Scaled(base.ki, row.ki, weakening);
    record.Crit = CapCrit(base.crit * row.crit * weakening);
    return record;
}

namespace {
// The unweighted record of level L shared by free mode and survival.
DataHero PlainRecord(int id, const std::string& name, int statLevel, int64_t recordLevel) {
    const BaseStats base = BaseStatsOf(statLevel);
    DataHero record;
    record.ID = id;
    record.HeroName = name;
    record.HeroLv = RecordLevel(recordLevel);
    record.HeroStar = EnemyStar(statLevel);
    record.Atk = static_cast<float>(base.atk);
    record.Def = static_cast<float>(base.def);
    record.Hp = static_cast<float>(base.hp);
    record.Ki = static_cast<float>(base.ki);
    record.Crit = CapCrit(base.crit);
    return record;
}
}  // namespace

DataHero FreeEnemyRecord(int mapLevel, const std::string& name) {
    const int level = ClampEnemyLevel(mapLevel);
    return PlainRecord(0, name, level, int64_t{level} + kFreeLevelAdd);
}

DataHero SurvivalEnemyRecord(const std::vector<DataMap>& maps, int waveStart, int slot) {
    constexpr int kWaveRows = 15;
    if (maps.empty()) return DataHero{};
    const int last = static_cast<int>(maps.size()) - 1;
    const int start = std::clamp(std::min(waveStart, last + 1 - kWaveRows), 0, last);
    const DataMap& row = maps[static_cast<size_t>(std::min(start + 2 * slot, last))];
    const int level = ClampEnemyLevel(row.MapLv);
    return PlainRecord(slot, row.MapName, level, level);
}

DataHero ArenaEnemyRecord(DataArena& arena, int stagesCleared, int heroLevel, const std::string& name) {
    const ArenaRow& row = ArenaRowOf(arena.MapLv);
    // A run has eight stages; the bound only keeps the sums in range.
    const int stages = std::clamp(stagesCleared, 0, 1 << 16);
    const float f = static_cast<float>(stages / kArenaStagesPerFactor + 1);
    // The level held in the arena record carries the raises of the stages
    // before this one over the stored level, which is at most the highest
    // enemy level.
    const int64_t raisedBefore = int64_t{row.step} * stages * (stages - 1) / 2;
    const int64_t held = std::clamp<int64_t>(arena.MapsLv, kLowestEnemyLevel, kHighestEnemyLevel + raisedBefore);
    const int64_t raised = held + int64_t{row.step} * stages;
    arena.MapsLv = RecordLevel(raised);
    const int64_t a = arena.MapsLv;
    const float fa = static_cast<float>(a);
    DataHero record;
    record.ID = stagesCleared;
    record.HeroName = name;
    record.HeroLv = RecordLevel(int64_t{ClampHeroLevel(heroLevel)} + row.levelBonus);
    record.HeroStar = ArenaStar(row, stagesCleared);
    record.Atk = (row.atkA * fa + row.atkB) * f;
    const double da = static_cast<double>(a);
    record.Def = static_cast<float>((row.defA * da + row.defB) * f);
    record.Hp = (row.hpA * fa + row.hpB) * f;
    record.Ki = (row.kiA * fa + row.kiB) * f;
    record.Crit = CapCrit((kArenaCritA * da + kArenaCritB) * f);
    return record;
}

DataHero BossEnemyRecord(const std::vector<int>& heroLevels, const std::string& name) {
    int64_t level = heroLevels.empty() ? 0 : ClampHeroLevel(heroLevels[0]);
    if (heroLevels.size() > 1 && ClampHeroLevel(heroLevels[1]) > level) level = ClampHeroLevel(heroLevels[1]);
    level = level >= kBossLevelFloor ? level + kBossLevelAbove : kBossLevelFloor;
    DataHero record;
    record.ID = kBossId;
    record.HeroName = name;
    record.HeroLv = RecordLevel(level);
    record.HeroStar = kBossStar;
    record.Atk = static_cast<float>(110 * level + 300);
    record.Def = static_cast<float>(22 * level + 50);
    record.Hp = static_cast<float>(2000 * level + 6000);
    record.Ki = static_cast<float>(1000 * level + 2700);
    record.Crit = CapCrit(2.1 * static_cast<double>(level) + 2.1);
    return record;
}

std::string AIDifficulty(int star, int attackSlot, bool playerSide, int round, bool wideStage) {
    if (star < 1) return kNoDifficulty;
    const DifficultyColumns& row =
        kDifficulties[std::min<size_t>(static_cast<size_t>(star), std::size(kDifficulties)) - 1];
    if (round == kSpecialRound && attackSlot == kSpecialSlot) return row.special;
    if (playerSide || wideStage) return row.strong;
    return row.weak;
}

int MaxComboByLevel(int level) {
    for (const ComboBand& band : kComboBands) {
        if (level <= band.top) return band.combo;
    }
    return kTopCombo;
}

}  // namespace battle
