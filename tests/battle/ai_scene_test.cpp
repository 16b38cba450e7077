// The computer fighters' thinking on a real battle screen: chase and dash on
// the wide stage, techniques out of reach, strikes and combo exchanges, the
// action timer and the attack slots of up to eight enemies.

#include <set>

#include "CombatSceneTest.h"

namespace {

class AISceneTest : public CombatSceneTest {
  protected:
    // An enemy far ahead of the hero on its height, free to think, able to
    // fire: slot 4 and the given difficulty and ki.
    Character* Caster(int aiMode, float ki) {
        Character* enemy = AddEnemy(1000, 200, 1);
        enemy->setAIMode(aiMode);
        enemy->setIndexAttack(4);
        enemy->setAIControl(AIActionSkill);
        enemy->BarKi->setPercentage(ki);
        return enemy;
    }

    void Think(Character* fighter) const {
        battle->AIntelligence(fighter, battle->Heroes, true);
        battle->AIFinishThink(fighter, kFrameTime);
    }
};

class WideAISceneTest : public AISceneTest {
  protected:
    int BattleMode() const override { return ModeFree; }
};

}  // namespace

TEST_F(AISceneTest, TechniquesByDifficultyAndKi) {
    struct Case {
        const char* what;
        int aiMode;
        float ki;
        float kiAfter;
        bool fired;
    };
    const Case cases[] = {
        {"VeryEasy fires the beam", 5, 100, 67, true},
        {"Easy fires the beam", 4, 100, 67, true},
        {"Boss just under 100 throws the ball", 0, 99.9f, 33.9f, true},
        {"Extreme just under 100 throws the ball", 1, 99.9f, 33.9f, true},
        {"Normal with 50 can only fire the beam", 3, 50, 17, true},
        {"under 33 nothing is fired", 5, 32.9f, 32.9f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Character* enemy = Caster(c.aiMode, c.ki);
        Think(enemy);
        EXPECT_FLOAT_EQ(Ki(enemy), c.kiAfter);
        EXPECT_EQ(battle->IsActionRunning(), c.fired);
        EXPECT_EQ(battle->IsEnemyAttack(), c.fired);
        EXPECT_EQ(enemy->getAIControl(), c.fired ? AIActionSkill : AIActionNone);
        EXPECT_FLOAT_EQ(battle->DefendTime, c.fired ? 1.5f : 0.0f);
    }
}

// The kind is a draw from 1 to 2.
TEST_F(AISceneTest, TheGreatBeamOnlyAtAFullBar) {
    std::set<float> outcomes;
    for (int kind : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        Reset();
        Character* boss = Caster(0, 100);
        AnswerDraws({{1, 2, kind}});
        Think(boss);
        EXPECT_EQ(engine::test::UnaskedDraws(), 0u) << "no kind drawn from 1 to 2";
        EXPECT_FLOAT_EQ(Ki(boss), kind == 1 ? 34.0f : 0.0f);
        outcomes.insert(Ki(boss));
    }
    // Kind 1 throws the ball, kind 2 empties the bar.
    EXPECT_EQ(outcomes, (std::set<float>{0.0f, 34.0f}));
}

TEST_F(AISceneTest, NoTechniqueDuringAScriptOrInTheAir) {
    for (const bool script : {true, false}) {
        Reset();
        Character* enemy = Caster(5, 100);
        if (script)
            battle->Gate.BeginScript(GameScene::ScriptHolder::Combo);
        else
            battle->Gate.EndScript(GameScene::ScriptHolder::Combo);
        enemy->setIsFly(!script);
        Think(enemy);
        EXPECT_FLOAT_EQ(Ki(enemy), 100.0f) << script;
        EXPECT_EQ(enemy->getAIControl(), AIActionNone) << script;
        EXPECT_EQ(enemy->getheroActionState(), HeroStateIdle) << script;
    }
}

TEST_F(AISceneTest, ATargetInSightIsTakenAndStruckFromAFrontSlot) {
    Character* enemy = AddEnemy(480, 200, 1);
    enemy->setIndexAttack(4);
    enemy->setAIControl(AIActionAttack);
    enemy->setAIMode(3);
    Think(enemy);
    EXPECT_EQ(enemy->getIdEnemy(), hero->GetHeroId());
    EXPECT_EQ(hero->getIdEnemy(), 1);  // the hero answers this attacker
    EXPECT_EQ(enemy->getAIControl(), AIActionAttack);
    EXPECT_EQ(enemy->getcomboState(), 12);
    EXPECT_FLOAT_EQ(enemy->getEndComboTime(), 2.0f);
    EXPECT_EQ(hero->getheroActionState(), HeroStateHurt);

    // A back slot waits with its attack.
    Reset();
    Character* waiting = AddEnemy(480, 200, 1);
    waiting->setIndexAttack(2);
    waiting->setAIControl(AIActionAttack);
    Think(waiting);
    EXPECT_EQ(waiting->getAIControl(), AIActionAttack);
    EXPECT_FLOAT_EQ(waiting->getTimeFinish(), 0.0f);
}

// On the narrow stage a target at the fighter's reach is in reach: struck at
// once; half a unit beyond it is not.
TEST_F(AISceneTest, ATargetAtTheReachIsStruckAndOneBeyondIsNot) {
    struct Case {
        float x;
        bool struck;
    };
    for (const Case& c : {Case{480.0f, true}, Case{480.5f, false}, Case{470.0f, true}}) {
        SCOPED_TRACE(c.x);
        Reset();
        Character* enemy = AddEnemy(c.x, 200, 1);
        enemy->setRangeAtk(80.0f);
        enemy->setIndexAttack(4);
        enemy->setAIControl(AIActionAttack);
        enemy->setAIMode(3);
        Think(enemy);
        EXPECT_EQ(enemy->getcomboState() == 12, c.struck);
        EXPECT_EQ(hero->getheroActionState() == HeroStateHurt, c.struck);
    }
}

// At step 13 a fighter of mode 5 draws from 0 to 8 - 5 and starts combo 1 on
// a 1; every value is tried against a guard and against none.
TEST_F(AISceneTest, NoComboExchangeAgainstAGuard) {
    int exchanges = 0;
    for (int i = 0; i < 8; ++i) {
        const int draw = i % 4;
        const bool guard = i >= 4;
        SCOPED_TRACE(testing::Message() << "draw " << draw << (guard ? ", a guard" : ""));
        Reset();
        Character* enemy = AddEnemy(480, 200, 1);
        enemy->setAIMode(5);  // combo 1 one time in four at step 13
        enemy->setcomboState(13);
        if (guard) hero->setheroActionState(HeroStateGuard);
        AnswerDraws({{0, 8 - 5, draw}});
        battle->AIAttack(enemy, battle->Heroes, hero, true);
        EXPECT_EQ(engine::test::UnaskedDraws(), 0u) << "no draw from 0 to 3";
        if (!guard) {
            EXPECT_EQ(battle->IsActionRunning(), draw == 1);
        }
        if (guard) {
            EXPECT_FALSE(battle->IsActionRunning());
            EXPECT_EQ(enemy->getAIControl(), AIActionAttack);
        } else if (battle->IsActionRunning()) {
            ++exchanges;
            EXPECT_TRUE(battle->IsEnemyAttack());
            EXPECT_EQ(enemy->getAIControl(), AIActionSkill);
        }
    }
    EXPECT_GT(exchanges, 0);
}

TEST_F(AISceneTest, TheTimerEndsEachActionOnTime) {
    struct Case {
        int action;
        float length;
        int state;
    };
    const Case cases[] = {{1, 0.4f, HeroStateIdle},
                          {2, 0.5f, HeroStateIdle},
                          {3, 0.4f, HeroStateToIdle},
                          {4, 1.5f, HeroStateToIdle},
                          {5, 0.4f, HeroStateIdle}};
    Character* enemy = AddEnemy(1000, 200, 1);
    for (const Case& c : cases) {
        enemy->setAIControl(c.action);
        enemy->setTimeFinish(0.01f);
        enemy->setheroActionState(HeroStateBusy);
        float t = 0.01f;
        while (t + 0.05f < c.length) {
            battle->AIFinishThink(enemy, 0.05f);
            t += 0.05f;
        }
        EXPECT_EQ(enemy->getAIControl(), c.action) << c.action;
        battle->AIFinishThink(enemy, 0.06f);
        EXPECT_EQ(enemy->getAIControl(), AIActionNone) << c.action;
        EXPECT_FLOAT_EQ(enemy->getTimeFinish(), 0.0f) << c.action;
        EXPECT_EQ(enemy->getheroActionState(), c.state) << c.action;
    }
    // The chase is never ended by the timer.
    enemy->setAIControl(AIActionChase);
    enemy->setTimeFinish(0.01f);
    for (int i = 0; i < 100; ++i) battle->AIFinishThink(enemy, 0.1f);
    EXPECT_EQ(enemy->getAIControl(), AIActionChase);
}

TEST_F(WideAISceneTest, TheChaseSpeedsUpToACapAndDashesOnlyWithEqualFacings) {
    Character* enemy = AddEnemy(400 + 1200, 200, 1);
    Think(enemy);
    EXPECT_EQ(enemy->getAIControl(), AIActionChase);
    EXPECT_FLOAT_EQ(enemy->getIsRun(), 3.0f);
    EXPECT_EQ(enemy->getheroActionState(), HeroStateMoveLeft);
    EXPECT_EQ(enemy->getHuongHero(), -1);
    for (const auto& [timer, factor] : {std::pair{2.0f, 3.0f}, {2.5f, 3.0f}, {3.0f, 3.6f}, {10.0f, 6.0f}}) {
        enemy->setTimeFinish(timer);
        battle->AIntelligence(enemy, battle->Heroes, true);
        EXPECT_FLOAT_EQ(enemy->getIsRun(), factor) << timer;
    }

    // A chase just started (its timer at 0.01) does not dash yet.
    Reset();
    Character* starter = AddEnemy(400 - 300, 200, 1, 5000, 1);
    starter->setAIControl(AIActionChase);
    starter->setTimeFinish(0.01f);
    battle->AIntelligence(starter, battle->Heroes, true);
    EXPECT_EQ(starter->getAIControl(), AIActionChase);

    for (const int facing : {1, -1}) {
        SCOPED_TRACE(facing);
        Reset();
        Character* chaser = AddEnemy(400 - 300, 200, 1, 5000, facing);
        chaser->setAIControl(AIActionChase);
        chaser->setTimeFinish(0.5f);
        battle->AIntelligence(chaser, battle->Heroes, true);
        if (facing == hero->getHuongHero()) {
            EXPECT_EQ(chaser->getAIControl(), AIActionDash);
            EXPECT_FLOAT_EQ(hero->getIsRun(), 1.9f);
            advance(0.25f);
            EXPECT_TRUE(battle->IsActionRunning());  // a combo exchange runs
            EXPECT_EQ(chaser->getAIControl(), AIActionSkill);
        } else {
            EXPECT_EQ(chaser->getAIControl(), AIActionWait);
            EXPECT_FLOAT_EQ(chaser->getTimeFinish(), 0.1f);
            EXPECT_FLOAT_EQ(chaser->getIsRun(), 1.9f);
        }
    }
}

TEST_F(WideAISceneTest, AComboTakesItsFormByADrawOnTheWideStage) {
    // Combo 1 ends after 1.5 s in its first form and 1.4 s in its second; a
    // draw from 1 to 2 gives the first form on a 1.
    std::set<bool> endedEarly;
    for (int draw : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "draw " << draw);
        Reset();
        AddEnemy(600, 200, 7);
        battle->Gate.BeginScript(GameScene::ScriptHolder::Combo);
        AnswerDraws({{1, 2, draw}});
        battle->ActionsCombo1(hero, 7, battle->Enemies);
        EXPECT_EQ(engine::test::UnaskedDraws(), 0u) << "no form drawn from 1 to 2";
        advance(1.45f);
        EXPECT_EQ(!battle->IsActionRunning(), draw == 2);
        endedEarly.insert(!battle->IsActionRunning());
    }
    EXPECT_EQ(endedEarly, (std::set<bool>{false, true}));
}

