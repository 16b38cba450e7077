#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleGate.h"
#include "battle/BattleHud.h"
#include "battle/BattleRoster.h"
#include "battle/BattleScore.h"
#include "battle/BattleTimers.h"
#include "battle/LessonOverlay.h"
#include "battle/LessonProgress.h"
#include "common/ActOnce.h"
#include "common/ButtonHolds.h"
#include "common/PausePanel.h"
#include "data/DataArena.h"
#include "data/DataHero.h"
#include "data/DataMap.h"
#include "data/Database.h"
#include "engine/Layer.h"
#include "engine/Math.h"
#include "fighter/ComboTables.h"
#include "fighter/FighterInputs.h"

namespace engine {
class Event;
class Label;
class Menu;
class MenuItemImage;
class ProgressTimer;
class Scene;
class Sprite;
class Touch;
class TypewriterLabel;
}  // namespace engine

class Character;
namespace battle {
struct BattlePlan;
enum class ComboChoice;
}  // namespace battle

// The battle screen of every mode but the team battle (modes 1-7 and 9-14).
// One object per battle: it holds the stage, the fighters and the head-up
// display, and the state the battle's parts share. The input gates
// (BattleGate), the lesson's overlay and progress (LessonOverlay,
// LessonProgress), the score (BattleScore), the timers (BattleTimers), who is
// fighting (BattleRoster), the pause panel and the button holds own their
// state and are changed through their methods. The head-up display
// (BattleHud) builds its nodes and owns the buttons' resting opacity; the
// screen's show and hide steps still write its nodes through the names below.
// The other members are read and written by the parts directly.
//
// Node members are non-owning: every node lives in the node tree (a child of
// the screen or of LayerBattle) and goes when the exit step removes the
// children. A member whose node the current mode does not build stays null.
// Closures handed to actions of the screen's own nodes may reach the screen
// (its nodes go with it); a fighter is looked up again through Heroes or
// Enemies when the closure runs, or retained by the closure.
class GameScene : public engine::Layer {
  public:
    // A new scene holding a new battle screen built from the settings and the
    // database; the home menu's scene instead when no battle can be built.
    static engine::Scene* createScene();
    // The battle screen, or null when its set-up refused (the reason is logged).
    static GameScene* create();
    ~GameScene() override;

    void onEnter() override;
    void onExit() override;
    // The per-frame update of the battle flow.
    void update(float dt) override;
    bool init() override;
    // The one touch listener of the screen (the began handler claims the touch).
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // A cancelled touch ends what that finger began (the charge, the pad).
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    // ------------------------------------------------------------------
    // Mode, map and settings copies
    int ModeGame = 0;     // a GameMode value
    int LastTeamMap = 0;  // kUserLastTeamMap, handed to every fighter made
    // The lesson step and timer (kUserTutorial's copy; see LessonProgress.h).
    LessonProgress Lessons;
    int TutorialStep() const { return Lessons.Step(); }
    bool IsMusic = false;  // every battle sound plays only while set
    bool IsWideStage = false;
    int MapId = 0;     // DataMap ID of the fought map (story and free)
    int MapIndex = 0;  // row of DataMaps (story, free, survival) or first name of EnemyNames (arena)

    // The holds on input and on the per-frame steps; the names below are how
    // the handlers read them.
    BattleGate Gate;
    bool IsActionRunning() const { return Gate.Scripted(); }        // a scripted sequence runs: input does nothing
    bool IsEnemyAttack() const { return Gate.EnemyAttacking(); }    // a computer fighter's special attack on the player
    bool IsNextRound() const { return Gate.RoundChanging(); }       // a round or arena stage change is under way
    bool IsPauseGame() const { return Gate.FrameHeld(); }           // the pause panel is open or a hero change runs
    bool IsTutorialFreeze() const { return Gate.EnemiesFrozen(); }  // the battle tutorial holds the enemies

    // The score, changed through its methods; the names below are how the
    // battle's parts and the tests read it.
    BattleScore Score;
    const int& Round = Score.Round();
    const int& HitCount = Score.HitCount();
    const int& KillCount = Score.KillCount();  // survival: enemies counted; arena: stages cleared
    const int& ArenaScore = Score.ArenaScore();
    const int& ExpScore = Score.ExpScore();
    const int& TimeCount = Score.TimeCount();  // the battle clock in whole seconds
    const float& TimeTick = Score.TimeTick();

