// The melee exchange, landed blows, combos, techniques and counters played
// on a real battle screen through the engine's actions.

#include "CombatSceneTest.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

using battle::CriticalDamage;
using battle::OrdinaryDamage;

namespace {

// The HP a blow of `striker` took, checked against its damage text's font:
// the critical font means the critical formula was used.
void ExpectBlowDamage(const Character* striker, const Character* target, float hpBefore) {
    // A critical blow is a matter of chance, so the outcome is read back instead of predicted.
    // hpBefore has to be taken just before a single blow, because the whole loss since then is
    // compared with one blow's damage.
    const bool critical = target->LbHit->getBMFontFilePath() == "fonts/ComboFont.fnt";
    const int expected = critical ? CriticalDamage(striker->GetHeroPow(), striker->GetHeroCrit(), target->GetHeroDef())
                                  : OrdinaryDamage(striker->GetHeroPow(), target->GetHeroDef());
    EXPECT_FLOAT_EQ(hpBefore - target->GetHeroHp(), static_cast<float>(expected));
    EXPECT_EQ(target->LbHit->getString(), std::to_string(expected));
}

}  // namespace

// ---------------------------------------------------------------- the hero's strike

TEST_F(CombatSceneTest, AStrikeWithNobodyInReachIsAMiss) {
    // The hero stands at 400 facing right, so this enemy is 400 away and out of reach. The miss
    // sets the first attack's state but ends the chain, and the open window stays at 0.7 s where a
    // hit sets it to 1.5 s.
    AddEnemy(800, 200, 1);
    hero->setcomboState(11);
    hero->setheroActionState(11);
    battle->Timers.OpenComboWindow(0.7f);
    battle->GetHeroContact();
    EXPECT_EQ(hero->getheroActionState(), HeroStateAttack1);
    EXPECT_EQ(hero->getcomboState(), 0);
    EXPECT_EQ(battle->HitCount, 0);
    EXPECT_FLOAT_EQ(battle->ComboTime, 0.7f);
}

TEST_F(CombatSceneTest, TheCurrentOpponentIsTheContactAndEveryEnemyInReachIsStruck) {
    Character* near = AddEnemy(440, 200, 1);
    Character* opponent = AddEnemy(520, 205, 2);
    Character* away = AddEnemy(700, 200, 3);
    hero->setIdEnemy(2);
    hero->setcomboState(11);
    const float nearHp = Hp(near);
    const float opponentHp = Hp(opponent);
    battle->GetHeroContact();

    EXPECT_EQ(hero->getIdEnemy(), 2);
    EXPECT_EQ(near->getIndexAttack(), 3);  // the nearer one still won its slot
    EXPECT_EQ(near->getIdEnemy(), hero->GetHeroId());
    EXPECT_EQ(opponent->getIndexAttack(), 0);
    // Two enemies were struck, but the strike counts once and moves the chain a single step, from
    // 11 to 12.
    EXPECT_EQ(battle->HitCount, 1);
    EXPECT_FLOAT_EQ(battle->ComboTime, 1.5f);
    EXPECT_TRUE(battle->ActionBar[0]->isVisible());
    EXPECT_FALSE(battle->ActionBar[1]->isVisible());
    EXPECT_EQ(hero->getcomboState(), 12);
    ExpectBlowDamage(hero, near, nearHp);
    ExpectBlowDamage(hero, opponent, opponentHp);
    EXPECT_FLOAT_EQ(Hp(away), 5000.0f);
    // Both were turned to face the hero and recoil.
    EXPECT_EQ(near->getHuongHero(), -1);
    EXPECT_EQ(near->getheroActionState(), HeroStateHurt);
    advance(1.0f);
    EXPECT_EQ(near->getheroActionState(), HeroStateToIdle);
}

TEST_F(CombatSceneTest, AHeroWithoutOpponentDoesNotTakeEnemyZeroForIt) {
    // Survival numbers its enemies from 0; a far enemy 0 is not "the opponent".
    AddEnemy(700, 200, 0);
    // The enemy is 300 across, beyond the 200 that distance alone allows, so a match on the
    // opponent's id is the one way it could become the contact. An empty opponent stored as 0
    // would match it.
    hero->setcomboState(11);
    EXPECT_EQ(hero->getIdEnemy(), battle::kNoOpponent);
    battle->GetHeroContact();
    EXPECT_EQ(hero->getcomboState(), 0);  // a miss
}

