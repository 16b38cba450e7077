#pragma once

// Where the back key of each screen leads: the routing of the screen frame.
// A screen names its rule; the rule names the screen it leads to.
//
//   home menu                                         EndGame
//   boss, story, free, arena maps; equipment,
//   customisation, shop                               ToHome
//   training, skills                                  ToEquipment
//   inventory, crafting, mixing                       ByIsCharacter
//   hero selection                                    ToHomeEndingBossMode
//   team maps                                         ToHeroSelectionAsTeam
//
// The team maps take their step through their own saver, as they must not
// leave when the mode does not land (they stay and say so); the result
// screen chooses by the game mode. The first screen, the transition screen
// and both battles have no back key.

#include <optional>

#include "common/ActOnce.h"
#include "common/Screens.h"

enum class BackRule {
    EndGame,                // the application ends
    ToHome,                 // the home menu
    ToEquipment,            // the hero equipment screen
    ByIsCharacter,          // equipment while kUserIsCharacter holds (cleared first), else home
    ToHomeEndingBossMode,   // home; a boss mode (above 8) becomes mode 0 first
    ToHeroSelectionAsTeam,  // hero selection with kUserModeGame 8
};

// One back step: where it goes (nowhere: the application ends) and the
// settings it stores first (unset optionals store nothing).
struct BackStep {
    std::optional<Screen> destination;
    std::optional<bool> isCharacter;  // new kUserIsCharacter
    std::optional<int> modeGame;      // new kUserModeGame

    bool operator==(const BackStep&) const = default;
};

// The rule applied to the settings as they are now.
BackStep PlanBack(BackRule rule, bool isCharacter, int modeGame);

// Takes the back step of `rule` once, under the screen's leaving latch: reads
// kUserIsCharacter and kUserModeGame at this moment, stores what the step
// changes, then ends the application or leaves for the step's screen (as
// LeaveOnce, ScreenFrame.h). Nothing happens while the latch is taken.
void FollowBack(BackRule rule, ActOnce& latch);