    // The combo window, the hero change's cool-down and the guard's wait,
    // changed through their methods; the names below are how the battle's
    // parts and the tests read them.
    BattleTimers Timers;
    const float& DefendTime = Timers.DefendTime();
    const float& ChangeTime = Timers.ChangeTime();
    const float& ComboTime = Timers.ComboTime();
    float TutorialTime() const { return Lessons.Timer(); }
    engine::Vec2 ViewPoint;

    // Records and names
    std::string LastHero;
    TwoPlayerNames PlayerNames;
    std::vector<DataHero> AllHeroes;
    std::vector<DataMap> DataMaps;
    DataArena Arena;
    std::vector<DataHero> PlayerData;
    std::vector<std::string> EnemyNames;
    std::vector<DataHero> EnemyData;
    // The skill and outfit rows every fighter of this battle is made from and
    // reads (each holds this one copy), read with the other tables at set-up.
    std::shared_ptr<FighterRows> FighterData = std::make_shared<FighterRows>();

    // Who is fighting, changed through its methods; the names below are how
    // the battle's parts and the tests read it.
    BattleRoster Roster;
    const std::vector<Character*>& Heroes = Roster.Heroes();
    const std::vector<Character*>& Enemies = Roster.Enemies();
    const std::vector<int>& DeadEnemyIds = Roster.DeadEnemyIds();
    const int& IndexHero = Roster.IndexHero();  // the controlled hero in Heroes

    // World nodes
    engine::Layer* LayerBattle = nullptr;
    engine::Sprite* BackGround1 = nullptr;
    engine::Sprite* BackGround2 = nullptr;

    // The head-up display, built and changed through its methods; the names
    // below are how the battle's parts and the tests read its nodes.
    BattleHud Hud;
    const float& ButtonOpacity = Hud.ButtonOpacity();
    engine::Menu* const& MenuGame = Hud.Nodes().MenuGame;
    engine::MenuItemImage* const& BtAttack = Hud.Nodes().BtAttack;
    engine::MenuItemImage* const& BtDef = Hud.Nodes().BtDef;
    engine::Sprite* const& BtSkill = Hud.Nodes().BtSkill;  // touch area of the skill menu
    engine::MenuItemImage* const& BtSkillA = Hud.Nodes().BtSkillA;
    engine::MenuItemImage* const& BtSkillB = Hud.Nodes().BtSkillB;
    engine::MenuItemImage* const& BtSkillC = Hud.Nodes().BtSkillC;
    engine::ProgressTimer* const& SkillBCool = Hud.Nodes().SkillBCool;
    engine::ProgressTimer* const& SkillCCool = Hud.Nodes().SkillCCool;
    engine::Sprite* const& BtKi = Hud.Nodes().BtKi;  // touch area: hold to charge
    engine::Sprite* const& KiCoolDown = Hud.Nodes().KiCoolDown;
    engine::MenuItemImage* const& BtCombo1 = Hud.Nodes().BtCombo1;
    engine::MenuItemImage* const& BtCombo2 = Hud.Nodes().BtCombo2;
    engine::MenuItemImage* const& BtCombo3 = Hud.Nodes().BtCombo3;
    engine::MenuItemImage* const& BtComboSpec = Hud.Nodes().BtComboSpec;
    const std::vector<engine::Sprite*>& ActionBar = Hud.Nodes().ActionBar;  // six sprites: the combo-chain indicator
    engine::MenuItemImage* const& BtHighTrans = Hud.Nodes().BtHighTrans;
    engine::MenuItemImage* const& BtLowTrans = Hud.Nodes().BtLowTrans;
    engine::MenuItemImage* const& BtChange = Hud.Nodes().BtChange;
    engine::Sprite* const& PadButton = Hud.Nodes().PadButton;  // knob
    engine::Sprite* const& GamePad = Hud.Nodes().GamePad;      // ring
    engine::Label* const& LbPlayer = Hud.Nodes().LbPlayer;
    engine::Sprite* const& ImgBattle = Hud.Nodes().ImgBattle;
    engine::Sprite* const& ImgGoes = Hud.Nodes().ImgGoes;
    engine::Label* const& LbTime = Hud.Nodes().LbTime;
    engine::Label* const& LbRound = Hud.Nodes().LbRound;
    engine::Sprite* const& BgRound = Hud.Nodes().BgRound;
    engine::Label* const& LbScore = Hud.Nodes().LbScore;
    engine::Sprite* const& ScoreBar = Hud.Nodes().ScoreBar;
    engine::Label* const& LbEnemy = Hud.Nodes().LbEnemy;
    engine::Label* const& LbEnemyCount = Hud.Nodes().LbEnemyCount;
    engine::Label* const& LbExpScore = Hud.Nodes().LbExpScore;
    engine::Label* const& LbExpValue = Hud.Nodes().LbExpValue;
    engine::Label* const& LbHits = Hud.Nodes().LbHits;
    engine::Label* const& LbHitCount = Hud.Nodes().LbHitCount;
    engine::ProgressTimer* const& ComboTimeBar = Hud.Nodes().ComboTimeBar;
    engine::Label* const& LbNameSkill = Hud.Nodes().LbNameSkill;
    engine::ProgressTimer* const& SkillNameBar = Hud.Nodes().SkillNameBar;
    engine::Sprite* const& BgBlackSkill = Hud.Nodes().BgBlackSkill;
    engine::Sprite* const& SpecialBg1 = Hud.Nodes().SpecialBg1;
    engine::Sprite* const& SpecialBg2 = Hud.Nodes().SpecialBg2;
    engine::Sprite* const& SpecEffect1 = Hud.Nodes().SpecEffect1;
    engine::Sprite* const& SpecEffect2 = Hud.Nodes().SpecEffect2;
    engine::Sprite* const& SpecEffect3 = Hud.Nodes().SpecEffect3;
    engine::Sprite* const& SpecEffect4 = Hud.Nodes().SpecEffect4;

