#pragma once

// A story battle on the 1334 x 768 frame whose enemies are replaced by
// fighters of known stats placed where a case needs them; the flags of the
// start sequence are cleared so the exchanges run on a quiet field.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "BattleSceneTest.h"
#include "battle/CombatRules.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "fighter/Character.h"

class CombatSceneTest : public BattleSceneTest {
  protected:
    using BattleSceneTest::BattleSceneTest;

    void SetUp() override {
        BattleSceneTest::SetUp();
        StartMode(BattleMode());
    }

    // The mode the fixture's battle is built for.
    virtual int BattleMode() const { return ModeStory; }

    // A battle of `mode` with the hero idle at (400, 200) facing right and no
    // enemy. Only once per test: a second screen would replace this one.
    void StartMode(int mode) {
        battle = Start(mode);
        ASSERT_NE(battle, nullptr);
        // The exchanges are played on a field that does not run by itself:
        // no frame loop, so no fighter steps or thinks but those a case drives.
        battle->unscheduleUpdate();
        hero = battle->Heroes.at(0);
        Reset();
    }

    // The same battle cleared for the next case of a table.
    void Reset() {
        battle->stopAllActions();
        EndEveryScript(*battle);
        battle->Gate.EndEnemyAttack();
        battle->Timers.WaitToDefend(0.0f);
        battle->Lessons.Load(MainTutorialStep::Done);
        for (Character* enemy : battle->Enemies) {
            enemy->stopAllActions();
            enemy->removeFromParent();
        }
        battle->Roster.ClearEnemies();
        Stand(hero, 400, 200, 1);
        hero->SetHeroHp(hero->getHero().Hp);
        hero->setIdEnemy(battle::kNoOpponent);
        step();
        engine::seedRandom(kSeed);
    }

    static void Stand(Character* fighter, float x, float y, int facing) {
        fighter->stopAllActions();
        fighter->setPosition(x, y);
        fighter->setHuongHero(facing);
        fighter->setheroActionState(HeroStateIdle);
        fighter->setcomboState(0);
        fighter->setAIControl(0);
        fighter->setTimeFinish(0.0f);
    }

    // An enemy of known stats standing idle at (x, y).
    Character* AddEnemy(float x, float y, int id, float hp = 5000.0f, int facing = -1) {
        DataHero record = battle->EnemyData.at(0);
        record.ID = id;
        record.HeroName = "Enemy" + std::to_string(id);
        record.Hp = hp;
        record.Atk = 300.0f;
        record.Def = 100.0f;
        record.Crit = 50.0f;
        record.Ki = 420.0f;
        Character* enemy = battle->NewFighter(record, "Class1", {x, y}, true);
        EXPECT_NE(enemy, nullptr);
        enemy->AddToWorldLayer(battle->LayerBattle);
        enemy->AddToScreenLayer(battle);
        Stand(enemy, x, y, facing);
        enemy->setDefRate(0);
        enemy->setIndexAttack(0);
        battle->Roster.AddEnemy(enemy);
        return enemy;
    }

    // The next draw from 0 to `top` of the code under test gives `wanted`.
    static void AnswerDrawing(int wanted, int top) { AnswerDrawings({{wanted, top}}); }

    // The next draws from 0 to each top, in order, give the values wanted.
    static void AnswerDrawings(std::initializer_list<std::pair<int, int>> draws) {
        std::vector<Draw> fromZero;
        for (const auto& [wanted, top] : draws) fromZero.push_back({0, top, wanted});
        AnswerDraws(fromZero);
    }

    static float Hp(const Character* fighter) { return fighter->GetHeroHp(); }
    static std::string HitText(const Character* fighter) { return fighter->LbHit->getString(); }
    static std::string HitFont(const Character* fighter) { return fighter->LbHit->getBMFontFilePath(); }
    // The damage text as the player reads it: its text and the font it is
    // drawn in.
    static std::string HitShown(const Character* fighter) { return HitText(fighter) + " in " + HitFont(fighter); }
    static float Ki(const Character* fighter) { return fighter->BarKi->getPercentage(); }

    GameScene* battle = nullptr;
    Character* hero = nullptr;
};
