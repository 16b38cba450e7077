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
// A rule that stores a setting on the way stays on the screen when the store
// refuses it, and the screen says so. The team maps take their step through
// their own saver; the result screen chooses by the game mode. The first screen, the transition screen
// and both battles have no back key.

#include <functional>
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

// Takes the back step of `rule` through the screen's way out (LeaveOnce,
// ScreenFrame.h), under its leaving latch: reads kUserIsCharacter and
// kUserModeGame at this moment, stores what the step changes, then ends the
// application or leaves for the step's screen. When those settings are
// refused the screen stays and `tellNotSaved` opens its notice (a rule that
// stores nothing never calls it). Nothing happens while the latch is taken.
void FollowBack(BackRule rule, ActOnce& latch, const std::function<void()>& tellNotSaved = {});