TEST_F(WideAISceneTest, ABusyTargetStopsTheFighter) {
    Character* enemy = AddEnemy(400 + 1200, 200, 1);
    hero->setheroActionState(HeroStateBusy);
    Think(enemy);
    EXPECT_EQ(enemy->getAIControl(), AIActionNone);
    EXPECT_EQ(enemy->getheroActionState(), HeroStateIdle);
}

// A target with no hit points left is not chased, even before it is down;
// one hit point left, and the chase starts.
TEST_F(WideAISceneTest, ATargetWithNoHitPointsLeftIsNotChased) {
    struct Case {
        float hp;
        bool chased;
    };
    for (const Case& c : {Case{0.0f, false}, Case{1.0f, true}}) {
        SCOPED_TRACE(c.hp);
        Reset();
        Character* enemy = AddEnemy(400 + 1200, 200, 1);
        hero->SetHeroHp(c.hp);
        Think(enemy);
        EXPECT_EQ(enemy->getAIControl() == AIActionChase, c.chased);
        EXPECT_EQ(enemy->getheroActionState() == HeroStateIdle, !c.chased);
    }
}

TEST_F(AISceneTest, EightEnemiesShareTheSlotsAroundTheHero) {
    // Distances across from the hero at 400: 120, 60, 200, 300, 550, 650, 850, 910.
    const float xs[] = {520, 460, 600, 700, 950, 1050, 1250, 1310};
    for (int i = 0; i < 8; ++i) {
        Character* enemy = AddEnemy(xs[i], 200, i);
        enemy->setIdEnemy(hero->GetHeroId());
    }
    const auto slots = [&] {
        std::vector<int> s;
        for (const Character* e : battle->Enemies) s.push_back(e->getIndexAttack());
        return s;
    };
    battle->SetIndexActtack();
    // Rings: within 300 across nothing yet, 550 gets 2, 650 and 850 get 1,
    // 910 gets 0; then the auctions for 4 and 3 (2 is already held).
    EXPECT_EQ(slots(), (std::vector<int>{3, 4, 0, 0, 2, 1, 1, 0}));
    battle->SetIndexActtack();
    EXPECT_EQ(slots(), (std::vector<int>{3, 4, 0, 0, 2, 1, 1, 0}));  // kept inside the inner box

    // The slot-4 holder steps out of the inner box: it must win again.
    battle->Enemies[1]->setPositionX(900);
    battle->SetIndexActtack();
    EXPECT_EQ(slots(), (std::vector<int>{4, 2, 3, 0, 2, 1, 1, 0}));

    // Nobody targets the hero: the farthest enemy still closes in.
    for (Character* e : battle->Enemies) e->setIdEnemy(battle::kNoOpponent);
    battle->SetIndexActtack();
    EXPECT_EQ(slots(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 4}));
}

