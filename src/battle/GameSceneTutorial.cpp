// The battle tutorial of the first battle: the six lesson scripts, the
// lesson timer and the skip; the overlay and the tip panel they drive are
// LessonOverlay's. A lesson script is one sequence of
// waits and callbacks on one node (the band in lesson 0, the dim after it):
// stopping that node's actions cancels the rest of the script.

#include <functional>
#include <utility>
#include <vector>

#include "battle/BattleLayout.h"
#include "battle/ControlStore.h"
#include "battle/GameScene.h"
#include "battle/TutorialRules.h"
#include "common/DesignNodes.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "fighter/Character.h"

using namespace battle;

namespace {

// The not-saved lines stay up this long over the start banner.
constexpr float kNotSavedShown = 3.0f;
// Offsets handed to At for the place where FirstEnemyEnters sends the first enemy.
constexpr float kEnemyEntryDx = 50, kEnemyEntryDy = -160;
// Vertical offset from which the move lesson works out the hero's draw depth.
constexpr float kHeroDepthDy = -150;
// Marks of ActionBar hidden when the combo lesson starts, and also by the common clean-up of a
// skip.
constexpr size_t kComboLessonMarks = 2;
constexpr size_t kKiLessonMarks = 5;

// (t, callback) pairs, t counted from the start of the script.
using Script = std::vector<std::pair<float, std::function<void()>>>;

// Runs the script on `node`, after `lead` (an action that opens the script
// and takes its own time) when there is one.
void RunScript(engine::Node* node, const Script& script, engine::FiniteTimeAction* lead = nullptr) {
    // Turns times counted from the start into gaps between neighbours. Entries at 0.4, 0.6 and 2.6
    // become waits of 0.4, 0.2 and 2.0. Entries must therefore stand in ascending order, or a wait
    // would come out negative.
    engine::Vector<engine::FiniteTimeAction*> steps;
    float t = 0.0f;
    if (lead != nullptr) {
        steps.pushBack(lead);
        // The clock starts at the length of the lead, so the times of the script still count from
        // its very start. The first entry must not be earlier than the end of the lead: with a
        // lead of 0.2 and an entry at 0.2 the first wait is 0.
        t = lead->getDuration();
    }
    for (const auto& [at, callback] : script) {
        steps.pushBack(engine::DelayTime::create(at - t));
        steps.pushBack(engine::CallFunc::create(callback));
        t = at;
    }
    node->runAction(engine::Sequence::create(steps));
}

}  // namespace

// ---------------------------------------------------------------------------
// Control tip panel

void GameScene::CreateTipsControl() {
    Lesson.BuildTips(this);
}

// The flags choose which tip is up: the move lesson passes true for the pad, the attack lesson
// true for the attack button, and two false values put both away.
void GameScene::ShowTipsControl(bool pad, bool attack) {
    Lesson.ShowTips(pad, attack);
}

// ---------------------------------------------------------------------------
// Common steps of the scripts

void GameScene::DimIn() {
    // Made visible first, because the closing lesson hides this node and a fade changes only the
    // opacity. The fade runs beside the lesson script on the same node, so stopping the node's
    // actions cuts both.
    BgBlackSkill->setVisible(true);
    BgBlackSkill->runAction(engine::FadeTo::create(0.4f, 200));
}

// Running actions are stopped before the state goes back to idle and the idle animation starts, so
// nothing left over from the last move plays on top of it. Without heroes it does nothing.
void GameScene::ResetTutorialHero(bool clearChain) {
    if (Heroes.empty()) return;
    Character* hero = Heroes.front();
    hero->StopActionAll();
    hero->setheroActionState(HeroStateIdle);
    // The combo lesson is the one caller that asks for this; the others leave the combo state as
    // it is.
    if (clearChain) hero->setcomboState(0);
    hero->IdleActions();
}

