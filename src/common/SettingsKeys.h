#pragma once

// The keys a paid change writes (the currencies, the daily bonus, the sales
// pack, the skills lesson) are declared with their types and ranges in
// data/PaidSettings.h.
#include "data/PaidSettings.h"

// Keys of the persistent key-value settings, the values the game mode takes and
// the steps of the main tutorial that reach the store.
//
// Every key is read and written with one type only (noted beside it). A key that
// was never written reads false, 0 or "".

// int: first-run marker; below 1 means the first-run setup has not completed.
inline constexpr char kUserUpdate[] = "kUserUpdate";
// bool: music and sound effects on (the logo sound of the first screen plays regardless).
inline constexpr char kUserMusic[] = "kUserMusic";
// int: the current game mode, a GameMode value.
inline constexpr char kUserModeGame[] = "kUserModeGame";
// int: outcome of the last battle (stars, survival score or arena stages cleared).
inline constexpr char kUserWinStar[] = "kUserWinStar";
// int: step of the main tutorial, a MainTutorialStep value; 0 when it is done.
inline constexpr char kUserTutorial[] = "kUserTutorial";
// int: training screen tutorial, 1 still to show, 0 done.
inline constexpr char kUserTutExp[] = "kUserTutExp";
// int: inventory tutorial, 1 still to show, 0 done.
inline constexpr char kUserTutItem[] = "kUserTutItem";
// int: mixing screen tutorial, 1 still to show, 0 done.
inline constexpr char kUserTutMixItem[] = "kUserTutMixItem";
// int: crafting screen tutorial, 1 still to show, 0 done.
inline constexpr char kUserTutCraftItem[] = "kUserTutCraftItem";
// string: HeroName of the hero chosen in hero selection; "Hero" is the custom hero.
inline constexpr char kUserLastHero[] = "kUserLastHero";
// int: DataMap ID of the story map chosen to fight.
inline constexpr char kUserLastStoryMap[] = "kUserLastStoryMap";
// int: DataMap ID of the free-mode map chosen to fight.
inline constexpr char kUserLastFreeMap[] = "kUserLastFreeMap";
// int: DataArena ID of the arena difficulty chosen (1 Normal, 2 Extreme, 3 Legend).
inline constexpr char kUserLastArenaMap[] = "kUserLastArenaMap";
// int: DataMapTeam ID (1 to 64) of the team map chosen; no first-run default, reads 0 until written.
inline constexpr char kUserLastTeamMap[] = "kUserLastTeamMap";
// bool: inventory, crafting and mixing were entered from the equipment side.
inline constexpr char kUserIsCharacter[] = "kUserIsCharacter";
// int: ad clicks counted today; banners and the gift label need it at most kMaxAdClicksForBanner.
inline constexpr char kUserClickAdv[] = "kUserClickAdv";
// int: day of the month (1 to 31) on which the current ad-click day began.
inline constexpr char kUserDayClickAdv[] = "kUserDayClickAdv";
// bool: show the pulsing ad-gift label where a screen builds it.
inline constexpr char kUserLbClickAd[] = "kUserLbClickAd";
// bool: advertising on (banners, gift label, full-screen ad).
inline constexpr char kUserShowAd[] = "kUserShowAd";
// int: 1 while the home menu should show the rate request.
inline constexpr char kUserVote[] = "kUserVote";

// The "never" time stamp, in the layout hour:minute:second,day:month:year.
inline constexpr char kNeverTimeStamp[] = "00:00:00,00:00:0000";
// First-run daily bonus record: never collected, no day flagged.
inline constexpr char kFreshDailyReward[] = "00:00:00,00:00:0000;No,No,No,No,No";
// Name of the custom hero, the first-run kUserLastHero.
inline constexpr char kCustomHeroName[] = "Hero";

// Banners and the ad-gift label appear only while today's ad clicks are at most this.
inline constexpr int kMaxAdClicksForBanner = 40;

// The values stored under kUserModeGame.
enum GameMode : int {
    ModeNone = 0,
    ModeStory = 1,
    ModeStoryTwo = 2,
    ModeStoryTimed = 3,
    ModeStoryTwoTimed = 4,
    ModeFree = 5,
    ModeSurvival = 6,
    ModeArena = 7,
    ModeTeam = 8,
    ModeBoss1 = 9,
    ModeBoss2 = 10,
    ModeBoss3 = 11,
    ModeBoss4 = 12,
    ModeBoss5 = 13,
    ModeBoss6 = 14,
};

// The steps of the main tutorial that are stored under kUserTutorial (screens
// keep finer steps of their own in members). Each set of steps is named in a
// scope of its own (MainTutorialStep::Battle) and is the int the settings
// store keeps, so a screen compares and stores it as it reads it.
namespace main_tutorial {
enum Step : int {
    Done = 0,           // the equipment screen was closed: the tutorial is over
    HomeStory = 1,      // new game: the home menu points at the story button
    StoryPressed = 2,   // the home menu's story button was pressed
    FightPressed = 3,   // fight was pressed on the first story map
    HeroUnlocked = 4,   // a hero was unlocked with honors in hero selection
    Battle = 5,         // the hero for the first story battle was chosen; the battle teaches
    BattleDone = 10,    // the battle tutorial ended
    HeroButton = 11,    // the home menu's hero button was pressed
    Equipment = 12,     // a hero was chosen in mode 0; the equipment screen teaches
    ItemUpgraded = 14,  // an item was upgraded with honors on the equipment screen
};
}  // namespace main_tutorial
using MainTutorialStep = main_tutorial::Step;

// The first battle's steps. It enters with the stored step (HomeStory to
// Battle: the move lesson; a new player comes with Battle), passes the four
// steps between Battle and BattleDone in memory only, and stores Over when its
// closing lesson has run. Steps 6 to 9 are never stored: read back, they are
// no step (KnownTutorialStep).
namespace battle_tutorial {
enum Step : int {
    Move = main_tutorial::Battle,      // the move lesson's last step, the one a new player enters with
    Attack = 6,                        // the attack lesson
    Combo = 7,                         // the combo lesson
    Ki = 8,                            // the ki lesson
    Skill = 9,                         // the skill lesson
    Over = main_tutorial::BattleDone,  // the closing lesson stored the end: the battle tutorial is over
};
}  // namespace battle_tutorial
using BattleTutorialStep = battle_tutorial::Step;
