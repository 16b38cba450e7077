/*
 * Computes level spans for the result and training screens from one band table, and the progress
 * within a level. AdvanceLevel chains GetHeroLv, feeding each span into the next, and TopLevel
 * runs that chain to its end to find the limit ClampHeroLevel uses.
 */
#include "common/LevelCurves.h"

#include <climits>
#include <cmath>

namespace {

struct Band {
    int LastLevel;
    int Factor;
};
constexpr Band kBands[] = {{10, 50},  {20, 70},  {30, 100}, {40, 150}, {50, 200},
                           {60, 350}, {70, 400}, {80, 500}, {90, 600}, {100, 700}};
constexpr int kResetLevel = 101;
constexpr float kResetSpan = 100.0f;

// Levels 1..100 by band, 101 reset, then 2.1 times.
float BandSpan(float size, int level) {
    for (const Band& band : kBands) {
        // The first band whose last level is not passed wins: level 10 adds 50 * 10 = 500, level
        // 11 adds 70 * 11 = 770.
        if (level <= band.LastLevel) return size + static_cast<float>(band.Factor * level);
    }
    if (level == kResetLevel) return kResetSpan;
    return static_cast<float>(static_cast<double>(size) + static_cast<double>(size) * 1.1);
}

}  // namespace

float GetHeroLv(float size, int level) {
    if (level < 1) return size;
    return BandSpan(size, level);
}

bool AdvanceLevel(LevelState& state) {
    if (state.Lv == INT_MAX) return false;
    const float size = GetHeroLv(state.UpExp, state.Lv);
    // From {100, 100, 1} the first step gives size 100 + 50 = 150, total 250 and level 2.
    const float total = state.TotalExp + size;
    // A level of no size, or one the float cannot hold, would never end.
    if (!(size > 0.0f) || !std::isfinite(size) || !std::isfinite(total) || !(total > state.TotalExp)) return false;
    state.UpExp = size;
    state.TotalExp = total;
    state.Lv += 1;
    return true;
}

int TopLevel() {
    // Worked out on the first call and kept. The loop ends because spans grow 2.1 times a level
    // past 101 until AdvanceLevel refuses the step.
    static const int top = [] {
        LevelState state{100.0f, 100.0f, 1};
        while (AdvanceLevel(state)) {
        }
        return state.Lv;
    }();
    return top;
}

int ClampHeroLevel(long long level) {
    if (level < 1) return 1;
    return level > TopLevel() ? TopLevel() : static_cast<int>(level);
}

float TrainingLevelSpan(float storedSpan, int level) {
    if (level <= 1) return kResetSpan;
    return BandSpan(storedSpan, level);
}

float LevelProgress(float exp, float totalExp, float upExp) {
    // Written as a negation so that a NaN span also gives 0.
    if (!(upExp > 0.0f)) return 0.0f;
    // totalExp is the end of the level, so totalExp - upExp is its start: exp 175, total 250 and
    // span 150 give 75 / 150, or 50 percent.
    const float progress = (exp - totalExp + upExp) / upExp * 100.0f;
    return std::isfinite(progress) ? progress : 0.0f;
}

float LevelProgress(const DataHero& hero) {
    return LevelProgress(hero.HeroExp, hero.HeroTotalExp, hero.HeroUpExp);
}
