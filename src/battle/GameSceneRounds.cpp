// The referee of the battle: the clock, the outcome of each frame of play,
// the result sequence that hands over to the result screen, the rounds and
// arena stages, the boss's form changes and the survival score.

#include <cstdio>

#include "battle/BattleLayout.h"
#include "battle/BattleModes.h"
#include "battle/BattleResultStore.h"
#include "battle/ControlStore.h"
#include "battle/FlowActions.h"
#include "battle/FlowRules.h"
#include "battle/GameScene.h"
#include "battle/OutcomeRules.h"
#include "common/AdmobHelper.h"
#include "common/ScreenFrame.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "fighter/Character.h"

using namespace battle;
using namespace battle::flow;

namespace {

constexpr int kHudZ = 9999;
constexpr int kSurvivalWaveRows = 15;
// BossFormChange runs its three waits one after another: the boss recovers at 2.0 seconds, takes
// its new form at 2.5 and the holds end at 6.0.
constexpr float kBossRecovery = 2.0f;
constexpr float kBossNewForm = 0.5f;
constexpr float kBossResume = 3.5f;
// The stage points and their star have reached the score bar by then.
constexpr float kStageFlight = 1.1f;

}  // namespace

// ---------------------------------------------------------------------------
// Clock

bool GameScene::StepBattleClock(float dt) {
    const BattleClock clock = ClockOf(ModeGame);
    // Only CountUp steps forward. CheckWinGame does not call this with a clock of None, so from
    // there the -1 stands for a countdown.
    return Score.StepClock(dt, clock == BattleClock::CountUp ? 1 : -1);
}

// The referee passes true for a step of the clock that has to be shown; with false the text and
// the pulse are the same but the tick sound stays out.
void GameScene::ShowClock(bool refereeTick) {
    if (LbTime == nullptr) return;
    LbTime->setString(ClockText(TimeCount));
    if (refereeTick && ClockOf(ModeGame) == BattleClock::CountDown && ClockTicks(TimeCount) && IsMusic) {
        engine::Audio::getInstance().playEffect("ticktack.wav", false, 1.0f, 0.0f, 1.0f);
    }
    LbTime->runAction(engine::Sequence::create(ScaleToDesign(0.1f, 1.2f), ScaleToDesign(0.3f, 1.15f, 1.0f)));
}

// ---------------------------------------------------------------------------
// Referee

void GameScene::CheckWinGame(float dt) {
    // From MoveSceneVictory on, neither the clock nor a verdict may move: a second End would store
    // another result over the first.
    if (ResultStarted) return;
    const BattleClock clock = ClockOf(ModeGame);
    // An arena clock stands still between two enemies, because BringNextArenaEnemy sets it back to
    // kClockStart when the next fight opens.
    if (clock != BattleClock::None && !(IsArenaMode(ModeGame) && IsNextRound())) {
        if (StepBattleClock(dt)) ShowClock(true);
    }
    // Runs before the snapshot below, so the kills of this frame are in its expScore and
    // killCount. A fallen enemy stays in Enemies and is met again on later frames;
    // SurVivalCountExp sorts out the repeats. Once a hero is dead no further kill scores.
    if (IsSurvivalMode(ModeGame) && !CheckHeroDie()) {
        for (size_t i = 0; i < Enemies.size(); ++i) {
            if (Enemies[i]->GetHeroHp() <= 0.0f) SurVivalCountExp(Enemies[i]);
        }
    }

    // DecideOutcome gets one snapshot, filled after the clock and the kills have moved, so a
    // verdict rests on the numbers of this frame.
    BattleState state;
    state.mode = ModeGame;
    state.round = Round;
    state.timeCount = TimeCount;
    state.anyHeroDead = CheckHeroDie();
    const Character* hero = ActiveHero();
    // Without an active hero this stays false while activeHeroHp is 0, so the two fields do not
    // always agree. They can also differ for a hero whose health is gone but whose state is not
    // yet HeroStateDead.
    state.activeHeroDead = hero != nullptr && hero->getheroActionState() == HeroStateDead;
    state.activeHeroHp = hero != nullptr ? hero->GetHeroHp() : 0.0f;
    const Character* partner = Partner();
    state.partnerAlive = partner != nullptr && partner->GetHeroHp() > 0.0f;
    state.allEnemiesDead = CheckAllEnemyDie();
    state.expScore = ExpScore;
    state.killCount = KillCount;

    const Outcome outcome = DecideOutcome(state);
    switch (outcome.verdict) {
        case Verdict::Continue:
            break;
        case Verdict::NextRound:
            if (IsSurvivalMode(ModeGame)) MapIndex += kSurvivalWaveRows;
            GoNextRound();
            break;
        case Verdict::ArenaStage:
            CheckPointArena();
            break;
        case Verdict::BossFormChange:
            BossFormChange();
            break;
        case Verdict::HeroSwap:
            SwapFallenHero();
            break;
        case Verdict::End:
            // The verdict was decided before this line, so taking a kill off the count leaves the
            // winStar handed to EndBattle as it was.
            if (IsArenaMode(ModeGame)) Score.UncountKill();
            EndBattle(outcome.winStar, outcome.banner);
            break;
    }
}