TEST_F(CombatSceneTest, TheTutorialFreezeShowsTheDamageButKeepsHpAndTheComboBar) {
    Character* enemy = AddEnemy(450, 200, 1);
    battle->Gate.FreezeEnemies();
    // Starting at 40 tells a frozen blow, which adds nothing, from a thawed one, which adds 5. Had
    // the frozen blow counted, the last check would see 50 rather than 45.
    hero->BarCombo->setPercentage(40.0f);
    hero->setcomboState(11);
    battle->GetHeroContact();
    advance(0.3f);
    EXPECT_FLOAT_EQ(Hp(enemy), 5000.0f);
    EXPECT_FLOAT_EQ(hero->BarCombo->getPercentage(), 40.0f);
    EXPECT_NE(HitText(enemy), "0");

    battle->Gate.ThawEnemies();
    // The first blow may have moved the enemy, so it is set back at 450 before the second.
    Stand(enemy, 450, 200, -1);
    battle->GetHeroContact();  // step 12 now
    advance(0.3f);
    EXPECT_FLOAT_EQ(hero->BarCombo->getPercentage(), 45.0f);
}

// ---------------------------------------------------------------- landed blows

TEST_F(CombatSceneTest, ABlockedBlowPushesTheGuardBackAndTheGuardEnds) {
    Character* enemy = AddEnemy(500, 200, 1);
    hero->setheroActionState(HeroStateGuard);
    enemy->setcomboState(11);
    const float hpBefore = Hp(hero);
    battle->AttackHeroAction(enemy, battle->Heroes, true);
    EXPECT_FLOAT_EQ(Hp(hero), hpBefore);
    EXPECT_EQ(HitShown(hero), "0 in fonts/HitText.fnt");
    EXPECT_FLOAT_EQ(hero->getPositionX(), 394.0f);  // 6 back, against its facing
    EXPECT_EQ(hero->getheroActionState(), HeroStateGuard);
    advance(1.5f);
    EXPECT_EQ(hero->getheroActionState(), HeroStateToIdle);
}

TEST_F(CombatSceneTest, AFinishingBlowKnocksBackOrPlacesAtTheEdgeAndAKillFalls) {
    struct Case {
        const char* what;
        float x;
        float hp;
        float xAfter;
        int stateAfter;
    };
    const Case cases[] = {
        {"room behind: 200 back", 1000, 5000, 1200, HeroStateToIdle},
        {"no room: against the edge", 1200, 5000, 1334 - 65, HeroStateToIdle},
        {"a kill falls and dies", 1000, 1, 1200, HeroStateDead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        // The right edge is the one behind the enemy. From 1000 there are 334 units of room, more
        // than the 250 that HasRoomBehind asks, and the blow sends it to 1200. From 1200 just 134
        // remain, so it is set at 1334 - 65 instead.
        Stand(hero, c.x - 60, 200, 1);
        Character* enemy = AddEnemy(c.x, 200, 1, c.hp);
        hero->setMaxCombo(3);
        // Step 16 finishes the chain whatever its length, which leaves it at 17.
        hero->setcomboState(16);
        battle->AttackHeroAction(hero, battle->Enemies, true);
        EXPECT_EQ(enemy->getheroActionState(), HeroStateBusy);
        EXPECT_EQ(hero->getcomboState(), 17);
        advance(0.4f);
        EXPECT_NEAR(enemy->getPositionX(), c.xAfter, 0.01f);
        advance(3.0f);
        EXPECT_EQ(enemy->getheroActionState(), c.stateAfter);
    }
}

// Each way a blow ends sounds its one effect with the sounds on, and nothing
// at all with them off.
TEST_F(CombatSceneTest, EachBlowsSoundPlaysOnlyWithTheSoundsOn) {
    enum class Blow { Blocked, Recoil, KnockBack, Fall };
    struct Case {
        const char* what;
        Blow blow;
        const char* suffix;  // after the victim's sound prefix; the whole name when there is no victim voice
    };
    const Case cases[] = {
        {"a guard blocks", Blow::Blocked, "Bazrel.mp3"},
        {"a first strike recoils", Blow::Recoil, "_DinhDon.wav"},
        {"a finisher knocks back", Blow::KnockBack, "_DinhDon.wav"},
        {"a kill falls", Blow::Fall, "_Die.wav"},
    };
    for (const Case& c : cases) {
        for (bool music : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.what << (music ? ", sounds on" : ", sounds off"));
            Reset();
            Character* enemy = AddEnemy(460, 200, 1, c.blow == Blow::Fall ? 1.0f : 5000.0f);
            // The scene and the two fighters carry separate sound switches, so all three are set
            // together. One left on could let a sound through in a round meant to be silent.
            battle->IsMusic = music;
            hero->IsMusic = music;
            enemy->IsMusic = music;
            std::string expected;
            audio().clear();
            if (c.blow == Blow::Blocked) {
                hero->setheroActionState(HeroStateGuard);
                enemy->setcomboState(11);
                battle->AttackHeroAction(enemy, battle->Heroes, true);
                expected = c.suffix;
            } else {
                hero->setMaxCombo(3);
                // Step 11 is an ordinary strike and makes the target recoil; step 16 finishes and
                // knocks it back, or fells it when it has 1 HP.
                hero->setcomboState(c.blow == Blow::Recoil ? 11 : 16);
                enemy->NameSound = "Foe";
                battle->AttackHeroAction(hero, battle->Enemies, true);
                expected = enemy->NameSound + c.suffix;
            }
            advance(1.5f);
            const std::vector<std::string> played = audio().effectsPlayed();
            if (music) {
                EXPECT_EQ(std::count(played.begin(), played.end(), expected), 1)
                    << expected << " among " << testing::PrintToString(played);
            } else {
                // gtest evaluates the message only when the check fails, and the list then has an
                // entry, so front() isn't called on an empty list.
                EXPECT_TRUE(played.empty()) << played.front();
            }
        }
    }
}

