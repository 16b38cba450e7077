// How a computer fighter steers on a narrow stage, one frame of its brain at
// a time: too close to its target, low on HP, out of line with it, charging
// its ki, its first wander and its arrival at a steering point. The hero at
// (400, 200) is the one opponent.

#include <cmath>

#include "CombatSceneTest.h"

namespace {

class Steering : public CombatSceneTest {
  protected:
    // An enemy at (x, y) holding `action` with its timer at 0.
    Character* Thinker(float x, float y, int action, int slot = 4) {
        Character* enemy = AddEnemy(x, y, 1);
        enemy->setAIControl(action);
        enemy->setIndexAttack(slot);
        return enemy;
    }

    // One frame of the brain, as the battle's update runs it.
    void Think(Character* fighter) const {
        battle->AIntelligence(fighter, battle->Heroes, true);
        battle->AIFinishThink(fighter, kFrameTime);
    }

    static bool Moving(const Character* f) {
        return f->getheroActionState() >= HeroStateMoveLeft && f->getheroActionState() <= HeroStateMoveDown;
    }

    static void ExpectDropped(const Character* f) {
        EXPECT_EQ(f->getAIControl(), AIActionNone);
        EXPECT_FLOAT_EQ(f->getTimeFinish(), 0.0f);
        EXPECT_EQ(f->getheroActionState(), HeroStateIdle);
    }

    static void ExpectWalking(const Character* f) {
        EXPECT_EQ(f->getAIControl(), AIActionMove);
        EXPECT_GT(f->getTimeFinish(), 0.0f);  // the timer runs: 0.5 s of walking
        EXPECT_TRUE(Moving(f)) << f->getheroActionState();
        EXPECT_FLOAT_EQ(f->getIsRun(), 1.0f);
    }
};

}  // namespace

// A move next to the target: closer than 25 units the fighter backs off; a
// little farther, level with the target, it has nothing to do.
TEST_F(Steering, AMoveTooCloseToTheTargetBacksOff) {
    struct Case {
        float x;
        bool retreats;
    };
    for (const Case& c : {Case{410, true}, Case{425, true}, Case{426, false}, Case{500, false}}) {
        SCOPED_TRACE(c.x);
        Reset();
        Character* enemy = Thinker(c.x, 200, AIActionMove);
        Think(enemy);
        if (c.retreats) {
            ExpectWalking(enemy);
            // It heads somewhere at least 60 away from where it stands.
            EXPECT_NE(enemy->getheroActionState(), HeroStateIdle);
        } else {
            ExpectDropped(enemy);
        }
    }
}