// Goes by the action state and not by health: a hero at 0 health counts as standing until its
// state is HeroStateDead. One dead hero is enough, even while a partner fights on.
bool GameScene::CheckHeroDie() {
    for (const Character* hero : Heroes) {
        if (hero->getheroActionState() == HeroStateDead) return true;
    }
    return false;
}

// An empty list answers true, as it would between ClearEnemies and the first InitEnemy of the next
// round.
bool GameScene::CheckAllEnemyDie() {
    for (const Character* enemy : Enemies) {
        if (enemy->getheroActionState() != HeroStateDead) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Result sequence

namespace {
// How long the notice of a battle that cannot start stays before the home menu.
constexpr float kUnstartableNoticeShown = 3.0f;
}  // namespace

// The name is kept besides being shown, because MoveSceneVictory hands it to ResultBanner when it
// chooses the final picture.
void GameScene::SetResultPicture(const std::string& picture) {
    ResultPicture = picture;
    ImgBattle->setTexture(picture);
}

// The star is stored first, since MoveSceneVictory reads the outcome of that write: a refused one
// changes the banner's source, the notice and the place the player is sent to.
void GameScene::EndBattle(int winStar, const std::string& banner) {
    DecidedWinStar = winStar;
    ResultNotStored = !StoreWinStar(winStar);
    if (!banner.empty()) SetResultPicture(banner);
    Gate.BeginScript(ScriptHolder::Result);
    MoveSceneVictory();
}

void GameScene::MoveSceneVictory() {
    // Every road to the end may be taken in the same frame: the battle ends once.
    if (ResultStarted) return;
    // Set before the leave is asked for, so even when another leave is already on its way the
    // referee stops judging.
    ResultStarted = true;
    // The leave is the banner's end; a home already on its way goes alone.
    if (!BeginLeaving(Leaving)) return;
    AdmobHelper::hideBannerTopAd();
    for (const std::vector<Character*>* side : {&Heroes, &Enemies}) {
        for (Character* fighter : *side) {
            // The fallen keep their dead state; only fighters with health left are put back to
            // idle.
            if (fighter->GetHeroHp() <= 0.0f) continue;
            fighter->IdleActions();
            fighter->setheroActionState(HeroStateIdle);
        }
    }
    for (engine::Sprite* pad : {PadButton, GamePad}) {
        pad->stopAllActions();
        pad->runAction(engine::FadeTo::create(0.2f, 0));
    }
    // This also closes the skill menu and the combo buttons, so no choice stays live under the
    // banner.
    ShowActionButton(false);
    // EndBattle has already begun this script; a caller that comes straight here needs the hold
    // just the same.
    Gate.BeginScript(ScriptHolder::Result);
    // Nothing is left to pause: a panel opened now would offer a replay or
    // home that throws the stored result away.
    MenuPause.EndPauseOffer();
    Holds.Hold(kOutcomeHold, {BtPause});
    MenuPause.Drop();

    ImgBattle->stopAllActions();
    ImgBattle->setOpacity(0);
    ImgBattle->setVisible(true);
    // After a refused write ReadWinStar would answer for an earlier battle, so the banner then
    // goes by the star decided in this one.
    const std::string picture = ResultBanner(ModeGame, ResultNotStored ? DecidedWinStar : ReadWinStar(), ResultPicture);
    // A result the store refused is never handed on: the result screen would
    // pay out whatever an earlier battle left there.
    if (ResultNotStored) ShowNotSaved(0.0f);
    if (!picture.empty()) ImgBattle->setTexture(picture);
    if (HasHeroMarker(ModeGame) && LbPlayer != nullptr) LbPlayer->setVisible(false);
    ImgBattle->setPosition(At(0.0f, -150.0f));
    // The banner starts at twenty times its design size and fully clear, then drops to 1.3 while
    // it fades in.
    SetDesignScale(ImgBattle, 20.0f);
    // The first spawn lasts as long as its longer part, 0.4 seconds. With 0.05, 0.05, 0.05, 0.7
    // and 0.7 after it, the ad check comes at 1.95 seconds and the leave at 3.45.
    ImgBattle->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeTo::create(0.4f, 255), ScaleToDesign(0.2f, 1.3f)), Wait(0.05f),
        ScaleToDesign(0.05f, 1.5f), ScaleToDesign(0.05f, 1.3f), Wait(0.7f),
        engine::Spawn::create(engine::MoveTo::create(0.7f, At(0.0f, 110.0f)), ScaleToDesign(0.7f, 0.9f)), Call([this] {
            if (ShowsResultAd(ReadShowAd(), TutorialStep())) AdmobHelper::showFullscreenAd();
        }),
        Wait(1.5f), Call([this] {
            if (ResultNotStored) {
                GoHomeNotSaved();
                return;
            }
            engine::Audio::getInstance().stopBackgroundMusic();
            FinishLeaving(Leaving, Route::Transition(true));
        })));
}

