/*
 * Checks the way back out of a screen in two stages. PlanBack turns a rule, the isCharacter flag
 * and the mode into a step, compared here as a plain value; FollowBack carries a rule out on a
 * running scene and reads and writes the settings store. An ActOnce passed in by the caller guards
 * the leaving: it stays taken after a success, which blocks a second press, and is free again
 * after a refused write.
 */
#include <gtest/gtest.h>

#include "common/BackRoutes.h"
#include "common/SettingsKeys.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "heroes/CharacterScene.h"
#include "support/EngineTest.h"
#include "support/FailingStore.h"
#include "support/LogChecks.h"

namespace {

using engine::test::EngineTest;
using D = Screen;
// An empty target means that no screen follows, as for EndGame.
constexpr std::optional<Screen> kQuits;

TEST(BackRoutesTest, EachRuleGoesToItsScreenAndStoresWhatItChanges) {
    struct Case {
        const char* what;
        BackRule rule;
        bool isCharacter;
        int mode;
        BackStep step;
    };
    // A step holds the target screen, the isCharacter value to store and the mode to store; an
    // empty field leaves that setting alone. ByIsCharacter with the flag true gives Equipment and
    // stores false, while with the flag already false it gives Home and stores nothing.
    const Case cases[] = {
        {"home menu quits", BackRule::EndGame, true, ModeStory, {kQuits, {}, {}}},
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
    // Looks only at the direct children of the running scene, so a T placed deeper is not found.
    template <class T>
    bool runs() {
        for (engine::Node* child : runningScene()->getChildren())
            if (dynamic_cast<T*>(child) != nullptr) return true;
        return false;
    }
};

TEST_F(FollowBackTest, ReadsTheSettingsAtThatMomentStoresAndLeavesOnce) {
    runScene();
    ASSERT_TRUE(store().setBoolForKey(kUserIsCharacter, true));
    ActOnce leaving;
    FollowBack(BackRule::ByIsCharacter, leaving);
    step();
    EXPECT_TRUE(leaving.Taken());
    EXPECT_FALSE(store().getBoolForKey(kUserIsCharacter));
    EXPECT_TRUE(runs<CharacterScene>());

    // A second press while the first is under way does nothing.
    engine::Scene* equipment = runningScene();
    // Set again so that a second press that got through would show: it would store false and fail
    // the last check.
    ASSERT_TRUE(store().setBoolForKey(kUserIsCharacter, true));
    FollowBack(BackRule::ByIsCharacter, leaving);
    step();
    EXPECT_EQ(runningScene(), equipment);
    EXPECT_TRUE(store().getBoolForKey(kUserIsCharacter));
}

// A way back whose settings are refused keeps the player on the screen: the
// screen is asked to tell it, the settings that did not land are named in an
// error line and keep their values, and the next press once the store takes
// writes again goes back.
TEST_F(FollowBackTest, AWayBackThatCannotBeStoredStaysAndIsTold) {
    engine::Scene* first = runScene();
    ASSERT_TRUE(store().setBoolForKey(kUserIsCharacter, true));
    engine::LogRecorder log;
    ActOnce leaving;
    int told = 0;
    {
        // Writes to the settings are refused only until this block closes, so the retry below
        // meets a working store.
        engine::test::FailingStore full(engine::test::FailingStore::Files::Settings);
        FollowBack(BackRule::ByIsCharacter, leaving, [&] { ++told; });
        step();
    }
    EXPECT_EQ(runningScene(), first);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(leaving.Taken()) << "the next press must be able to try again";
    EXPECT_FALSE(first->isInputHeld()) << "the notice must be answerable";
    EXPECT_TRUE(store().getBoolForKey(kUserIsCharacter));
    EXPECT_TRUE(LoggedBy(log, engine::LogLevel::Error, "BackKey", kUserIsCharacter));

    // The same guard is used again, so this press can work only because the failed one gave it
    // back; told stays at 1 because a successful way back does not run the callback.
    FollowBack(BackRule::ByIsCharacter, leaving, [&] { ++told; });
    step();
    EXPECT_TRUE(runs<CharacterScene>());
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(store().getBoolForKey(kUserIsCharacter));
}

TEST_F(FollowBackTest, EndGameEndsTheDirectorOnce) {
    runScene();
    ActOnce leaving;
    FollowBack(BackRule::EndGame, leaving);
    // The guard is taken within the call itself, while the director's end is looked for after one
    // step.
    EXPECT_TRUE(leaving.Taken());
    step();
    EXPECT_TRUE(director()->isEnded());
}

}  // namespace