TEST_F(AISceneTest, AWanderPointFromTheLeftEdgeLiesRightOfTheCentre) {
    Character* enemy = AddEnemy(100, 200, 1);
    for (int i = 0; i < 20; ++i) {
        battle->RandomMove(enemy);
        EXPECT_GE(enemy->getRandomMove().x, 667.0f);
        EXPECT_LE(enemy->getRandomMove().x, 1334.0f - 60.0f - enemy->getRangeAtk());
    }
}

TEST_F(AISceneTest, StoryEnemiesOfARoundHaveDistinctIds) {
    std::set<int> ids;
    for (const DataHero& record : battle->EnemyData) ids.insert(record.ID);
    EXPECT_EQ(ids.size(), battle->EnemyData.size());
    EXPECT_EQ(ids.count(battle::kNoOpponent), 0u);
}

TEST_F(BattleSceneTest, ASurvivalWaveFightsTheHeroOnTheBattlesOwnFrames) {
    engine::seedRandom(kSeed);
    GameScene* battle = Start(ModeSurvival);
    ASSERT_NE(battle, nullptr);
    ASSERT_EQ(battle->Enemies.size(), 8u);
    Character* hero = battle->Heroes.at(0);
    const float heroHp = hero->GetHeroHp();
    advance(20.0f);
    ASSERT_EQ(Battle(), battle);
    // The enemies closed in, took their slots and struck.
    EXPECT_LT(hero->GetHeroHp(), heroHp);
    int front = 0;
    for (const Character* enemy : battle->Enemies) {
        EXPECT_EQ(enemy->getParent(), battle->LayerBattle);
        front += enemy->getIndexAttack() >= 3 ? 1 : 0;
    }
    EXPECT_GE(front, 1);
}