// Both callers must have passed BeginLeaving first, as this only finishes a leave already begun.
void GameScene::GoHomeNotSaved() {
    engine::Audio& audio = engine::Audio::getInstance();
    audio.stopBackgroundMusic();
    if (IsMusic) audio.playBackgroundMusic("BgSound.mp3", true);
    // A refused reset of the mode is logged and the player still goes home,
    // to the main face: the finished battle has nothing left to answer.
    SaveBattleLeft();
    FinishLeaving(Leaving, Route::HomeMainFace());
}

void GameScene::LeaveUnstartable() {
    // Another leave already under way wins, and this one then does nothing, not even show the
    // notice.
    if (!BeginLeaving(Leaving)) return;
    // The intro's control start never comes: nothing on the field answers.
    stopAllActions();
    Gate.BeginScript(ScriptHolder::Result);
    BtPause->setVisible(false);
    Holds.Hold(kOutcomeHold, {BtPause});
    // Zero seconds means no fade: the lines stay up until the screen is left.
    ShowNotSaved(0.0f);
    // Must follow the stopAllActions above, which would otherwise cancel this wait and leave the
    // player on a dead screen.
    runAction(engine::Sequence::create(Wait(kUnstartableNoticeShown), Call([this] { GoHomeNotSaved(); })));
}

// ---------------------------------------------------------------------------
// Rounds

