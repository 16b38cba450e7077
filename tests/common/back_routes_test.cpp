#include <gtest/gtest.h>

#include "common/BackRoutes.h"
#include "common/SettingsKeys.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "support/EngineTest.h"
#include "support/FailingStore.h"

namespace {

using engine::test::EngineTest;
using D = BackDestination;

TEST(BackRoutesTest, EachRuleGoesToItsScreenAndStoresWhatItChanges) {
    struct Case {
        const char* what;
        BackRule rule;
        bool isCharacter;
        int mode;
        BackStep step;
    };
    const Case cases[] = {
        {"home menu quits", BackRule::EndGame, true, ModeStory, {D::EndGame, {}, {}}},
        {"a map screen goes home, mode kept", BackRule::ToHome, true, ModeFree, {D::Home, {}, {}}},
        {"training goes to equipment", BackRule::ToEquipment, false, ModeNone, {D::Equipment, {}, {}}},
        {"inventory from equipment clears the flag",
         BackRule::ByIsCharacter,
         true,
         ModeNone,
         {D::Equipment, false, {}}},
        {"inventory from the menu goes home", BackRule::ByIsCharacter, false, ModeNone, {D::Home, {}, {}}},
        {"hero selection in a boss mode ends it",
         BackRule::ToHomeEndingBossMode,
         false,
         ModeBoss1,
         {D::Home, {}, ModeNone}},
        {"hero selection in the last boss mode",
         BackRule::ToHomeEndingBossMode,
         false,
         ModeBoss6,
         {D::Home, {}, ModeNone}},
        {"hero selection in team mode keeps it", BackRule::ToHomeEndingBossMode, false, ModeTeam, {D::Home, {}, {}}},
        {"team maps go to hero selection as team",
         BackRule::ToHeroSelectionAsTeam,
         false,
         ModeNone,
         {D::HeroSelection, {}, ModeTeam}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlanBack(c.rule, c.isCharacter, c.mode), c.step) << c.what;
    }
}

class FollowBackTest : public EngineTest {
  protected:
    engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }
};

TEST_F(FollowBackTest, ReadsTheSettingsAtThatMomentStoresAndReplacesTheScene) {
    runScene();
    ASSERT_TRUE(store().setBoolForKey(kUserIsCharacter, true));
    engine::Scene* equipment = engine::Scene::create();
    BackDestination asked = D::EndGame;
    FollowBack(BackRule::ByIsCharacter, [&](BackDestination d) {
        asked = d;
        return equipment;
    });
    step();
    EXPECT_EQ(asked, D::Equipment);
    EXPECT_FALSE(store().getBoolForKey(kUserIsCharacter));
    EXPECT_EQ(runningScene(), equipment);
}

// A failing store does not keep the player from going back; the settings
// that did not land are named in an error line and keep their values.
TEST_F(FollowBackTest, AWayBackThatCannotBeStoredIsTakenAndLogged) {
    runScene();
    ASSERT_TRUE(store().setBoolForKey(kUserIsCharacter, true));
    engine::Scene* equipment = engine::Scene::create();
    engine::LogRecorder log;
    {
        engine::test::FailingStore full(engine::test::FailingStore::Files::Settings);
        FollowBack(BackRule::ByIsCharacter, [&](BackDestination) { return equipment; });
        step();
    }
    EXPECT_EQ(runningScene(), equipment);
    EXPECT_TRUE(store().getBoolForKey(kUserIsCharacter));
    bool named = false;
    for (const engine::LogEntry& e : log.entries())
        named = named || (e.level == engine::LogLevel::Error && e.tag == "BackKey" &&
                          e.text.find(kUserIsCharacter) != std::string::npos);
    EXPECT_TRUE(named);
}

TEST_F(FollowBackTest, EndGameEndsTheDirectorWithoutMakingAScene) {
    runScene();
    bool made = false;
    FollowBack(BackRule::EndGame, [&](BackDestination) {
        made = true;
        return engine::Scene::create();
    });
    step();
    EXPECT_TRUE(director()->isEnded());
    EXPECT_FALSE(made);
}

}  // namespace
