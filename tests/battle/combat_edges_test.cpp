// The edges of the exchanges on a real battle screen: who dies in a counter
// and when, the buttons coming back after a traded blow, floating bars at
// the edge, an airborne fighter killed, the recoil by difficulty, the
// tutorial's hooks inside combat, the ball's aim and the escape roll.

#include "CombatSceneTest.h"

#include <cmath>
#include <vector>

#include "engine/Menu.h"
#include "engine/Sprite.h"

using battle::CriticalDamage;
using battle::OrdinaryDamage;

namespace {

float Length(engine::FiniteTimeAction* action) {
    return action != nullptr ? action->getDuration() : 0.0f;
}

constexpr float kEps = 0.03f;  // about two frames

class WideCombat : public CombatSceneTest {
  protected:
    int BattleMode() const override { return ModeFree; }
};

class BossCombat : public CombatSceneTest {
  protected:
    int BattleMode() const override { return ModeBoss1; }
};

// The active hero struck by a computer's blow, in each of the three
// reactions a blow can end in: each one sets the hero's running pace to the
// stage's own, whatever it was.
template <class Stage>
class PaceAfterABlow : public Stage {
  protected:
    void ExpectEachReactionSetsThePace(float pace) {
        struct Row {
            const char* RowName;
            int kind;
            float heroHp;
        };
        const Row rows[] = {
            {"recoil: an ordinary blow", 1, 5000.0f},
            {"knock-back: a heavy blow", 2, 5000.0f},
            {"fall: the last blow", 1, 1.0f},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.RowName);
            this->Reset();
            Character* hero = this->hero;
            Character* enemy = this->AddEnemy(480, 200, 1);
            hero->SetHeroHp(row.heroHp);
            hero->setIsRun(1.4f);
            this->battle->HeroGetHit(row.kind, enemy, hero, false);
            EXPECT_EQ(hero->GetHeroHp() <= 0.0f, row.heroHp < 2.0f) << "the blow decides the reaction";
            EXPECT_FLOAT_EQ(hero->getIsRun(), pace);
        }
    }
};

class NarrowPace : public PaceAfterABlow<CombatSceneTest> {};
class WidePace : public PaceAfterABlow<WideCombat> {};

}  // namespace

// ---------------------------------------------------------------- the hero's counter

