#pragma once

// The screens of the game, by name. A screen leaves by naming where it goes
// (LeaveOnce in ScreenFrame.h); it never includes the screen it leads
// to. The table in src/app/ScreenTable.cpp, the one place that knows every
// screen class, makes each of them through its createScene.

namespace engine {
class Scene;
}

enum class Screen {
    Loading,        // the first screen
    Home,           // the home menu
    StoryMap,       // the story chapters' maps
    BossMap,        // the boss fights
    FreeMap,        // the free maps
    ArenaMap,       // the arena
    TeamMap,        // the team battles' maps
    HeroSelection,  // hero selection
    Equipment,      // the hero's equipment
    Training,       // training (experience items)
    Skills,         // the hero's skills
    Customisation,  // the custom hero's outfits
    Inventory,      // all items
    Crafting,       // crafting
    Mixing,         // mixing
    Shop,           // the shop, on its start tab
    Transition,     // the screen between the maps and a battle
    Battle,         // the battle
    TeamBattle,     // the team battle
    Result,         // the result screen
};

inline constexpr int kScreenCount = static_cast<int>(Screen::Result) + 1;

// Where a screen leads: the screen, and the arguments the two screens that
// take one need.
struct Route {
    constexpr Route(Screen to) : screen(to) {}  // NOLINT: a screen is a route without arguments

    // The shop opening on `tab`: 1 gems, 2 honors, 3 experience items,
    // 4 item boxes, 5 packs; any other value the gem tab.
    static constexpr Route Shop(int tab) {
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

    Screen screen;
    int shopTab = 1;
    bool afterBattle = false;

    bool operator==(const Route&) const = default;
};

// The shop's start tabs that other screens open it on.
inline constexpr int kShopGemTab = 1;
inline constexpr int kShopHonorTab = 2;
inline constexpr int kShopExpTab = 3;

// A new scene of the screen `route` names; null when it cannot be made.
engine::Scene* MakeScreen(const Route& route);
