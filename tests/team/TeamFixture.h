#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Loading.h"
#include "battle/DDirect.h"
#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "support/GameDatabaseSql.h"
#include "support/HeadlessDirector.h"
#include "support/ScreenTestSupport.h"
#include "team/TeamGame.h"

// A new game's settings and "db.db" with a team of four chosen and the team
// map 1 selected; open() creates the team battle the way the transition
// screen does.
class TeamTest : public QuietEngineTest {
  protected:
    void SetUp() override {
        QuietEngineTest::SetUp();
        ASSERT_TRUE(Loading::FirstRunSetup(0));
        store().setIntegerForKey(kUserTutorial, MainTutorialStep::Done);
        store().setIntegerForKey(kUserModeGame, ModeTeam);
        store().setIntegerForKey(kUserLastTeamMap, 1);
        store().setIntegerForKey(kUserWinStar, 7);
        setTeam({"Hero", "Rellan", "Drasko", "Tavik"});
    }
    void TearDown() override {
        Database::sharedDB()->CloseDB();
        QuietEngineTest::TearDown();
    }

    static engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }

    void sql(const std::string& statement, const SqlValues& values = {}) {
        engine::test::RunGameSql(statement, values);
    }
    void setTeam(const std::vector<std::string>& names) {
        sql("UPDATE DataTeam SET Hero1Name = ?, Hero2Name = ?, Hero3Name = ?, Hero4Name = ?",
            {names[0], names[1], names[2], names[3]});
    }

    TeamGame* open() {
        runScene(TeamGame::createScene());
        return game();
    }
    TeamGame* game() const {
        engine::Scene* scene = runningScene();
        if (scene == nullptr || scene->getChildrenCount() != 1) return nullptr;
        return dynamic_cast<TeamGame*>(scene->getChildren().at(0));
    }
    std::string screen() const { return screenOf(runningScene()); }
    // The running transition screen stands after a battle (false when another
    // screen runs).
    bool transitionAfterBattle() const {
        const DDirect* transition = RunningScreen<DDirect>(runningScene());
        return transition != nullptr && transition->IsEndGame;
    }

    static bool usable(const engine::MenuItem* button) { return Live(button); }

    // Steps whole frames until `t` seconds have passed since `frames` started
    // counting at 0, so instants of a time line do not drift.
    void stepUntil(long& frames, float t) {
        while (static_cast<float>(frames) * kFrameTime < t - 1e-4f) {
            step();
            ++frames;
        }
    }

    // Steps frames until `done` holds (or `seconds` pass); while the team
    // battle runs, each player turn is played by `play` (the attack button
    // by default). False when time ran out.
    bool playUntil(const std::function<bool()>& done, float seconds, const std::function<void(TeamGame&)>& play = {}) {
        const int frames = static_cast<int>(seconds / kFrameTime);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            if (TeamGame* g = game(); g != nullptr && usable(g->BtAttack)) {
                if (play)
                    play(*g);
                else
                    touchNode(g->BtAttack);
            }
            step();
        }
        return done();
    }
};
