// The battle's frame loop (a prelude, then the scripted, round-change or
// normal branch), the start sequence, the camera of the scrolling stage, and
// the pause, facing and defence-rate services the other parts call.

#include <algorithm>
#include <cmath>

#include "battle/BattleLayout.h"
#include "battle/BattleModes.h"
#include "battle/BattleResultStore.h"
#include "battle/FlowActions.h"
#include "battle/FlowRules.h"
#include "battle/GameScene.h"
#include "common/SettingsKeys.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "fighter/Character.h"

using namespace battle;
using namespace battle::flow;

namespace {

// Tags of the sequences the frame loop starts once per state change.
constexpr int kActionBarHideTag = 8101;
constexpr int kFloatingBarFadeTag = 8102;
constexpr int kSurvivalBannerTag = 8103;

// Thinks() compares states by number, so this bound depends on the order in which the HeroState
// values are declared.
constexpr int kLastAttackState = HeroStateAttackFinish2;

// A fighter is handed to the AI while it has hit points and its state is numbered no higher than
// the last attack state, HeroStateToIdle excepted. A state added to the enumeration therefore
// changes who thinks, depending on where it is inserted.
bool Thinks(const Character* fighter) {
    const int state = fighter->getheroActionState();
    return state != HeroStateToIdle && state <= kLastAttackState && fighter->GetHeroHp() > 0.0f;
}

// Horizontal distances are written in design units and scaled here, so the thresholds fit the
// screen in use.
float Visible(float units) {
    return DesignX(units);
}

// Moves a strip 24 units left per call, whatever the frame time, and puts it back once it has
// passed the left limit. With reference 1000, span 1456 and a scale of 1, a strip set to 2456
// moves 122 times, down to -472, which is below the limit of -456. The next call sets it to 2456
// again.
void MoveStrip(engine::Sprite* strip, float reference, float span) {
    if (strip == nullptr) return;
    if (strip->getPositionX() >= reference - Visible(span)) {
        strip->setPositionX(strip->getPositionX() - Visible(24.0f));
    } else {
        strip->setPositionX(reference + Visible(span));
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Frame loop

void GameScene::update(float dt) {
    // The flag is set before the store is tried, so a failure does not bring the attempt back on
    // the next frame. On failure the frame ends here, before the prelude and the branches.
    if (!ResultCleared) {
        // A battle that ends without a result of its own never hands on the last one's.
        ResultCleared = true;
        if (!StoreWinStar(0)) {
            LeaveUnstartable();
            return;
        }
    }
    // The prelude stands outside the pause tests, so the marker and the wide stage's camera are
    // brought up to date on paused frames too.
    FramePrelude();
    // At most one branch runs per frame. A running script wins over a round change, and a pause
    // stops all three. A round change on the wide stage runs none of them, because the second
    // branch asks for the narrow stage and the third for no round change.
    if (IsActionRunning() && !IsPauseGame()) {
        ScriptedFrame(dt);
    } else if (IsNextRound() && !IsPauseGame() && !IsWideStage) {
        RoundChangeFrame(dt);
    } else if (!IsPauseGame() && !IsNextRound()) {
        NormalFrame(dt);
    }
}

void GameScene::FramePrelude() {
    Character* hero = ActiveHero();
    if (hero == nullptr) return;
    if (HasHeroMarker(ModeGame) && LbPlayer != nullptr) {
        LbPlayer->setPosition(hero->getPositionX(), hero->getPositionY() + DesignY(120.0f));
    }
    // The attack button's distance decides for the buttons as a group: they turn see-through while
    // the living hero is within 250 units of it. A fallen hero leaves them as they were.
    if (!IsWideStage && hero->GetHeroHp() > 0.0f) {
        Hud.SeeThroughButtons(Distance(hero->getPosition(), BtAttack->getPosition()) <= Visible(250.0f));
    }
    if (IsWideStage) UpdateBackGroundImage();
}

// While a script runs, fighters are not stepped from here and no AI thinks. What advances is the
// moving scenery and the defend wait.
void GameScene::ScriptedFrame(float dt) {
    const engine::Vec2 centre = Centre();
    Character* hero = ActiveHero();
    if (!IsWideStage) {
        MoveStrip(SpecEffect1, centre.x, 1456.0f);
        MoveStrip(SpecEffect2, centre.x, 1456.0f);
    } else if (!Enemies.empty() && hero != nullptr) {
        const engine::Vec2 at = hero->getPosition();
        const engine::Vec2 enemy = Enemies.front()->getPosition();
        const float d = Distance(at, enemy);
        // The side is 1 when the hero stands right of the first enemy and -1 otherwise, equal
        // positions included. With the hero at 1000, the enemy at 400 and a scale of 1, SpecialBg1
        // goes to 1150, behind the hero, and SpecialBg2 to -130, on the enemy's side.
        const float side = at.x > enemy.x ? 1.0f : -1.0f;
        SpecialBg1->setPositionX(at.x + side * Visible(150.0f));
        SpecialBg2->setPositionX(SpecialBg1->getPositionX() - side * Visible(1280.0f));
        const float reference = at.x + Visible(d) * static_cast<float>(hero->getHuongHero());
        // The wide stage runs four strips with twice the narrow stage's span, around a point that
        // is worked out again per frame from the hero's place and facing.
        for (engine::Sprite* strip : {SpecEffect1, SpecEffect2, SpecEffect3, SpecEffect4}) {
            MoveStrip(strip, reference, 2912.0f);
        }
    }
    // This stands after both stage cases, so the defend wait runs down during a script even when
    // the wide stage has no enemy or no hero to place the scenery by.
    Timers.StepDefendWait(dt);
}

// Between rounds the heroes are still stepped, so the player can walk, but enemies are neither
// stepped nor allowed to think until the round change ends.
void GameScene::RoundChangeFrame(float dt) {
    if (BtSkill->isVisible()) BtSkill->setVisible(false);
    // The opacity test makes this a one-time step per change. The actions are stopped first, since
    // a fade still running would write its own opacity over the 0.
    if (KiCoolDown->getOpacity() != 0) {
        KiCoolDown->stopAllActions();
        KiCoolDown->setOpacity(0);
    }
    ComboWindowStep(dt);
    // The loop goes by index and reads the size again on each pass, so it holds no iterator that a
    // change to Heroes during a step could invalidate.
    for (size_t i = 0; i < Heroes.size(); ++i) StepFighter(Heroes[i], dt);
    WalkToNextRound(dt);
    // The tagged sequence on LbRound stands for the whole banner. While it runs, later frames do
    // not start a second one, and its last call hides BgRound, which then fails the visibility
    // test.
    if (IsSurvivalMode(ModeGame) && BgRound != nullptr && BgRound->isVisible() &&
        LbRound->getActionByTag(kSurvivalBannerTag) == nullptr) {
        BgRound->runAction(
            engine::Sequence::create(Wait(2.0f), ScaleToDesign(0.1f, 1.0f, 0.0f), engine::FadeOut::create(0.1f)));
        // The enemies are released after 2 s, at the start of the 0.3 s fade, so the banner is
        // still disappearing when they begin to run.
        auto* banner = engine::Sequence::create(
            Wait(2.0f), Call([this] { SurvivalRelease(); }),
            engine::Spawn::create(engine::FadeOut::create(0.3f), ScaleToDesign(0.3f, 1.5f, 0.0f)), Call([this] {
                LbRound->setVisible(false);
                BgRound->setVisible(false);
                SetDesignScale(LbRound, 20.0f);
            }));
        banner->setTag(kSurvivalBannerTag);
        LbRound->runAction(banner);
    }
}

// Scrolls the story stage under a hero walking at its right edge and ends the round change once
// the grounds have moved far enough.
void GameScene::WalkToNextRound(float dt) {
    Character* hero = ActiveHero();
    if (hero == nullptr) return;
    const DesignSize frame = DesignSize::Current();
    const float W = frame.visible.width;
    const float x = hero->getPositionX();
    // What follows, the countdown included, needs a story mode and the hero in a band near the
    // right edge. With a visible width of 1280 and a scale of 1, the band is 1130 to 1225.
    if (x < W - Visible(150.0f) || x > W - Visible(55.0f) || !IsStoryMode(ModeGame)) return;

    // The run factor multiplies the step, so a hero with factor 2 scrolls the grounds 6 units per
    // frame instead of 3.
    const float s = Visible(3.0f) * hero->getIsRun();
    const HeroState state = hero->State();
    if (IsRightMove(state)) {
        // The hero gets the same leftward step as both grounds, which offsets its own walk so that
        // the scenery passes instead of the hero leaving the band. The left-move branch shifts
        // just the grounds back.
        hero->MoveHeroAll(-s, 0.0f, hero->getHuongHero());
        BackGround2->setPositionX(BackGround2->getPositionX() - s);
        BackGround1->setPositionX(BackGround1->getPositionX() - s);
        Character* partner = HasHeroMarker(ModeGame) ? Partner() : nullptr;
        if (partner != nullptr && partner->GetHeroHp() > 0.0f) {
            // The walk is started on the change into HeroStateMoveRight. Without this test Run()
            // or Walk() would be called again on each frame of the scroll.
            if (partner->getheroActionState() != HeroStateMoveRight) {
                partner->setHuongHero(1);
                FlipXHero(partner);
                partner->setheroActionState(HeroStateMoveRight);
                // A partner behind the hero takes over the hero's pace and run factor to keep up.
                // One level with or ahead of the hero walks at factor 1.
                if (partner->getPositionX() < x) {
                    if (hero->getIsRun() >= 2.0f) {
                        partner->Run();
                    } else {
                        partner->Walk();
                    }
                    partner->setIsRun(hero->getIsRun());
                } else {
                    partner->Walk();
                    partner->setIsRun(1.0f);
                }
            }
            // This is outside the start test because the partner has to be shifted with the ground
            // on each scrolling frame, not just on the first.
            partner->MoveHeroAll(-s, 0.0f, partner->getHuongHero());
        }
    } else if (IsLeftMove(state)) {
        BackGround2->setPositionX(BackGround2->getPositionX() + s);
        BackGround1->setPositionX(BackGround1->getPositionX() + s);
    }

    const float b1 = BackGround1->getPositionX();
    const float b2 = BackGround2->getPositionX();
    const bool even = Round % 2 == 0;
    // Either ground may be the leading one, so both pairings are tested. The two limits lie 2272
    // units apart in both cases: 196 and 2468 in even rounds, -1136 and 1136 in odd ones. At scale
    // 1, round 2 ends with the grounds at 190 and 2460.
    const bool walked =
        even ? (b2 <= Visible(196.0f) && b1 <= Visible(2468.0f)) || (b1 <= Visible(196.0f) && b2 <= Visible(2468.0f))
             : (b2 <= -Visible(1136.0f) && b1 <= Visible(1136.0f)) ||
                   (b1 <= -Visible(1136.0f) && b2 <= Visible(1136.0f));
    if (ImgGoes->isVisible() && walked) {
        // A ground that has gone out on the left is put back on the right for the next walk. With
        // one at -1136 and the other at 1136, the first goes to 3407, 2271 units right of the
        // second, so the order of the two swaps.
        if (b2 <= -Visible(1136.0f)) BackGround2->setPositionX(Visible(3407.0f));
        if (BackGround1->getPositionX() <= -Visible(1136.0f)) BackGround1->setPositionX(Visible(3407.0f));
        Gate.EndRoundChange();
        ImgGoes->stopAllActions();
        // RoundStart() comes 1.2 s after the round change is closed: a 0.2 s fade, then a 1 s
        // wait.
        ImgGoes->runAction(
            engine::Sequence::create(engine::FadeOut::create(0.2f), Wait(1.0f), Call([this] { RoundStart(); })));
    }

    if (ClockOf(ModeGame) == BattleClock::CountDown) {
        if (StepBattleClock(dt)) ShowClock(false);
        // ResultStarted keeps the later frames with a zero clock from ending the battle again. On
        // time-out the result is 0 if CheckHeroDie() holds and 1 otherwise.
        if (TimeCount == 0 && !ResultStarted) EndBattle(CheckHeroDie() ? 0 : 1, "");
    }
}

void GameScene::RoundStart() {
    ImgGoes->setVisible(false);
    ShowActionButton(true);
    Character* partner = HasHeroMarker(ModeGame) ? Partner() : nullptr;
    // A living partner was left in its walking state by WalkToNextRound(), so it is turned right,
    // set idle and given a short AI wait. A fallen one is left alone.
    if (partner != nullptr && partner->GetHeroHp() > 0.0f) {
        partner->setHuongHero(1);
        FlipXHero(partner);
        partner->setheroActionState(HeroStateIdle);
        partner->setAIControl(AIActionWait);
        partner->setTimeFinish(0.01f);
    }
    const Character* hero = ActiveHero();
    if (hero == nullptr) return;
    const float heroX = hero->getPositionX();
    for (size_t k = 0; k < Enemies.size(); ++k) {
        Character* enemy = Enemies[k];
        enemy->SetVisiableHero(true);
        enemy->setheroActionState(HeroStateBusy);
        // The target is relative to the hero and depends on the enemy's facing. With the hero at
        // 1200 and a scale of 1, a left-facing enemy runs to 1200 to 1400 and a right-facing one
        // to 250 to 550.
        const float x =
            enemy->getHuongHero() < 0
                ? std::trunc(heroX + static_cast<float>(engine::random(0, static_cast<int>(Visible(200.0f)))))
                : std::trunc(heroX - static_cast<float>(engine::random(static_cast<int>(Visible(650.0f)),
                                                                       static_cast<int>(Visible(950.0f)))));
        // The second argument staggers the entries: the first enemy starts at once, the second
        // after 0.3 s, the third after 0.6 s.
        enemy->runWithDirection(engine::Vec2(x, enemy->getPositionY()), 0.3f * static_cast<float>(k));
    }
}

// Called from the banner sequence of RoundChangeFrame(). The round change is closed before the
// enemies are sent in.
void GameScene::SurvivalRelease() {
    Gate.EndRoundChange();
    ShowActionButton(true);
    const engine::Vec2 centre = Centre();
    const float W = DesignSize::Current().visible.width;
    for (size_t k = 0; k < Enemies.size(); ++k) {
        Character* enemy = Enemies[k];
        enemy->setheroActionState(HeroStateBusy);
        // Enemies stay on the side they face away from, at least 300 units from the centre and 65
        // from the edge. With a width of 1280, centre 640 and scale 1, the ranges are 940 to 1215
        // and 65 to 340. Half the width has to exceed 365 units, or the bounds cross.
        const int x =
            enemy->getHuongHero() < 0
                ? engine::random(static_cast<int>(centre.x + Visible(300.0f)), static_cast<int>(W - Visible(65.0f)))
                : engine::random(static_cast<int>(Visible(65.0f)), static_cast<int>(centre.x - Visible(300.0f)));
        enemy->runWithDirection(engine::Vec2(static_cast<float>(x), enemy->getPositionY()),
                                0.3f * static_cast<float>(k));
    }
}

// Timers and the combo window go first, then heroes, then enemies. The win check is last, so it
// sees what this frame's updates did to both sides.
void GameScene::NormalFrame(float dt) {
    TickTutorialTimer(dt);

    Character* hero = ActiveHero();
    // The action bar goes 0.5 s after the combo state is back at 0. The tag on its first button
    // marks the wait as running; without it a new wait would be started on each frame in between.
    if (hero != nullptr && hero->getcomboState() == 0 && !ActionBar.empty() && ActionBar[0]->isVisible() &&
        ActionBar[0]->getActionByTag(kActionBarHideTag) == nullptr) {
        auto* hide = engine::Sequence::create(Wait(0.5f), Call([this] { ShowActionBar(false); }));
        hide->setTag(kActionBarHideTag);
        ActionBar[0]->runAction(hide);
    }

    // The mode test comes first, so the change cooldown does not run in modes without a second
    // hero.
    if (IsTwoHeroMode(ModeGame) && Timers.StepChangeCooldown(dt)) {
        // Both heroes must be standing when the cooldown ends, as there would be nobody to change
        // to otherwise. If one has fallen the button is not shown here.
        if (Heroes.size() >= 2 && Heroes[0]->GetHeroHp() > 0.0f && Heroes[1]->GetHeroHp() > 0.0f &&
            BtChange != nullptr) {
            BtChange->setVisible(true);
            Holds.Own(BtChange, true);
        }
    }

    ComboWindowStep(dt);
    if (!IsWideStage) SetIndexActtack();

    for (size_t i = 0; i < Heroes.size(); ++i) {
        Character* fighter = Heroes[i];
        // The update comes before the AI test, so a hero felled or put into another state by its
        // own update is judged by the new state.
        StepFighter(fighter, dt);
        // The hero at IndexHero is the player's and is left out. The mode test depends on the
        // order of the mode values: those from ModeTeam on get no hero AI here.
        if (ModeGame < ModeTeam && static_cast<int>(i) != IndexHero && Thinks(fighter)) {
            AIntelligence(fighter, Enemies, true);
            AIFinishThink(fighter, dt);
        }
    }
    for (size_t i = 0; i < Enemies.size(); ++i) {
        Character* enemy = Enemies[i];
        StepFighter(enemy, dt);
        FadeFloatingBar(enemy);
        // Asked again for each enemy, because the enemy before it may just have felled the last
        // hero. Boss modes skip the question, and their enemies go on thinking.
        const bool heroesStanding = IsBossMode(ModeGame) || !CheckHeroDie();
        // The tutorial freeze holds back the thinking alone; the update and the bar fade above
        // have already run.
        if (Thinks(enemy) && !IsTutorialFreeze() && heroesStanding) {
            AIntelligence(enemy, Heroes, true);
            AIFinishThink(enemy, dt);
        }
    }
    CheckWinGame(dt);
}

void GameScene::StepFighter(Character* fighter, float dt) {
    fighter->update(dt);
    // On the narrow stage the drawing order follows the fighter's height on the screen, so it is
    // set again after each update. On the wide stage the order given elsewhere stays.
    if (!IsWideStage) fighter->SetAllOrder(FighterDepth(DesignSize::Current().visible.height, fighter->getPositionY()));
}

// Starts the fade of an enemy's over-head bar when it is fully opaque and the enemy is not hurt,
// dead or in HeroStateFlyChange. Once the fade has lowered the opacity, the 255 test keeps this
// from starting again until something makes the bar opaque.
void GameScene::FadeFloatingBar(Character* enemy) {
    const int state = enemy->getheroActionState();
    if (enemy->GetHeroHp() <= 0.0f || !enemy->getIsMoveBar() || enemy->SpriteEmptyHp == nullptr ||
        enemy->SpriteEmptyHp->getOpacity() != 255 || state == HeroStateHurt || state == HeroStateDead ||
        state == HeroStateFlyChange || enemy->SpriteEmptyHp->getActionByTag(kFloatingBarFadeTag) != nullptr) {
        return;
    }
    // Each bar gets a sequence of its own from this lambda. The tag is looked up on SpriteEmptyHp,
    // which speaks for all three bars.
    auto fade = [](float out) {
        auto* sequence = engine::Sequence::create(Wait(1.5f), engine::FadeOut::create(out));
        sequence->setTag(kFloatingBarFadeTag);
        return sequence;
    };
    enemy->SpriteEmptyHp->runAction(fade(0.1f));
    RunIfPresent(enemy->BarLostHp, fade(0.05f));
    RunIfPresent(enemy->BarHp, fade(0.1f));
}

// Does nothing until the timer reports that the combo window has run out. Then the hero's combo
// state returns to 0, which in turn lets NormalFrame() hide the action bar, and the counter
// closes.
void GameScene::ComboWindowStep(float dt) {
    if (!Timers.StepComboWindow(dt)) return;
    if (Character* hero = ActiveHero()) hero->setcomboState(0);
    for (engine::Label* label : {LbHitCount, LbHits}) label->setBMFontFilePath("fonts/RedFont.fnt");
    LbHitCount->setPosition(At(-530.0f, 115.0f));
    LbHits->setPosition(At(-530.0f, 112.0f));
    LbHits->runAction(ScaleToDesign(0.05f, 1.1f, 0.0f));
    // The hits are cleared after the label has shrunk to zero height, so the reset number is not
    // seen. CountComboEffect() stops this action, so a hit it shows within the 0.05 s also cancels
    // the clearing.
    LbHitCount->runAction(engine::Sequence::create(ScaleToDesign(0.05f, 1.1f, 0.0f), Call([this] {
                                                       Score.ClearHits();
                                                       LbHitCount->setString(std::to_string(HitCount));
                                                   })));
    // The bar is emptied after it has faded out, which hides the jump to 0.
    ComboTimeBar->runAction(
        engine::Sequence::create(engine::FadeOut::create(0.05f), Call([this] { ComboTimeBar->setPercentage(0.0f); })));
}

// ---------------------------------------------------------------------------
// Start sequence

void GameScene::BeforGameStart() {
    HeroesRunIn();
    EnemiesRunIn();
    RunStartGame(0.0f);
    // The hand-over comes after the title of RunStartGame(), whose steps add up to 2.05 s with no
    // delay: 0.5, 0.05, 0.05, 0.05, 0.7 and 0.7. A longer title needs a longer wait here.
    runAction(engine::Sequence::create(Wait(2.3f), Call([this] { HandOverAfterIntro(); })));
}

// The heroes run to their start places (in the boss modes only the first)
// and their bars to their slots.
void GameScene::HeroesRunIn() {
    const float H = DesignSize::Current().visible.height;
    const engine::Vec2 centre = Centre();
    for (size_t i = 0; i < Heroes.size(); ++i) {
        Character* hero = Heroes[i];
        const int slot = static_cast<int>(i);
        if (!IsBossMode(ModeGame) || slot == 0) {
            hero->RunInToRest(GetRunPointHero(slot, false), 0.3f * static_cast<float>(i));
        }
        // This applies to heroes that do not run in as well, so a waiting second hero is also busy
        // during the intro.
        hero->setheroActionState(HeroStateBusy);
        MoveHudToSlot(hero, slot, false, 0.8f, false);
        if (!IsWideStage) {
            // The order comes from a fixed row, 150 units under the centre for slot 0 and 200 for
            // the others, not from where the hero stands at this moment.
            hero->SetAllOrder(FighterDepth(H, centre.y - DesignY(slot == 0 ? 150.0f : 200.0f)));
        }
    }
}

// The enemies run in: to a random place on their side of the narrow stage,
// to their start places on the wide one; over-head bars follow them.
void GameScene::EnemiesRunIn() {
    const float H = DesignSize::Current().visible.height;
    const engine::Vec2 centre = Centre();
    const float W = DesignSize::Current().visible.width;
    for (size_t k = 0; k < Enemies.size(); ++k) {
        Character* enemy = Enemies[k];
        const int slot = static_cast<int>(k);
        const float delay = 0.3f * static_cast<float>(k);
        const float facing = static_cast<float>(enemy->getHuongHero());
        enemy->setheroActionState(HeroStateBusy);
        // Zero means that no over-head bar is to be moved, which is what remains for wide-stage
        // enemies whose bars go to a HUD slot.
        float barRise = 0.0f;
        if (!IsWideStage) {
            const int x =
                facing < 0
                    ? engine::random(static_cast<int>(centre.x + Visible(300.0f)), static_cast<int>(W - Visible(65.0f)))
                    : engine::random(static_cast<int>(Visible(65.0f)), static_cast<int>(centre.x - Visible(300.0f)));
            enemy->RunInToRest(engine::Vec2(static_cast<float>(x), enemy->getPositionY()), delay);
            enemy->SetAllOrder(FighterDepth(H, enemy->getPositionY()));
            barRise = 130.0f;
        } else {
            const engine::Vec2 run = GetRunPointHero(slot, true);
            enemy->RunInToRest(run, delay);
            if (HasOverheadEnemyBar(ModeGame)) {
                barRise = 150.0f;
            } else {
                MoveHudToSlot(enemy, slot, true, 0.8f, false);
            }
        }
        if (barRise > 0.0f) {
            // The over-head bar waits, still transparent; the first hit puts it over the fighter.
            const engine::Vec2 over(centre.x + Visible(10.0f) * facing, enemy->getPositionY() + DesignY(barRise));
            for (engine::Node* bar :
                 {static_cast<engine::Node*>(enemy->SpriteEmptyHp), static_cast<engine::Node*>(enemy->BarLostHp),
                  static_cast<engine::Node*>(enemy->BarHp)}) {
                RunIfPresent(bar, engine::MoveTo::create(0.8f, over));
            }
        }
    }
}

// The intro's end: play is the player's, with the pause (and change) button
// and the pad and buttons grown to their sizes.
void GameScene::HandOverAfterIntro() {
    // The intro's script is ended first; until then the frame loop has been in its scripted
    // branch.
    EndScript(ScriptHolder::Intro);
    Holds.Own(BtPause, true);
    BtPause->setVisible(true);
    if (IsTwoHeroMode(ModeGame) && BtChange != nullptr) {
        BtChange->setVisible(true);
        Holds.Own(BtChange, true);
    }
    if (HasHeroMarker(ModeGame) && LbPlayer != nullptr) {
        LbPlayer->setVisible(true);
        if (const Character* hero = ActiveHero()) {
            LbPlayer->setPosition(hero->getPositionX(), hero->getPositionY() + DesignY(120.0f));
        }
    }
    GamePad->runAction(ScaleToDesign(0.2f, 0.7f));
    PadButton->runAction(ScaleToDesign(0.2f, 1.0f));
    BtAttack->runAction(ScaleToDesign(0.2f, 1.0f));
    BtKi->runAction(engine::Sequence::create(ScaleToDesign(0.2f, 1.0f), engine::Show::create()));
}

// Plays the opening title after the given delay, then shows the clock and, in survival, the score
// labels. Its length is tied to the wait in BeforGameStart().
void GameScene::RunStartGame(float delay) {
    ImgBattle->setVisible(true);
    ImgBattle->runAction(engine::Sequence::create(
        Wait(delay), engine::Spawn::create(engine::FadeTo::create(0.5f, 200), ScaleToDesign(0.2f, 1.3f)), Wait(0.05f),
        ScaleToDesign(0.05f, 1.5f), ScaleToDesign(0.05f, 1.3f), Wait(0.7f),
        engine::Spawn::create(engine::MoveTo::create(0.7f, At(0.0f, 160.0f)), ScaleToDesign(0.7f, 0.9f),
                              engine::FadeOut::create(0.7f)),
        Call([this] {
            // The title is left huge, centred, transparent and hidden, the state from which the
            // sequence above can fade and shrink it in again.
            SetDesignScale(ImgBattle, 20.0f);
            ImgBattle->setVisible(false);
            ImgBattle->setPosition(Centre());
            ImgBattle->setOpacity(0);
            // Modes outside this range show no clock or counters here. The test depends on the
            // order of the mode values.
            if (ModeGame < ModeStoryTimed || ModeGame > ModeArena) return;
            if (IsSurvivalMode(ModeGame)) {
                for (engine::Label* label : {LbExpScore, LbExpValue, LbEnemy, LbEnemyCount}) {
                    if (label == nullptr) continue;
                    label->setVisible(true);
                    label->runAction(engine::FadeTo::create(0.2f, 255));
                }
            }
            RunIfPresent(LbTime,
                         engine::Spawn::create(engine::FadeIn::create(0.15f), ScaleToDesign(0.3f, 1.15f, 1.0f)));
        })));
}

// ---------------------------------------------------------------------------
// Camera

void GameScene::UpdateBackGroundImage() {
    Character* hero = ActiveHero();
    if (hero == nullptr) return;
    setViewpointCenter(hero->getPosition());
    // Without an enemy the camera still follows the hero, but the grounds and special backgrounds
    // stay put, as their places are worked out from both fighters.
    if (Enemies.empty()) return;
    const Character* enemy = Enemies.front();
    const float d = Distance(hero->getPosition(), enemy->getPosition());
    const LeapFrog moved =
        LeapFrogBackgrounds(BackGround1->getPositionX(), BackGround2->getPositionX(), hero->getPositionX(),
                            enemy->getPositionX(), d, DesignSize::Current().visible.width);
    // The result names one ground, so at most one of the two is moved per frame. A copy number
    // other than 1 or 2 moves neither.
    if (moved.copy == 1) BackGround1->setPositionX(moved.x);
    if (moved.copy == 2) BackGround2->setPositionX(moved.x);
    // ScriptedFrame() places these two by the same formula during a script, so they are left to it
    // then. On a pause they keep their last place.
    if (!IsActionRunning() && !IsPauseGame()) {
        const float side = hero->getPositionX() > enemy->getPositionX() ? 1.0f : -1.0f;
        SpecialBg1->setPositionX(hero->getPositionX() + side * Visible(150.0f));
        SpecialBg2->setPositionX(SpecialBg1->getPositionX() - side * Visible(1280.0f));
    }
}

// Gathers the facts the aim depends on and leaves the decision to AimCamera(). The given point
// stands for the hero's position, while facing and death are read from the active hero.
void GameScene::setViewpointCenter(engine::Vec2 point) {
    const Character* hero = ActiveHero();
    if (hero == nullptr) return;
    CameraInput in;
    in.hero = point;
    in.heroFacing = hero->getHuongHero();
    in.heroDead = hero->getheroActionState() == HeroStateDead;
    in.scripted = IsActionRunning();
    if (!Enemies.empty()) {
        const Character* enemy = Enemies.front();
        in.hasEnemy = true;
        in.enemy = enemy->getPosition();
        in.enemyFacing = enemy->getHuongHero();
        in.enemyDead = enemy->getheroActionState() == HeroStateDead;
    }
    const CameraAim aim = AimCamera(in, DesignSize::Current().visible, Centre());
    ViewPoint = aim.viewPoint;
    // The layer's next place is worked out from its present one, the aim and a step size in design
    // units, so the camera approaches the aim over several frames.
    LayerBattle->setPosition(StepCamera(LayerBattle->getPosition(), ViewPoint, Visible(aim.stepUnits)));
}

// ---------------------------------------------------------------------------
// Pause, facing, defence rate

void GameScene::PauseAllAction() {
    for (const std::vector<Character*>* side : {&Enemies, &Heroes}) {
        for (Character* fighter : *side) {
            if (fighter->GetHeroHp() > 0.0f) fighter->PauseHero();
        }
    }
}

void GameScene::ResumeAllAction() {
    for (const std::vector<Character*>* side : {&Enemies, &Heroes}) {
        for (Character* fighter : *side) {
            // The test is made at resume time, so a fighter whose hit points reached 0 since the
            // pause is not resumed.
            if (fighter->GetHeroHp() > 0.0f) fighter->ResumeHero();
        }
    }
}

// Resumes the living fighters of the given list with this id. The search does not stop at the
// first match, so two with the same id are both resumed.
void GameScene::ResumeHeroById(int heroId, const std::vector<Character*>& fighters) {
    for (Character* fighter : fighters) {
        if (fighter->GetHeroHp() > 0.0f && fighter->GetHeroId() == heroId) fighter->ResumeHero();
    }
}

// The order matters: the enemy's level goes first, and the AI mode is the enemy's. BossFormStats()
// passes the new boss as the enemy.
int GameScene::SetDefRate(Character* hero, Character* enemy) {
    return DefenceRate(enemy->GetHeroLv(), hero->GetHeroLv(), enemy->getAIMode());
}

// Set the facing before calling this, since it is read here. A facing of -1 gives SpriteDef a
// horizontal scale of -1.1, which mirrors it.
void GameScene::FlipXHero(Character* fighter) {
    fighter->SetScaleEditHero();
    if (fighter->SpriteDef != nullptr) {
        SetDesignScale(fighter->SpriteDef, 1.1f * static_cast<float>(fighter->getHuongHero()), 1.1f);
    }
}

// ---------------------------------------------------------------------------
// Hit counter

void GameScene::CountComboEffect() {
    // One look of the counter, for hit counts up to and including upTo. An upTo of 0 marks the
    // open last band. The caption values are for LbHits, the rest for the number.
    struct Band {
        int upTo;
        const char* font;
        float captionFirstX, captionFirstY, captionEnd;
        float x, y;
        float firstX, firstY, endX, endY;
    };
    static const Band kBands[] = {
        {6, "fonts/HitText.fnt", 1.0f, 1.0f, 0.9f, 137, 499, 1.0f, 1.25f, 0.9f, 1.1f},
        {13, "fonts/GoldFont.fnt", 1.0f, 1.1f, 0.9f, 132, 496, 1.15f, 1.35f, 1.0f, 1.15f},
        {20, "fonts/ComboFont.fnt", 1.0f, 1.2f, 0.9f, 134, 496, 0.85f, 1.2f, 0.75f, 1.0f},
        {0, "fonts/ComboFont.fnt", 1.1f, 1.3f, 1.0f, 133, 495, 1.0f, 1.35f, 0.85f, 1.1f},
    };
    const int n = HitCount;
    // The last band stands unless an earlier one matches, and the bands must be in rising order
    // because the first match wins. So 6 hits take the first band, 7 and 13 the second, 20 the
    // third and 21 the last.
    const Band* band = &kBands[3];
    for (const Band& b : kBands) {
        if (b.upTo > 0 && n <= b.upTo) {
            band = &b;
            break;
        }
    }
    // Stopping the labels and the bar also drops a closing animation begun by ComboWindowStep(),
    // which would otherwise clear the hits in the middle of a new count.
    LbHits->stopAllActions();
    LbHitCount->stopAllActions();
    ComboTimeBar->stopAllActions();
    LbHitCount->setBMFontFilePath(band->font);
    // The caption's font is set again because closing the window changes it to the red one.
    LbHits->setBMFontFilePath("fonts/HitText.fnt");
    LbHits->runAction(
        engine::Sequence::create(engine::Spawn::create(engine::FadeIn::create(0.05f),
                                                       ScaleToDesign(0.05f, band->captionFirstX, band->captionFirstY)),
                                 Wait(0.05f), ScaleToDesign(0.05f, band->captionEnd)));
    // The number is put back in place on each call, as closing the window moves it away and the
    // bands differ slightly in position.
    LbHitCount->setPosition(DesignSize::Current().Point(band->x, band->y));
    LbHitCount->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeIn::create(0.05f), ScaleToDesign(0.05f, band->firstX, band->firstY)),
        // The count of this call, not of the moment the text changes.
        Call([label = engine::RefPtr<engine::Label>(LbHitCount), n] { label->setString(std::to_string(n)); }),
        Wait(0.05f), ScaleToDesign(0.05f, band->endX, band->endY)));
    ComboTimeBar->runAction(
        engine::Spawn::create(engine::ProgressFromTo::create(0.1f, 0.0f, 100.0f), engine::FadeIn::create(0.05f)));
}
