/*
 * Plays battles on a headless director and checks what surrounds the fighting: the opening, the
 * clocks, round and stage changes, hero changes, transformations, pauses and the stored results.
 * Play starts a mode, freezes the enemies and lets the intro run out; a test then sets positions,
 * hit points or timers by hand and moves time on with step() and advance(). The battle answers a
 * fall in the frame after it, so a step() stands between Fell and the checks. Results are read
 * back from the settings through WinStar and from the picture on ImgBattle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "BattleSceneTest.h"
#include "battle/DDirect.h"
#include "battle/HudRules.h"
#include "common/RecordingAdHost.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "support/HeadlessDirector.h"

using namespace battle;

namespace {

// The extra 0.05 s puts the end of advance(kIntro) past the hand-over. Tests that need a later
// moment add to it: kIntro + 0.7f is 3.05 s after the opening.
constexpr float kIntro = 2.35f;  // control starts 2.3 s after the battle opens

// Shared ground for the flow tests. Play hands on a null battle when Start gives one, so each
// caller asserts on the pointer before using it.
class BattleFlow : public BattleSceneTest {
  protected:
    // A battle of `mode` played up to the moment the player has control; the
    // enemies stand still (no thinking) so only the flow moves the field.
    GameScene* Play(int mode) {
        GameScene* battle = Start(mode);
        if (battle == nullptr) return nullptr;
        // Frozen before the intro is played: control passes at 2.3 s and the advance ends at 2.35
        // s, so freezing afterwards would leave the enemies a few frames in which to think and
        // move.
        battle->Gate.FreezeEnemies();
        advance(kIntro);
        return battle;
    }

    // The list is walked by reference, often the battle's own Enemies, so Fell must not take a
    // fighter out of it. The battle clears the list itself in a later frame.
    static void FellAll(const std::vector<Character*>& fighters) {
        for (Character* fighter : fighters) Fell(fighter);
    }

    // A 0 has two meanings: a new battle writes it at its start, and a defeat in several modes
    // stores it too. Where that matters the tests also look at ImgBattle, by its picture or by
    // whether it is visible.
    static int WinStar() { return settings().getIntegerForKey(kUserWinStar); }

    // A chain of `hits` hits, counted as the battle counts them.
    static void ChainOf(GameScene* battle, int hits) {
        // Clearing first makes the count exactly `hits` whatever stood there before. In a loop
        // over 6 and then 7 hits the second chain reads 7, not 13.
        battle->Score.ClearHits();
        for (int i = 0; i < hits; ++i) battle->Score.CountHit();
    }

    // Nodes that are not sprites fail the cast and are skipped. Fixed HUD sprites count as well:
    // the arena's ScoreBar carries StarBar.png, so one match there means that no star is in flight
    // and two mean that one is.
    std::vector<engine::Node*> Pictures(const std::string& picture) const {
        return findAll([&picture](const engine::Node* node) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
            return sprite != nullptr && sprite->getResourceName() == picture;
        });
    }
};

}  // namespace

TEST_F(BattleFlow, StartHandsControlOverAfterTheBannerAndClearsTheLastResult) {
    // An old result of 3 is planted before the start, so the 0 read below proves that the battle
    // cleared it and not merely that nothing had been stored.
    settings().setIntegerForKey(kUserWinStar, 3);
    GameScene* battle = Start(ModeStoryTimed);
    ASSERT_NE(battle, nullptr);
    step();
    EXPECT_EQ(WinStar(), 0) << "a new battle hands on no old result";
    EXPECT_TRUE(battle->IsActionRunning());
    EXPECT_EQ(battle->Heroes[0]->getheroActionState(), HeroStateBusy);
    // One frame and 2.2 s are still short of the hand-over at 2.3 s, so the opening script must be
    // running. The 0.15 s further down brings the total to about 2.35 s, past it.
    advance(2.2f);
    EXPECT_TRUE(battle->IsActionRunning());
    EXPECT_TRUE(battle->LbTime->getOpacity() > 0) << "the clock shows once the banner is gone";
    advance(0.15f);
    EXPECT_FALSE(battle->IsActionRunning());
    EXPECT_TRUE(battle->BtPause->isVisible());
    EXPECT_TRUE(battle->BtPause->isEnabled());
    EXPECT_FALSE(battle->ImgBattle->isVisible());
}

TEST_F(BattleFlow, WhilePausedOnlyThePreludeRuns) {
    GameScene* battle = Play(ModeStoryTwoTimed);
    ASSERT_NE(battle, nullptr);
    Character* hero = battle->ActiveHero();
    // The hold is filed under its holder, here the pause panel, and the same holder has to release
    // it below. Holds of other holders are not touched by that.
    battle->HoldFrame(GameScene::FrameHolder::PausePanel, true);
    battle->Timers.StartChangeCooldown(0.5f);
    battle->Timers.OpenComboWindow(1.0f);
    const int clock = battle->TimeCount;
    hero->setheroActionState(HeroStateToIdle);  // the fighter's own step would make it Idle
    hero->setPosition(300.0f, 250.0f);
    advance(2.0f);
    EXPECT_EQ(battle->TimeCount, clock);
    // Compared for exact equality: the loss of a single frame's time in the 2 s of holding would
    // already show here and in the combo window below.
    EXPECT_EQ(battle->ChangeTime, 0.5f);
    EXPECT_EQ(battle->ComboTime, 1.0f);
    EXPECT_EQ(hero->getheroActionState(), HeroStateToIdle);
    EXPECT_EQ(battle->LbPlayer->getPosition(), engine::Vec2(300.0f, 370.0f)) << "the 1P marker still follows";

    battle->HoldFrame(GameScene::FrameHolder::PausePanel, false);
    // Only about 0.05 s of the running clock second had passed when the hold began, 2.35 s against
    // 2.3 s. Another 1.05 s therefore completes one second and not two, and the clock falls by
    // exactly 1.
    advance(1.05f);
    EXPECT_EQ(battle->TimeCount, clock - 1);
    EXPECT_EQ(hero->getheroActionState(), HeroStateIdle);
}

TEST_F(BattleFlow, ScriptedFramesCountOnlyTheGuardWindow) {
    GameScene* battle = Play(ModeStoryTimed);
    ASSERT_NE(battle, nullptr);
    battle->Gate.BeginScript(GameScene::ScriptHolder::ComputerTechnique);
    battle->Timers.WaitToDefend(1.5f);
    battle->Timers.StartChangeCooldown(0.5f);
    const int clock = battle->TimeCount;
    advance(1.0f);
    // 1.5 s less the 1.0 s played leaves 0.5 s; the tolerance covers the rounding of whole frames.
    // The clock and the change cooldown below must stand still meanwhile.
    EXPECT_NEAR(battle->DefendTime, 0.5f, 0.02f);
    EXPECT_EQ(battle->TimeCount, clock);
    EXPECT_EQ(battle->ChangeTime, 0.5f);
}

// The tick of the last seconds is a battle sound: heard only with the sounds switched on.
class BattleClockTicks : public BattleFlow, public ::testing::WithParamInterface<bool> {};

TEST_P(BattleClockTicks, ClockTextsAndTicks) {
    const bool music = GetParam();
    GameScene* battle = Play(ModeStoryTimed);
    ASSERT_NE(battle, nullptr);
    battle->IsMusic = music;
    // From 11 the first second lands on 10, which is silent, and the next on 9, which ticks.
    // Starting at 11 shows both sides of that border in 2.05 s, and also the padding of 9 to "09".
    battle->Score.SetClock(11, 0.0f);
    // Emptied after the intro, so that sounds of the opening do not count as ticks. The whole list
    // is compared at the end, so a tick played twice would fail as well.
    audio().clear();
    advance(1.05f);
    EXPECT_EQ(battle->LbTime->getString(), "10");
    EXPECT_TRUE(audio().effectsPlayed().empty());
    advance(1.0f);
    EXPECT_EQ(battle->LbTime->getString(), "09");
    EXPECT_EQ(audio().effectsPlayed(), music ? std::vector<std::string>{"ticktack.wav"} : std::vector<std::string>{});
}

// The parameter is the sounds switch. gtest needs the generated names to be distinct and free of
// spaces and punctuation, hence two plain words for the two values.
INSTANTIATE_TEST_SUITE_P(SoundsSwitch, BattleClockTicks, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "SoundsOn" : "SoundsOff";
                         });

TEST_F(BattleFlow, ArenaClockRunsOnBelowZeroWhileTheEnemyStands) {
    GameScene* arena = Play(ModeArena);
    ASSERT_NE(arena, nullptr);
    // From 1 the clock passes 0 after one second and reaches -1 after two, and the text follows
    // without padding. No script starts at 0, unlike the timed story mode, where the same moment
    // on the walk ends the battle.
    arena->Score.SetClock(1, 0.0f);
    advance(2.1f);
    EXPECT_EQ(arena->TimeCount, -1);
    EXPECT_EQ(arena->LbTime->getString(), "-1");
    EXPECT_FALSE(arena->IsActionRunning());
}

TEST_F(BattleFlow, GoNextRoundTwiceMakesOneRound) {
    GameScene* battle = Play(ModeStory);
    ASSERT_NE(battle, nullptr);
    FellAll(battle->Enemies);
    step();
    EXPECT_EQ(battle->Round, 2);
    EXPECT_TRUE(battle->IsNextRound());
    EXPECT_TRUE(battle->Enemies.empty());
    // The step above has already begun round 2 from the fall of the enemies. This second call must
    // find the change under way and add nothing; otherwise Round would read 3 or more than five
    // enemies would run in.
    battle->GoNextRound();
    advance(0.55f);
    EXPECT_EQ(battle->Round, 2);
    EXPECT_EQ(battle->Enemies.size(), 5u);
    EXPECT_FALSE(battle->ImgGoes->isVisible());
    // The arrow is still hidden at 0.55 s and shows by 2.05 s. The enemies are counted again here
    // because a second set could also arrive late.
    advance(1.5f);
    EXPECT_TRUE(battle->ImgGoes->isVisible()) << "the go-on arrow blinks once the round's enemies wait";
    EXPECT_EQ(battle->Enemies.size(), 5u);
}

TEST_F(BattleFlow, StoryRoundEndsWhenTheHeroHasWalkedTheStageOn) {
    GameScene* battle = Play(ModeStory);
    ASSERT_NE(battle, nullptr);
    FellAll(battle->Enemies);
    step();
    advance(2.1f);
    ASSERT_TRUE(battle->ImgGoes->isVisible());
    Character* hero = battle->ActiveHero();
    // 1200 lies in the band from 1334 - 150 = 1184 to 1334 - 55 = 1279. Facing right and moving
    // there, the hero scrolls the stage.
    hero->setPosition(1200.0f, hero->getPositionY());
    hero->setHuongHero(1);
    hero->setheroActionState(HeroStateMoveRight);
    const float before = battle->BackGround2->getPositionX();
    int frames = 0;
    // The cap of 2000 frames turns a walk that does not end into a failed assertion instead of a
    // test that hangs.
    while (battle->IsNextRound() && frames < 2000) {
        step();
        ++frames;
    }
    ASSERT_FALSE(battle->IsNextRound());
    // Round 2: the walk ends after about 940 units of scrolling.
    EXPECT_NEAR(before - battle->BackGround2->getPositionX(), 940.0f, 6.0f);
    // The hero has faced right for some 940 units of scrolling, yet its own x stays at the band:
    // the stage moves under it, and it does not leave the screen.
    EXPECT_LT(hero->getPositionX(), 1280.0f);
    advance(1.25f);
    EXPECT_FALSE(battle->ImgGoes->isVisible());
    for (const Character* enemy : battle->Enemies) EXPECT_TRUE(enemy->isVisible());
}

// On the walk to the next round the partner turns to walk on with the hero:
// from behind at the hero's own pace (running when the hero runs), from
// level or ahead at a walk.
TEST_F(BattleFlow, ThePartnerWalksOnToTheNextRoundAtThePaceItsPlaceGives) {
    struct Case {
        const char* what;
        int mode;
        float heroPace;
        float partnerX;  // the hero stands at 1190, at the band's near end
        float partnerPace;
    };
    const Case cases[] = {
        {"behind a running hero", ModeStoryTwo, 2.2f, 600, 2.2f},
        {"behind a walking hero", ModeStoryTwo, 1.4f, 600, 1.4f},
        {"ahead of a running hero", ModeStoryTwo, 2.2f, 1254, 1.0f},
        {"ahead of a walking hero", ModeStoryTwo, 1.4f, 1254, 1.0f},
        {"behind a running hero, timed", ModeStoryTwoTimed, 2.0f, 700, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh director, so that neither the round change nor the
        // positions of the case before reach the next one.
        engine::test::ResetHeadlessDirector();
        GameScene* battle = Play(c.mode);
        ASSERT_NE(battle, nullptr);
        ASSERT_EQ(battle->Heroes.size(), 2u);
        FellAll(battle->Enemies);
        step();
        ASSERT_TRUE(battle->IsNextRound());
        Character* hero = battle->ActiveHero();
        Character* partner = battle->Heroes[1];
        ASSERT_NE(partner, hero);
        hero->setPosition(1190.0f, hero->getPositionY());
        hero->setHuongHero(1);
        hero->setheroActionState(HeroStateMoveRight);
        hero->setIsRun(c.heroPace);
        // A movement the partner is still running would overwrite the position set on the next
        // line.
        partner->stopAllActions();
        partner->setPosition(c.partnerX, partner->getPositionY());
        // Facing, state and pace are all set to values that no case expects: left, idle and 0.5
        // against right, moving and 1.0 or more. Whatever the checks find was therefore written by
        // the one frame below.
        partner->setHuongHero(-1);
        partner->setheroActionState(HeroStateIdle);
        partner->setIsRun(0.5f);
        step();
        EXPECT_EQ(partner->getheroActionState(), HeroStateMoveRight);
        EXPECT_EQ(partner->getHuongHero(), 1);
        EXPECT_FLOAT_EQ(partner->getIsRun(), c.partnerPace);
    }
}

// The walk to the next round keeps the clock of the timed story modes: it
// counts only while the hero walks in the band by the right edge, pulses the
// label, and is silent; the tick is the referee's alone.
TEST_F(BattleFlow, WalkClockCountsInTheRightBandInSilenceAndEndsTheBattleAtZero) {
    GameScene* battle = Play(ModeStoryTimed);
    ASSERT_NE(battle, nullptr);
    FellAll(battle->Enemies);
    step();
    ASSERT_TRUE(battle->IsNextRound());
    Character* hero = battle->ActiveHero();
    // 9 is chosen from the range in which the clock of a running fight ticks, so the silence
    // checked below belongs to the walk and not to a high count.
    battle->Score.SetClock(9, 0.0f);
    audio().clear();

    hero->setPosition(600.0f, hero->getPositionY());
    advance(1.2f);
    EXPECT_EQ(battle->TimeCount, 9) << "out of the band the walk keeps no time";

    // The band is [W - 150, W - 55], both edges in; a hero standing idle in
    // it only keeps time.
    for (const float x : {1334.0f - 150.0f - 0.5f, 1334.0f - 55.0f + 0.5f}) {
        hero->setPosition(x, hero->getPositionY());
        // Keeps the seconds and drops the fraction. Time gathered before this point could
        // otherwise complete a second within the 1.02 s and hide which position let it run.
        battle->Score.SetClock(battle->TimeCount, 0.0f);
        advance(1.02f);
        EXPECT_EQ(battle->TimeCount, 9) << "just outside the band at " << x;
    }
    for (const float x : {1334.0f - 150.0f, 1334.0f - 55.0f}) {
        hero->setPosition(x, hero->getPositionY());
        // Back to 9 for each edge, so that both must count by themselves: 1184 gives 8 and 1279
        // gives 8. With a shared clock the second edge would end at 7.
        battle->Score.SetClock(9, 0.0f);
        advance(1.02f);
        EXPECT_EQ(battle->TimeCount, 8) << "on the band's edge at " << x;
    }
    battle->Score.SetClock(9, 0.0f);
    hero->setPosition(1334.0f - 100.0f, hero->getPositionY());
    hero->setheroActionState(HeroStateIdle);
    // Put back to 1 so that the scale above 1.05 read further down can come only from the pulse of
    // the second that ends now, not from one of the earlier ones.
    battle->LbTime->setScale(1.0f);
    advance(1.02f);
    EXPECT_EQ(battle->TimeCount, 8);
    EXPECT_EQ(battle->LbTime->getString(), "08");
    advance(0.05f);
    EXPECT_GT(battle->LbTime->getScaleX(), 1.05f) << "the walk's clock pulses like the referee's";
    EXPECT_TRUE(audio().effectsPlayed().empty()) << "the walk's clock plays no tick";

    // One second takes the clock from 1 to 0 and ends the battle on the spot. The stored 1 differs
    // from the 0 written at the start, so it shows that a result was really made.
    battle->Score.SetClock(1, 0.0f);
    advance(1.02f);
    EXPECT_EQ(battle->TimeCount, 0);
    EXPECT_TRUE(audio().effectsPlayed().empty());
    EXPECT_EQ(WinStar(), 1) << "time ran out on the walk with no hero down";
    EXPECT_TRUE(battle->IsActionRunning());
}

TEST_F(BattleFlow, ArenaStagesScoreAndTheEighthEndsTheRun) {
    GameScene* battle = Play(ModeArena);
    ASSERT_NE(battle, nullptr);
    battle->Arena.MoneysDrop = 50;
    // Running totals: stage n, counted from 0, adds 50 + 5n. That is 50, then 55 for 105, 60 for
    // 165, and so on up to 85 in the eighth stage for 540. The base of 50 is MoneysDrop, set
    // above.
    const int expected[] = {50, 105, 165, 230, 300, 375, 455, 540};
    for (int stage = 0; stage < 8; ++stage) {
        SCOPED_TRACE(stage);
        ASSERT_EQ(battle->Enemies.size(), 1u);
        // Keeps the beaten enemy alive after the battle lets go of it, since its parent is asked
        // for further down.
        const engine::RefPtr<Character> beaten(battle->Enemies[0]);
        // Held here, so each part can be asked for its parent once it has left.
        std::vector<engine::RefPtr<engine::Node>> parts;
        for (engine::Node* part : beaten->CompanionNodes()) parts.emplace_back(part);
        Fell(beaten.get());
        step();
        EXPECT_EQ(battle->ArenaScore, expected[stage]);
        if (stage == 0) {
            // The stage's points and star as they are made, before their flight.
            const std::vector<engine::Node*> stars = Pictures("StarBar.png");
            ASSERT_EQ(stars.size(), 2u);
            // Both sprites carry the same picture and their order in the result is not given, so
            // the flying star is the one that is not the fixed ScoreBar.
            const engine::Node* star = stars[0] == battle->ScoreBar ? stars[1] : stars[0];
            // Found by its text, the 50 points of the first stage. LbScore is ruled out by pointer
            // because the score label can show the same number.
            const std::vector<engine::Node*> points = findAll([battle](const engine::Node* node) {
                const auto* label = dynamic_cast<const engine::Label*>(node);
                return label != nullptr && label != battle->LbScore && label->getString() == "50";
            });
            ASSERT_EQ(points.size(), 1u);
            const auto* label = static_cast<const engine::Label*>(points[0]);
            EXPECT_NEAR(label->getPositionX(), 667.0f, 0.01f);
            EXPECT_NEAR(label->getPositionY(), 497.0f, 0.01f);
            // The label is made invisible and about twelve times its size at half the screen's
            // width, 1334 / 2 = 667. These are the values before its first animated frame, so they
            // must be read right after the step that creates it.
            EXPECT_FLOAT_EQ(label->getScaleX(), 12.0f);
            EXPECT_FLOAT_EQ(label->getScaleY(), 11.0f);
            EXPECT_EQ(label->getOpacity(), 0);
            EXPECT_GT(star->getPositionX(), label->getPositionX() + 60.0f) << "right of the label as it read 100";
            EXPECT_NEAR(star->getPositionY(), 499.0f, 0.01f);
            EXPECT_FLOAT_EQ(star->getScaleX(), 12.0f);
            EXPECT_EQ(star->getOpacity(), 0);
        }
        // The eighth win ends the run, so there is no change of stage to check; the result is read
        // after the loop.
        if (stage == 7) break;
        EXPECT_EQ(battle->KillCount, stage + 1);
        EXPECT_TRUE(battle->Enemies.empty());
        // The next opponent's record is already in EnemyData while Enemies is still empty. Code
        // that runs during the change must not take the one list for a mirror of the other.
        EXPECT_EQ(battle->EnemyData.size(), 1u);
        EXPECT_TRUE(battle->IsNextRound() && battle->IsActionRunning());
        // The beaten enemy and its HUD leave at once; the next one's HUD slides into free slots.
        EXPECT_EQ(beaten->getParent(), nullptr);
        for (const engine::RefPtr<engine::Node>& part : parts) EXPECT_EQ(part->getParent(), nullptr);
        // 3.9 s is just short of the 4.0 s change and the next 0.15 s goes just past it, so both
        // an early and a late release fail.
        advance(3.9f);
        EXPECT_TRUE(battle->IsNextRound()) << "the stage change takes 4.0 s";
        EXPECT_TRUE(Pictures("StarBar.png").size() == 1u) << "the stage's star is gone after its flight";
        advance(0.15f);
        EXPECT_FALSE(battle->IsNextRound());
        EXPECT_FALSE(battle->IsActionRunning());
        EXPECT_EQ(battle->TimeCount, 99);
        EXPECT_EQ(battle->LbTime->getString(), "99");
        // ArenaScore holds the new total from the frame of the fall, as checked above; the label
        // is compared only once the change is over.
        EXPECT_EQ(battle->LbScore->getString(), std::to_string(expected[stage]));
    }
    // One less than the stages beaten: 8 - 1 = 7 here, and 0 - 1 = -1 for the run lost in the
    // first stage in the next test.
    EXPECT_EQ(WinStar(), 7);
    EXPECT_EQ(battle->ImgBattle->getResourceName(), "Victory.png");
    EXPECT_TRUE(battle->IsActionRunning());
}

TEST_F(BattleFlow, ArenaLostInTheFirstStageStoresMinusOne) {
    GameScene* battle = Play(ModeArena);
    ASSERT_NE(battle, nullptr);
    Fell(battle->ActiveHero());
    step();
    // The -1 keeps an arena lost at once apart from the 0 that a new battle writes.
    EXPECT_EQ(WinStar(), -1);
    EXPECT_EQ(battle->ImgBattle->getResourceName(), "Defeat.png");
}

TEST_F(BattleFlow, SurvivalCountsEachEnemyOnceAndStartsTheNextWave) {
    GameScene* battle = Play(ModeSurvival);
    ASSERT_NE(battle, nullptr);
    advance(0.6f);  // the last of the eight have run in
    ASSERT_EQ(battle->Enemies.size(), 8u);
    // No hit points but not yet in the dead state. They must be counted now, and just once,
    // although they stay in Enemies for all the frames of the next 0.5 s: 720 for eight, 90 each
    // on average.
    for (Character* enemy : battle->Enemies) enemy->SetHeroHp(0.0f);  // beaten, still falling
    advance(0.5f);
    EXPECT_EQ(battle->ExpScore, 720);
    EXPECT_EQ(battle->KillCount, 8);
    EXPECT_EQ(battle->LbEnemyCount->getString(), "08");
    EXPECT_EQ(battle->LbExpValue->getString(), "720");

    std::vector<engine::RefPtr<Character>> fallen;  // held so that their leaving can be seen
    for (Character* enemy : battle->Enemies) fallen.emplace_back(enemy);
    // The same eight now go down for good. That starts the next wave but must add no experience;
    // the 720 stored at the end of the test is the proof.
    FellAll(battle->Enemies);
    step();
    EXPECT_EQ(battle->Round, 2);
    EXPECT_EQ(battle->MapIndex, 15);
    EXPECT_TRUE(battle->DeadEnemyIds.empty());
    // The timings add up: the banner and the new wave are there 3.05 s after the fall, the hold is
    // released after 2.05 s more, and the banner is gone another 0.4 s later.
    advance(3.05f);
    EXPECT_EQ(battle->Enemies.size(), 8u);
    EXPECT_EQ(battle->LbRound->getString(), "Round 2");
    EXPECT_TRUE(battle->BgRound->isVisible());
    for (const auto& gone : fallen) EXPECT_EQ(gone->getParent(), nullptr);
    EXPECT_TRUE(battle->IsNextRound());
    advance(2.05f);
    EXPECT_FALSE(battle->IsNextRound()) << "released 2 s after the banner";
    advance(0.4f);
    EXPECT_FALSE(battle->BgRound->isVisible());

    Fell(battle->ActiveHero());
    step();
    EXPECT_EQ(WinStar(), 720);
    EXPECT_EQ(battle->ImgBattle->getResourceName(), "Defeat.png");
}

// Modes 9-11 fight their rounds in forms 1, 2, 3; modes 12-14 in 1, 3, 4.
class BossForms : public BattleFlow, public testing::WithParamInterface<std::tuple<int, const char*, const char*>> {};

TEST_P(BossForms, BossComesBackInItsNextFormsAndIsBeatenInRoundThree) {
    const auto [mode, second, third] = GetParam();
    GameScene* battle = Play(mode);
    ASSERT_NE(battle, nullptr);
    // The unscaled hit points are read before the first fall, while the battle still has its
    // opening record, and serve as the base for the factor of 1.5.
    const float baseHp = battle->EnemyData[0].Hp;
    Fell(battle->Enemies[0]);
    step();
    EXPECT_TRUE(battle->IsActionRunning() && battle->IsNextRound());
    advance(2.6f);
    EXPECT_EQ(battle->Round, 2);
    EXPECT_EQ(battle->Enemies[0]->getHerosClass(), second);
    EXPECT_FLOAT_EQ(battle->Enemies[0]->GetHeroHp(), baseHp * 1.5f) << "full hit points, 1.5 times the base";
    EXPECT_EQ(battle->Enemies[0]->LbHeroSkill->getString(), "Aghhhhhhhh!");
    // 2.6 s and 3.5 s make 6.1 s, by which a change of form has finished and control is back. The
    // second change below is waited out in one go with the same 6.1 s.
    advance(3.5f);
    EXPECT_FALSE(battle->IsActionRunning() || battle->IsNextRound());
    Fell(battle->Enemies[0]);
    step();
    advance(6.1f);
    EXPECT_EQ(battle->Enemies[0]->getHerosClass(), third);
    Fell(battle->Enemies[0]);
    step();
    EXPECT_EQ(WinStar(), 3);
    EXPECT_EQ(battle->ImgBattle->getResourceName(), "Victory.png");
}

// One mode from each group: the first goes through its classes in order, the second passes over
// Class2.
INSTANTIATE_TEST_SUITE_P(Battle, BossForms,
                         testing::Values(std::tuple{static_cast<int>(ModeBoss1), "Class2", "Class3"},
                                         std::tuple{static_cast<int>(ModeBoss4), "Class3", "Class4"}));

TEST_F(BattleFlow, ResultSequenceHandsOverToTheTransitionScreenOnce) {
    RecordingAdHost host;
    settings().setBoolForKey(kUserShowAd, true);
    GameScene* battle = Play(ModeStory);
    ASSERT_NE(battle, nullptr);
    Fell(battle->ActiveHero());
    FellAll(battle->Enemies);  // the same frame: the hero's fall counts
    // Set after the falls but before the step, so a single frame sees the round, the fallen hero
    // and the fallen enemies together. The hero is judged first, and the result is a defeat.
    battle->Score.StartAtRound(3);
    step();
    EXPECT_EQ(WinStar(), 0);
    EXPECT_EQ(battle->ImgBattle->getResourceName(), "LoseText.png");
    // Asks for the end a second time while the first sequence runs. A repeat would show as a
    // second full-screen ad or as a later change of screen.
    battle->MoveSceneVictory();  // a second road to the end changes nothing
    // 3.3 s is after the ad but before the change of screen at about 3.45 s; the 0.2 s below
    // passes it. From then on only the running scene is asked, since the battle has been replaced.
    advance(3.3f);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "ShowFullscreenAd"), 1);
    EXPECT_EQ(Battle(), battle);
    advance(0.2f);
    EXPECT_EQ(Battle(), nullptr) << "replaced by the transition screen about 3.45 s after the end";
    ASSERT_NE(runningScene(), nullptr);
    ASSERT_EQ(runningScene()->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<DDirect*>(runningScene()->getChildren().at(0)), nullptr);
}

TEST_F(BattleFlow, NoFullScreenAdBeforeTheTutorialIsDone) {
    RecordingAdHost host;
    settings().setBoolForKey(kUserShowAd, true);
    GameScene* battle = Play(ModeFree);
    ASSERT_NE(battle, nullptr);
    // Puts the tutorial on step 10, which still counts as unfinished here. With ads switched on in
    // the settings, the step is what holds the ad back.
    battle->Lessons.Load(10);
    battle->Score.RestartClock(1);
    advance(1.05f);
    EXPECT_EQ(WinStar(), 0) << "a free battle lost on time";
    // Longer than the 3.3 s within which the test above has seen its ad, so an ad that was due
    // would have been called by now.
    advance(3.5f);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "ShowFullscreenAd"), 0);
}

TEST_F(BattleFlow, TransformationScalesTheUnscaledRecordAndEmptiesTheBars) {
    GameScene* battle = Play(ModeStory);
    ASSERT_NE(battle, nullptr);
    const engine::RefPtr<Character> hero(battle->ActiveHero());  // held so that its leaving can be seen
    std::vector<DataSkill> skills = hero->getDataHeroSkill();
    ASSERT_GE(skills.size(), 6u);
    // The new fighter reads its skill rows from the battle's rows.
    for (DataSkill& row : battle->FighterData->skills) {
        // Only this fighter's own rows are changed, found by skill name. AtkAdd serves as a
        // percentage for the new form: 130 in row 4 for the second form, 150 in row 5 for the
        // third.
        if (row.HeroUsed != hero->getHero().HeroName) continue;
        if (row.SkillName == skills[4].SkillName) row.AtkAdd = 130.0f, row.Unlock = "No";
        if (row.SkillName == skills[5].SkillName) row.AtkAdd = 150.0f, row.Unlock = "No";
    }
    DataHero record = battle->PlayerData[0];
    record.Hp = 1000.0f;
    hero->setHero(record);
    // 600 of 1000 leaves 400 missing, and both changes keep that gap. The second form has 1000 *
    // 1.3 = 1300 at most and 900 left; the third has 1000 * 1.5 = 1500 at most and 1100 left.
    hero->SetHeroHp(600.0f);
    hero->BarCombo->setPercentage(100.0f);
    hero->BarKi->setPercentage(100.0f);
    const float startReach = hero->getRangeAtk();

    Character* second = battle->UpClassHero(hero.get(), false, record, false);
    // UpClassHero returns the new fighter, and the caller puts it into the roster. The old one is
    // off the stage afterwards and stays readable only through the RefPtr above.
    battle->Roster.ReplaceHero(0, second);
    EXPECT_EQ(hero->getParent(), nullptr);
    EXPECT_EQ(second->getHerosClass(), "Class2");
    EXPECT_FLOAT_EQ(second->getHero().Hp, 1300.0f);
    EXPECT_FLOAT_EQ(second->GetHeroHp(), 900.0f);
    EXPECT_FLOAT_EQ(second->getRangeAtk(), startReach * 0.95f);
    EXPECT_EQ(second->BarCombo->getPercentage(), 0.0f);
    EXPECT_EQ(second->LbHeroSkill->getString(), skills[4].SkillName);
    // The world parts laid out on the new fighter (facing right).
    const engine::Vec2 at = second->getPosition();
    EXPECT_EQ(second->SpriteShadow->getPosition(), at + engine::Vec2(0, -10));
    EXPECT_EQ(second->LbHit->getPosition(), at + engine::Vec2(0, 45));
    EXPECT_EQ(second->SpriteDef->getPosition(), at + engine::Vec2(0, 12));
    EXPECT_EQ(second->SpriteZant->getPosition(), at + engine::Vec2(650, 0));
    // The combo bar is empty at once, but the ki bar runs down over time, so it is read only after
    // 1.1 s.
    advance(1.1f);
    EXPECT_EQ(second->BarKi->getPercentage(), 0.0f);

    // The next form scales the record again, not the already scaled stats.
    Character* third = battle->UpClassHero(second, false, record, false);
    battle->Roster.ReplaceHero(0, third);
    EXPECT_EQ(third->getHerosClass(), "Class3");
    EXPECT_FLOAT_EQ(third->getHero().Hp, 1500.0f);
    EXPECT_FLOAT_EQ(third->GetHeroHp(), 1100.0f);
    EXPECT_FLOAT_EQ(third->getRangeAtk(), startReach * 0.95f);
}

TEST_F(BattleFlow, HeroChangeInATwoHeroStoryBattle) {
    GameScene* battle = Play(ModeStoryTwo);
    ASSERT_NE(battle, nullptr);
    ASSERT_EQ(battle->Heroes.size(), 2u);
    Character* first = battle->Heroes[0];
    Character* second = battle->Heroes[1];
    const engine::Vec2 firstAt = first->getPosition(), secondAt = second->getPosition();
    // What the change button does before the change.
    battle->Gate.BeginScript(GameScene::ScriptHolder::HeroChange);
    battle->HoldFrame(GameScene::FrameHolder::HeroChange, true);
    battle->Timers.StartChangeCooldown(0.01f);
    battle->BtChange->setVisible(false);
    battle->Roster.Control(1);
    // At the hand-back every living fighter not idle is set idle; the fallen stay down.
    Character* fallen = battle->Enemies[1];
    fallen->SetHeroHp(0.0f);
    fallen->setheroActionState(HeroStateDead);
    Character* busy = battle->Enemies[2];
    busy->setheroActionState(HeroStateBusy);
    // Control has already moved to hero 1, so the 0 passed here is the index that held it before.
    // The script, the hold and the hidden button must be in place first, because the end of this
    // sequence takes them back.
    battle->ChangeHeroes(0);
    // The HUD blocks trade places within 0.35 s while the fighters stay where they are; the boss
    // modes below move the fighters as well.
    advance(0.35f);
    EXPECT_EQ(second->SpriteAvatar->getPosition(), battle->GetLocalIconMove(0, false));
    EXPECT_EQ(first->SpriteAvatar->getPosition(), battle->GetLocalIconMove(1, false));
    EXPECT_FLOAT_EQ(first->SpriteAvatar->getScaleX(), 0.7f);
    EXPECT_EQ(first->getPosition(), firstAt);
    EXPECT_EQ(second->getPosition(), secondAt);
    EXPECT_TRUE(battle->IsPauseGame());
    advance(0.7f);
    EXPECT_FALSE(battle->IsActionRunning() || battle->IsPauseGame());
    EXPECT_EQ(busy->getheroActionState(), HeroStateIdle);
    EXPECT_EQ(fallen->getheroActionState(), HeroStateDead);
    // 0.35 + 0.7 + 6.85 = 7.9 s, just before the button is due at 8 s; the 0.2 s below brings it
    // to 8.1 s.
    advance(6.85f);
    EXPECT_FALSE(battle->BtChange->isVisible());
    advance(0.2f);
    EXPECT_TRUE(battle->BtChange->isVisible()) << "back 8 s after the press";
    EXPECT_TRUE(battle->BtChange->isEnabled());

    // And back again: the first hero takes control and the slot-0 block.
    ASSERT_TRUE(touchNode(battle->BtChange));
    EXPECT_EQ(battle->IndexHero, 0);
    advance(0.35f);
    EXPECT_EQ(first->SpriteAvatar->getPosition(), battle->GetLocalIconMove(0, false));
    EXPECT_EQ(second->SpriteAvatar->getPosition(), battle->GetLocalIconMove(1, false));
    advance(0.7f);
    EXPECT_FALSE(battle->IsActionRunning() || battle->IsPauseGame());
}

// The pause panel opened and closed during a hero change ends only its own
// pause: the change keeps the battle held until its hand-back, 1 s of play
// after the press (the panel's frozen time not counted).
TEST_F(BattleFlow, APauseDuringAHeroChangeDoesNotEndTheChange) {
    GameScene* battle = Play(ModeStoryTwo);
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(engine::IsReachable(*battle->BtChange));
    ASSERT_TRUE(touchNode(battle->BtChange));
    advance(0.1f);
    ASSERT_TRUE(touchNode(battle->BtPause)) << "the pause button stays live during a change";
    advance(0.25f);  // the panel is up 0.3 s into the change
    ASSERT_TRUE(battle->BtResume->isVisible());
    ASSERT_TRUE(touchNode(battle->BtResume));
    advance(0.5f);  // 0.8 s of the change played
    EXPECT_TRUE(battle->IsPauseGame()) << "the Resume ended the change's hold";
    EXPECT_TRUE(battle->IsActionRunning());
    // The pause button is left out of this list because it stays live throughout a change.
    for (engine::MenuItemImage* button : {battle->BtAttack, battle->BtSkillA, battle->BtChange}) {
        EXPECT_FALSE(engine::IsReachable(*button)) << button->getNormalImageName() << " is back during the change";
    }
    // 0.8 s and 0.35 s make 1.15 s of play: past the hand-back at 1.0 s and past the fade that
    // ends at 1.1 s.
    advance(0.35f);  // the hand-back, and the attack button's 0.1 s fade
    EXPECT_FALSE(battle->IsPauseGame() || battle->IsActionRunning());
    EXPECT_TRUE(engine::IsReachable(*battle->BtAttack));
    EXPECT_TRUE(engine::IsReachable(*battle->BtPause));
}

// The hero taking control stops charging at once; a hero doing anything
// else keeps it until the hand-back sets every living fighter idle.
TEST_F(BattleFlow, AHeroChargingKiStopsWhenControlPassesToIt) {
    struct Case {
        int stateBefore;
        int stateAtOnce;
    };
    for (const Case& c : {Case{HeroStateChargeKi, HeroStateToIdle}, Case{HeroStateMoveRight, HeroStateMoveRight}}) {
        SCOPED_TRACE("state " + std::to_string(c.stateBefore));
        GameScene* battle = StartSeeded(ModeStoryTwo, kSeed);
        ASSERT_NE(battle, nullptr);
        battle->Gate.FreezeEnemies();
        advance(kIntro);
        ASSERT_EQ(battle->Heroes.size(), 2u);
        Character* partner = battle->Heroes[1];
        partner->setheroActionState(c.stateBefore);
        battle->BtChange->setVisible(true);
        battle->Holds.Own(battle->BtChange, true);
        battle->ChangeClick();
        // The state is read without moving time on. A second later the hand-back would have set
        // either case idle, and the two could no longer be told apart.
        ASSERT_EQ(battle->IndexHero, 1);
        EXPECT_EQ(partner->getheroActionState(), c.stateAtOnce);
    }
}

TEST_F(BattleFlow, BossBattleBringsThePartnerInWhenTheHeroFalls) {
    GameScene* battle = Play(ModeBoss2);
    ASSERT_NE(battle, nullptr);
    Character* fallen = battle->Heroes[0];
    Character* partner = battle->Heroes[1];
    Character* boss = battle->Enemies[0];
    fallen->setPosition(600.0f, 250.0f);
    boss->setPosition(900.0f, 250.0f);
    boss->setHuongHero(-1);
    Fell(fallen);
    step();
    EXPECT_EQ(battle->IndexHero, 1);
    EXPECT_TRUE(battle->IsPauseGame() && battle->IsActionRunning());
    EXPECT_TRUE(partner->isVisible());
    // The boss at 900 stands to the right of 600, so the partner starts 1200 to the left, at -600,
    // and runs in facing right.
    EXPECT_EQ(partner->getPositionX(), 600.0f - 1200.0f) << "from beyond the fallen hero, away from the boss";
    EXPECT_EQ(partner->getHuongHero(), 1);
    EXPECT_EQ(boss->getIdEnemy(), partner->GetHeroId());
    advance(1.05f);
    EXPECT_FALSE(battle->IsPauseGame() || battle->IsActionRunning());
    EXPECT_NEAR(partner->getPositionX(), 600.0f, 1.0f);
    // More than the 8 s after which the change button comes back in a battle with both heroes
    // standing.
    advance(8.0f);
    EXPECT_FALSE(battle->BtChange->isVisible()) << "never again once a hero has fallen";

    Fell(partner);
    step();
    EXPECT_EQ(WinStar(), 0);
    EXPECT_EQ(battle->ImgBattle->getResourceName(), "Defeat.png");
}

// The second hero in control falls while the first lives: control goes back
// to the first.
TEST_F(BattleFlow, BossBattleHandsBackToTheFirstHeroWhenTheSecondFalls) {
    GameScene* battle = Play(ModeBoss2);
    ASSERT_NE(battle, nullptr);
    battle->Roster.Control(1);
    Fell(battle->Heroes[1]);
    step();
    EXPECT_EQ(battle->IndexHero, 0);
    EXPECT_TRUE(battle->IsPauseGame() && battle->IsActionRunning());
    // The cooldown has been started and has not moved, since the held frames do not count it.
    EXPECT_FLOAT_EQ(battle->ChangeTime, 0.01f);
    EXPECT_FALSE(battle->BtChange->isVisible());
    advance(1.05f);
    EXPECT_FALSE(battle->IsPauseGame() || battle->IsActionRunning());
    // The 0 alone would also fit a defeat; the hidden banner on the next line is what shows that
    // no result was made.
    EXPECT_EQ(WinStar(), 0) << "no result while a hero stands";
    EXPECT_FALSE(battle->ImgBattle->isVisible());
}

// The hero coming in enters 1200 beyond the fallen one's place, on the side
// away from the boss and facing it; level with the boss it comes from the
// side the boss faces.
struct BossSideCase {
    // Also the test's name in gtest, so it must be unique among the cases and made of letters and
    // digits.
    const char* what;
    int bossFacing;
    float bossX;
    float entryX;
    int facing;
    bool fallen;  // else the change button hands over and the leaving hero steps out to the entry point
};

class BossSideEntry : public BattleFlow, public ::testing::WithParamInterface<BossSideCase> {};

TEST_P(BossSideEntry, TheIncomingHeroEntersAwayFromTheBossFacingIt) {
    const BossSideCase& c = GetParam();
    GameScene* battle = Play(ModeBoss3);
    ASSERT_NE(battle, nullptr);
    Character* boss = battle->Enemies[0];
    // Every entry point in the table is measured from this 600. A boss at 900 gives -600, one at
    // 300 gives 1800. With the boss at 600 too, its facing decides: right gives 1800, left gives
    // -600.
    battle->Heroes[0]->setPosition(600.0f, 250.0f);
    boss->setPosition(c.bossX, 250.0f);
    boss->setHuongHero(c.bossFacing);
    Character* leaving = battle->Heroes[0];
    if (c.fallen) {
        Fell(leaving);
        // A fall is noticed only by the next frame, while the touch in the other branch starts the
        // change by itself.
        step();
    } else {
        ASSERT_TRUE(touchNode(battle->BtChange));
    }
    Character* incoming = battle->Heroes[1];
    ASSERT_EQ(battle->IndexHero, 1);
    EXPECT_EQ(incoming->getPositionX(), c.entryX);
    EXPECT_EQ(incoming->getHuongHero(), c.facing);
    advance(1.05f);
    EXPECT_NEAR(incoming->getPositionX(), 600.0f, 1.0f) << "it runs to where the leaving hero stood";
    if (!c.fallen) {
        EXPECT_EQ(leaving->getPositionX(), c.entryX) << "the leaving hero waits, hidden, at the entry point";
        EXPECT_FALSE(leaving->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boss, BossSideEntry,
    ::testing::Values(BossSideCase{"BossRightFacingRight", 1, 900.0f, 600.0f - 1200.0f, 1, true},
                      BossSideCase{"BossLeftFacingRight", 1, 300.0f, 600.0f + 1200.0f, -1, true},
                      BossSideCase{"LevelFacingRight", 1, 600.0f, 600.0f + 1200.0f, -1, true},
                      BossSideCase{"BossRightFacingLeft", -1, 900.0f, 600.0f - 1200.0f, 1, true},
                      BossSideCase{"BossLeftFacingLeft", -1, 300.0f, 600.0f + 1200.0f, -1, true},
                      BossSideCase{"LevelFacingLeft", -1, 600.0f, 600.0f - 1200.0f, 1, true},
                      BossSideCase{"ChangedLevelFacingRight", 1, 600.0f, 600.0f + 1200.0f, -1, false},
                      BossSideCase{"ChangedLevelFacingLeft", -1, 600.0f, 600.0f - 1200.0f, 1, false},
                      BossSideCase{"ChangedBossLeftFacingLeft", -1, 300.0f, 600.0f + 1200.0f, -1, false}),
    [](const ::testing::TestParamInfo<BossSideCase>& info) { return std::string(info.param.what); });

TEST_F(BattleFlow, TutorialTimerFiresOnceAndOnlyStepsOneToSixHoldThePlay) {
    GameScene* battle = Play(ModeStory);
    ASSERT_NE(battle, nullptr);
    struct Case {
        int step;
        int next;
        bool holds;
    };
    // The battle is shared by the cases. Step 3 leads to 6 and step 6 to 7, both with the play
    // held; for 10 and 0 the timer only runs out and the step stays.
    for (const Case& c : {Case{6, 7, true}, Case{3, 6, true}, Case{10, 10, false}, Case{0, 0, false}}) {
        SCOPED_TRACE(c.step);
        // Lifts the hold left by the case before; otherwise the check for a free battle before the
        // timer fires would fail from the second case on.
        EndEveryScript(*battle);
        battle->Lessons.Load(c.step);
        // The timer fires at about 5 s. From 0.1 the first advance reaches 4.95 s and the second
        // 5.05 s. It then rests at 0, which means that it is off.
        battle->Lessons.SetTimer(0.1f);
        advance(4.85f);
        EXPECT_FALSE(battle->IsActionRunning());
        advance(0.1f);
        EXPECT_EQ(battle->TutorialStep(), c.next);
        EXPECT_EQ(battle->IsActionRunning(), c.holds);
        EXPECT_EQ(battle->TutorialTime(), 0.0f);
    }
}

TEST_F(BattleFlow, SequencesOfAStateStartOnceNotEveryFrame) {
    GameScene* battle = Play(ModeSurvival);
    ASSERT_NE(battle, nullptr);
    advance(0.6f);
    Character* enemy = battle->Enemies.at(0);
    enemy->setheroActionState(HeroStateIdle);
    enemy->SpriteEmptyHp->setOpacity(255);
    advance(0.5f);
    // After 0.5 s of frames in the same state there is still one action. A sequence started in
    // each frame would have piled up, or kept restarting so that the fade did not finish by 1.65
    // s.
    EXPECT_EQ(enemy->SpriteEmptyHp->getNumberOfRunningActions(), 1u);
    advance(1.15f);
    EXPECT_EQ(enemy->SpriteEmptyHp->getOpacity(), 0) << "the floating bar fades 1.5 s after it became opaque";

    battle->ShowActionBar(false);
    battle->ActionBar[0]->setVisible(true);
    advance(0.3f);
    EXPECT_EQ(battle->ActionBar[0]->getNumberOfRunningActions(), 1u);
    advance(0.25f);
    EXPECT_FALSE(battle->ActionBar[0]->isVisible());

    FellAll(battle->Enemies);
    step();
    // 3.5 s falls while the banner is up, which the survival test above puts between about 3.05 s
    // and 5 s after the last fall. Its label then carries the one release action.
    advance(3.5f);
    ASSERT_TRUE(battle->BgRound->isVisible());
    EXPECT_EQ(battle->LbRound->getNumberOfRunningActions(), 1u) << "one banner, one release";
}

TEST_F(BattleFlow, HitCounterFontsByCountAndItsResetWhenTheWindowCloses) {
    GameScene* battle = Play(ModeStory);
    ASSERT_NE(battle, nullptr);
    struct Case {
        int hits;
        const char* font;
        engine::Vec2 at;
    };
    // The cases sit on the borders: 6 is the last count in the plain font, 7 the first in gold, 14
    // the first in the combo font. 21 keeps that font but moves the number, as do the other steps.
    for (const Case& c : {Case{6, "fonts/HitText.fnt", {137, 499}}, Case{7, "fonts/GoldFont.fnt", {132, 496}},
                          Case{14, "fonts/ComboFont.fnt", {134, 496}}, Case{21, "fonts/ComboFont.fnt", {133, 495}}}) {
        SCOPED_TRACE(c.hits);
        ChainOf(battle, c.hits);
        battle->CountComboEffect();
        // The number changes only when its fade-in ends after 0.05 s, so a check right after the
        // call would read the old one.
        advance(0.06f);
        EXPECT_EQ(battle->LbHitCount->getBMFontFilePath(), c.font);
        EXPECT_EQ(battle->LbHits->getBMFontFilePath(), "fonts/HitText.fnt");
        EXPECT_EQ(battle->LbHitCount->getPosition(), c.at);
        EXPECT_EQ(battle->LbHitCount->getString(), std::to_string(c.hits));
        EXPECT_EQ(battle->HitCount, c.hits) << "showing the count changes no counter";
    }
    // When the 0.1 s run out, more than the counter is reset: the label gets its own font and
    // place for zero, and the hero's combo step falls from 13 to 0.
    battle->Timers.OpenComboWindow(0.1f);
    battle->ActiveHero()->setcomboState(13);
    advance(0.2f);
    EXPECT_EQ(battle->HitCount, 0);
    EXPECT_EQ(battle->LbHitCount->getString(), "0");
    EXPECT_EQ(battle->LbHitCount->getBMFontFilePath(), "fonts/RedFont.fnt");
    EXPECT_EQ(battle->LbHitCount->getPosition(), engine::Vec2(137, 499));
    EXPECT_EQ(battle->ActiveHero()->getcomboState(), 0);
    EXPECT_EQ(battle->ComboTimeBar->getPercentage(), 0.0f);

    battle->Timers.OpenComboWindow(1.6f);  // above the window: never counted down
    advance(0.5f);
    EXPECT_EQ(battle->ComboTime, 1.6f);
}

// The number pops in 0.05 s after the call with the count of the call, even
// when the count has moved on (the window closed) in between.
TEST_F(BattleFlow, HitCounterShowsTheCountOfItsCall) {
    GameScene* battle = Play(ModeStory);
    ASSERT_NE(battle, nullptr);
    battle->LbHitCount->setString("2");
    ChainOf(battle, 5);
    battle->CountComboEffect();
    // The count drops to 0 while the number is still on its way. The 5 expected below proves that
    // it was taken at the call and not read from HitCount when it popped in.
    battle->Score.ClearHits();
    advance(0.03f);
    EXPECT_EQ(battle->LbHitCount->getString(), "2") << "the old number until the fade-in ends";
    advance(0.04f);
    EXPECT_EQ(battle->LbHitCount->getString(), "5");
    // Called again with no new hit: the same number.
    ChainOf(battle, 5);
    battle->CountComboEffect();
    advance(0.06f);
    EXPECT_EQ(battle->LbHitCount->getString(), "5");
}

// A transformed hero's HUD is added anew: HP bars, ki bars, portrait, HP
// number, then the combo bar frame and bar, so the combo bar is drawn over
// the portrait where they meet. At battle start the portrait is drawn over it.
TEST_F(BattleFlow, TransformedHudDrawsTheComboBarOverThePortrait) {
    GameScene* battle = Play(ModeStory);
    ASSERT_NE(battle, nullptr);
    // Gives a part's place in the layer's child list; of two children with the same z-order the
    // later one is drawn on top. A part that is not on the layer fails the check and yields the
    // end position, and the test goes on.
    auto drawIndex = [battle](const engine::Node* node) {
        const auto& children = battle->getChildren();
        const auto at = std::find(children.begin(), children.end(), node);
        EXPECT_NE(at, children.end()) << "not on the screen layer";
        return at - children.begin();
    };
    Character* hero = battle->ActiveHero();
    EXPECT_GT(drawIndex(hero->SpriteAvatar), drawIndex(hero->SpriteComboBar)) << "battle start";
    EXPECT_GT(drawIndex(hero->SpriteAvatar), drawIndex(hero->BarCombo)) << "battle start";

    Character* next = battle->UpClassHero(hero, false, battle->PlayerData[0], false);
    // The old fighter is not held by a RefPtr here, so only the new one may be read after this
    // line.
    battle->Roster.ReplaceHero(0, next);
    const std::vector<const engine::Node*> order = {
        next->SpriteEmptyHp, next->BarLostHp,    next->BarHp, next->SpriteEmptyKi,  next->BarLostKi,
        next->BarKi,         next->SpriteAvatar, next->LbHp,  next->SpriteComboBar, next->BarCombo};
    // Comparing each part with the one before it fixes the whole order, as the indices have to
    // rise all the way from the empty HP bar to the combo bar.
    for (size_t i = 1; i < order.size(); ++i) {
        SCOPED_TRACE("part " + std::to_string(i));
        EXPECT_GT(drawIndex(order[i]), drawIndex(order[i - 1]));
    }
}

// The boss's next form: its bars float over its head (on the side it faces),
// its HUD parts are hidden, it cries out and is half again its record.
TEST_F(BattleFlow, TheBossFormFloatsItsBarsAndIsHalfAgainItsRecord) {
    GameScene* battle = Play(ModeBoss1);
    ASSERT_NE(battle, nullptr);
    ASSERT_FALSE(battle->Enemies.empty());
    Character* boss = battle->Enemies[0];
    DataHero record = battle->EnemyData[0];
    record.Hp = 1000.0f;
    boss->setHero(record);
    boss->SetHeroHp(1000.0f);  // the boss road refills it before the change
    boss->setHuongHero(-1);

    // The true marks the boss's change: half again the record, so 1000 becomes 1500, and a fixed
    // cry in place of a skill's name. The heroes' changes above pass false.
    Character* next = battle->UpClassHero(boss, true, record, false);
    battle->Roster.ReplaceEnemy(0, next);
    EXPECT_FLOAT_EQ(next->getHero().Hp, 1500.0f);
    EXPECT_FLOAT_EQ(next->GetHeroHp(), 1500.0f);
    EXPECT_EQ(next->LbHeroSkill->getString(), "Aghhhhhhhh!");
    EXPECT_EQ(next->getHuongHero(), -1);
    for (const engine::Node* hidden : std::vector<const engine::Node*>{
             next->LbHp, next->SpriteAvatar, next->SpriteEmptyKi, next->BarLostKi, next->BarKi}) {
        EXPECT_FALSE(hidden->isVisible());
    }
    // The offset follows the facing: 10 to the left for a boss that faces left, and 140 up. The
    // bars are in place but still transparent.
    const engine::Vec2 over = next->getPosition() + engine::Vec2(-10, 140);
    for (const engine::Node* bar :
         std::vector<const engine::Node*>{next->SpriteEmptyHp, next->BarLostHp, next->BarHp}) {
        EXPECT_EQ(bar->getOpacity(), 0);
        EXPECT_EQ(bar->getPosition(), over);
    }
}

// At the end of the intro every fighter's shadow rests 5 units under its body.
TEST_F(BattleFlow, ShadowsRestUnderTheBodiesAfterTheIntro) {
    for (int mode : {static_cast<int>(ModeStory), static_cast<int>(ModeFree)}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        GameScene* battle = StartSeeded(mode, kSeed);
        ASSERT_NE(battle, nullptr);
        battle->Gate.FreezeEnemies();
        advance(kIntro + 0.7f);  // the last enemy of the story has arrived at 2.0 s
        // A copy, so that adding the enemies for the loop does not change the battle's own list of
        // heroes.
        std::vector<Character*> fighters = battle->Heroes;
        fighters.insert(fighters.end(), battle->Enemies.begin(), battle->Enemies.end());
        for (const Character* fighter : fighters) {
            SCOPED_TRACE(fighter->GetHeroName());
            EXPECT_FLOAT_EQ(fighter->SpriteShadow->getPositionX(), fighter->getPositionX());
            EXPECT_FLOAT_EQ(fighter->SpriteShadow->getPositionY(), fighter->getPositionY() - 5.0f);
        }
    }
}

TEST_F(BattleFlow, WideStageCameraMovesOneStepAFrameEvenWhilePaused) {
    GameScene* battle = Play(ModeFree);
    ASSERT_NE(battle, nullptr);
    Character* hero = battle->ActiveHero();
    Character* enemy = battle->Enemies.at(0);
    battle->HoldFrame(GameScene::FrameHolder::PausePanel, true);
    hero->setPosition(2000.0f, 200.0f);
    enemy->setPosition(2300.0f, 200.0f);  // 300 apart: steps of 12
    const engine::Vec2 layer = battle->LayerBattle->getPosition();
    step();
    EXPECT_FLOAT_EQ(battle->LayerBattle->getPositionX(), layer.x - 12.0f);
    EXPECT_EQ(battle->LayerBattle->getPositionY(), layer.y);
    // The camera aims at the middle of the two, (2000 + 2300) / 2 = 2150, and brings it to the
    // screen's centre at 667: 667 - 2150 = -1483. The layer takes one step of 12 toward that in a
    // frame.
    EXPECT_EQ(battle->ViewPoint, engine::Vec2(667.0f - 2150.0f, 0.0f));
    advance(3.0f);
    // Exact equality holds because the last part of the way, shorter than a step, is covered by
    // setting the layer on the point.
    EXPECT_EQ(battle->LayerBattle->getPosition(), battle->ViewPoint) << "snapped once within a step";
}

TEST_F(BattleFlow, PauseLeavesTheFallenToTheirDeathAndFlipMirrorsTheGuardSpark) {
    GameScene* battle = Play(ModeStory);
    ASSERT_NE(battle, nullptr);
    Character* fallen = battle->Enemies.at(0);
    Character* standing = battle->Enemies.at(1);
    fallen->SetHeroHp(0.0f);
    const float fallenX = fallen->getPositionX(), standingX = standing->getPositionX();
    // Comes before the two moves are started. The standing fighter is paused and its new move
    // waits; the one without hit points is passed over and its move runs.
    battle->PauseAllAction();
    fallen->runAction(engine::MoveBy::create(1.0f, engine::Vec2(100.0f, 0.0f)));
    standing->runAction(engine::MoveBy::create(1.0f, engine::Vec2(100.0f, 0.0f)));
    // The move covers 100 units in 1 s, so about 50 by now; the check for more than 40 leaves room
    // for frame rounding.
    advance(0.5f);
    EXPECT_GT(fallen->getPositionX(), fallenX + 40.0f) << "a fallen fighter's death sequence goes on";
    EXPECT_EQ(standing->getPositionX(), standingX);
    battle->ResumeHeroById(standing->GetHeroId() + 100, battle->Enemies);
    advance(0.2f);
    EXPECT_EQ(standing->getPositionX(), standingX) << "an ID no fighter carries resumes nothing";
    battle->ResumeHeroById(standing->GetHeroId(), battle->Enemies);
    advance(0.2f);
    EXPECT_GT(standing->getPositionX(), standingX);
    battle->ResumeAllAction();

    Character* hero = battle->ActiveHero();
    hero->setHuongHero(-1);
    battle->FlipXHero(hero);
    // The sign mirrors the spark for a hero facing left, while its size stays 1.1 on both axes.
    EXPECT_FLOAT_EQ(hero->SpriteDef->getScaleX(), -1.1f);
    EXPECT_FLOAT_EQ(hero->SpriteDef->getScaleY(), 1.1f);
}