    // The pause panel, its buttons and the pause button, under their own names.
    PausePanel MenuPause;
    engine::Sprite*& BgPause = MenuPause.Dim;
    engine::Sprite*& BgPauseMessage = MenuPause.Panel;
    engine::Label*& LbPause = MenuPause.Title;
    engine::MenuItemImage*& BtPause = MenuPause.Pause;
    engine::MenuItemImage*& BtResume = MenuPause.Resume;
    engine::MenuItemImage*& BtReplay = MenuPause.Replay;
    engine::MenuItemImage*& BtHome = MenuPause.Home;
    // The two lines that tell the player a write did not land; made when
    // first needed.
    engine::Label* LbNotSaved1 = nullptr;
    engine::Label* LbNotSaved2 = nullptr;

    // Every HUD button is turned on and off here: its own state (offered,
    // the ki reaching it, the cool-down over) and the holders below.
    ButtonHolds Holds;
    // The pause panel: the pause button from its press, and from the freeze
    // the skill, combo, transformation and guard buttons then shown, until
    // Resume.
    static constexpr ButtonHolds::Holder kPausePanelHold{"pause panel"};
    // A technique's press or the menu's closing: the three technique buttons
    // until the menu opens again.
    static constexpr ButtonHolds::Holder kTechniqueHold{"technique"};
    // A transformation's press or the offer's closing: both offer buttons
    // until the next offer.
    static constexpr ButtonHolds::Holder kTransformHold{"transformation"};
    // An attack's press: the attack button for the lockout.
    static constexpr ButtonHolds::Holder kAttackHold{"attack"};
    // The outcome is decided (or the battle cannot start): nothing is left to pause.
    static constexpr ButtonHolds::Holder kOutcomeHold{"outcome"};

    // What holds the per-frame update and the touches (IsPauseGame).
    using FrameHolder = BattleGate::FrameHolder;
    void HoldFrame(FrameHolder holder, bool held);
    // The scripted sequences' holds (IsActionRunning): each sequence ends
    // only its own, and input is free once none holds.
    using ScriptHolder = BattleGate::ScriptHolder;
    void EndScript(ScriptHolder holder);
    // Ends the charge and the steering whose finger lifted while input was
    // held, as the lift would have; nothing while anything still holds.
    void EndPressesLiftedWhileHeld();

