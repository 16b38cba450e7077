// The team battle's turn engine: the turn table of a round for full and
// depleted sides, and the enemy records of a map.
#include <benchmark/benchmark.h>

#include <vector>

#include "team/TeamRules.h"

namespace {

void BM_RoundTurnsFullSides(benchmark::State& state) {
    const std::vector<bool> four(4, true);
    for (auto _ : state) benchmark::DoNotOptimize(team::RoundTurns(team::Round::One, four, four));
}
BENCHMARK(BM_RoundTurnsFullSides);

void BM_RoundTurnsDepletedSides(benchmark::State& state) {
    const std::vector<bool> heroes = {true, false, true};
    const std::vector<bool> enemies = {true, true, true};
    for (auto _ : state) benchmark::DoNotOptimize(team::RoundTurns(team::Round::Three, heroes, enemies));
}
BENCHMARK(BM_RoundTurnsDepletedSides);

void BM_EnemyRecords(benchmark::State& state) {
    std::vector<DataMapTeam> maps(64);
    for (int i = 0; i < 64; ++i) {
        maps[static_cast<size_t>(i)].ID = i + 1;
        maps[static_cast<size_t>(i)].MapLv = 10 + i;
    }
    for (auto _ : state) benchmark::DoNotOptimize(team::EnemyRecords(maps, 40));
}
BENCHMARK(BM_EnemyRecords);

}  // namespace