TEST_F(CombatSceneTest, TheHerosKillingBlowEndsItsChainAndHidesTheComboButtons) {
    Character* enemy = AddEnemy(450, 200, 1, 1);
    // Step 12 is an ordinary strike that would lead on to 13, so a chain at 0 afterwards shows
    // that the kill ended it.
    hero->setcomboState(12);
    battle->GetHeroContact();
    EXPECT_EQ(enemy->getheroActionState(), HeroStateBusy);
    EXPECT_FALSE(battle->BtCombo1->isVisible());
    advance(0.35f);
    EXPECT_EQ(hero->getcomboState(), 0);
}

// Whatever the counter's draw: every draw from 0 to the defender's rate of 1
// gives the 1 that counters a later strike.
TEST_F(CombatSceneTest, NoDefenderCountersTheFirstTwoStrikesOfAChain) {
    Character* enemy = AddEnemy(450, 200, 1);
    enemy->setDefRate(1);
    engine::test::AnswerEveryDraw({{0, 1, 1}});
    for (const int step : {11, 12}) {
        // The first strike leaves the enemy in HeroStateHurt. Without this reset the check after
        // step 12 would hold even if that strike did nothing.
        enemy->setheroActionState(HeroStateIdle);
        hero->setcomboState(step);
        battle->AttackHeroAction(hero, battle->Enemies, true);
        EXPECT_EQ(enemy->getheroActionState(), HeroStateHurt) << "step " << step;
    }
    // The prepared answer must still be listed as unused. The Hurt state shows that no counter
    // happened, but not that none was drawn.
    EXPECT_EQ(engine::test::UnaskedAnswers(), "0..1=1") << "a counter was drawn";
    engine::test::EndAnsweredDraws();
}

// ---------------------------------------------------------------- combos

TEST_F(CombatSceneTest, AComboHitsTheVictimAnywhereDropsBystandersInReachAndEndsOnTime) {
    Character* victim = AddEnemy(1000, 200, 7);
    Character* bystander = AddEnemy(450, 200, 8);
    Character* farAway = AddEnemy(900, 200, 9);
    Character* fallen = AddEnemy(470, 200, 10, 0);
    // The test itself takes the gate that the combo hands back at its end. IsActionRunning follows
    // the gate, so the checks for true and then false depend on this line.
    battle->Gate.BeginScript(GameScene::ScriptHolder::Combo);
    battle->ActionsCombo2(hero, 7, battle->Enemies);
    EXPECT_EQ(victim->getHuongHero(), -1);
    // Combo two in its first form ends at 2.2 s, so this stops just before the end and the 0.2 s
    // below just after it. The victim is hit from 600 away and the bystander from 50, while the
    // enemy at 900 shows that distance spares those who aren't the victim.
    advance(2.1f);
    EXPECT_TRUE(battle->IsActionRunning());
    EXPECT_LT(Hp(victim), 5000.0f);
    EXPECT_FLOAT_EQ(Hp(bystander), 5000.0f - static_cast<float>(OrdinaryDamage(hero->GetHeroPow(), 100.0f)));
    EXPECT_FLOAT_EQ(Hp(farAway), 5000.0f);
    EXPECT_FLOAT_EQ(Hp(fallen), 0.0f);
    advance(0.2f);
    EXPECT_FALSE(battle->IsActionRunning());
}

