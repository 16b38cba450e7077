#pragma once

// The referee of the battle as plain values: what the state of a battle at
// the end of a frame of play leads to, what is handed to the result screen in
// "kUserWinStar", and which banner the result sequence shows. This is the
// contract with the result screen: a value below 1 is a lost battle, 1 to 3
// are stars, survival hands its score and the arena its rewarded stages
// (stages cleared less one, so -1 when the first stage is lost).

#include <string>

namespace battle {

// What the referee reads of one frame. Deaths are the fighters' dead state;
// the clock is the value after this frame's clock step.
struct BattleState {
    int mode = 0;  // a GameMode value
    int round = 1;
    int timeCount = 0;         // the battle clock in whole seconds
    bool anyHeroDead = false;  // some fighter of the player's side is dead
    bool activeHeroDead = false;
    bool partnerAlive = false;    // the other hero of a two-hero battle has hit points left
    bool allEnemiesDead = false;  // true for an empty enemy list
    float activeHeroHp = 0.0f;    // absolute hit points of the hero in control
    int expScore = 0;             // survival score
    int killCount = 0;            // arena: stages cleared before the current one
};

enum class Verdict {
    Continue,        // nothing happens this frame
    NextRound,       // story and survival: the next round's enemies come
    ArenaStage,      // arena: the stage is scored and the next one comes
    BossFormChange,  // boss modes: the boss gets up in its next form
    HeroSwap,        // boss modes: the partner takes over from the fallen hero
    End,             // the battle is over: store winStar, run the result sequence
};

struct Outcome {
    Verdict verdict = Verdict::Continue;
    int winStar = 0;     // for End (and ArenaStage when it ends the run)
    std::string banner;  // the picture the caller sets before the result sequence ("" none)
    bool operator==(const Outcome&) const = default;
};

// The verdict of one frame of play. The arena's eighth cleared stage ends the
// run (winStar 7, "Victory.png"); an earlier one is an ArenaStage.
Outcome DecideOutcome(const BattleState& state);

// Stars of a story win without clock by absolute hit points: 70 and more 3,
// 35 and more 2, anything less 1.
int StarsByHp(float hp);
// Stars of a timed win by seconds left: 40 and more 3, 20 and more 2, else 1.
int StarsBySeconds(int seconds);
// The eighth arena stage (index 7) is the last.
inline constexpr int kArenaStages = 8;
bool ArenaRunOver(int stagesClearedBefore);

// The picture of the result banner: "LoseText.png" for a lost battle of the
// modes up to 8, "Victory.png" for a won battle of the modes up to 5 and of
// the bosses, else the picture the caller set stays.
std::string ResultBanner(int mode, int winStar, const std::string& callerPicture);

// The full-screen advertisement closes a battle only for a player who has it
// switched on and has finished the tutorial.
bool ShowsResultAd(bool showAdSetting, int tutorialStep);

}  // namespace battle