void GameScene::ResetHitCounter(size_t marks) {
    // Bounded by the number asked for and by the size of the bar, so a bar with fewer marks is no
    // problem.
    for (size_t i = 0; i < marks && i < ActionBar.size(); ++i) ActionBar[i]->setVisible(false);
    Score.ClearHits();
    Timers.CloseComboWindow();
    const DesignSize frame = DesignSize::Current();
    LbHits->runAction(frame.ScaleTo(0.05f, 1.1f, 0.0f));
    // The text changes only after the label has been squeezed flat, so the player does not see the
    // number jump. Hits are cleared a second time here because one may have been counted during
    // the 0.05 seconds of the squeeze.
    LbHitCount->runAction(engine::Sequence::create(frame.ScaleTo(0.05f, 1.1f, 0.0f), engine::CallFunc::create([this] {
                                                       Score.ClearHits();
                                                       LbHitCount->setString(std::to_string(HitCount));
                                                   })));
    // Emptied once the fade is over, so that the bar does not visibly drop to zero.
    ComboTimeBar->runAction(engine::Sequence::create(
        engine::FadeOut::create(0.05f), engine::CallFunc::create([this] { ComboTimeBar->setPercentage(0.0f); })));
}

void GameScene::FirstEnemyEnters() {
    if (Enemies.empty()) return;
    // The callback below copies this reference, which keeps the enemy alive until the 0.8 seconds
    // are over, even if it leaves Enemies in the meantime.
    engine::RefPtr<Character> enemy(Enemies.front());
    enemy->runWithDirection(At(kEnemyEntryDx, kEnemyEntryDy), 0.0f);
    enemy->SetAllOrder(TutorialDepth(enemy->getPositionY(), DesignSize::Current().visible.height));
    runAction(engine::Sequence::create(engine::DelayTime::create(0.8f), engine::CallFunc::create([this, enemy] {
                                           // Only an enemy with a positive direction is turned.
                                           // The new direction is set before the flip, the same
                                           // order as for the hero in StartAttackLesson.
                                           if (enemy->getHuongHero() <= 0) return;
                                           enemy->setHuongHero(-1);
                                           FlipXHero(enemy.get());
                                       })));
}

void GameScene::OtherEnemiesEnter() {
    const DesignSize frame = DesignSize::Current();
    // Starts at 1 because the enemy at index 0 has its own entrance in FirstEnemyEnters.
    for (size_t i = 1; i < Enemies.size(); ++i) {
        Character* enemy = Enemies[i];
        enemy->setheroActionState(HeroStateBusy);
        const XRange range = EntryRange(enemy->getHuongHero());
        // Only x is drawn at random, from a range chosen by the enemy's direction, and converted
        // from design to screen units; y stays the enemy's own.
        const float x = frame.Point(static_cast<float>(engine::random(range.low, range.high)), 0.0f).x;
        // The second argument grows with the index, 0.3 for the second enemy and 0.6 for the
        // third, so they do not all get the same value.
        enemy->runWithDirection(engine::Vec2(x, enemy->getPositionY()), 0.3f * static_cast<float>(i));
        enemy->SetAllOrder(TutorialDepth(enemy->getPositionY(), frame.visible.height));
    }
}

// Last step of the closing script. It brings the pad and the buttons back to their playing scale
// and releases what the lessons held.
void GameScene::HandControlBack() {
    const DesignSize frame = DesignSize::Current();
    GamePad->runAction(frame.ScaleTo(0.2f, 0.7f));
    PadButton->runAction(frame.ScaleTo(0.2f, 1.0f));
    BtAttack->runAction(frame.ScaleTo(0.2f, 1.0f));
    BtKi->runAction(engine::Sequence::create(frame.ScaleTo(0.2f, 1.0f), engine::Show::create()));
    // The other lessons end their hold in the last entry of their own script; the closing lesson
    // leaves it to this call, so play stays held while the other enemies come in.
    EndScript(ScriptHolder::Lesson);
    Holds.Own(BtPause, true);
    BtPause->setVisible(true);
    Gate.ThawEnemies();
    // StartSkillLesson hid this button. It is made visible at once, so its scaling can be seen.
    BtKi->setVisible(true);
}

// ---------------------------------------------------------------------------
// Lessons

