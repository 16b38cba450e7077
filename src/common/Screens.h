#pragma once

// The screens of the game, by name. A screen leaves by naming where it goes
// (LeaveOnce in ScreenFrame.h); it never includes the screen it leads
// to. The table in src/app/ScreenTable.cpp, the one place that knows every
// screen class, makes each of them through its createScene.

#include "common/ShopTab.h"

namespace engine {
class Scene;
}

// Each screen by its name here, then its class and the folder under src/
// that holds it (the class's files are named after the class).
enum class Screen {
    Loading,        // Loading         app/      the first screen
    Home,           // Home            home/     the home menu
    StoryMap,       // StoryMap        maps/     the story chapters' maps
    BossMap,        // BossMap         maps/     the boss fights
    FreeMap,        // FreeMap         maps/     the free maps
    ArenaMap,       // ArenaMap        maps/     the arena
    TeamMap,        // TeamMap         maps/     the team battles' maps
    HeroSelection,  // SelectHero      heroes/   hero selection
    Equipment,      // CharacterScene  heroes/   the hero's equipment
    Training,       // ExpScene        heroes/   training (experience items)
    Skills,         // SkillScene      heroes/   the hero's skills
    Customisation,  // EditHero        heroes/   the custom hero's outfits
    Inventory,      // AllItemScene    items/    all items
    Crafting,       // CraftScene      items/    crafting
    Mixing,         // MixItemScene    items/    mixing
    Shop,           // ShopScene       shop/     the shop, on its start tab
    Transition,     // DDirect         battle/   the screen between the maps and a battle
    Battle,         // GameScene       battle/   the battle
    TeamBattle,     // TeamGame        team/     the team battle
    Result,         // VictoryMap      results/  the result screen
};

inline constexpr int kScreenCount = static_cast<int>(Screen::Result) + 1;

// Where a screen leads: the screen, and the arguments the screens that take
// one need.
struct Route {
    constexpr Route(Screen to) : screen(to) {}  // NOLINT: a screen is a route without arguments

    // The shop opening on `tab`.
    static constexpr Route Shop(ShopTab tab) {
        Route route(Screen::Shop);
        route.shopTab = tab;
        return route;
    }
    // The transition screen before a battle (false) or after one (true).
    static constexpr Route Transition(bool afterBattle) {
        Route route(Screen::Transition);
        route.afterBattle = afterBattle;
        return route;
    }

    // The home menu on its main face, as with kUserModeGame 0, whatever mode
    // the store still holds: a battle abandoned whose reset of the mode was
    // refused has still left its mode.
    static constexpr Route HomeMainFace() {
        Route route(Screen::Home);
        route.mainFace = true;
        return route;
    }

    Screen screen;
    ShopTab shopTab = ShopTab::Gem;
    bool afterBattle = false;
    bool mainFace = false;

    bool operator==(const Route&) const = default;
};

// A new scene of the screen `route` names; null when it cannot be made.
engine::Scene* MakeScreen(const Route& route);
