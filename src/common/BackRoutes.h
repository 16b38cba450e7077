#pragma once

// Where the back key of each screen leads: the routing of the screen frame.
// common/ knows no screen class, so a screen names its rule and hands over a
// SceneFor that makes the destination's scene (it includes the screens it can
// reach; most pass only the home menu's createScene).
//
//   home menu                                         EndGame
//   boss, story, free, arena maps; equipment,
//   customisation, shop                               ToHome
//   training, skills                                  ToEquipment
//   inventory, crafting, mixing                       ByIsCharacter
//   hero selection                                    ToHomeEndingBossMode
//   team maps                                         ToHeroSelectionAsTeam
//
// The result screen chooses by the game mode and passes its own back action;
// the first screen, the transition screen and both battles have no back key.

#include <functional>
#include <optional>

namespace engine {
class Scene;
}

enum class BackRule {
    EndGame,                // the application ends
    ToHome,                 // the home menu
    ToEquipment,            // the hero equipment screen
    ByIsCharacter,          // equipment while kUserIsCharacter holds (cleared first), else home
    ToHomeEndingBossMode,   // home; a boss mode (above 8) becomes mode 0 first
    ToHeroSelectionAsTeam,  // hero selection with kUserModeGame 8
};

enum class BackDestination { EndGame, Home, Equipment, HeroSelection };

// One back step: where it goes and the settings it stores first (unset
// optionals store nothing).
struct BackStep {
    BackDestination destination = BackDestination::Home;
    std::optional<bool> isCharacter;  // new kUserIsCharacter
    std::optional<int> modeGame;      // new kUserModeGame

    bool operator==(const BackStep&) const = default;
};

// The rule applied to the settings as they are now.
BackStep PlanBack(BackRule rule, bool isCharacter, int modeGame);

using SceneFor = std::function<engine::Scene*(BackDestination)>;

// Takes the back step of `rule`: reads kUserIsCharacter and kUserModeGame at
// this moment, stores what the step changes, then ends the application or
// replaces the running scene with sceneFor(destination).
void FollowBack(BackRule rule, const SceneFor& sceneFor);