void GameScene::StartTutorial(BattleLesson lesson) {
    // The dim carries the lesson scripts after the first and is used unchecked from here on, so no
    // lesson starts without it.
    if (BgBlackSkill == nullptr) return;
    if (lesson != BattleLesson::Move && !Lesson.Built()) return;  // the overlay comes with the move lesson
    switch (lesson) {
        case BattleLesson::Move:
            StartMoveLesson();
            return;
        case BattleLesson::Attack:
            StartAttackLesson();
            return;
        case BattleLesson::Combo:
            StartComboLesson();
            return;
        case BattleLesson::Ki:
            StartKiLesson();
            return;
        case BattleLesson::Skill:
            StartSkillLesson();
            return;
        case BattleLesson::Closing:
            StartLastLesson();
            return;
    }
}

void GameScene::StartMoveLesson() {
    const DesignSize frame = DesignSize::Current();
    // May be null when there are no heroes; the lesson then still runs, without the hero's
    // entrance.
    Character* hero = Heroes.empty() ? nullptr : Heroes.front();
    // An overlay that is already built means the lesson has been started before, so a second call
    // changes nothing.
    if (Lesson.Built()) return;
    // The first lesson takes the place of the intro, and its hold.
    Gate.BeginScript(ScriptHolder::Lesson);
    // Ended only after the lesson has taken its own hold, so there is no moment between the two in
    // which nothing holds play.
    EndScript(ScriptHolder::Intro);
    // Must come before the tip panel and the script, since both work on the overlay built here.
    // The callback is the way from the skip button into SkipClick.
    Lesson.Build(this, MenuGame, Holds, [this] { SkipClick(); });
    CreateTipsControl();
    if (hero != nullptr) {
        hero->setheroActionState(HeroStateBusy);
        hero->runWithDirection(GetRunPointHero(0, false), 0.0f);
        // Each part of the hero's status display with its target point for hero 0; bars that lie
        // on top of each other share one point so that they stay aligned.
        const std::pair<engine::Node*, engine::Vec2> pieces[] = {
            {hero->SpriteAvatar, GetLocalIconMove(0, false)},
            {hero->SpriteEmptyHp, GetLocalProgressMove(0, false)},
            {hero->BarLostHp, GetLocalProgressMove(0, false)},
            {hero->BarHp, GetLocalProgressMove(0, false)},
            {hero->SpriteEmptyKi, GetLocalKiProgressMove(0, false)},
            {hero->BarLostKi, GetLocalKiProgressMove(0, false)},
            {hero->BarKi, GetLocalKiProgressMove(0, false)},
            {hero->LbHp, GetLocalLabelMove(0, false)},
            {hero->SpriteComboBar, GetLocalComboProgMove(0, false)},
            {hero->BarCombo, GetLocalComboProgMove(0, false)},
        };
        for (const auto& [piece, point] : pieces) {
            // Parts the hero does not have are passed over; the rest glide for the same 0.8
            // seconds and arrive together.
            if (piece != nullptr) piece->runAction(engine::MoveTo::create(0.8f, point));
        }
        // Depth comes from a fixed offset and not from the hero's present position, unlike that of
        // the enemies, which is read from their own y.
        hero->SetAllOrder(TutorialDepth(At(0, kHeroDepthDy).y, frame.visible.height));
    }
    DimIn();
    // This script sits on the band and not on the dim, so a skip has to stop the actions of both
    // nodes. The band's opening scale is the lead and takes 0.2 seconds, which makes the first
    // hint appear just as it ends.
    RunScript(Lesson.Band(),
              {{0.2f, [this] { Lesson.ShowHint("Wellcome Game Tutorial.", 1.1f); }},
               {2.2f, [this] { Lesson.ClearHint(); }},
               {2.4f,
                [this] {
                    Lesson.ShowHint("First,How To Move Hero?", 1.2f);
                    Lesson.ShowSkip();
                }},
               {4.4f, [this] { ShowTipsControl(true, false); }},
               {8.9f,
                [this] {
                    ShowTipsControl(false, false);
                    Lesson.ClearHint();
                }},
               {9.1f,
                [this] {
                    // Read anew because this runs about nine seconds after the method has
                    // returned; its local frame is gone by then and is not captured.
                    const DesignSize now = DesignSize::Current();
                    Lesson.ShowHint("Now You Try To Move Hero!", 1.35f);
                    // From here the player may try it out. The hint stays up meanwhile and is
                    // cleared by the next lesson at 0.4 seconds.
                    EndScript(ScriptHolder::Lesson);
                    GamePad->runAction(now.ScaleTo(0.2f, 0.7f));
                    PadButton->runAction(now.ScaleTo(0.2f, 1.0f));
                    BgBlackSkill->runAction(engine::FadeOut::create(0.2f));
                }}},
              frame.ScaleTo(0.2f, 1.0f, 1.4f));
}