void GameScene::GoNextRound() {
    if (IsNextRound()) return;
    Score.NextRound();
    Gate.BeginRoundChange();
    // A choice still open closes as the attack would close it, its hold with it.
    if (Character* hero = ActiveHero()) CloseChoiceOnAttack(hero);
    ShowMenuSkill(false);
    ShowComboBt(false, 0.0f);
    KiCoolDown->stopAllActions();
    KiCoolDown->runAction(engine::FadeTo::create(0.1f, 0));
    BtSkill->runAction(engine::Sequence::create(engine::FadeTo::create(0.1f, 0), engine::Hide::create()));

    const bool survival = IsSurvivalMode(ModeGame);
    // The fallen have to be removed while Enemies still lists them; after ClearEnemies this method
    // has no way to reach them.
    if (survival) {
        // A long run would otherwise keep every wave's fallen on the stage.
        for (Character* fallen : Enemies) RemoveFallen(fallen);
        // SurVivalCountExp scores an id once. Forgetting the last wave's ids lets an enemy with
        // the same id score again in the new wave.
        Roster.ClearDeadEnemies();
    }
    Roster.ClearEnemies();
    EnemyData.clear();

    // Survival enemies come 0.2 seconds apart, others all together. The closing step therefore
    // runs after 0.5 + 5 x 0.2 + 1.5 = 3.0 seconds in survival and after 2.0 in the other modes.
    const float spacing = survival ? 0.2f : 0.0f;
    engine::Vector<engine::FiniteTimeAction*> steps;
    steps.pushBack(Wait(0.5f));
    // EnemyData was emptied above, so it is read again before the first InitEnemy step.
    steps.pushBack(Call([this] { GetDataEnemy(); }));
    for (int slot = 0; slot < 5; ++slot) {
        steps.pushBack(Wait(spacing));
        // The slot is captured by value, because the loop is long over when the closure runs.
        steps.pushBack(Call([this, slot] { InitEnemy(slot); }));
    }
    steps.pushBack(Wait(1.5f));
    steps.pushBack(Call([this, survival] {
        if (IsStoryMode(ModeGame)) {
            ImgGoes->stopAllActions();
            ImgGoes->setVisible(true);
            ImgGoes->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::FadeIn::create(0.2f), engine::FadeOut::create(0.2f))));
        } else if (survival) {
            // Three more slots are filled in one go, so a survival wave asks for slots 0 to 7
            // where the other modes ask for 0 to 4.
            for (int slot = 5; slot < 8; ++slot) InitEnemy(slot);
            LbRound->setVisible(true);
            BgRound->setVisible(true);
            LbRound->stopAllActions();
            BgRound->stopAllActions();
            char text[32];
            std::snprintf(text, sizeof text, "Round %d", Round);
            LbRound->setString(text);
            BgRound->runAction(engine::Spawn::create(engine::FadeTo::create(0.2f, 150), ScaleToDesign(0.3f, 1.5f)));
            LbRound->runAction(
                engine::Sequence::create(engine::Spawn::create(engine::FadeIn::create(0.3f), ScaleToDesign(0.3f, 1.5f)),
                                         ScaleToDesign(0.05f, 2.2f), ScaleToDesign(0.15f, 1.5f)));
        }
    }));
    runAction(engine::Sequence::create(steps));
}

// The points come first, while KillCount still stands for the stage just won; BringNextArenaEnemy
// raises it afterwards. The last stage is paid too, because the check for the run's end follows
// the scoring.
void GameScene::CheckPointArena() {
    FlyStagePoints();
    if (ArenaRunOver(KillCount)) {
        EndBattle(KillCount, "Victory.png");
        return;
    }
    BringNextArenaEnemy();
}

// The stage's points and a star fly into the score bar; the score counts them.
void GameScene::FlyStagePoints() {
    const DesignSize frame = DesignSize::Current();
    // The "100" only gives the label a width from which the star is placed; the real points
    // replace it below.
    engine::Label* points = engine::Label::createWithBMFont("fonts/GoldFont.fnt", "100", engine::TextHAlignment::LEFT);
    points->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    points->setPosition(At(0.0f, 113.0f));
    SetDesignScale(points, 12.0f, 11.0f);
    points->setOpacity(0);
    addChild(points, kHudZ);
    engine::Sprite* star = engine::Sprite::create("StarBar.png");
    // The gap is half the label's unscaled width plus 60, turned from design units into screen
    // units. A label 100 wide gives 110, which becomes 55 on a screen half the design width.
    star->setPosition(points->getPositionX() +
                          (points->getContentSize().width / 2.0f + 60.0f) * frame.visible.width / DesignSize::kWidth,
                      At(0.0f, 115.0f).y);
    SetDesignScale(star, 12.0f);
    star->setOpacity(0);
    addChild(star, kHudZ);

    // Read before the score is touched, so the label shows the points of the stage that was won.
    const int stage = KillCount;
    Score.ScoreArenaStage(Arena.MoneysDrop);
    points->setString(std::to_string(ArenaStagePoints(Arena.MoneysDrop, stage)));
    // Both fly into the score bar and are gone once there.
    auto flight = [](float firstScale, float fadeOut, const engine::Vec2& to, bool label) {
        return engine::Sequence::create(
            engine::Spawn::create(engine::FadeIn::create(0.15f),
                                  label ? ScaleToDesign(0.3f, 1.05f, 1.0f) : ScaleToDesign(0.3f, firstScale)),
            ScaleToDesign(0.05f, 2.4f, 2.2f), ScaleToDesign(0.1f, 1.4f, 1.25f), Wait(0.25f),
            engine::Spawn::create(engine::FadeOut::create(fadeOut), ScaleToDesign(0.3f, 0.3f, 0.2f),
                                  engine::MoveTo::create(0.3f, to)));
    };
    points->runAction(flight(1.0f, 0.3f, {LbScore->getPositionX() - DesignX(10.0f), LbScore->getPositionY()}, true));
    star->runAction(flight(1.0f, 0.4f, {ScoreBar->getPositionX() + DesignX(10.0f), ScoreBar->getPositionY()}, false));
    // The star's flight takes 0.3 + 0.05 + 0.1 + 0.25 + 0.4 = 1.1 seconds, exactly kStageFlight,
    // and the points take 1.0. A longer flight needs a longer kStageFlight, or the nodes vanish
    // midway. The held references keep both nodes alive until this step.
    runAction(engine::Sequence::create(Wait(kStageFlight), Call([points = engine::RefPtr<engine::Node>(points),
                                                                 star = engine::RefPtr<engine::Node>(star)] {
                                           points->removeFromParent();
                                           star->removeFromParent();
                                       })));
}

