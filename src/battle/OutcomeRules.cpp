/*
 * Decides what one frame of battle leads to, by sending the state to one rule function per kind of
 * mode. Within each function the first matching test wins, so the order of the tests settles
 * frames where several things happen at once. A default Outcome means play goes on. ResultBanner
 * later combines the stored result with the picture chosen here. No state is kept between calls.
 */
#include "battle/OutcomeRules.h"

#include "battle/BattleModes.h"
#include "common/SettingsKeys.h"

namespace battle {

namespace {

constexpr int kLastRound = 3;
constexpr int kBossWinStars = 3;
constexpr const char* kDefeat = "Defeat.png";
constexpr const char* kVictory = "Victory.png";

Outcome End(int winStar, const char* banner = "") {
    return {Verdict::End, winStar, banner};
}

// Stars count only in the last round: clearing round 1 or 2 gives NextRound and drops winStar,
// clearing round 3 ends with it.
Outcome Cleared(const BattleState& s, int winStar) {
    if (s.round < kLastRound) return {Verdict::NextRound, 0, ""};
    return End(winStar);
}

Outcome StoryWithoutClock(const BattleState& s) {
    // A dead hero is tested first, so if both sides fall in one frame the battle is lost.
    if (s.anyHeroDead) return End(0);
    if (s.allEnemiesDead) return Cleared(s, StarsByHp(s.activeHeroHp));
    return {};
}

Outcome StoryWithClock(const BattleState& s) {
    // Time running out with the heroes alive ends the battle with 1 star in any round, whether or
    // not the enemies are beaten.
    if (s.timeCount == 0) return End(s.anyHeroDead ? 0 : 1);
    if (s.anyHeroDead) return End(0);
    if (s.allEnemiesDead) return Cleared(s, StarsBySeconds(s.timeCount));
    return {};
}

Outcome Free(const BattleState& s) {
    // Running out of time before the enemy is beaten is a lost battle.
    if (s.timeCount == 0) return End(0);
    if (s.anyHeroDead) return End(0);
    if (s.allEnemiesDead) return End(StarsBySeconds(s.timeCount));
    return {};
}

// There is no last round: only a hero's death ends the run, and winStar then carries the score
// instead of stars.
Outcome Survival(const BattleState& s) {
    if (s.anyHeroDead) return End(s.expScore, kDefeat);
    if (s.allEnemiesDead) return {Verdict::NextRound, 0, ""};
    return {};
}

// With killCount 7 this stage is the eighth, giving winStar 7 and the victory picture; with 6 the
// run goes on and winStar stays 0.
Outcome ArenaCleared(const BattleState& s) {
    if (ArenaRunOver(s.killCount)) return {Verdict::ArenaStage, s.killCount, kVictory};
    return {Verdict::ArenaStage, 0, ""};
}

Outcome Arena(const BattleState& s) {
    // At 0 only a beaten enemy counts; the clock then runs on below 0.
    if (s.timeCount == 0) return s.allEnemiesDead ? ArenaCleared(s) : Outcome{};
    // After three cleared stages a defeat hands over 2.
    if (s.anyHeroDead) return End(s.killCount - 1, kDefeat);
    if (s.allEnemiesDead) return ArenaCleared(s);
    return {};
}

Outcome Boss(const BattleState& s) {
    // Only the hero in control counts here, and the boss's fall comes first.
    if (s.allEnemiesDead) {
        // Rounds before the third lead to the boss's next form, so only the third fall wins.
        if (s.round >= kLastRound) return End(kBossWinStars, kVictory);
        return {Verdict::BossFormChange, 0, ""};
    }
    if (s.activeHeroDead) {
        if (s.partnerAlive) return {Verdict::HeroSwap, 0, ""};
        return End(0, kDefeat);
    }
    return {};
}

}  // namespace

Outcome DecideOutcome(const BattleState& state) {
    switch (state.mode) {
        case ModeStory:
        case ModeStoryTwo:
            return StoryWithoutClock(state);
        case ModeStoryTimed:
        case ModeStoryTwoTimed:
            return StoryWithClock(state);
        case ModeFree:
            return Free(state);
        case ModeSurvival:
            return Survival(state);
        case ModeArena:
            return Arena(state);
        // A mode that is neither listed nor a boss mode never ends through this function.
        default:
            return IsBossMode(state.mode) ? Boss(state) : Outcome{};
    }
}

int StarsByHp(float hp) {
    if (hp >= 70.0f) return 3;
    if (hp >= 35.0f) return 2;
    return 1;
}

int StarsBySeconds(int seconds) {
    if (seconds >= 40) return 3;
    if (seconds >= 20) return 2;
    return 1;
}

bool ArenaRunOver(int stagesClearedBefore) {
    return stagesClearedBefore >= kArenaStages - 1;
}

// A negative winStar matches neither test, so the arena's -1 keeps the defeat picture its caller
// passes in.
std::string ResultBanner(int mode, int winStar, const std::string& callerPicture) {
    if (winStar == 0 && mode <= ModeTeam) return "LoseText.png";
    if (winStar > 0 && (mode <= ModeFree || mode > ModeTeam)) return kVictory;
    return callerPicture;
}

bool ShowsResultAd(bool showAdSetting, int tutorialStep) {
    return showAdSetting && tutorialStep == MainTutorialStep::Done;
}

}  // namespace battle