void GameScene::StartAttackLesson() {
    const DesignSize frame = DesignSize::Current();
    Character* hero = Heroes.empty() ? nullptr : Heroes.front();
    // A hero left with a negative direction by the free practice is turned round before the enemy
    // enters.
    if (hero != nullptr && hero->getHuongHero() < 0) {
        hero->setHuongHero(1);
        FlipXHero(hero);
    }
    ResetTutorialHero(false);
    ResetMovePad();
    GamePad->runAction(frame.ScaleTo(0.2f, 0.7f));
    PadButton->runAction(frame.ScaleTo(0.2f, 1.0f));
    DimIn();
    // The enemy is sent in at 2.6 and turned, if need be, 0.8 seconds later at 3.4, so it is in
    // place before the attack button and its tip appear at 3.8. The first entry removes the hint
    // left by the move lesson.
    RunScript(BgBlackSkill, {{0.4f, [this] { Lesson.ClearHint(); }},
                             {0.6f, [this] { Lesson.ShowHint("And How To Attack Enemy?", 1.1f); }},
                             {2.6f, [this] { FirstEnemyEnters(); }},
                             {3.8f,
                              [this] {
                                  BtAttack->runAction(design_nodes::ScaleToDesign(0.2f, 1.0f));
                                  ShowTipsControl(false, true);
                              }},
                             {8.3f,
                              [this] {
                                  ShowTipsControl(false, false);
                                  Lesson.ClearHint();
                              }},
                             {8.5f, [this] {
                                  Lesson.ShowSkip();
                                  Lesson.ShowHint("Now You Try To Attack Enemy!", 1.35f);
                                  // Ends the hold so that the player can practise, while the dim
                                  // still takes 0.2 seconds to clear.
                                  EndScript(ScriptHolder::Lesson);
                                  BgBlackSkill->runAction(engine::FadeOut::create(0.2f));
                                  BtAttack->runAction(design_nodes::ScaleToDesign(0.2f, 1.0f));
                              }}});
}

void GameScene::StartComboLesson() {
    ResetHitCounter(kComboLessonMarks);
    ShowComboBt(false, 0.0f);
    // Clears the combo state too, so that the practice starts from the first blow and not in the
    // middle of a chain.
    ResetTutorialHero(true);
    DimIn();
    // The taught button fades in from 6.3 to 6.8, and the old hint goes just as that fade ends.
    // The player is then asked to try, and at 9.5 the button fades out again as the hold ends.
    RunScript(BgBlackSkill, {{0.4f, [this] { Lesson.ClearHint(); }},
                             {0.6f,
                              [this] {
                                  Lesson.ShowHint("Now,How To Use Combo Attack?", 1.2f);
                                  Lesson.ShowSkip();
                              }},
                             {3.6f, [this] { Lesson.ClearHint(); }},
                             {3.8f, [this] { Lesson.ShowHint("Tap Twice To See Combo Button.", 1.35f); }},
                             {6.3f, [this] { Lesson.FadeTaughtButton(true, 0.5f); }},
                             {6.8f, [this] { Lesson.ClearHint(); }},
                             {7.0f, [this] { Lesson.ShowHint("Now, You Try To Use Combo Attack.", 1.35f); }},
                             {9.5f, [this] {
                                  Lesson.FadeTaughtButton(false, 0.5f);
                                  BgBlackSkill->runAction(engine::FadeOut::create(0.1f));
                                  EndScript(ScriptHolder::Lesson);
                              }}});
}