// The beaten enemy goes, the score bar pulses with the new score, the next
// enemy runs in before the hero and the clock starts again at its full time.
void GameScene::BringNextArenaEnemy() {
    Gate.BeginScript(ScriptHolder::RoundChange);
    Gate.BeginRoundChange();
    // The beaten enemy and its HUD go at once: the next one's slides into a free place.
    if (!Enemies.empty()) BattleRoster::RemoveFighter(Enemies.front());
    Roster.ClearEnemies();
    Score.CountKill();
    GetDataArenas();

    // The steps fall at 0.75, 1.5, 2.5 and 4.0 seconds. The score itself has already changed; only
    // its label waits for the first step, by which time the points are flying in.
    runAction(engine::Sequence::create(
        Wait(0.75f), Call([this] {
            LbScore->setString(std::to_string(ArenaScore));
            for (engine::Node* node : {static_cast<engine::Node*>(LbScore), static_cast<engine::Node*>(ScoreBar)}) {
                node->runAction(engine::Sequence::create(
                    engine::Spawn::create(engine::FadeTo::create(0.1f, 255), ScaleToDesign(0.1f, 1.5f, 1.4f)),
                    ScaleToDesign(0.3f, 1.1f, 1.0f)));
            }
        }),
        Wait(0.75f), Call([this] {
            InitEnemy(0);
            const Character* hero = ActiveHero();
            // This leaves only the current step. The later ones still run, so the holds taken
            // above are given back even without an enemy.
            if (Enemies.empty() || hero == nullptr) return;
            Character* enemy = Enemies.front();
            // The target lies 400 design units from the hero on the side given by getHuongHero.
            // With the hero at 1000, a factor of -1 and no screen scaling, the enemy runs to 600.
            enemy->runWithDirection(
                engine::Vec2(hero->getPositionX() + DesignX(400.0f) * static_cast<float>(hero->getHuongHero()),
                             hero->getPositionY()),
                0.0f);
            MoveHudToSlot(enemy, 0, true, 0.8f, false);
        }),
        Wait(1.0f), Call([this] { RunStartGame(0.0f); }), Wait(1.5f), Call([this] {
            // The clock is full again before the round change ends, so the referee's next step
            // counts from kClockStart.
            Score.RestartClock(kClockStart);
            Gate.EndRoundChange();
            // Goes through the scene's own EndScript and not the gate's, because that one also
            // ends presses whose finger was lifted while the script ran.
            EndScript(ScriptHolder::RoundChange);
            if (LbTime != nullptr) LbTime->setString(std::to_string(TimeCount));
        })));
}

// ---------------------------------------------------------------------------
// Survival score