// At 20 % HP or less a fighter of a front slot whose move or technique comes
// up next to its target walks away on a draw of 1 and gives the action up on 0.
TEST_F(Steering, LowOnHpAFrontFighterRetreatsOnADrawOfOne) {
    struct Case {
        const char* what;
        int action;
        float hp;
        int slot;
        int draw;
        bool retreats;
        bool drawn;  // the draw from 0 to 1 is made
    };
    const Case cases[] = {
        {"move, 20 %, slot 3, draw 1", AIActionMove, 20.0f, 3, 1, true, true},
        {"move, 20 %, slot 3, draw 0", AIActionMove, 20.0f, 3, 0, false, true},
        {"technique, 10 %, slot 4, draw 1", AIActionSkill, 10.0f, 4, 1, true, true},
        {"technique, 10 %, slot 4, draw 0", AIActionSkill, 10.0f, 4, 0, false, true},
        {"move, 20.5 %: no test, level with the target", AIActionMove, 20.5f, 3, 1, false, false},
        {"move, 20 %, slot 2: no test", AIActionMove, 20.0f, 2, 1, false, false},
        {"technique, 50 %: dropped", AIActionSkill, 50.0f, 4, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Character* enemy = Thinker(460, 200, c.action, c.slot);
        enemy->BarHp->setPercentage(c.hp);
        AnswerDrawing(c.draw, 1);
        Think(enemy);
        if (c.retreats) {
            ExpectWalking(enemy);
        } else {
            ExpectDropped(enemy);
        }
        EXPECT_EQ(engine::test::UnaskedDraws(), c.drawn ? 0u : 1u) << "the draw from 0 to 1";
        engine::test::EndAnsweredDraws();
    }
}

// Next to its target but out of line by 25 units or more, a moving fighter
// steers toward it every frame without starting its timer, and gives the
// move up once within 25 units.
TEST_F(Steering, AMoveOutOfLineSteersTowardTheTargetEveryFrame) {
    struct Case {
        float y;
        int state;  // HeroStateIdle: dropped
    };
    const Case cases[] = {{230, HeroStateMoveLeftDown}, {225, HeroStateMoveLeftDown}, {224, HeroStateIdle},
                          {170, HeroStateMoveLeftUp},   {175, HeroStateMoveLeftUp},   {176, HeroStateIdle}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        Reset();
        Character* enemy = Thinker(450, c.y, AIActionMove);
        Think(enemy);
        EXPECT_EQ(enemy->getheroActionState(), c.state);
        EXPECT_FLOAT_EQ(enemy->getTimeFinish(), 0.0f);
        EXPECT_EQ(enemy->getAIControl(), c.state == HeroStateIdle ? AIActionNone : AIActionMove);
        EXPECT_EQ(enemy->getHuongHero(), -1);
    }
    // Still out of line a frame later: steered again.
    Reset();
    Character* enemy = Thinker(450, 260, AIActionMove);
    Think(enemy);
    enemy->setheroActionState(HeroStateIdle);
    Think(enemy);
    EXPECT_EQ(enemy->getheroActionState(), HeroStateMoveLeftDown);
}

// Ki is charged only out of reach, from slot 2 up and with the bar not full.
TEST_F(Steering, KiIsChargedOutOfReachFromSlotTwoWithRoomInTheBar) {
    struct Case {
        const char* what;
        float x;
        int slot;
        float ki;
        bool charges;
    };
    const Case cases[] = {
        {"out of reach, slot 2, 50 ki", 1000, 2, 50, true},
        {"out of reach, slot 4, 99.9 ki", 1000, 4, 99.9f, true},
        {"out of reach, slot 1", 1000, 1, 50, false},
        {"out of reach, full bar", 1000, 4, 100, false},
        {"in reach", 450, 4, 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Character* enemy = Thinker(c.x, 200, AIActionCharge, c.slot);
        enemy->BarKi->setPercentage(c.ki);
        Think(enemy);
        if (c.charges) {
            EXPECT_EQ(enemy->getheroActionState(), HeroStateChargeKi);
            EXPECT_EQ(enemy->getAIControl(), AIActionCharge);
            EXPECT_NEAR(enemy->getTimeFinish(), 0.01f + kFrameTime, 1e-5f);
            battle->AIFinishThink(enemy, 1.45f);
            EXPECT_EQ(enemy->getAIControl(), AIActionCharge);
            battle->AIFinishThink(enemy, 0.03f);  // past 1.5 s: the charge ends
            EXPECT_EQ(enemy->getAIControl(), AIActionNone);
            EXPECT_EQ(enemy->getheroActionState(), HeroStateToIdle);
        } else {
            ExpectDropped(enemy);
        }
    }
}

// A fighter of a back slot wanders. Its first wander point is drawn when it
// first moves; standing 850 units or more from the hero under control it
// heads for the hero that time instead. Later moves go to the wander point.
// From (100, 600) every wander point lies right of the centre and below 384,
// while the hero at (1000, 700) or (900, 700) lies to the right, level.
TEST_F(Steering, TheFirstWanderHeadsForAFarHeroLaterOnesForTheWanderPoint) {
    struct Case {
        const char* what;
        float heroX;
        bool firstMove;
        int state;
    };
    const Case cases[] = {
        {"first move, hero 905 away: toward the hero", 1000, true, HeroStateMoveRight},
        {"first move, hero 806 away: toward the wander point", 900, true, HeroStateMoveRightDown},
        {"later move, hero 905 away: toward the wander point", 1000, false, HeroStateMoveRightDown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Stand(hero, c.heroX, 700, 1);
        Character* enemy = Thinker(100, 600, AIActionMove, 1);
        const engine::Vec2 earlier(300, 300);
        if (!c.firstMove) enemy->setRandomMove(earlier);
        Think(enemy);
        EXPECT_EQ(enemy->getheroActionState(), c.state);
        EXPECT_EQ(enemy->getAIControl(), AIActionMove);
        const engine::Vec2 wander = enemy->getRandomMove();
        if (c.firstMove) {
            EXPECT_GE(wander.x, 667.0f);
            EXPECT_LE(wander.x, 1334.0f - 60.0f - 160.0f);
            EXPECT_GE(wander.y, 80.0f);
            EXPECT_LE(wander.y, 384.0f);
        } else {
            EXPECT_EQ(wander, earlier);
        }
    }
}

// Within 25 units of a steering point the fighter has arrived: it turns away
// to a destination at least 60 units from itself and, wandering, draws its
// next wander point.
TEST_F(Steering, ArrivingAtTheWanderPointDrawsTheNextOne) {
    struct Case {
        float ahead;
        bool arrives;
    };
    for (const Case& c : {Case{20, true}, Case{25, true}, Case{26, false}}) {
        SCOPED_TRACE(c.ahead);
        Reset();
        Character* enemy = Thinker(800, 400, AIActionMove, 1);
        enemy->setTimeFinish(0.1f);  // the move is under way
        const engine::Vec2 point(800 + c.ahead, 400);
        enemy->setRandomMove(point);
        Think(enemy);
        if (c.arrives) {
            EXPECT_NE(enemy->getRandomMove(), point);
            EXPECT_TRUE(Moving(enemy));
        } else {
            EXPECT_EQ(enemy->getRandomMove(), point);
            EXPECT_EQ(enemy->getheroActionState(), HeroStateMoveRight);
        }
    }
}

// An attack in reach strikes from a front slot when the two do not overlap
// (25 units apart or more) and the target is not past its chain (state 16 or
// less); a back slot keeps the action waiting; anything else drops it.
TEST_F(Steering, AnAttackInReachStrikesUnlessTheTwoOverlapOrTheTargetIsPastItsChain) {
    enum class Outcome { Strikes, Waits, Dropped };
    struct Case {
        const char* what;
        float dx;
        int slot;
        int heroState;
        Outcome outcome;
    };
    const Case cases[] = {
        {"25 apart", 25, 4, HeroStateIdle, Outcome::Strikes},
        {"24 apart: overlapping", 24, 4, HeroStateIdle, Outcome::Dropped},
        {"target finishing its chain", 60, 3, HeroStateAttackFinish, Outcome::Strikes},
        {"target past its chain", 60, 3, HeroStateAttackFinish + 1, Outcome::Dropped},
        {"back slot", 60, 2, HeroStateIdle, Outcome::Waits},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        hero->setheroActionState(c.heroState);
        Character* enemy = Thinker(400 + c.dx, 200, AIActionAttack, c.slot);
        Think(enemy);
        switch (c.outcome) {
            case Outcome::Strikes:
                EXPECT_EQ(enemy->getAIControl(), AIActionAttack);
                EXPECT_GT(enemy->getTimeFinish(), 0.0f);
                EXPECT_EQ(hero->getIdEnemy(), enemy->GetHeroId());  // the hero answers this attacker
                break;
            case Outcome::Waits:
                EXPECT_EQ(enemy->getAIControl(), AIActionAttack);
                EXPECT_FLOAT_EQ(enemy->getTimeFinish(), 0.0f);
                break;
            case Outcome::Dropped:
                ExpectDropped(enemy);
                break;
        }
    }
}
