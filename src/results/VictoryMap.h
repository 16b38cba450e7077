#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/ActOnce.h"
#include "common/ButtonHolds.h"
#include "common/MessageBox.h"
#include "common/NumberText.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "results/VictoryRules.h"
#include "results/VictoryStore.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class ProgressTimer;
class Scene;
class Sprite;
class TypewriterLabel;
}  // namespace engine

// The result screen after every battle. When it is created it pays the battle
// (rewards by mode, experience, levels, unlocks, drops, skills), stores all of
// it at once, and then only shows it: the title and stars, the hero rows, the
// money and drop panels, the experience count, and at the end the tutorial
// hint, the random box, the new-skill notice or simply the close button.
// Leaving early loses nothing: an unopened random box is drawn on the way out,
// and when its item is refused the player stays on the screen to be told so.
//
// Hero slot i (0-3) is the member [i] of every per-slot array.
class VictoryMap : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(VictoryMap)
    ~VictoryMap() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Set-up pieces, in their order.
    void LoadDataHero();
    void CreateText();
    void CreateMenu();
    void CreateRandomItem();
    void CreateMessage();
    void ChangeDataStory();
    void ChangeDataSurvival();
    void ChangeDataArena();
    void ChangeDataTeam();
    void ChangeDataBoss();
    // What the reward rules decide for this screen's rows; the result stores
    // it with everything else when the screen is made.
    std::vector<MapUnlock> CheckUnlockMap() const;
    std::optional<ArenaRaise> UpLvArenaMap() const;
    // True when the stored result opened a skill of this hero, one that its
    // level opens.
    bool UnlockSkillByHero(const std::string& heroName, int heroLv) const;

    // The result sequence and its steps.
    void Effect();
    void Effect1Player();
    void Effect2Player();
    void Effect4Player();
    void EffectDropItem(bool twoItems);
    void EffectReward(bool honorsAndGems, bool gemsPaid);
    void EffectExpLv();
    void EffectExpHero(engine::ProgressTimer* bar, engine::Label* level, float gain, float exp, float size, float next,
                       int lv);
    void EffectLabel(engine::Label* label, float gain, float exp, float size, float next, int lv);
    void CheckUnlockSkill(float delay);
    void SetTutorial();
    void ShowRandomItem(bool open);
    void ShowMessage(bool open);
    void RandomItem();
    static std::string CoverExp(float value) { return ::CoverExp(value, NumberTextStyle::TwoDecimals); }

    // Button handlers.
    void CloseClick();
    void OkClick();
    void CancelClick();
    void RandomItemClick();

    // Nodes.
    engine::Sprite* BgScene = nullptr;
    engine::Menu* MenuVictory = nullptr;
    engine::MenuItemImage* BtClose = nullptr;
    engine::Sprite* BackGround = nullptr;
    // The message box, its nodes under their own names.
    MessageBox Message;
    engine::Menu*& MenuMessage = Message.Menu;
    engine::Sprite*& BgBlackMessage = Message.Dim;
    engine::Sprite*& BgMessage = Message.Panel;
    engine::Sprite*& WarningIcon = Message.Sign;
    engine::Label*& LbMessage1 = Message.Line1;
    engine::Label*& LbMessage2 = Message.Line2;
    engine::MenuItemImage*& BtOkMessage = Message.Ok;
    engine::MenuItemImage*& BtCancelMessage = Message.Cancel;
    engine::Sprite* BgItemSuccess = nullptr;
    engine::Sprite* BgBlackRandom = nullptr;
    engine::Sprite* RandomItemImage = nullptr;
    engine::MenuItemImage* BtRandomItem = nullptr;
    engine::Label* LbItemRandom = nullptr;
    engine::Label* LbTapToRandom = nullptr;
    engine::Sprite* ImgVictory = nullptr;
    std::array<engine::Sprite*, 3> ImgGoldStar{};
    std::array<engine::Sprite*, 3> ImgBlackStar{};
    std::array<engine::Sprite*, 4> BgHeroBar{};
    std::array<engine::Sprite*, 4> ImgAvatar{};
    std::array<engine::Label*, 4> LbNewSkill{};
    std::array<engine::ProgressTimer*, 4> BarEmpty{};
    std::array<engine::ProgressTimer*, 4> BarExp{};
    std::array<engine::ProgressTimer*, 4> BarUp{};
    std::array<engine::Label*, 4> LbHeroLv{};
    std::array<engine::Label*, 4> LbExpPercent{};
    std::array<engine::Label*, 4> LbExpAdd{};
    engine::Label* LbReward = nullptr;
    engine::Label* LbItemDrop = nullptr;
    engine::Sprite* BgRewardBar = nullptr;
    engine::Sprite* BgItemDropBar = nullptr;
    engine::Sprite* ImgHonor = nullptr;
    engine::Sprite* ImgGem = nullptr;
    std::array<engine::Sprite*, 2> ImgDropItem{};
    engine::Label* LbHonor = nullptr;
    engine::Label* LbGem = nullptr;
    engine::Label* LbNotification = nullptr;
    engine::Label* LbClickAdv = nullptr;
    engine::Sprite* BgBlackTutorial = nullptr;
    engine::Sprite* BgTutorialText = nullptr;
    engine::Sprite* ImgTutorialFight = nullptr;
    engine::Sprite* ImgTutorialHand = nullptr;
    engine::TypewriterLabel* LbTutorial = nullptr;
    engine::RefPtr<engine::EventListenerKeyboard> KeyListener;
    // Who keeps Close, the random box and the box's buttons from acting:
    // the first result screen's lesson holds Close until its hint points at
    // it; the random box's pop-up holds Close while it is up; the message box
    // holds the random box; a refused write holds Close and the back key
    // until its notice is answered.
    ButtonHolds Holds;
    static constexpr ButtonHolds::Holder kHoldLesson{"lesson"};
    static constexpr ButtonHolds::Holder kHoldRandomBox{"random box"};
    static constexpr ButtonHolds::Holder kHoldMessage{"message"};
    static constexpr ButtonHolds::Holder kHoldUntold{"untold"};

    // State copied from the settings at set-up.
    int TutorialStep = 0;
    int Gems = 0;
    int Honors = 0;
    int ModeGame = 0;
    int WinStar = 0;
    int LastTeamMap = 0;
    int ClickAdv = 0;
    bool IsMusic = false;
    std::string LastHero;

    // What the battle earned and what of it was stored.
    int DropOdds = 0;
    int MoneyReward = 0;
    int MapId = 0;
    std::optional<size_t> MapIndex;
    int ItemStar = 1;
    std::array<float, 4> ExpReward{};
    bool IsItemDrop = false;
    bool IsHonorGemReward = false;
    bool IsGemReward = false;
    bool IsRandomItem = false;
    VictoryRecords Records;
    std::array<DataHero, 4> Hero;  // slot records: before the experience, after it once step 3 ran
    ResultPlan Plan;               // what the stored result wrote; empty when it was not stored
    bool IsStored = false;         // the result was stored whole (nothing of it is shown otherwise)
    // What the message box has to say, the first reason found keeping its
    // place: a refused write outranks the new skill.
    enum class BoxReason {
        None,
        NewSkill,  // a skill was opened by this battle
        NewCombo,  // nothing on this screen opens a combo
        NotSaved,  // a write failed: the end of the sequence, or the way out, says so
    };
    BoxReason Reason = BoxReason::None;
    bool IsNotSaved() const { return Reason == BoxReason::NotSaved; }
    bool IsNewSkill() const { return Reason == BoxReason::NewSkill; }
    bool IsNewCombo() const { return Reason == BoxReason::NewCombo; }
    // The random box's item, drawn and stored with the result; the tap on the
    // box only shows it.
    std::optional<ItemDrop> RandomDrawn;
    bool RandomOpened = false;

  protected:
    VictoryMap() = default;

  private:
    // Shows a reward on the panel, stores the whole result and starts the sequence.
    void PayReward(const BattleReward& reward);
    void BuildTutorialOverlay();
    void StepStars();
    void StepRows();
    void StepEnd();
    // Opens the notice of a refused write (`Reason` says which).
    void ShowNotSaved();
    // A refused write the player has not been told of yet holds Close and
    // the back key until the notice saying so is answered.
    void HoldUntilTold();
    // What the end of the sequence shows once a notice is out of the way.
    void GoOnAfterNotice();
    // Leaves for `route` through the screen's way out, once.
    void Leave(const ResultExitRoute& route);
    // What the screen owes before it goes: the mode reset of `route`
    // written. False when it was refused: the notice is open and the player
    // stays.
    bool SettleBeforeLeaving(const ResultExitRoute& route);
    void OnBackKey();
    ActOnce Leaving;
    bool SequenceEnded = false;  // the last step of the sequence has run
    bool Told = false;           // the notice of a refused write has been opened
    bool HintStarted = false;    // the lesson's hint has begun
};
