#pragma once

#include <string>
#include <vector>

#include "common/ActOnce.h"
#include "common/ButtonHolds.h"
#include "common/MessageBox.h"
#include "common/Screens.h"
#include "data/DataMap.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class ProgressTimer;
class Scene;
class Sprite;
}  // namespace engine

// The six boss pages, one at a time: the boss under its shadow while the
// page is locked, the fee, the rewards and the fight button. Fight on an
// open page with enough honors stores the page's boss mode and opens hero
// selection, which takes the fee when the fight starts; this screen only
// tests the balance. Rules and the page table are in BossMapRules, the
// fights' modes and fees in the shared BossFights.
class BossMap : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(BossMap)

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void CreateMenu();
    void CreateText();
    void CreateMessage();
    // Fills every page-dependent node and member from BossPage.
    void ChangeDetailMap();
    void ShowDetailMap(bool show);
    void ShowMessage(bool show);

    void TapLeftClick();
    void TapRightClick();
    void CloseClick();
    void OkClick();
    void CancelClick();
    void FightClick();

    engine::Sprite* BgPage = nullptr;
    engine::Sprite* BgProMap = nullptr;
    engine::Sprite* BgInfoMapLeft = nullptr;
    engine::Sprite* BgInfoMapRight = nullptr;
    engine::Sprite* BossImage = nullptr;
    engine::Sprite* BgBlackTitle = nullptr;
    engine::Label* LbTitle = nullptr;
    engine::Label* LbReqHeroes = nullptr;
    engine::Label* LbCost = nullptr;
    engine::Label* LbCostValue = nullptr;
    engine::Sprite* StarBarCost = nullptr;
    engine::ProgressTimer* BossShadow = nullptr;
    engine::Label* LbRewards = nullptr;
    engine::Label* LbItems = nullptr;
    engine::Sprite* ItemImage = nullptr;
    engine::Sprite* StarBar = nullptr;
    engine::Sprite* ExpBarText = nullptr;
    engine::Label* LbMoney = nullptr;
    engine::Label* LbExp = nullptr;
    engine::Menu* MenuMap = nullptr;
    engine::MenuItemImage* CloseBt = nullptr;
    engine::MenuItemImage* FightBt = nullptr;
    engine::Sprite* FightBtGlow = nullptr;
    engine::Label* LbLock = nullptr;
    engine::MenuItemImage* TapLeft = nullptr;
    engine::MenuItemImage* TapRight = nullptr;
    MessageBox Message;  // its menu, dim, panel, sign, lines and buttons are the members below
    engine::Menu* MenuMessage = nullptr;
    engine::Sprite* BgBlack = nullptr;
    engine::Sprite* BgMessage = nullptr;
    engine::Sprite* Warning = nullptr;
    engine::Label* LbMessage1 = nullptr;
    engine::Label* LbMessage2 = nullptr;
    engine::MenuItemImage* OkBt = nullptr;
    engine::MenuItemImage* CancelBt = nullptr;
    engine::Sprite* BgMapScene = nullptr;
    engine::Sprite* BgBlackLock = nullptr;
    std::vector<DataMap> ListDataMap;
    int CostHonors = 0;
    int Honors = 0;
    int ModeGame = 0;
    bool IsUnlockMap = true;
    bool IsMusic = false;
    std::string BossPage;
    int ClickAdv = 0;
    engine::RefPtr<engine::EventListenerKeyboard> KeyListener;

  protected:
    BossMap() = default;

  private:
    // The card nodes that scale in and out together.
    std::vector<engine::Node*> CardNodes() const;
    void StepPage(int by);
    // The end of a page change: the page `by` steps on, both arrows by it.
    void LandPage(int by);
    void LeaveTo(const Route& route);
    // The box tells that the fight or the close could not be stored.
    void ShowNotSavedMessage();
    // What the shown box tells, fixed when it opens: honors short of the fee,
    // a locked page (whatever page is shown later), or a refused write.
    enum class BoxReason { Shortage, Locked, NotSaved };
    BoxReason Reason = BoxReason::Shortage;
    ActOnce leaving_;

  public:
    // Who keeps the arrows and Fight shut: "box", from the box's opening to
    // the end of its closing, and "card" (Fight alone), from the card's
    // closing call until a card has grown again. An arrow's own state is its
    // page end.
    ButtonHolds Holds;
    static constexpr ButtonHolds::Holder kBoxHold = kMessageBoxHold;
    static constexpr ButtonHolds::Holder kCardHold{"card"};
};