void GameScene::StartKiLesson() {
    // Hides up to five marks, three more than the combo lesson, before the player's attention
    // moves to the Ki bar.
    ResetHitCounter(kKiLessonMarks);
    ShowComboBt(false, 0.0f);
    ResetTutorialHero(false);
    DimIn();
    RunScript(BgBlackSkill, {{0.4f, [this] { Lesson.ClearHint(); }},
                             {0.6f,
                              [this] {
                                  Lesson.ShowHint("Now,How To Use Skill Attack?", 1.2f);
                                  Lesson.ShowSkip();
                              }},
                             {3.1f, [this] { Lesson.ClearHint(); }},
                             {3.3f, [this] { Lesson.ShowHint("First,You Need Up 100% Ki Bar.", 1.35f); }},
                             {5.8f, [this] { Lesson.ClearHint(); }},
                             {6.0f, [this] { Lesson.ShowHint("Tap And Hold Ki Button To Get More Ki.", 1.35f); }},
                             {8.5f,
                              [this] {
                                  // Scaled up and then shown, so that the button is there for the
                                  // hand that starts blinking at it in the same step.
                                  BtKi->runAction(engine::Sequence::create(design_nodes::ScaleToDesign(0.2f, 1.0f),
                                                                           engine::Show::create()));
                                  Lesson.BlinkHandAtKi();
                              }},
                             {12.0f, [this] { Lesson.ClearHint(); }},
                             {12.2f, [this] { Lesson.ShowHint("Now, You Try To Boot Ki.", 1.15f); }},
                             {14.7f, [this] {
                                  BgBlackSkill->runAction(engine::FadeOut::create(0.1f));
                                  // The hold ends while the hint is still up, so the player can
                                  // charge with the instruction in view.
                                  EndScript(ScriptHolder::Lesson);
                              }}});
}

void GameScene::StartSkillLesson() {
    ShowComboBt(false, 0.0f);
    ResetTutorialHero(false);
    // Taken away for this lesson, which is about the skill button; HandControlBack shows it again.
    BtKi->setVisible(false);
    DimIn();
    RunScript(BgBlackSkill,
              {{0.4f, [this] { Lesson.ClearHint(); }},
               {0.6f, [this] { Lesson.ShowHint("Now,Try To Use Skill Attack.", 1.2f); }},
               {3.1f, [this] { Lesson.ClearHint(); }},
               {3.3f, [this] { Lesson.ShowHint("Tap Skill Button When It Show.", 1.35f); }},
               {5.8f,
                [this] {
                    Lesson.TeachSkillButton();
                    Lesson.BlinkHandAtSkill();
                }},
               {9.3f, [this] { Lesson.ClearHint(); }},
               {9.5f, [this] { Lesson.ShowHint("Now, You Try To Use Skill.", 1.15f); }},
               {12.0f, [this] {
                    // The button used for teaching fades out, and the real one below fades in
                    // after a short wait, so one takes over from the other.
                    Lesson.FadeTaughtButton(false, 0.5f);
                    BgBlackSkill->runAction(engine::FadeOut::create(0.2f));
                    EndScript(ScriptHolder::Lesson);
                    // The opacity is cast to a byte, so ButtonOpacity has to lie between 0 and
                    // 255.
                    BtSkill->runAction(engine::Sequence::create(
                        engine::DelayTime::create(0.1f),
                        engine::FadeTo::create(0.1f, static_cast<uint8_t>(ButtonOpacity)), engine::Show::create()));
                }}});
}

