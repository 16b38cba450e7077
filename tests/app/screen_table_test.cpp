#include <gtest/gtest.h>

#include <string>

#include "app/Loading.h"
#include "battle/DDirect.h"
#include "common/Screens.h"
#include "common/SettingsKeys.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "shop/ShopScene.h"
#include "support/ScreenTestSupport.h"

namespace {

// A new game past its tutorial, in story mode, so every screen can be made.
class ScreenTableTest : public QuietEngineTest {
  protected:
    void SetUp() override {
        QuietEngineTest::SetUp();
        ASSERT_TRUE(Loading::FirstRunSetup(0));
        engine::SettingsStore& store = engine::SettingsStore::getInstance();
        store.setIntegerForKey(kUserTutorial, TutorialDone);
        store.setIntegerForKey(kUserModeGame, ModeStory);
    }
};

TEST_F(ScreenTableTest, EachNameMakesItsScreen) {
    const std::pair<Screen, const char*> cases[] = {
        {Screen::Loading, "Loading"},          {Screen::Home, "Home"},
        {Screen::StoryMap, "StoryMap"},        {Screen::BossMap, "BossMap"},
        {Screen::FreeMap, "FreeMap"},          {Screen::ArenaMap, "ArenaMap"},
        {Screen::TeamMap, "TeamMap"},          {Screen::HeroSelection, "SelectHero"},
        {Screen::Equipment, "CharacterScene"}, {Screen::Training, "ExpScene"},
        {Screen::Skills, "SkillScene"},        {Screen::Customisation, "EditHero"},
        {Screen::Inventory, "AllItemScene"},   {Screen::Crafting, "CraftScene"},
        {Screen::Mixing, "MixItemScene"},      {Screen::Shop, "ShopScene"},
        {Screen::Transition, "DDirect"},       {Screen::Battle, "GameScene"},
        {Screen::TeamBattle, "TeamGame"},      {Screen::Result, "VictoryMap"},
    };
    ASSERT_EQ(std::size(cases), static_cast<size_t>(kScreenCount));
    for (const auto& [screen, className] : cases) {
        EXPECT_EQ(screenOf(MakeScreen(screen)), className) << className;
    }
}

TEST_F(ScreenTableTest, TheShopOpensOnTheTabItIsAskedFor) {
    for (int tab : {kShopGemTab, kShopHonorTab, kShopExpTab, 4, 5}) {
        ShopScene* shop = RunningScreen<ShopScene>(MakeScreen(Route::Shop(tab)));
        ASSERT_NE(shop, nullptr) << tab;
        EXPECT_EQ(shop->ShopShows, tab);
    }
    EXPECT_EQ(Route(Screen::Shop), Route::Shop(kShopGemTab));
}

TEST_F(ScreenTableTest, TheTransitionKnowsWhetherABattleIsBehindIt) {
    for (bool afterBattle : {true, false}) {
        DDirect* transition = RunningScreen<DDirect>(MakeScreen(Route::Transition(afterBattle)));
        ASSERT_NE(transition, nullptr);
        EXPECT_EQ(transition->IsEndGame, afterBattle);
    }
}

}  // namespace
