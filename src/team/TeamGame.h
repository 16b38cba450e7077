#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/ActOnce.h"
#include "common/ButtonHolds.h"
#include "common/PausePanel.h"
#include "data/DataHero.h"
#include "data/DataMapTeam.h"
#include "engine/Layer.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "fighter/FighterInputs.h"
#include "team/TeamRules.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class ProgressTimer;
class Scene;
class Sprite;
}  // namespace engine
class Character;

// The four-against-four turn-based battle of the team maps. The turn engine
// (ActionRound) hands the turn from action to action: every action ends by
// calling it once, and the battle's end is decided once.
class TeamGame : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(TeamGame)
    ~TeamGame() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // --- set-up ---
    void GetData();
    void InitHero();
    void GetNewData();
    void CreateText();
    void CreateMenuPause();

    // --- turn engine ---
    void ActionRound();
    void PlayerTurn();
    void EnemyTurn();
    bool CheckHeroDie(Character* fighter) const;
    bool CheckHeroInListDie() const;
    bool CheckIsHeroWin() const;
    bool CheckIsEnemyWin() const;
    void MoveSceneVictory();
    // Tells the player the outcome could not be stored (on the pause plate).
    void ShowNotSaved();
    void CheckCoolDownBt(float delay);
    // The pause panel's hold on the visible action buttons: taken on those
    // shown now, or given back with the ki rule closing what it forbids.
    void HoldShownActionButtons(bool hold);

    // --- opening and round start ---
    void BeforGameStart();
    void StarGame();
    void RunStartRound(float delay);
    void ClearHeroDieEffect();
    void MoveHeroToNewPostion();
    void ShowActionButton(bool show);

    // --- actions ---
    void ActionAtack(Character* attacker, Character* target);
    void ActionsZant1(Character* attacker, Character* target);
    void ActionsZant2(Character* attacker, std::vector<Character*> targets);
    void ActionsZant3(Character* attacker, Character* target, Character* partner);
    void ShowEffectZant(bool show);
    void EndButton(bool first, bool second);
    void UpClassHero(const std::string& form);
    std::string GetImageTrans(const std::string& form, int which) const;

    // --- buttons ---
    void AttackClick();
    void TransClick();
    void HighTransClick();
    void SkillAClick();
    void SkillBClick();
    void SkillCClick();
    void PauseClick();
    void ResumeClick();
    void ReplayClick();
    void HomeClick();
    void ShowPauseMenu(bool open);
    // The panel's hold on the two button hints (see HintsShownUnderPanel).
    void HideHints(bool hide);

    // --- slot positions (screen points) ---
    engine::Vec2 GetLocalIcon(int slot, bool enemy) const;
    engine::Vec2 GetLocalIconMove(int slot, bool enemy) const;
    engine::Vec2 GetLocalProgress(int slot, bool enemy) const;
    engine::Vec2 GetLocalProgressMove(int slot, bool enemy) const;
    engine::Vec2 GetLocalKiProgress(int slot, bool enemy) const;
    engine::Vec2 GetLocalKiProgressMove(int slot, bool enemy) const;
    engine::Vec2 GetLocalLabel(int slot, bool enemy) const;
    engine::Vec2 GetLocalLabelMove(int slot, bool enemy) const;
    engine::Vec2 GetStartPointHero(int slot, bool enemy) const;
    engine::Vec2 GetRunPointHero(int slot, bool enemy) const;

    bool IsMusic = false;
    std::vector<DataHero> AllHeroes;
    std::vector<DataHero> PlayerData;
    std::vector<DataHero> EnemyData;
    std::vector<DataMapTeam> DataMapTeams;
    std::vector<std::string> PlayerNames;
    std::vector<Character*> Heroes;
    std::vector<Character*> Enemies;
    // The PlayerData entry of each fighter in Heroes, compacted with it.
    std::vector<size_t> HeroRecord;

    engine::Sprite* BackGround = nullptr;
    engine::Sprite* ImgBattle = nullptr;
    engine::Sprite* SpecialBg = nullptr;
    engine::Sprite* SpecEffect1 = nullptr;
    engine::Sprite* SpecEffect2 = nullptr;
    engine::Sprite* BgBlackSkill = nullptr;
    engine::Sprite* BgBlackRound = nullptr;
    engine::Sprite* TransGlow = nullptr;
    engine::Sprite* SkillGlow = nullptr;
    engine::ProgressTimer* SkillBCool = nullptr;
    engine::ProgressTimer* SkillCCool = nullptr;
    // The round being fought.
    team::Round CurrentRound() const { return RoundNow; }
    bool IsRound1() const { return RoundNow == team::Round::One; }
    bool IsRound2() const { return RoundNow == team::Round::Two; }
    int WinStar = 0;
    float AttackDelay = 0.0f;
    int PlayerTurnIndex = -2;
    int ActiveIndex = 0;
    int EnemyTurnIndex = -1;
    int TurnCount = 0;
    int FightBackOdds = team::kFightBackOdds;
    int GuardOdds = team::kGuardOdds;
    int MapId = 0;
    int EnemySkillLevel = 0;
    engine::Menu* MenuGame = nullptr;
    engine::MenuItemImage* BtAttack = nullptr;
    engine::MenuItemImage* BtSkillA = nullptr;
    engine::MenuItemImage* BtSkillB = nullptr;
    engine::MenuItemImage* BtSkillC = nullptr;
    engine::MenuItemImage* BtTrans = nullptr;
    engine::MenuItemImage* BtHighTrans = nullptr;
    // The pause panel, its buttons and the pause button, under their own names.
    PausePanel MenuPause;
    engine::MenuItemImage*& BtResume = MenuPause.Resume;
    engine::MenuItemImage*& BtReplay = MenuPause.Replay;
    engine::MenuItemImage*& BtHome = MenuPause.Home;
    engine::MenuItemImage*& BtPause = MenuPause.Pause;
    engine::Sprite*& BgPause = MenuPause.Dim;
    engine::Sprite*& BgPauseMessage = MenuPause.Panel;
    engine::Label*& LbPause = MenuPause.Title;
    // Every button of the screen is turned on and off here: its own state
    // (offered this turn, the ki reaching it) and the holders below.
    ButtonHolds Holds;
    // The pause panel: the pause button and the six action buttons from the
    // press of pause until the closing's first step.
    static constexpr ButtonHolds::Holder kPausePanelHold{"pause panel"};
    // The outcome is decided: nothing is left to pause, and no replay throws
    // the decided result away.
    static constexpr ButtonHolds::Holder kOutcomeHold{"outcome"};
    // The notice that the outcome could not be stored: everything, until the
    // screen is left.
    static constexpr ButtonHolds::Holder kNotSavedHold{"not saved"};

    // Set once the outcome is known (or the player leaves): later calls of
    // the turn engine do nothing, so the result is handed over once.
    bool Decided = false;
    // The draws of the enemy's choice and of the guards, critical hits and
    // fight backs: random(lo, hi), both ends included.
    std::function<int(int, int)> Draw = [](int lo, int hi) { return engine::random(lo, hi); };
    // Every call of the turn engine as (round, count before the call): each
    // turn of a round ends with exactly one.
    std::vector<std::pair<int, int>> RoundLog;

  protected:
    TeamGame() = default;

  private:
    team::Round RoundNow = team::Round::One;
    void Decide(int stars, const char* picture);
    void AfterOnLayer(float seconds, std::function<void()> step);
    void PlaceFighter(Character* fighter, int slot, bool enemy, bool battlePoints);
    void RemoveFighter(Character* fighter);
    void SetTransPictures(engine::MenuItemImage* button, const std::string& picture);
    void BeamSetUp(Character* attacker, const std::string& title);
    void BeamFightBack(Character* fighter, Character* target, int modifier);
    void MeleeHit(Character* attacker, Character* target, int hit, int damage, int critDamage, int guardLevel,
                  int critRange, engine::Vec2 home);
    void MeleeKnockOut(Character* attacker, Character* target, engine::Vec2 home, bool last);
    // The parts of MeleeHit: a guarded hit, and the last hit's knock-back.
    void MeleeGuarded(Character* attacker, Character* target, int hit, int guardLevel, engine::Vec2 home);
    void MeleeKnockBack(Character* attacker, Character* target);
    void MeleeFightBack(Character* attacker, Character* target, engine::Vec2 home);
    Character* MakeFighter(const DataHero& record, const std::string& form, const engine::Vec2& at, bool enemy);

    bool ShowAd = false;
    int ClickAdv = 0;
    int ModeGame = 0;
    // The skill and outfit rows every fighter of this battle reads.
    std::shared_ptr<const FighterRows> Rows;
    // Taken by the one leave of the screen (home, replay, the outcome).
    ActOnce Leaving;
    // Taken by the action of the player's turn (an attack, a beam, a charge)
    // and given back when the next player turn opens: one action per turn.
    ActOnce TurnAction;
    // Whether each hint (TransGlow, SkillGlow) was shown when the panel
    // opened: the panel hides and freezes them, its closing gives them back.
    std::array<bool, 2> HintsShownUnderPanel{};
};