void GameScene::SurVivalCountExp(Character* enemy) {
    // Asked before the id is noted, so an enemy turned away here can still be counted on a later
    // frame.
    if (!enemy->getIsMoveBar()) return;
    const int id = enemy->GetHeroId();
    // The referee calls this on every frame for each enemy without health; a false answer here
    // keeps one kill from scoring again and again.
    if (!Roster.NoteDeadEnemy(id)) return;
    Score.CountSurvivalKill(SurvivalKillPoints(id, MapIndex));
    LbEnemyCount->stopAllActions();
    auto pulse = [](engine::Label* label, std::string text) {
        // The text changes while the label is stretched to 1.3 of its height, then it snaps back.
        // The string was made when the kill was counted, so it does not follow later changes.
        label->runAction(engine::Sequence::create(ScaleToDesign(0.2f, 1.0f, 1.3f),
                                                  Call([label, text = std::move(text)] { label->setString(text); }),
                                                  ScaleToDesign(0.01f, 1.0f, 1.0f)));
    };
    pulse(LbEnemyCount, CounterText(KillCount));
    pulse(LbExpValue, CounterText(ExpScore));
}

// ---------------------------------------------------------------------------
// Boss modes

void GameScene::BossFormChange() {
    // Both holds are taken at once, although the boss moves only after kBossRecovery, so that the
    // wait is covered as well.
    Gate.BeginScript(ScriptHolder::RoundChange);
    Gate.BeginRoundChange();
    runAction(engine::Sequence::create(
        Wait(kBossRecovery), Call([this] {
            // The round advances even if no boss is left; the check after it skips only the
            // recovery.
            Score.NextRound();
            if (Enemies.empty()) return;
            Character* boss = Enemies.front();
            boss->StopActionAll();
            boss->setOpacity(255);
            if (boss->SpriteShadow != nullptr) boss->SpriteShadow->setOpacity(255);
            RunIfPresent(boss, boss->getgetupAnimate());
            boss->setheroActionState(HeroStateBusy);
            ShowEffectSkill(true, boss->getPositionY());
            if (!EnemyData.empty()) boss->SetHeroHp(EnemyData.front().Hp);
            engine::ProgressTimer* lost = boss->BarLostHp;
            // The health bar refills from 0 to 100 in 0.3 seconds, and only then does the
            // lost-health bar jump to full. Either bar may be missing.
            RunIfPresent(boss->BarHp,
                         engine::Sequence::create(engine::ProgressFromTo::create(0.3f, 0.0f, 100.0f), Call([lost] {
                                                      if (lost != nullptr) lost->setPercentage(100.0f);
                                                  })));
        }),
        Wait(kBossNewForm), Call([this] {
            if (Enemies.empty() || EnemyData.empty()) return;
            Character* boss = Enemies.front();
            const std::string name = boss->GetHeroName();
            if (name == "Hulgar" || name == "Zorrik" || name == "Kaltor") {
                // The order matters: with the Class1 test first, a Class1 boss would become Class2
                // and then Class4 in the same step.
                if (boss->getHerosClass() == "Class2") boss->setHerosClass("Class4");
                if (boss->getHerosClass() == "Class1") boss->setHerosClass("Class2");
            }
            boss->setIsFly(false);
            if (boss->SpriteFlash != nullptr && boss->SpriteFlash->isVisible()) boss->SpriteFlash->setVisible(false);
            boss->SetHeroHp(boss->getHero().Hp);
            Roster.ReplaceEnemy(0, UpClassHero(boss, true, EnemyData.front(), false));
        }),
        Wait(kBossResume), Call([this] {
            // The front enemy is looked up again, because ReplaceEnemy has put the result of
            // UpClassHero in the old boss's place.
            if (!Enemies.empty()) ShowEffectSkill(false, Enemies.front()->getPositionY());
            EndScript(ScriptHolder::RoundChange);
            Gate.EndRoundChange();
        })));
}

void GameScene::SwapFallenHero() {
    // Read before ControlPartner hands control over, as ChangeHeroes needs the index of the hero
    // who fell.
    const int leaving = IndexHero;
    Roster.ControlPartner();
    Gate.BeginScript(ScriptHolder::HeroChange);
    HoldFrame(FrameHolder::HeroChange, true);
    Timers.StartChangeCooldown();
    if (BtChange != nullptr) {
        BtChange->setVisible(false);
        // Hiding is not enough: the button's own state is closed too, as for the other buttons
        // that are put away.
        Holds.Own(BtChange, false);
    }
    ChangeHeroes(leaving);
}
