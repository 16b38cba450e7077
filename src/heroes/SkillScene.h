#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/ActOnce.h"
#include "common/ButtonHolds.h"
#include "common/MessageBox.h"
#include "common/MoneyHeader.h"
#include "common/Screens.h"
#include "common/TutorialHand.h"
#include "data/DataEditHero.h"
#include "data/DataHero.h"
#include "data/DataSkill.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/RefPtr.h"
#include "heroes/HeroPanel.h"
#include "heroes/SkillRules.h"
#include "heroes/SkillSceneStore.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Scene;
class Sprite;
}  // namespace engine

// The hero skills screen: the skills of the hero named by kUserLastHero,
// three rows at a time, each with its upgrade for honors or gems up to level
// 10, the next skill of the chain opened on the way, the fourth and fifth
// forms bought early for 400 gems, and the hero panel beside the list. The
// skills tutorial (kUserTutSkill 1) walks through one free upgrade.
//
// Rules live in SkillRules, reads and writes in
// SkillSceneStore; this class builds the nodes and runs the handlers. Its
// files: SkillScene.cpp (set-up, menus, message box, navigation, leaving),
// SkillSceneRows.cpp (rows, pages, row controls), SkillSceneUpgrade.cpp
// (choosing a row, paying, the early purchase), SkillSceneTutorial.cpp.
class SkillScene : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(SkillScene)

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Builders, called once by init in this order.
    void GetHeroByName();
    void CreateText();
    void CreateHeroDetail();
    void CreateMenu();
    void CreateMessage();
    void GetDataSkillByHero();

    void ChangeData(int offset);
    void EnableUpgradeBt(int first);
    // Shows or hides the three upgrade buttons, able to act when shown, and
    // the prices (ShowUpgradePrices).
    void ShowUpgradeButtons(bool show);
    void EnableDetailUpgradeBt(bool on) { ShowUpgradeButtons(on); }
    // Shows or hides the rows' gem and honor prices and the form's gem price.
    void ShowUpgradePrices(bool show);
    void EnableMoneyShow(bool on) { ShowUpgradePrices(on); }
    void ResetClickUpgrade();
    void ShowMessage(bool show);
    void SetTutorial();
    // Stores one upgrade of the chosen row paid with `price` (a gems payment
    // hands its gems price times 10), taking `paid` of `currency` once it is
    // stored. Nothing runs with no row chosen.
    SkillPayResult BuyUpgradeSkill(int price, SkillCurrency currency, int paid);

    // Button handlers.
    void CloseClick();
    void ShopGemsClick();
    void ShopHonorClick();
    void OkClick();
    void CancelClick();
    void TapUpclick();
    void TapDownClick();
    void UpgradeSkill1Click() { UpgradeSkillClick(0); }
    void UpgradeSkill2Click() { UpgradeSkillClick(1); }
    void UpgradeSkill3Click() { UpgradeSkillClick(2); }
    void MoneyCostClick();
    void GemCostClick();
    void BuySkillVyx();

    // Settings copies.
    bool IsMusic = false;
    int TutSkill = 0;
    int Gems = 0;
    int Honors = 0;
    int ClickAdv = 0;
    std::string HeroName;

    int PageOffset = 0;
    int MoneyCost = 0;
    int GemCost = 0;
    std::array<bool, kSkillRows> IsClickUpgrade{};  // IsClickUpgrade1..3
    bool IsBuyVyx4 = false;
    // What the box says: while it is open, of the kinds asked for the first
    // in this order (a refused write first, told until the box is answered);
    // a kind asked for again, or the other shortage, replaces its own.
    enum class BoxReason {
        None,
        HonorsShort,   // "Not Enough Honors": Ok goes to the shop's honor tab
        GemsShort,     // "Not Enough Gems": Ok goes to the shop's gem tab
        NewSkill,      // a skill or form was opened
        ShortKi,       // the hero's ki is below the skill's
        NeedMaxSkill,  // the skill before it is not at its last level
        NeedHeroLv,    // the next skill waits for a hero level
        NotSaved,      // a write failed: "Could Not Save !!!", Ok alone
    };
    BoxReason Reason = BoxReason::None;
    bool IsGoShop() const { return Reason == BoxReason::HonorsShort || Reason == BoxReason::GemsShort; }
    bool IsShortGems() const { return Reason == BoxReason::GemsShort; }
    bool IsNewSkill() const { return Reason == BoxReason::NewSkill; }
    bool IsShortKi() const { return Reason == BoxReason::ShortKi; }
    bool IsNeedMaxSkill() const { return Reason == BoxReason::NeedMaxSkill; }
    bool IsNeedHeroLv() const { return Reason == BoxReason::NeedHeroLv; }
    bool IsNotSaved() const { return Reason == BoxReason::NotSaved; }

    std::vector<DataHero> ListHero;
    std::vector<DataEditHero> ListEditHero;
    std::vector<DataSkill> ListSkill;
    std::vector<DataSkill> ListSkillHero;  // display order; rows index this list
    DataHero CurrentHero;

    // Nodes.
    engine::Sprite* BgMain = nullptr;
    engine::Menu* MainMenu = nullptr;
    engine::Menu* CostMenu = nullptr;
    engine::MenuItemImage* BtClose = nullptr;
    engine::MenuItemImage* BtTapUp = nullptr;
    engine::MenuItemImage* BtTapDown = nullptr;
    std::array<engine::MenuItemImage*, kSkillRows> BtUpgradeSkill{};
    engine::MenuItemImage* BtGemCost = nullptr;
    engine::MenuItemImage* BtMoneyCost = nullptr;
    engine::MenuItemImage* BtBuySkillVyx = nullptr;
    MoneyHeader Money;  // BtShopHonors, BtShopGems, LbHonors, LbGems

    engine::Sprite* BgMenu = nullptr;
    engine::Sprite* BgTitle = nullptr;
    engine::Label* LbTitle = nullptr;
    // Row k of each array is row k + 1 on screen, the top one first.
    std::array<engine::Sprite*, kSkillRows> BgSkillRow{};
    std::array<engine::Sprite*, kSkillRows> SkillImage{};
    std::array<engine::Label*, kSkillRows> LbSkillName{};
    std::array<engine::Label*, kSkillRows> LbSkillLv{};
    std::array<engine::Label*, kSkillRows> LbSkillEffect{};
    std::array<engine::Label*, kSkillRows> LbSkillUnlock{};
    std::array<engine::Sprite*, kSkillRows> SpriteHonorCost{};
    std::array<engine::Sprite*, kSkillRows> SpriteGemCost{};
    std::array<engine::Label*, kSkillRows> LbGemCost{};
    std::array<engine::Label*, kSkillRows> LbHonorCost{};
    std::array<engine::Sprite*, kSkillRows> SpriteLockSkill{};
    engine::Sprite* SpriteVyxGemBar = nullptr;
    engine::Label* LbVyxGemPrice = nullptr;

    HeroPanel Panel;
    MessageBox Message;     // BgBlackMessage, BgMessage, SpriteWarning, LbMessage1, LbMessage2, BtOk, BtCancel
    TutorialHand Tutorial;  // built only while kUserTutSkill is 1
    engine::Label* LbAdGift = nullptr;

    engine::RefPtr<engine::EventListenerKeyboard> KeyListener;

    // Who holds the buttons: only "lesson", the skills lesson, from the
    // start to the end of its closing, every button but the one it points at
    // (row 1's Upgrade, then the honors price alone). The message box holds
    // nothing: the screen stays live behind it. Own state: a button is
    // shown.
    ButtonHolds Holds;
    static constexpr ButtonHolds::Holder kLessonHold = kTutorialHandHold;

  protected:
    SkillScene() = default;

  private:
    void UpgradeSkillClick(int row);
    void TutorialPriceStep();
    // The lesson's step on row 1's Upgrade, again after a refused upgrade.
    void TutorialTargetStep();
    void BuildTutorial();
    void LeaveTo(const Route& route);
    void LayOutMessage();
    void ShowShortage(bool gems);
    void ShowNotSaved();
    void ClearMessageKinds();
    // Asks the box to say `reason`: true when it says it from now on, false
    // when an earlier kind of the open box keeps it (the caller then writes
    // none of its lines).
    bool SetReason(BoxReason reason);
    // The list index of the chosen row, or -1.
    int ChosenIndex() const;

    ActOnce leaving_;
};
