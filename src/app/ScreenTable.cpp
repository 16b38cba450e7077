// The one place that knows every screen class: each name of Screens.h made
// through the class's createScene.

#include "app/Loading.h"
#include "battle/DDirect.h"
#include "battle/GameScene.h"
#include "common/Screens.h"
#include "heroes/CharacterScene.h"
#include "heroes/EditHero.h"
#include "heroes/ExpScene.h"
#include "heroes/SelectHero.h"
#include "heroes/SkillScene.h"
#include "home/Home.h"
#include "items/AllItemScene.h"
#include "items/CraftScene.h"
#include "items/MixItemScene.h"
#include "maps/ArenaMap.h"
#include "maps/BossMap.h"
#include "maps/FreeMap.h"
#include "maps/StoryMap.h"
#include "maps/TeamMap.h"
#include "results/VictoryMap.h"
#include "shop/ShopRules.h"
#include "shop/ShopScene.h"
#include "team/TeamGame.h"

// Chooses by route.screen; the other fields matter to three cases only: mainFace to Home, shopTab
// to Shop and afterBattle to Transition. The scene is returned, not shown: the caller hands it to
// the director, as Loading does with replaceScene on a later run and pushScene on a first run.
engine::Scene* MakeScreen(const Route& route) {
    // There is no default label, so a compiler that checks enum switches can point out a Screen
    // value added without a case here.
    switch (route.screen) {
        case Screen::Loading:
            return Loading::createScene();
        case Screen::Home:
            return Home::createScene(route.mainFace);
        case Screen::StoryMap:
            return StoryMap::createScene();
        case Screen::BossMap:
            return BossMap::createScene();
        case Screen::FreeMap:
            return FreeMap::createScene();
        case Screen::ArenaMap:
            return ArenaMap::createScene();
        case Screen::TeamMap:
            return TeamMap::createScene();
        case Screen::HeroSelection:
            return SelectHero::createScene();
        case Screen::Equipment:
            return CharacterScene::createScene();
        case Screen::Training:
            return ExpScene::createScene();
        case Screen::Skills:
            return SkillScene::createScene();
        case Screen::Customisation:
            return EditHero::createScene();
        case Screen::Inventory:
            return AllItemScene::createScene();
        case Screen::Crafting:
            return CraftScene::createScene();
        case Screen::Mixing:
            return MixItemScene::createScene();
        case Screen::Shop:
            // The tab passes through StartMode first; the scene takes that result, not the route's
            // own value.
            return ShopScene::createScene(StartMode(route.shopTab));
        case Screen::Transition:
            return DDirect::createScene(route.afterBattle);
        case Screen::Battle:
            return GameScene::createScene();
        case Screen::TeamBattle:
            return TeamGame::createScene();
        case Screen::Result:
            return VictoryMap::createScene();
    }
    // Reached only when route.screen matches no case, such as a number cast to Screen. Callers
    // must test for null: Loading then skips the director call and stays on its own screen.
    return nullptr;
}