    // The battle tutorial's overlay and control tip panel, by the names
    // their nodes go by (null until the tutorial builds them).
    engine::Sprite* TipHand1() const { return Lesson.PadHand(); }
    engine::Sprite* TipHand2() const { return Lesson.AttackHand(); }
    engine::Sprite* TipPad() const { return Lesson.Pad(); }
    engine::Sprite* TipPadButton() const { return Lesson.Knob(); }
    engine::Label* LbTip1() const { return Lesson.PadLine1(); }
    engine::Label* LbTip2() const { return Lesson.PadLine2(); }
    engine::Label* LbTip3() const { return Lesson.AttackLine(); }
    engine::Sprite* TutorialBg() const { return Lesson.Band(); }
    engine::Sprite* TutorialButton() const { return Lesson.TaughtButton(); }
    engine::MenuItemImage* BtSkip() const { return Lesson.SkipButton(); }
    engine::TypewriterLabel* LbTutorial() const { return Lesson.Hint(); }

    // ------------------------------------------------------------------
    // Enemy records
    // Appends the records of the coming round or wave to EnemyData (the
    // caller empties it first); the arena and the bosses replace it.
    void GetDataEnemy();
    DataHero SetEnemyNewData(int slot);
    DataHero SetEnemySurvivalData(int slot);
    void GetDataArenas();
    void GetDataBoss();
    int SetEnemyStar(int level);
    std::string SetAIEnemy(int star, int attackSlot, bool playerSide);
    int SetMaxComboByLv(int level);
    // Euclidean distance (single-precision sums, double-precision root).
    float Distance(const engine::Vec2& a, const engine::Vec2& b);

    // Fighter creation and battle music
    // A new fighter of this battle in `form` at `position` (null when its
    // set-up failed); the caller adds it to the layers.
    Character* NewFighter(const DataHero& record, const std::string& form, const engine::Vec2& position,
                          bool enemySide);
    void InitHero();
    void InitEnemy(int index);
    void PreloadSound();

    // HUD slot points: entry points off the screen
    // edge and, for the names ending in Move, the resting points.
    engine::Vec2 GetLocalLabel(int slot, bool enemySide);
    engine::Vec2 GetLocalProgress(int slot, bool enemySide);
    engine::Vec2 GetLocalIcon(int slot, bool enemySide);
    engine::Vec2 GetLocalKiProgress(int slot, bool enemySide);
    engine::Vec2 GetLocalComboProg(int slot, bool enemySide);
    engine::Vec2 GetLocalLabelMove(int slot, bool enemySide);
    engine::Vec2 GetLocalProgressMove(int slot, bool enemySide);
    engine::Vec2 GetLocalIconMove(int slot, bool enemySide);
    engine::Vec2 GetLocalKiProgressMove(int slot, bool enemySide);
    engine::Vec2 GetLocalComboProgMove(int slot, bool enemySide);
    engine::Vec2 GetStartPointHero(int slot, bool enemySide);
    engine::Vec2 GetRunPointHero(int slot, bool enemySide);

    // HUD and pause panel builders
    void CreateText();
    void CreateMenuPause();

    // Panels, effect, banner and pause
    void ShowMenuSkill(bool open);
    void ShowComboBt(bool show, float opacity);
    void ShowActionBar(bool show);
    void ShowActionButton(bool show);
    // The pause panel's hold on the visible skill, combo, transformation and
    // guard buttons: taken on those shown now, or given back.
    void HoldShownChoiceButtons(bool hold);
    void ResetMovePad();
    void CheckMenuSkillAndTrans();
    void ShowEffectSkill(bool on, float y);
    void ShowNameSkill(bool show);
    void ShowPauseMenu(bool open);

    // Combat
    void GetHeroContact();
    void AttackHeroAction(Character* attacker, std::vector<Character*> targets, bool flag);
    bool HeroInRangeAction(Character* attacker, Character* target);
    void DefHeroAction(int kind, Character* attacker, std::vector<Character*> targets, bool flag);
    void HeroGetHit(int kind, Character* attacker, Character* target, bool flag);
    void ActionsCombo1(Character* attacker, int victimHeroId, std::vector<Character*> opponents);
    void ActionsCombo2(Character* attacker, int victimHeroId, std::vector<Character*> opponents);
    void ActionsCombo3(Character* attacker, int victimHeroId, std::vector<Character*> opponents);
    void ActionsComboSpec(Character* attacker, int victimHeroId, std::vector<Character*> opponents);
    bool FindTargetZant(Character* attacker, std::vector<Character*> targets, float forward, float halfBand);
    void ActionsZant1(Character* attacker, std::vector<Character*> targets);
    void ActionsZant2(Character* attacker, std::vector<Character*> targets);
    void ActionsZant3(Character* attacker, std::vector<Character*> targets);
    void HeroPayBack();
    void PayBackAction(Character* attacker, Character* defender);