// The hero at 400 counters its opponent at 450; either may fall. A surviving
// enemy is pushed 200 back from 0.5 s, a dying one thrown 200 back from
// 0.25 s and dead once its fall, 0.7 s and the 1.7 s of its death are over;
// a surviving hero is pushed 200 back, a dying one thrown 260 back, dead
// after its fall, 1.0 s and its death.
TEST_F(CombatSceneTest, TheHerosCounterWhenAFighterDies) {
    struct Case {
        const char* what;
        float heroHp;
        float enemyHp;
    };
    const Case cases[] = {{"the enemy dies", 5000, 1}, {"the hero dies", 1, 5000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Character* enemy = AddEnemy(450, 200, 1, c.enemyHp);
        hero->SetHeroHp(c.heroHp);
        hero->setIdEnemy(1);
        hero->setheroActionState(HeroStateHurt);
        hero->setcomboState(12);
        enemy->setcomboState(13);
        enemy->setEndComboTime(2.0f);
        battle->HeroPayBack();
        const bool heroDies = c.heroHp <= 1;
        // Every fighter of the counter ends its chain.
        EXPECT_EQ(hero->getcomboState(), 0);
        EXPECT_EQ(enemy->getcomboState(), 0);
        EXPECT_FLOAT_EQ(enemy->getEndComboTime(), 0.0f);
        Character* dying = heroDies ? hero : enemy;
        EXPECT_EQ(hero->getheroActionState(), heroDies ? HeroStateBusy : HeroStatePayBack);
        EXPECT_EQ(enemy->getheroActionState(), heroDies ? HeroStatePayBack : HeroStateBusy);
        EXPECT_EQ(HitFont(enemy), "fonts/ComboFont.fnt");
        EXPECT_EQ(enemy->getHuongHero(), -1);

        float now = 0.0f;
        // Whole frames, so that the time stepped is the time counted.
        const auto until = [&](float t) {
            const long frames = std::lround((t - now) / kFrameTime);
            if (frames <= 0) return;
            advance(static_cast<float>(frames) * kFrameTime);
            now += static_cast<float>(frames) * kFrameTime;
        };
        until(0.55f + kEps);
        EXPECT_NEAR(hero->getPositionX(), heroDies ? 140.0f : 200.0f, 0.5f);
        if (heroDies) {
            EXPECT_LT(enemy->getPositionX(), 600.0f);  // its push began at 0.5 s
        } else {
            EXPECT_NEAR(enemy->getPositionX(), 650.0f, 0.5f);
        }
        until(1.5f + kEps);
        EXPECT_NEAR(enemy->getPositionX(), 650.0f, 0.5f);
        Character* survivor = heroDies ? enemy : hero;
        if (!heroDies) {
            // The hero rests after its hurt pose and 1.0 s.
            until(0.25f + Length(hero->gethurtAnimate()) + 1.0f + kEps);
        }
        EXPECT_EQ(survivor->getheroActionState(), HeroStateToIdle);

        const float dead = 0.25f + Length(dying->getknocDownAnimate()) + (heroDies ? 1.0f : 0.7f) + 1.7f;
        until(dead - kEps);
        EXPECT_EQ(dying->getheroActionState(), HeroStateBusy);
        until(dead + kEps);
        EXPECT_EQ(dying->getheroActionState(), HeroStateDead);
    }
}

TEST_F(NarrowPace, EveryReactionToABlowDropsTheHerosPaceToOne) {
    ExpectEachReactionSetsThePace(1.0f);
}

TEST_F(WidePace, EveryReactionToABlowSetsTheHerosPaceToOnePointNine) {
    ExpectEachReactionSetsThePace(1.9f);
}

// The blows of a counter take the striker's critical roll (0 to its DefRate
// + 5, critical on 1): the hero's counter rolls the opponent's blow on the
// hero first, a trade the attacker's blow on the defender after the trade
// roll. The critical blow is written in the combo font.
TEST_F(CombatSceneTest, TheBlowsOfACounterTakeTheStrikersCriticalRoll) {
    for (const bool critical : {true, false}) {
        SCOPED_TRACE(critical);
        Reset();
        Character* enemy = AddEnemy(450, 200, 1);
        enemy->setDefRate(2);
        hero->setIdEnemy(1);
        hero->setheroActionState(HeroStateHurt);
        const float heroHp = Hp(hero);
        AnswerDrawings({{critical ? 1 : 0, 2 + 5}});
        battle->HeroPayBack();
        const int onHero =
            critical ? CriticalDamage(300.0f, 50.0f, hero->GetHeroDef()) : OrdinaryDamage(300.0f, hero->GetHeroDef());
        EXPECT_FLOAT_EQ(heroHp - Hp(hero), static_cast<float>(onHero));
        EXPECT_EQ(HitFont(hero), critical ? "fonts/ComboFont.fnt" : "fonts/HitText.fnt");

        Reset();
        Character* defender = AddEnemy(500, 200, 1);
        hero->SpriteDef->setVisible(false);
        hero->setcomboState(13);
        AnswerDrawings({{2, 0 + 3}, {critical ? 1 : 0, hero->getDefRate() + 5}});
        battle->PayBackAction(hero, defender);
        const int onDefender = critical ? CriticalDamage(hero->GetHeroPow(), hero->GetHeroCrit(), 100.0f)
                                        : OrdinaryDamage(hero->GetHeroPow(), 100.0f);
        EXPECT_FLOAT_EQ(5000.0f - Hp(defender), static_cast<float>(onDefender));
        EXPECT_EQ(HitFont(defender), critical ? "fonts/ComboFont.fnt" : "fonts/HitText.fnt");
        EXPECT_EQ(HitFont(hero), "fonts/HitText.fnt");  // whatever the defender's roll
        // Both come through the trade: each shows its guard spark.
        EXPECT_TRUE(defender->SpriteDef->isVisible());
        EXPECT_TRUE(hero->SpriteDef->isVisible());
    }
}

// ---------------------------------------------------------------- a traded blow

// When the hero's strike is answered by a trade, the action buttons go at
// once and come back 0.35 s after the defender's down punch and its hurt
// pose (its fall, when the trade kills it).
TEST_F(CombatSceneTest, TheButtonsComeBackOnTheDefendersTimeAfterATrade) {
    for (const float defenderHp : {5000.0f, 1.0f}) {
        SCOPED_TRACE(defenderHp);
        Reset();
        Character* defender = AddEnemy(500, 200, 1, defenderHp);
        battle->BtAttack->setVisible(true);
        battle->BtAttack->setOpacity(255);
        hero->setcomboState(13);
        AnswerDrawing(2, defender->getDefRate() + 3);
        battle->PayBackAction(hero, defender);
        EXPECT_EQ(defender->getheroActionState(), defenderHp > 1 ? HeroStatePayBack : HeroStateBusy);
        const float pose = defenderHp > 1 ? Length(defender->gethurtAnimate()) : Length(defender->getknocDownAnimate());
        const float back = Length(defender->getdamXuongAnimate()) + pose + 0.35f;
        advance(back - kEps);
        EXPECT_FALSE(battle->BtAttack->isVisible());
        advance(2 * kEps + 0.1f);  // the button fades in over 0.1 s, shown at once
        EXPECT_TRUE(battle->BtAttack->isVisible());
    }
}

// ---------------------------------------------------------------- the edge

// A finishing blow with no room behind the target puts it 65 from the edge
// over 0.3 s; the floating bars of a computer fighter that carries them go
// along, the hero's never.
TEST_F(CombatSceneTest, AtTheEdgeFloatingBarsFollowAComputerFighterOnly) {
    struct Case {
        const char* what;
        bool heroIsTarget;
        bool moveBar;
        float hp;
        bool barsFollow;
    };
    const Case cases[] = {
        {"enemy with floating bars", false, true, 5000, true},
        {"enemy with floating bars, killed", false, true, 1, true},
        {"enemy with its bars in the corner", false, false, 5000, false},
        {"the hero", true, true, 5000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Character* enemy = AddEnemy(c.heroIsTarget ? 260 : 1200, 200, 1, c.hp);
        if (!c.heroIsTarget) Stand(hero, 1140, 200, 1);
        if (c.heroIsTarget) Stand(hero, 200, 200, -1);
        Character* target = c.heroIsTarget ? hero : enemy;
        Character* striker = c.heroIsTarget ? enemy : hero;
        if (c.heroIsTarget) target->SetHeroHp(c.hp);
        target->setIsMoveBar(c.moveBar);
        const std::initializer_list<engine::Node*> bars{target->SpriteEmptyHp, target->BarLostHp, target->BarHp};
        if (!c.heroIsTarget) {
            for (engine::Node* bar : bars) bar->setPosition(700, 330);
        }
        striker->setMaxCombo(3);
        striker->setcomboState(16);
        battle->AttackHeroAction(striker, c.heroIsTarget ? battle->Heroes : battle->Enemies, true);
        std::vector<engine::Vec2> before;  // where the blow found them
        for (engine::Node* bar : bars) before.push_back(bar->getPosition());
        advance(0.3f + kEps);
        const float edge = c.heroIsTarget ? 65.0f : 1334.0f - 65.0f;
        EXPECT_NEAR(target->getPositionX(), edge, 0.5f);
        EXPECT_NEAR(target->SpriteShadow->getPositionX(), edge, 0.5f);
        size_t i = 0;
        for (engine::Node* bar : bars) {
            const engine::Vec2 was = before[i++];
            EXPECT_NEAR(bar->getPositionX(), c.barsFollow ? edge : was.x, 0.5f);
            EXPECT_FLOAT_EQ(bar->getPositionY(), was.y);
        }
    }
}

// An airborne fighter killed on the wide stage lands: its flag drops and its
// shadow shows; it is thrown 200 back, and 220 down when it stood high
// (above 230 under the middle of the screen).
TEST_F(WideCombat, AnAirborneFighterKilledOnTheWideStageLands) {
    struct Case {
        float y;
        float yAfter;
    };
    for (const Case& c : {Case{200, -20}, Case{155, -65}, Case{154, 154}, Case{120, 120}}) {
        SCOPED_TRACE(c.y);
        Reset();
        Stand(hero, 540, c.y, 1);
        Character* enemy = AddEnemy(600, c.y, 1, 1);
        enemy->setIsFly(true);
        enemy->SpriteShadow->setVisible(false);
        hero->setcomboState(11);
        battle->AttackHeroAction(hero, battle->Enemies, true);
        EXPECT_EQ(enemy->getheroActionState(), HeroStateBusy);
        EXPECT_FALSE(enemy->getIsFly());
        EXPECT_TRUE(enemy->SpriteShadow->isVisible());
        advance(0.3f + kEps);
        EXPECT_NEAR(enemy->getPositionX(), 800.0f, 0.5f);
        EXPECT_NEAR(enemy->getPositionY(), c.yAfter, 0.5f);
    }
}

TEST_F(CombatSceneTest, AnAirborneFighterKilledOnANarrowStageStaysAirborne) {
    Character* enemy = AddEnemy(460, 200, 1, 1);
    enemy->setIsFly(true);
    enemy->SpriteShadow->setVisible(false);
    hero->setcomboState(11);
    battle->AttackHeroAction(hero, battle->Enemies, true);
    EXPECT_EQ(enemy->getheroActionState(), HeroStateBusy);
    EXPECT_TRUE(enemy->getIsFly());
    EXPECT_FALSE(enemy->SpriteShadow->isVisible());
    advance(0.3f + kEps);
    EXPECT_NEAR(enemy->getPositionX(), 660.0f, 0.5f);
}

// ---------------------------------------------------------------- the recoil

// An ordinary blow holds a computer fighter for its hurt pose and then 0.3 s
// (Boss) to 0.5 s (Easy, VeryEasy); the hero always for 0.3 s.
TEST_F(CombatSceneTest, TheRecoilLastsByDifficulty) {
    struct Case {
        bool hero;
        int aiMode;
        float hold;
    };
    const Case cases[] = {{false, 0, 0.3f}, {false, 1, 0.35f}, {false, 2, 0.4f}, {false, 3, 0.45f},
                          {false, 4, 0.5f}, {false, 5, 0.5f},  {true, 5, 0.3f},  {true, 0, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.hero ? "hero" : "enemy") << " mode " << c.aiMode);
        Reset();
        Character* enemy = AddEnemy(460, 200, 1);
        Character* target = c.hero ? hero : enemy;
        Character* striker = c.hero ? enemy : hero;
        target->setAIMode(c.aiMode);
        striker->setcomboState(11);
        battle->AttackHeroAction(striker, c.hero ? battle->Heroes : battle->Enemies, true);
        EXPECT_EQ(target->getheroActionState(), HeroStateHurt);
        // One frame before and one after the end: the holds differ by 0.05 s.
        const long end = std::lround((Length(target->gethurtAnimate()) + c.hold) / kFrameTime);
        advance(static_cast<float>(end - 1) * kFrameTime);
        EXPECT_EQ(target->getheroActionState(), HeroStateHurt);
        advance(2 * kFrameTime);
        EXPECT_EQ(target->getheroActionState(), HeroStateToIdle);
    }
}

// ---------------------------------------------------------------- the tutorial

// At lesson 6 the hero's first strike that finds an enemy sets the lesson
// timer to 4.5 s; a miss, another lesson or a running timer leaves it.
TEST_F(CombatSceneTest, ALandedStrikeAtLessonSixStartsItsTimer) {
    struct Case {
        int step;
        float timeBefore;
        float enemyX;
        float timeAfter;
    };
    const Case cases[] = {
        {6, 0.0f, 450, 4.5f}, {5, 0.0f, 450, 0.0f}, {7, 0.0f, 450, 0.0f}, {6, 2.0f, 450, 2.0f}, {6, 0.0f, 800, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " enemy at " << c.enemyX);
        Reset();
        AddEnemy(c.enemyX, 200, 1);
        battle->Lessons.Load(c.step);
        battle->Lessons.SetTimer(c.timeBefore);
        hero->setcomboState(11);
        battle->GetHeroContact();
        EXPECT_FLOAT_EQ(battle->TutorialTime(), c.timeAfter);
        EXPECT_EQ(battle->TutorialStep(), c.step);
    }
}

// Combo 1 at lesson 7 gives the training enemy back the HP it had when the
// combo started and moves the lesson to 8, holding the battle for it; its
// bars fade 0.5 s after the end. Other lessons and other combos leave both.
TEST_F(CombatSceneTest, ComboOneAtLessonSevenRestoresTheEnemyAndMovesToLessonEight) {
    struct Case {
        int step;
        melee::Combo combo;
        bool hook;
    };
    const Case cases[] = {{7, melee::Combo::One, true},
                          {6, melee::Combo::One, false},
                          {8, melee::Combo::One, false},
                          {7, melee::Combo::Two, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step
                                        << (c.combo == melee::Combo::One ? " combo 1" : " combo 2"));
        Reset();
        Character* trainee = AddEnemy(600, 200, 1);
        trainee->SetHeroHp(4000.0f);
        trainee->SpriteEmptyHp->setOpacity(255);
        battle->Lessons.Load(c.step);
        battle->Lessons.SetTimer(3.0f);
        battle->Gate.BeginScript(GameScene::ScriptHolder::Combo);
        if (c.combo == melee::Combo::One) {
            battle->ActionsCombo1(hero, 1, battle->Enemies);
        } else {
            battle->ActionsCombo2(hero, 1, battle->Enemies);
        }
        // 934 ahead of the hero: combo 1 takes its second form and ends at 1.4 s.
        advance((c.combo == melee::Combo::One ? 1.4f : 2.2f) + kEps);
        if (c.hook) {
            EXPECT_FLOAT_EQ(Hp(trainee), 4000.0f);
            EXPECT_FLOAT_EQ(trainee->BarHp->getPercentage(), 100.0f);
            EXPECT_EQ(battle->TutorialStep(), 8);
            EXPECT_FLOAT_EQ(battle->TutorialTime(), 0.0f);
            EXPECT_TRUE(battle->IsActionRunning());
            advance(0.45f);
            EXPECT_EQ(trainee->SpriteEmptyHp->getOpacity(), 255);
            advance(0.2f);
            EXPECT_EQ(trainee->SpriteEmptyHp->getOpacity(), 0);
        } else {
            EXPECT_LT(Hp(trainee), 4000.0f);
            EXPECT_EQ(battle->TutorialStep(), c.step);
            EXPECT_FLOAT_EQ(battle->TutorialTime(), 3.0f);
            EXPECT_FALSE(battle->IsActionRunning());
        }
    }
}

// ---------------------------------------------------------------- the ball's aim

namespace {

// The ball thrown by `attacker` at two fighters, one level with it and one
// 100 higher, both 400 ahead: where its charge ball flies to.
engine::Vec2 BallLanding(GameScene* battle, Character* attacker, Character* first, Character* second) {
    attacker->BarKi->setPercentage(70.0f);
    battle->Gate.BeginScript(battle->IsActiveHero(attacker) ? GameScene::ScriptHolder::Technique
                                                            : GameScene::ScriptHolder::ComputerTechnique);
    battle->ActionsZant2(attacker, {first, second});
    for (int i = 0; i < 200; ++i) {
        engine::Director::getInstance()->mainLoop(engine::test::EngineTest::kFrameTime);
        if (attacker->SpriteCauZant->getNumberOfRunningActions() == 0 && attacker->SpriteCauZant->isVisible()) break;
    }
    return attacker->SpriteCauZant->getPosition();
}

}  // namespace

// In the boss modes a fighter carrying its bars aims at the height of the
// fighter of the list at the controlled hero's place; on any other wide
// stage at the first fighter's; on a narrow stage at its own.
TEST_F(BossCombat, TheBallAimsAtTheControlledHerosPlaceInABossFight) {
    for (const bool moveBar : {true, false}) {
        SCOPED_TRACE(moveBar);
        Reset();
        battle->Roster.Control(1);
        Character* first = AddEnemy(800, 200, 1);
        Character* second = AddEnemy(800, 300, 2);
        hero->setIsMoveBar(moveBar);
        const engine::Vec2 aim = BallLanding(battle, hero, first, second);
        battle->Roster.Control(0);
        EXPECT_NEAR(aim.x, 800.0f, 0.5f);
        EXPECT_NEAR(aim.y, moveBar ? 300.0f : 200.0f, 0.5f);
    }
}

TEST_F(WideCombat, OnAnotherWideStageTheBallAimsAtTheFirstFighter) {
    Character* first = AddEnemy(800, 300, 1);
    Character* second = AddEnemy(800, 250, 2);
    hero->setIsMoveBar(true);
    const engine::Vec2 aim = BallLanding(battle, hero, first, second);
    EXPECT_NEAR(aim.x, 800.0f, 0.5f);
    EXPECT_NEAR(aim.y, 300.0f, 0.5f);
}

TEST_F(CombatSceneTest, OnANarrowStageTheBallAimsAtTheThrowersHeight) {
    Character* first = AddEnemy(800, 300, 1);
    Character* second = AddEnemy(800, 250, 2);
    const engine::Vec2 aim = BallLanding(battle, hero, first, second);
    EXPECT_NEAR(aim.x, 800.0f, 0.5f);
    EXPECT_NEAR(aim.y, 200.0f, 0.5f);
}

namespace {

// On a tall frame the ball's square (250 high units either way of its aim)
// reaches behind the thrower, whose aim is only 400 wide units ahead.
class TallCombat : public CombatSceneTest {
  protected:
    TallCombat() : CombatSceneTest(1334.0f, 1536.0f) {}
};

}  // namespace

// The ball turns only the fighters it reaches ahead of the thrower; the beam
// turns every fighter it reaches.
TEST_F(TallCombat, TheBallTurnsOnlyTheFightersAheadOfTheThrower) {
    const engine::Size size = director()->getVisibleSize();
    const float aimX = 400.0f + 400.0f * size.width / 1334.0f;
    const float half = 250.0f * size.height / 768.0f;
    Character* behind = AddEnemy(380, 200, 1, 5000, 1);
    Character* ahead = AddEnemy(450, 200, 2, 5000, 1);
    ASSERT_LE(std::fabs(380.0f - aimX), half);
    hero->BarKi->setPercentage(70.0f);
    battle->Gate.BeginScript(GameScene::ScriptHolder::Technique);
    battle->ActionsZant2(hero, battle->Enemies);
    EXPECT_EQ(behind->getheroActionState(), HeroStateHurt);  // reached
    EXPECT_EQ(behind->getHuongHero(), 1);
    EXPECT_EQ(ahead->getheroActionState(), HeroStateHurt);
    EXPECT_EQ(ahead->getHuongHero(), -1);
}

// ---------------------------------------------------------------- the escape roll

// Attack pressed while hurt: a draw from 0 to the hero's DefRate + 2; 1
// guards, 2 counters, anything else leaves the hero hurt.
TEST_F(CombatSceneTest, TheEscapeRollRunsFromZeroToDefRatePlusTwo) {
    for (const int defRate : {0, 4, 9}) {
        for (int draw = 0; draw <= defRate + 2; ++draw) {
            SCOPED_TRACE(testing::Message() << "DefRate " << defRate << ", draw " << draw);
            Reset();
            hero->setDefRate(defRate);
            hero->setheroActionState(HeroStateHurt);
            hero->setcomboState(12);
            AnswerDrawing(draw, defRate + 2);
            battle->AttackClick();
            const int expected = draw == 1 ? HeroStateGuard : draw == 2 ? HeroStatePayBack : HeroStateHurt;
            EXPECT_EQ(hero->getheroActionState(), expected);
        }
    }
}
