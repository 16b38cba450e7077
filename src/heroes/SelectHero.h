#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/ActOnce.h"
#include "common/ButtonHolds.h"
#include "common/MessageBox.h"
#include "common/MoneyHeader.h"
#include "common/Screens.h"
#include "common/TutorialHand.h"
#include "data/Database.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "heroes/SelectHeroRules.h"
#include "heroes/SelectHeroStore.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Node;
class Scene;
class Sprite;
class TypewriterLabel;
}  // namespace engine

// Hero selection: a strip of five portraits around the hero shown, its level
// and stats, and under the middle card the one action that fits: select,
// remove from a slot, fight, unlock for gems or honors, or "Locked". What it
// does with the choice depends on the stored game mode: mode 0 opens the
// equipment screen, the one-hero modes the battle's transition screen, and
// the two-hero (2, 4, bosses 9..14) and team (8) modes fill a panel of
// slots first. Everything it needs comes from the settings and "db.db".
//
// Rules live in SelectHeroRules, reads and writes in SelectHeroStore; this
// class builds the nodes and runs the handlers.
class SelectHero : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(SelectHero)

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Builders, called once by init in this order.
    void GetSortData();
    void CreateText();
    void CreateHeroDetail();
    void CreateMenu();
    void CreateMessage();
    void Create2Player();
    void CreateModeTeam();

    // Refresh of the page for the hero at IndexHero.
    void ChangeData();
    void ResetButton();
    void HideHeroSpirte();
    void ShowMoney(bool show, bool withHonors);
    void ShowMessage(bool open);
    void SetTutorial();

    std::string ImageHero(const std::string& name) const;
    bool CheckLockHero(const std::string& name) const;
    bool CheckLockHeroByMap(const std::string& name) const;

    // Slot marks.
    void ResetSelect();
    void ResetBgSelect();
    void SetSelect2Play(std::string name);
    void SetSelectTeam(std::string name);
    void CheckTeamBgSelect();

    // Button handlers.
    void CloseClick();
    void SelectClick();
    void UnlockClick();
    void FightBtClick();
    void TapLeftClick();
    void TapRightClick();
    void GemCostClick();
    void MoneyCostClick();
    void ShopGemsClick();
    void ShopHonorClick();
    void OkClick();
    void CancelClick();
    void SelectHero1Click();
    void SelectHero2Click();
    void TeamSelect1Click();
    void TeamSelect2Click();
    void TeamSelect3Click();
    void TeamSelect4Click();
    void RemveHeroClick();
    void TeamRemoveClick();

    // Members (settings copies first, then nodes, then lists).
    int TutorialStep = 0;
    int Gems = 0;
    int Honors = 0;
    int IndexHero = 0;
    bool IsMusic = false;
    int PriceHonors = 0;
    int PriceGems = 0;
    int ModeGame = 0;
    bool IsSelect1 = false;
    bool IsSelect2 = false;
    bool IsSelect3 = false;
    bool IsSelect4 = false;
    int ClickAdv = 0;
    // What the box says: a shortage of honors or of gems (Ok goes to that
    // shop tab) or a refused write (Ok only closes it).
    enum class BoxReason { HonorShortage, GemShortage, NotSaved };
    BoxReason Reason = BoxReason::HonorShortage;
    bool IsGemShortage() const { return Reason == BoxReason::GemShortage; }
    engine::Label* LbClickAd = nullptr;
    engine::Sprite* BgScene = nullptr;
    std::string LastHero;
    engine::Menu* MenuSelect = nullptr;
    engine::Sprite* BgSelectHero = nullptr;
    engine::Sprite* BgInfo = nullptr;
    engine::Sprite* BgInfoCharacter = nullptr;
    engine::Sprite* BgTitle = nullptr;
    engine::Sprite* EffectSelected = nullptr;
    engine::Sprite* SpSelect = nullptr;
    engine::Sprite* SpUnlock = nullptr;
    engine::Sprite* SpHair = nullptr;
    engine::Sprite* SpShirt = nullptr;
    engine::Sprite* SpPant = nullptr;
    engine::MenuItemImage* BtClose = nullptr;
    engine::MenuItemImage* BtSelect = nullptr;
    engine::MenuItemImage* BtUnlock = nullptr;
    engine::MenuItemImage* BtTapLeft = nullptr;
    engine::MenuItemImage* BtTapRight = nullptr;
    engine::MenuItemImage* BtGemCost = nullptr;
    engine::MenuItemImage* BtHonorCost = nullptr;
    engine::Label* LbPriceGems = nullptr;
    engine::Label* LbPriceHonors = nullptr;
    engine::Sprite* IconPriceGem = nullptr;
    engine::Sprite* IconPriceHonor = nullptr;
    MoneyHeader Money;  // the plates open the shop; its counters are LbGems and LbHonors
    engine::Label* LbGems = nullptr;
    engine::Label* LbHonors = nullptr;
    engine::Label* LbLevel = nullptr;
    engine::Label* LbAtk = nullptr;
    engine::Label* LbDef = nullptr;
    engine::Label* LbKi = nullptr;
    engine::Label* LbHp = nullptr;
    engine::Label* LbCrit = nullptr;
    engine::Label* LbAtkName = nullptr;
    engine::Label* LbDefName = nullptr;
    engine::Label* LbHpName = nullptr;
    engine::Label* LbKiName = nullptr;
    engine::Label* LbCritName = nullptr;
    engine::Label* LbGrowUp = nullptr;
    engine::Label* LbAtkGrow = nullptr;
    engine::Label* LbDefGrow = nullptr;
    engine::Label* LbHpGrow = nullptr;
    engine::Label* LbKiGrow = nullptr;
    engine::Label* LbCritGrow = nullptr;
    engine::Label* LbTitle = nullptr;
    engine::Label* LbLocked = nullptr;
    MessageBox Message;  // its menu, panel, lines and buttons are the members below
    engine::Menu*& MenuMessage = Message.Menu;
    engine::Sprite*& BgMessage = Message.Panel;
    engine::Label*& LbMessage1 = Message.Line1;
    engine::Label*& LbMessage2 = Message.Line2;
    engine::MenuItemImage*& BtOk = Message.Ok;
    engine::MenuItemImage*& BtCancel = Message.Cancel;
    engine::Sprite* AvatarSlot1 = nullptr;
    engine::Sprite* AvatarSlot2 = nullptr;
    engine::MenuItemImage* BtSlot1 = nullptr;
    engine::MenuItemImage* BtSlot2 = nullptr;
    engine::MenuItemImage* BtRemoveSlot = nullptr;
    engine::MenuItemImage* BtRemove = nullptr;
    engine::MenuItemImage* BtFight = nullptr;
    engine::Sprite* SpFight = nullptr;
    engine::Sprite* SpRemove = nullptr;
    engine::Label* LbSlot1 = nullptr;
    engine::Label* LbSlot2 = nullptr;
    engine::Sprite* AvatarSlot3 = nullptr;
    engine::Sprite* AvatarSlot4 = nullptr;
    engine::MenuItemImage* BtSlot3 = nullptr;
    engine::MenuItemImage* BtSlot4 = nullptr;
    engine::Label* LbSlot3 = nullptr;
    engine::Label* LbSlot4 = nullptr;
    TutorialHand Tutorial;  // built only while the lesson runs; its dim and hint are the members below
    engine::Sprite*& BgBlackTut = Tutorial.Dim;
    engine::TypewriterLabel*& LbTutorial = Tutorial.Hint;
    std::vector<engine::Sprite*> HeroSprites;
    std::vector<DataHero> SortedHeroes;
    std::vector<DataHero> AllHeroes;
    std::vector<DataMap> DataMaps;
    std::vector<DataEditHero> EditHeroes;
    // The panel's names: PlayerNames in the two-hero modes, TeamHeroNames in
    // mode 8; always as long as the panel has slots.
    TwoPlayerNames PlayerNames;
    TeamNames TeamHeroNames;
    DataHero CurrentHero;
    engine::RefPtr<engine::EventListenerKeyboard> KeyListener;
    // Who keeps the screen's buttons shut. Own states: a hidden button, an
    // empty two-hero slot, a picked slot. Holders: "box" (every button, from
    // the message box's opening to the start of its closing) and "lesson"
    // (every button from creation while the tutorial runs; then all but the
    // one it points at: Unlock, the honors price after the unlock tap, or
    // Select).
    ButtonHolds Holds;
    static constexpr ButtonHolds::Holder kBoxHold = kMessageBoxHold;
    static constexpr ButtonHolds::Holder kLessonHold = kTutorialHandHold;

  protected:
    SelectHero() = default;

  private:
    // The names of the panel the mode shows (empty in the other modes).
    std::vector<std::string>& PanelNames();
    SlotMarks Marks() const;
    void SetMarks(const SlotMarks& marks);
    engine::MenuItemImage* SlotButton(int slot) const;
    engine::Sprite* SlotAvatar(int slot) const;
    // The hero shown, or null on an empty page.
    const DataHero* ShownHero() const;
    void ShowAction(PageAction action);
    void BuildRemoveControls(void (SelectHero::*handler)());
    void BuildTutorial();
    void TapSlot(int slot);
    void FillMarkedSlot(const std::string& name);
    void RemoveMarkedSlot();
    void Purchase(Currency currency);
    void ShowShortage(Currency currency);
    // The box says a write did not land; its Ok then only closes it.
    void ShowNotSaved();
    void PlayClick() const;
    // Replaces the running scene once; later calls do nothing.
    void LeaveTo(const Route& route);
    void BackAction();

    ActOnce leaving_;
};