    // Combat and AI helpers
    // The visible area and the stage kind as the combat rules take them.
    melee::Stage BattleStage() const;
    // True when the fighter is the one under the player's control (same hero
    // ID and name as the fighter at IndexHero).
    bool IsActiveHero(const Character* fighter) const;
    // A battle sound, played only while IsMusic is set.
    void PlayBattleSound(const std::string& file) const;

    // Computer fighters
    void AIntelligence(Character* fighter, const std::vector<Character*>& opponents, bool flag);
    void AIFinishThink(Character* fighter, float dt);
    void AIAttack(Character* fighter, const std::vector<Character*>& opponents, Character* target, bool flag);
    void AIActionInRange(Character* fighter, const std::vector<Character*>& opponents, Character* target, bool flag);
    void AIActionOutRange(Character* fighter, const std::vector<Character*>& opponents, Character* target);
    void AIRunIn(Character* fighter, engine::Vec2 point, bool newWander);
    void AIRunOut(Character* fighter, engine::Vec2 point);
    void SetIndexActtack();
    void SetIndexActtack(Character* hero, int slot, float halfWidth, float halfHeight);
    bool FindIndexActtack(int heroId, int slot);
    bool CheckInRange(engine::Vec2 point, engine::Vec2 centre, float halfWidth, float halfHeight);
    void RandomMove(Character* fighter);

    // Battle flow
    void BeforGameStart();
    void RunStartGame(float delay);
    void UpdateBackGroundImage();
    void setViewpointCenter(engine::Vec2 point);
    void CheckWinGame(float dt);
    void MoveSceneVictory();
    bool CheckHeroDie();
    bool CheckAllEnemyDie();
    void GoNextRound();
    void CheckPointArena();
    void PauseAllAction();
    void ResumeAllAction();
    void ResumeHeroById(int heroId, const std::vector<Character*>& fighters);
    int SetDefRate(Character* hero, Character* enemy);
    void FlipXHero(Character* fighter);
    void CountComboEffect();
    void SurVivalCountExp(Character* enemy);
    Character* UpClassHero(Character* fighter, bool enemySide, DataHero record, bool toHighest);
    std::string GetNextClass(std::string form);
    std::string GetImageTrans(std::string form, int up);
    void ChangeHeroes(int leaving);

    // The game pad
    void ControlHero(Character* hero, engine::Vec2 touch, float angle);

    // Buttons
    void AttackClick();
    void DefClick();
    void SkillClick();
    void SkillAClick();
    void SkillBClick();
    void SkillCClick();
    void TransClick();
    void LowTransClick();
    void HighTransClick();
    void Combo1Click();
    void Combo2Click();
    void Combo3Click();
    void ComboSpecClick();
    void ChangeClick();
    void PauseClick();
    void ResumeClick();
    void ReplayClick();
    void HomeClick();

    // The battle tutorial's tip panel and lessons
    void CreateTipsControl();
    void ShowTipsControl(bool pad, bool attack);
    // Starts a lesson of the first battle: each has its own timetable.
    void StartTutorial(battle::BattleLesson lesson);
    void StartMoveLesson();
    void StartAttackLesson();
    void StartComboLesson();
    void StartKiLesson();
    void StartSkillLesson();
    void StartLastLesson();
    void SkipClick();

    // Controls and tutorial: state of their own
    // One frame of the tutorial's lesson timer; the battle's per-frame step
    // calls it every frame.
    void TickTutorialTimer(float dt);
    // The fingers that began the pad and the charge; kNoFinger when none.
    static constexpr int kNoFinger = -1;
    int PadFinger = kNoFinger;
    int ChargeFinger = kNoFinger;
    // A lift of the charge's or the pad's finger that came while input was
    // held, and that would have ended the charge or the steering: it ends
    // them once input is free again (EndPressesLiftedWhileHeld).
    bool ChargeLiftUnheard = false;
    bool PadLiftUnheard = false;
    // Replay and home leave the battle once.
    ActOnce Leaving;