class ComputerFighting : public BattleSceneTest, public testing::WithParamInterface<int> {};

// Narrow and wide stages, the partner hero and a boss: the scripted exchanges
// the computer fighters start run out and hand control back.
TEST_P(ComputerFighting, HalfAMinuteOnTheBattlesOwnFrames) {
    engine::seedRandom(kSeed);
    GameScene* battle = Start(GetParam());
    ASSERT_NE(battle, nullptr);
    const float enemyHp = battle->Enemies.at(0)->GetHeroHp();
    const float heroHp = battle->Heroes.at(0)->GetHeroHp();
    bool struck = false;
    bool ended = false;
    for (int second = 0; second < 30 && !ended; ++second) {
        advance(1.0f);
        ended = Battle() != battle;  // lost or won: handed over to the result
        if (ended) break;
        struck = struck || battle->Heroes.at(0)->GetHeroHp() < heroHp ||
                 (!battle->Enemies.empty() && battle->Enemies.at(0)->GetHeroHp() < enemyHp);
    }
    EXPECT_TRUE(struck || ended);
    if (ended) return;
    advance(10.0f);
    if (Battle() != battle) return;
    EXPECT_FALSE(battle->IsActionRunning() && battle->IsEnemyAttack()) << "no computer attack lasts 10 s";
}

INSTANTIATE_TEST_SUITE_P(StageKinds, ComputerFighting, testing::Values(ModeStoryTwo, ModeFree, ModeArena, ModeBoss1));