TEST_F(CombatSceneTest, EachComboEndsAtItsTimeForTheFormTheRoomAheadGives) {
    // The hero at 400 facing right has 934 ahead: combo 1 takes its second
    // form (more than 850), the others their first.
    struct Case {
        melee::Combo combo;
        float end;
    };
    const Case cases[] = {{melee::Combo::One, 1.4f},
                          {melee::Combo::Two, 2.2f},
                          {melee::Combo::Three, 3.0f},
                          {melee::Combo::Special, 5.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        Reset();
        AddEnemy(600, 200, 7);
        battle->Gate.BeginScript(GameScene::ScriptHolder::Combo);
        switch (c.combo) {
            case melee::Combo::One:
                battle->ActionsCombo1(hero, 7, battle->Enemies);
                break;
            case melee::Combo::Two:
                battle->ActionsCombo2(hero, 7, battle->Enemies);
                break;
            case melee::Combo::Three:
                battle->ActionsCombo3(hero, 7, battle->Enemies);
                break;
            case melee::Combo::Special:
                battle->ActionsComboSpec(hero, 7, battle->Enemies);
                break;
        }
        // The end is pinned from both sides: the gate is still held 0.05 s before it and released
        // 0.05 s after.
        advance(c.end - 0.05f);
        EXPECT_TRUE(battle->IsActionRunning());
        advance(0.1f);
        EXPECT_FALSE(battle->IsActionRunning());
    }
}

// Combo 3 turns its victim to face the attacker in its first form only (480
// or more ahead of the attacker); the other combos turn it in both forms.
TEST_F(CombatSceneTest, OnlyComboThreesSecondFormLeavesTheVictimFacingAway) {
    struct Case {
        melee::Combo combo;
        float heroX;  // facing right: 1334 - heroX ahead
        int facingAfter;
    };
    // From 854 exactly 480 lie ahead, which is still the first form; from 855 there are 479 and
    // the second begins. From 1000 the room is 334, below the thresholds of 390 and 550 as well,
    // so the last two rows try the other combos in their second form.
    const Case cases[] = {{melee::Combo::Three, 400, -1}, {melee::Combo::Three, 854, -1},
                          {melee::Combo::Three, 855, 1},  {melee::Combo::Three, 1000, 1},
                          {melee::Combo::Two, 1000, -1},  {melee::Combo::Special, 1000, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "combo " << static_cast<int>(c.combo) << " from " << c.heroX);
        Reset();
        Stand(hero, c.heroX, 200, 1);
        // The victim starts facing right, away from the hero. A facing of -1 afterwards means that
        // the call itself turned it, as no time passes before the check.
        Character* victim = AddEnemy(c.heroX + 100, 200, 7, 5000, 1);
        battle->Gate.BeginScript(GameScene::ScriptHolder::Combo);
        if (c.combo == melee::Combo::Three) {
            battle->ActionsCombo3(hero, 7, battle->Enemies);
        } else if (c.combo == melee::Combo::Two) {
            battle->ActionsCombo2(hero, 7, battle->Enemies);
        } else {
            battle->ActionsComboSpec(hero, 7, battle->Enemies);
        }
        EXPECT_EQ(victim->getHuongHero(), c.facingAfter);
    }
}

TEST_F(CombatSceneTest, AVictimAlreadyWithoutHpIsNeitherTurnedNorHit) {
    Character* victim = AddEnemy(600, 200, 7, 0, 1);
    battle->Gate.BeginScript(GameScene::ScriptHolder::Combo);
    battle->ActionsCombo1(hero, 7, battle->Enemies);
    EXPECT_EQ(victim->getHuongHero(), 1);
    // With 934 ahead combo one takes its second form and ends at 1.4 s. The gate has to be handed
    // back even when there is no one to hit, or the script would go on holding the battle.
    advance(1.6f);
    EXPECT_FALSE(battle->IsActionRunning());  // the end still comes
}

// ---------------------------------------------------------------- techniques

TEST_F(CombatSceneTest, TheBeamCostsKiHitsThePathAndHandsBackAt3_6) {
    Character* inPath = AddEnemy(900, 210, 1);
    Character* offPath = AddEnemy(900, 300, 2);
    Character* behind = AddEnemy(300, 200, 3);
    hero->BarKi->setPercentage(80.0f);
    battle->Gate.BeginScript(GameScene::ScriptHolder::Technique);
    battle->ActionsZant1(hero, battle->Enemies);
    const std::vector<DataSkill> skills = hero->getDataHeroSkill();
    // This ends the test when the list is too short, because reading skills[0] from an empty
    // vector is undefined.
    ASSERT_GE(skills.size(), 3u);
    // The last argument is the target's ki. The outcome and the number shown are settled during
    // the call, while the HP falls later: it is whole at 1.8 s and reduced at 2.6 s.
    const int damage = battle::TechniqueDamage(hero->GetHeroPow(), skills[0].AtkAdd, hero->GetHeroKi(), 420.0f);
    EXPECT_EQ(inPath->getheroActionState(), HeroStateHurt);  // decided at the call
    EXPECT_EQ(HitText(inPath), std::to_string(damage));
    advance(1.8f);
    EXPECT_FLOAT_EQ(Ki(hero), 47.0f);
    EXPECT_FLOAT_EQ(Hp(inPath), 5000.0f);
    advance(0.8f);
    EXPECT_FLOAT_EQ(Hp(inPath), 5000.0f - static_cast<float>(damage));
    EXPECT_FLOAT_EQ(Hp(offPath), 5000.0f);
    EXPECT_FLOAT_EQ(Hp(behind), 5000.0f);
    advance(0.3f);
    EXPECT_NEAR(inPath->getPositionX(), 1160.0f, 0.01f);  // thrown 260 back
    advance(0.6f);                                        // 3.5 s
    EXPECT_TRUE(battle->IsActionRunning());
    advance(0.15f);
    EXPECT_FALSE(battle->IsActionRunning());
    advance(1.0f);
    EXPECT_EQ(inPath->getheroActionState(), HeroStateGetUp);
}

TEST_F(CombatSceneTest, TechniqueTargetsNeverGuardWhileAComputerAttackRuns) {
    std::vector<Character*> targets;
    // Six targets that would each guard on half their draws make a lucky pass rare: if the enemy
    // attack were not heeded, all six would fail to guard about once in 64 runs.
    for (int i = 0; i < 6; ++i) {
        Character* enemy = AddEnemy(600 + 40.0f * static_cast<float>(i), 200, i + 1);
        enemy->setDefRate(1);  // a guard on every other draw otherwise
        targets.push_back(enemy);
    }
    battle->Gate.BeginEnemyAttack();
    battle->ActionsZant3(hero, battle->Enemies);
    for (const Character* enemy : targets) EXPECT_EQ(enemy->getheroActionState(), HeroStateHurt);
    advance(1.8f);
    EXPECT_FLOAT_EQ(Ki(hero), 0.0f);  // technique 3 empties the bar
}

TEST_F(CombatSceneTest, InTheTechniqueLessonEveryBeamTargetGuardsAndTheLessonGoesOn) {
    Character* enemy = AddEnemy(900, 200, 1);
    battle->Lessons.Load(9);
    battle->Gate.BeginScript(GameScene::ScriptHolder::Technique);
    battle->ActionsZant1(hero, battle->Enemies);
    EXPECT_EQ(enemy->getheroActionState(), HeroStateGuard);
    // Outside the lesson this technique hands back at 3.6 s. The script is still held at 3.7 s
    // here, so the technique's own clock doesn't end it during the lesson.
    advance(3.7f);
    EXPECT_FLOAT_EQ(Hp(enemy), 5000.0f);
    EXPECT_TRUE(battle->IsActionRunning());
    advance(1.0f);
    EXPECT_EQ(enemy->getheroActionState(), HeroStateToIdle);
}

TEST_F(CombatSceneTest, TheBallHitsAroundItsAimAndHandsBackAt4_5) {
    Character* aimed = AddEnemy(400 + 400 + 100, 200, 1);  // within 250 of the aim at 800
    Character* close = AddEnemy(500, 200, 2);              // 300 short of the aim
    battle->Gate.BeginScript(GameScene::ScriptHolder::Technique);
    hero->BarKi->setPercentage(70.0f);
    battle->ActionsZant2(hero, battle->Enemies);
    EXPECT_EQ(aimed->getheroActionState(), HeroStateHurt);
    EXPECT_EQ(close->getheroActionState(), HeroStateIdle);
    // The waits stop at 2.9, 3.1, 4.4 and 4.6 s, either side of the hit at 3.0 s and of the
    // hand-back at 4.5 s.
    advance(2.9f);
    EXPECT_FLOAT_EQ(Hp(aimed), 5000.0f);
    advance(0.2f);
    EXPECT_LT(Hp(aimed), 5000.0f);
    advance(1.3f);
    EXPECT_TRUE(battle->IsActionRunning());
    advance(0.2f);
    EXPECT_FALSE(battle->IsActionRunning());
    // The ball costs 66 ki, so 70 ends at 4.
    EXPECT_FLOAT_EQ(Ki(hero), 4.0f);
}

// Each technique's target sounds at its first delay (2.5 s, or 3.0 s for the
// ball): a hit bursts and groans, a guard bursts and rings; nothing at all
// with the sounds off.
TEST_F(CombatSceneTest, EachTechniquesHitOrGuardSoundsAtItsInstantOnlyWithTheSoundsOn) {
    struct Case {
        int technique;
        bool guarded;
        float first;
    };
    const Case cases[] = {{1, false, 2.5f}, {2, false, 3.0f}, {3, false, 2.5f},
                          {1, true, 2.5f},  {2, true, 3.0f},  {3, true, 2.5f}};
    for (const Case& c : cases) {
        for (bool music : {true, false}) {
            SCOPED_TRACE(testing::Message() << "technique " << c.technique << (c.guarded ? ", guarded" : ", hit")
                                            << (music ? ", sounds on" : ", sounds off"));
            // The guard's draw, from 0 to the target's rate: a guarded target
            // (rate 1) draws the 1 that guards, except under the lesson, which
            // makes the first technique's guard whatever the draw (0 here);
            // a target of rate 0 always draws 0 and is hit.
            Reset();
            // The ball is aimed 400 ahead of the hero, at 800, so its target stands on that point.
            // For the beams 900 is on the hero's own line.
            Character* enemy = AddEnemy(c.technique == 2 ? 800.0f : 900.0f, 200, 1);
            enemy->setDefRate(c.guarded ? 1 : 0);
            enemy->NameSound = "Foe";
            battle->IsMusic = hero->IsMusic = enemy->IsMusic = music;
            if (c.guarded && c.technique == 1) battle->Lessons.Load(9);
            hero->BarKi->setPercentage(100.0f);
            battle->Gate.BeginScript(GameScene::ScriptHolder::Technique);
            audio().clear();
            if (c.guarded) AnswerDrawing(c.technique == 1 ? 0 : 1, 1);
            if (c.technique == 1) battle->ActionsZant1(hero, battle->Enemies);
            if (c.technique == 2) battle->ActionsZant2(hero, battle->Enemies);
            if (c.technique == 3) battle->ActionsZant3(hero, battle->Enemies);
            // Rows without a prepared answer pass this trivially. In the guarded rows it proves
            // that the draw was made, in the lesson too, where the answer is 0 and the target
            // guards nevertheless.
            EXPECT_EQ(engine::test::UnaskedDraws(), 0u) << "no guard draw from 0 to 1";
            // The sounds expected below depend on this outcome, so a mismatch stops the test.
            ASSERT_EQ(enemy->getheroActionState() == HeroStateGuard, c.guarded);
            std::vector<std::pair<float, std::string>> heard;
            // The clock moves one frame at a time and the length of the list is compared around
            // it, so an effect is dated to the frame that added it. One long advance would give
            // the names without the times. Five seconds run past the ball's end at 4.5 s.
            for (long frame = 1; frame * kFrameTime < 5.0f; ++frame) {
                const size_t known = audio().effectsPlayed().size();
                step();
                const std::vector<std::string> now = audio().effectsPlayed();
                for (size_t k = known; k < now.size(); ++k) heard.emplace_back(frame * kFrameTime, now[k]);
            }
            if (!music) {
                EXPECT_TRUE(heard.empty()) << heard.front().second;
                continue;
            }
            // The window is 2.48 to 2.8 s for the beams and 2.98 to 3.3 s for the ball. The two
            // don't overlap, so a beam that sounded at the ball's instant would fail.
            const auto heardAtFirst = [&](const std::string& file) {
                return std::any_of(heard.begin(), heard.end(), [&](const auto& h) {
                    return h.second == file && h.first > c.first - 0.02f && h.first < c.first + 0.3f;
                });
            };
            // The opposite outcome's sound is looked for over the whole run, so one that came
            // outside the window would still be caught.
            const auto heardEver = [&](const std::string& file) {
                return std::any_of(heard.begin(), heard.end(), [&](const auto& h) { return h.second == file; });
            };
            EXPECT_TRUE(heardAtFirst("explosion.wav"));
            EXPECT_EQ(heardAtFirst("doZant.wav"), c.guarded);
            EXPECT_EQ(heardAtFirst("Foe_DinhDon.wav"), !c.guarded);
            EXPECT_EQ(heardEver("doZant.wav"), c.guarded);
            EXPECT_EQ(heardEver("Foe_DinhDon.wav"), !c.guarded);
        }
    }
}

TEST_F(CombatSceneTest, TheActiveHeroWithHalfItsKiIsOfferedTheGuard) {
    for (const float ki : {49.9f, 50.0f}) {
        Reset();
        Character* caster = AddEnemy(700, 200, 1);
        // The button is hidden first, so its showing has to come from the call. The limit is
        // inclusive: 50 offers the guard and 49.9 doesn't.
        battle->BtDef->setVisible(false);
        hero->BarKi->setPercentage(ki);
        battle->Gate.BeginEnemyAttack();
        battle->ActionsZant1(caster, battle->Heroes);
        EXPECT_EQ(battle->BtDef->isVisible(), ki >= 50.0f) << ki;
    }
}

// ---------------------------------------------------------------- counters

TEST_F(CombatSceneTest, TheHerosCounterHitsEveryEnemyInReachAlike) {
    Character* opponent = AddEnemy(450, 200, 1);
    Character* other = AddEnemy(480, 205, 2);
    // This enemy gets a defence rate of its own, yet must lose as much as the opponent and show
    // the critical font, so one result holds for both.
    other->setDefRate(3);
    hero->setIdEnemy(1);
    hero->setheroActionState(HeroStateHurt);
    const float heroHp = Hp(hero);
    battle->HeroPayBack();
    const float lost = 5000.0f - Hp(opponent);
    EXPECT_GT(lost, 0.0f);
    EXPECT_FLOAT_EQ(5000.0f - Hp(other), lost);
    EXPECT_EQ(HitFont(other), "fonts/ComboFont.fnt");
    EXPECT_LT(Hp(hero), heroHp);
    EXPECT_EQ(hero->getheroActionState(), HeroStatePayBack);
    EXPECT_EQ(opponent->getheroActionState(), HeroStatePayBack);
    advance(1.6f);
    EXPECT_EQ(opponent->getheroActionState(), HeroStateToIdle);
    EXPECT_NEAR(opponent->getPositionX(), 650.0f, 0.01f);
}

// The defender's draw from 0 to its rate + 3 (rate 0 here) trades blows on a
// 2 and guards on any other value.
TEST_F(CombatSceneTest, AComputerDefenderGuardsOrTradesBlows) {
    int guards = 0;
    int trades = 0;
    for (int draw = 0; draw <= 3; ++draw) {
        SCOPED_TRACE(testing::Message() << "draw " << draw);
        Reset();
        Character* defender = AddEnemy(500, 200, 1);
        // Step 13 is the earliest at which CounterAllowed permits a counter.
        hero->setcomboState(13);
        const float heroHp = Hp(hero);
        AnswerDrawing(draw, 0 + 3);
        battle->PayBackAction(hero, defender);
        EXPECT_EQ(engine::test::UnaskedDraws(), 0u) << "no draw from 0 to 3";
        EXPECT_EQ(defender->getheroActionState() == HeroStateGuard, draw != 2);
        if (defender->getheroActionState() == HeroStateGuard) {
            ++guards;
            EXPECT_FLOAT_EQ(Hp(defender), 5000.0f);
            EXPECT_EQ(HitShown(defender), "0 in fonts/HitText.fnt");
            EXPECT_FLOAT_EQ(Hp(hero), heroHp);
        } else {
            ++trades;
            EXPECT_EQ(defender->getheroActionState(), HeroStatePayBack);
            EXPECT_EQ(hero->getheroActionState(), HeroStatePayBack);
            EXPECT_LT(Hp(defender), 5000.0f);
            EXPECT_LT(Hp(hero), heroHp);
        }
        EXPECT_EQ(hero->getcomboType(), 0);
    }
    // The loop picks its checks by the outcome, so these counts make sure that both branches ran.
    // One draw of each value makes three guards and one trade.
    EXPECT_GT(guards, 0);
    EXPECT_GT(trades, 0);
}

// Every counter sounds at once what its outcome names, with the sounds on,
// and nothing with them off: the guard's impact, each side's hurt voice (the
// defender's followed by the impact), or the fallen side's cry.
TEST_F(CombatSceneTest, EachCounterSoundsItsOutcomeOnlyWithTheSoundsOn) {
    // The defender's draw from 0 to 3 trades on a 2 and guards otherwise.
    int guards = 0, trades = 0, falls = 0;
    for (bool music : {true, false}) {
        for (int i = 0; i < 8; ++i) {
            // Eight rounds run the draws 0 to 3 twice, against a defender with 5000 HP and then
            // with 1. Draw 2 gives a trade in the first half and a fall in the second; the other
            // draws guard in both.
            const int draw = i % 4;
            const bool fragile = i >= 4;  // a defender the trade fells
            SCOPED_TRACE(testing::Message()
                         << (music ? "sounds on" : "sounds off") << ", draw " << draw << (fragile ? ", fragile" : ""));
            Reset();
            Character* defender = AddEnemy(500, 200, 1, fragile ? 1.0f : 5000.0f);
            defender->NameSound = "Foe";
            hero->NameSound = "Me";
            battle->IsMusic = hero->IsMusic = defender->IsMusic = music;
            hero->setcomboState(13);
            audio().clear();
            AnswerDrawing(draw, 0 + 3);
            battle->PayBackAction(hero, defender);
            std::vector<std::string> expected;
            EXPECT_EQ(defender->getheroActionState() == HeroStateGuard, draw != 2);
            if (defender->getheroActionState() == HeroStateGuard) {
                ++guards;
                expected = {"Bazrel.mp3"};
            } else if (Hp(defender) > 0.0f) {
                ++trades;
                expected = {"Foe_DinhDon.wav", "Bazrel.mp3", "Me_DinhDon.wav"};
            } else {
                ++falls;
                expected = {"Foe_Die.wav", "Me_DinhDon.wav"};
            }
            if (!music) expected.clear();
            // The whole list is compared, so order and number count: in a trade the defender is
            // heard first, then the impact, then the hero. A fall has the cry in place of the
            // voice and no impact.
            EXPECT_EQ(audio().effectsPlayed(), expected);
            // With the sounds off the time after the exchange is checked too, so a delayed sound
            // would also show.
            advance(1.5f);
            if (!music) {
                EXPECT_TRUE(audio().effectsPlayed().empty());
            }
        }
    }
    EXPECT_GT(guards, 0);
    EXPECT_GT(trades, 0);
    EXPECT_GT(falls, 0);

    // The hero's own counter: its hurt voice, then each enemy in reach by its fate.
    for (bool music : {true, false}) {
        for (float hp : {5000.0f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << (music ? "sounds on" : "sounds off") << ", enemy hp " << hp);
            Reset();
            Character* opponent = AddEnemy(450, 200, 1, hp);
            opponent->NameSound = "Foe";
            hero->NameSound = "Me";
            battle->IsMusic = hero->IsMusic = opponent->IsMusic = music;
            hero->setIdEnemy(1);
            hero->setheroActionState(HeroStateHurt);
            audio().clear();
            battle->HeroPayBack();
            // The hero is heard first here and last in the exchange above, and no impact sounds.
            const std::vector<std::string> expected =
                !music ? std::vector<std::string>{}
                       : std::vector<std::string>{"Me_DinhDon.wav", hp > 1.0f ? "Foe_DinhDon.wav" : "Foe_Die.wav"};
            EXPECT_EQ(audio().effectsPlayed(), expected);
        }
    }
}

// The chain table walked row by row on a fighter: each strike moves to its
// next step, and only the finishing strikes clear the swing style so the
// next chain draws a new one.
TEST_F(CombatSceneTest, EachChainStepMovesOnAndOnlyFinishersClearTheSwingStyle) {
    struct Case {
        int step, maxCombo;
        int next;
        int styleAfter;
    };
    // The style starts at 2, so 0 means cleared. With a longest chain of 3, step 13 finishes and
    // jumps to 16; with 4 it is an ordinary strike and goes to 14. Steps 17 and 10 are no strikes:
    // they lead to 0 and leave the style alone.
    const Case cases[] = {
        {11, 3, 12, 2}, {12, 3, 13, 2}, {13, 3, 16, 0}, {13, 4, 14, 2}, {14, 4, 16, 0}, {14, 5, 15, 2},
        {15, 5, 16, 0}, {15, 6, 16, 2}, {16, 6, 17, 0}, {17, 6, 0, 2},  {10, 6, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << ", chain of " << c.maxCombo);
        Reset();
        hero->setMaxCombo(c.maxCombo);
        hero->setcomboType(2);
        hero->setcomboState(c.step);
        hero->setheroActionState(c.step);
        // An empty target list still moves the chain, so the row sees the step alone, free of the
        // recoil, counters and kills that could change a fighter's state as well.
        battle->AttackHeroAction(hero, {}, true);
        EXPECT_EQ(hero->getcomboState(), c.next);
        EXPECT_EQ(hero->getheroActionState(), c.next);
        EXPECT_EQ(hero->getcomboType(), c.styleAfter);
    }
}

// A computer fighter with no swing style draws one of the three, each of
// them reachable.
TEST_F(CombatSceneTest, AComputerFighterDrawsEachOfTheThreeSwingStyles) {
    for (int wanted : {1, 2, 3}) {
        SCOPED_TRACE("style " + std::to_string(wanted));
        Reset();
        Character* enemy = AddEnemy(520, 200, 1);
        // Style 0 is what makes the fighter draw, and the fixed answer for 1 to 3 then becomes its
        // style. UnaskedDraws at 0 proves that the draw was made over that range.
        enemy->setcomboType(0);
        AnswerDraws({{1, 3, wanted}});
        battle->AIAttack(enemy, battle->Heroes, hero, false);
        EXPECT_EQ(engine::test::UnaskedDraws(), 0u) << "no style draw from 1 to 3";
        EXPECT_EQ(enemy->getcomboType(), wanted);
    }
}