    // The fighter under the player's control, or null when Heroes holds none
    // at IndexHero.
    Character* ActiveHero() const { return Roster.ActiveHero(); }

  protected:
    GameScene() = default;

  private:
    // One combo exchange of the family (combo 1, 2, 3 or the special combo).
    void RunComboExchange(melee::Combo combo, Character* attacker, int victimHeroId,
                          const std::vector<Character*>& opponents);
    // Its parts: the strikes on the victim, and the end after its time.
    void ComboStrikes(melee::Combo combo, int form, Character* attacker, Character* target, float perHit);
    void EndComboExchange(Character* attacker, bool lesson, float savedHp);
    // One beam technique (1, 2 or 3) against the list.
    void RunTechnique(int technique, Character* attacker, const std::vector<Character*>& targets);
    // Its parts: the title and ki, the firing, the end after its time.
    void AnnounceTechnique(int technique, Character* attacker, const std::string& name, const melee::Stage& stage,
                           const melee::Point& from, int facing);
    melee::Point FireTechniqueAt(int technique, Character* attacker, const std::vector<Character*>& targets,
                                 const melee::Stage& stage, const melee::Point& from, int facing);
    void EndTechniqueLater(int technique, Character* attacker);
    // The technique's guard or hit on one target reached, decided now.
    void TechniqueOnTarget(int technique, Character* attacker, Character* target, int damage);
    // Its parts: the guard offered to the player, the turn, and the guard
    // or the hit.
    void OfferGuardAgainstTechnique(Character* target);
    void TurnToTechnique(int technique, Character* attacker, Character* target);
    void TechniqueGuarded(int technique, Character* target, float first);
    void TechniqueHurts(int technique, Character* target, int damage, float first);
    // The block of the active hero guarding against a blow.
    void BlockBlow(Character* target);
    // The three reactions to a landed blow.
    void HitRecoil(Character* attacker, Character* target, bool flag);
    void HitKnockBack(Character* attacker, Character* target, bool flag);
    void HitFall(Character* attacker, Character* target, bool flag);
    // A fighter without room behind it goes against that edge over 0.3 s.
    void EdgePlacement(Character* target, bool flag);
    // The guard of a computer defender and the trade of blows.
    void CounterGuard(Character* attacker, Character* defender);
    void CounterTrade(Character* attacker, Character* defender);
    // The AI's technique out of reach: the first that the ki and a firing line allow.
    void FireTechnique(Character* fighter, const std::vector<Character*>& opponents, Character* target);
    // The parts of AIntelligence: the target on the narrow stage, the
    // thinking on the wide one, its chase and the dash into a combo that
    // ends the chase.
    Character* AIChooseTarget(Character* fighter, const std::vector<Character*>& opponents);
    void AIThinkWide(Character* fighter, const std::vector<Character*>& opponents, Character* target, bool flag);
    void AIChase(Character* fighter, const std::vector<Character*>& opponents, Character* target, int dx);
    void AIDashCombo(Character* fighter, const std::vector<Character*>& opponents, Character* target);
    // The parts of AIAttack and AIActionInRange: the combo exchange, and the
    // attack of a fighter in reach.
    void StartComboExchange(Character* fighter, const std::vector<Character*>& opponents, Character* target,
                            battle::ComboChoice exchange);
    void AIAttackInRange(Character* fighter, const std::vector<Character*>& opponents, Character* target, bool flag);
    // One of the four combos on the victim, then the skill rest.
    void AIComboThenRest(Character* fighter, int victim, const std::vector<Character*>& opponents,
                         battle::ComboChoice combo);
    // The middle of the visible area, where wander and run-out draws lean.
    melee::Point WanderCentre() const;

    // The parts of init: the starting counters, the touch listener, and the
    // stage, HUD and fighters of the plan.
    void ResetCounters();
    void ListenToTouches();
    bool BuildBattle(const battle::BattlePlan& plan);
    // The parts of InitEnemy: where it comes in, and its bars.
    struct EnemyEntry {
        engine::Vec2 point;
        float facing;
    };
    EnemyEntry EnemyEntryPoint(const Character* hero);
    void PlaceEnemyBars(Character& f, int index, float facing);
    // The world layer with the two copies of the stage picture.
    void BuildStage(const std::string& picture);