void GameScene::StartLastLesson() {
    ResetTutorialHero(false);
    DimIn();
    // Unlike the other lessons, this script does not end the hold itself. The dim fades from 5.8
    // to 6.1, the lesson is closed at 6.1, the fighters enter at 6.6, and control returns at 8.9
    // through HandControlBack.
    RunScript(BgBlackSkill, {{0.4f, [this] { Lesson.ClearHint(); }},
                             {0.6f, [this] { Lesson.ShowHint("Now,You Already To Begin Battle.", 1.2f); }},
                             {3.1f, [this] { Lesson.ClearHint(); }},
                             {3.3f, [this] { Lesson.ShowHint("Thanks, Hope You Enjoy This Game!", 1.35f); }},
                             {5.8f, [this] { BgBlackSkill->runAction(engine::FadeOut::create(0.3f)); }},
                             {6.1f,
                              [this] {
                                  Lesson.Close();
                                  // Hidden only when its fade of 0.3 seconds has ended. The node
                                  // must stay in the scene, because the last two entries of this
                                  // script still run on it.
                                  BgBlackSkill->setVisible(false);
                                  Lessons.Finish();
                                  // Not stored: the lesson comes again next battle, and the player is told.
                                  if (!SaveTutorialDone()) ShowNotSaved(kNotSavedShown);
                              }},
                             {6.6f,
                              [this] {
                                  OtherEnemiesEnter();
                                  RunStartGame(0.0f);
                              }},
                             {8.9f, [this] { HandControlBack(); }}});
}

// ---------------------------------------------------------------------------
// Lesson timer and skip

void GameScene::TickTutorialTimer(float dt) {
    // Pause and round change are passed in with the time step, so the rule for when the timer may
    // run lives in Lessons and not here.
    const TimerTick tick = Lessons.Tick(dt, IsPauseGame(), IsNextRound());
    // Outside the lessons the timer only runs out: play is not held.
    if (!tick.fired || !tick.lesson) return;
    // Play is held first, then the step is entered, and only then does the lesson start; SkipClick
    // enters and starts in the same order.
    Gate.BeginScript(ScriptHolder::Lesson);
    Lessons.Enter(tick.step);
    StartTutorial(*tick.lesson);
}

// Skipping has three parts: Lessons decides where to jump, the running lesson is cleaned up, and
// the next lesson, if there is one, is started.
void GameScene::SkipClick() {
    if (!Lesson.Built()) return;
    Lesson.DisarmSkip();
    if (IsMusic) engine::Audio::getInstance().playEffect("BtClick.mp3");
    const SkipJump jump = Lessons.Skip();
    switch (jump.cleanUp) {
        case SkipCleanUp::MoveLesson:
            // Taken again because the skip may come during practice, when the lesson's last entry
            // has already ended the hold.
            Gate.BeginScript(ScriptHolder::Lesson);
            // Drops the rest of the script, including the entry that would have ended the hold;
            // ending it is then up to the lesson that is started next.
            BgBlackSkill->stopAllActions();
            // The move lesson's script runs on the band, so stopping the dim alone would let its
            // hints go on.
            Lesson.Band()->stopAllActions();
            Lesson.StopHint();
            ShowTipsControl(false, false);
            break;
        case SkipCleanUp::Common:
        case SkipCleanUp::CommonCombo:
            Gate.BeginScript(ScriptHolder::Lesson);
            BgBlackSkill->stopAllActions();
            Lesson.StopHint();
            // Undoes what the practice may have left behind: a running move, counted hits, the
            // combo button and the tips.
            ResetTutorialHero(false);
            ResetHitCounter(kComboLessonMarks);
            ShowComboBt(false, 0.0f);
            ShowTipsControl(false, false);
            // Only this clean-up has a taught button to remove, and it fades in 0.1 seconds
            // instead of the usual 0.5.
            if (jump.cleanUp == SkipCleanUp::CommonCombo) Lesson.FadeTaughtButton(false, 0.1f);
            break;
        case SkipCleanUp::None:
            break;
    }
    // Without a next lesson the skip button is merely hidden.
    if (jump.lesson) {
        Lessons.Enter(jump.step);
        StartTutorial(*jump.lesson);
    }
    // Comes after the start of the next lesson, whose script shows the button again later: at 0.6
    // seconds in the combo and Ki lessons, at 8.5 in the attack lesson. The skill and closing
    // lessons do not bring it back.
    Lesson.HideSkip();
}