    // ------------------------------------------------------------------
    // Battle flow helpers
    // The parts of BeforGameStart.
    void HeroesRunIn();
    void EnemiesRunIn();
    void HandOverAfterIntro();
    void FramePrelude();
    void ScriptedFrame(float dt);
    void RoundChangeFrame(float dt);
    void NormalFrame(float dt);
    void ComboWindowStep(float dt);
    void StepFighter(Character* fighter, float dt);
    void FadeFloatingBar(Character* enemy);
    void WalkToNextRound(float dt);
    void RoundStart();
    void SurvivalRelease();
    // The parts of CheckPointArena.
    void FlyStagePoints();
    void BringNextArenaEnemy();
    // The clock of the timed modes and survival; true when it stepped.
    bool StepBattleClock(float dt);
    // Writes and pulses the clock; only the referee's clock ticks audibly,
    // the walk to the next round keeps its time in silence.
    void ShowClock(bool refereeTick);
    void BossFormChange();
    // The steps of UpClassHero: the new form's parts placed and scaled, the
    // form joined to the layers, its stats and AI by side, its title shown.
    struct FormStats {
        std::string title;
        float multiplier;
    };
    void LayOutNewForm(Character& f, bool enemySide, const engine::Vec2& at, float fx);
    void JoinNewForm(Character& f, const engine::Vec2& at, bool flying);
    FormStats HeroFormStats(Character& f, const DataHero& record, const std::string& target);
    FormStats BossFormStats(Character& f, const DataHero& record, const engine::Vec2& at, float fx);
    void ShowFormTitle(Character& f, const engine::Vec2& at, const std::string& title);
    void SwapFallenHero();
    // The boss battle's part of ChangeHeroes.
    void SwapInFrontOfBoss(Character* incoming, Character* outgoing);
    // Stores the result and starts the result sequence with the banner the
    // outcome names ("" keeps the one chosen by the result rules).
    void EndBattle(int winStar, const std::string& banner);
    void SetResultPicture(const std::string& picture);
    // The other hero of a two-hero battle, or null.
    Character* Partner() const { return Roster.Partner(); }
    // Moves (and, with `scale`, resizes) a fighter's HUD parts to the
    // resting points of `slot` over `seconds`.
    void MoveHudToSlot(Character* fighter, int slot, bool enemySide, float seconds, bool scale);
    // Takes a fallen fighter and all its parts out of the scene once its
    // death sequence has had its time; the lists keep what they hold.
    void RemoveFallen(Character* fighter);

    std::string ResultPicture;     // the banner picture set by the outcome
    bool ResultStarted = false;    // the result sequence runs once
    bool ResultCleared = false;    // the last battle's result was reset
    int DecidedWinStar = 0;        // the result the outcome decided
    bool ResultNotStored = false;  // the store refused that result
    // Tells the player that a write did not land, in two lines under the
    // banners; they fade after `seconds`, or stay when it is 0.
    void ShowNotSaved(float seconds);
    // Leaves for the home menu after a write the battle cannot go on without
    // was refused: the notice stays up until then.
    void GoHomeNotSaved();
    // The first frame's reset of the last result was refused: the battle does
    // not start, since its result could not be told from the last one's.
    void LeaveUnstartable();
    // Controls
    void ActivatePad();
    // The hero stops on the pad: idle, walking pace.
    void StopHeroOnPad(Character* hero);
    void EndCharge(Character* hero);
    void ReleasePad(Character* hero);
    // The freeze of a modal choice or a combo: every fighter paused but the
    // hero and its target.
    void FreezeAround(Character* hero);
    void StartCombo(engine::MenuItemImage* button, int kind);
    // The parts of AttackClick: closing an open choice, and the hurt hero's escape.
    void CloseChoiceOnAttack(Character* hero);
    void EscapeOnAttack(Character* hero);
    // A transformation button: the new form replaces the hero, then steps A
    // and B close the offer.
    void Transform(bool toHighest);
    void EndTransformOffer(bool highPressed);

    // Tutorial
    LessonOverlay Lesson;
    void DimIn();
    void ResetTutorialHero(bool clearChain);
    void ResetHitCounter(size_t marks);
    void FirstEnemyEnters();
    void OtherEnemiesEnter();
    void HandControlBack();
};
