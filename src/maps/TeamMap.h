#pragma once

#include <cstddef>
#include <vector>

#include "common/ActOnce.h"
#include "common/ButtonHolds.h"
#include "common/MessageBox.h"
#include "data/DataMapTeam.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Scene;
class Sprite;
}  // namespace engine

// The sixty-four team maps, eight cards to a page, opened on the page of the
// last map chosen. An open card's fight button stores the map and asks for
// its fee in honors; Ok pays it once and goes on to the transition screen
// before a team battle, or, short of honors, offers the shop. Close and the
// back key return to hero selection in team mode. A short or empty list
// shows the cards it has rows for. Rules are in TeamMapRules, the settings
// and the database in TeamMapStore.
class TeamMap : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(TeamMap)

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void CreateMenu();
    void CreateText();
    void CreateMessage();
    void ChangeData();
    void ShowMessage(bool show);
    void MoveScene();

    void TapLeftClick();
    void TapRightClick();
    void CloseClick();
    void Map1FightClick();
    void Map2FightClick();
    void Map3FightClick();
    void Map4FightClick();
    void Map5FightClick();
    void Map6FightClick();
    void Map7FightClick();
    void Map8FightClick();
    void OkClick();
    void CancelClick();

    engine::Menu* MenuMap = nullptr;
    engine::MenuItemImage* CloseBt = nullptr;
    // The confirm box's nodes (owned by Message, named here for the screen).
    engine::Menu* MenuMessage = nullptr;
    engine::Sprite* BgBlackMessage = nullptr;
    engine::Sprite* BgMessage = nullptr;
    engine::Sprite* WarningIcon = nullptr;
    engine::Label* LbMessage1 = nullptr;
    engine::Label* LbMessage2 = nullptr;
    engine::MenuItemImage* BtOkMessage = nullptr;
    engine::MenuItemImage* BtCancelMessage = nullptr;
    int Tutorial = 0;
    int Honors = 0;
    bool IsMusic = false;
    // What the box tells: the fee, the shortfall (honors short of it), or that
    // a choice, the fee or the way out could not be stored.
    enum class BoxReason { Cost, Shortfall, NotSaved };
    BoxReason Reason = BoxReason::Cost;
    bool IsEnoughHonors() const { return Reason != BoxReason::Shortfall; }
    int LastTeamMap = 0;
    int PageMap = 0;
    int ModeGame = 0;
    int ClickAdv = 0;
    int CostMap = 0;
    std::vector<DataMapTeam> ListDataMapTeam;
    // Entry k: row k's fee can be charged (TeamMapLoad::offered).
    std::vector<bool> ListOffered;
    // Entry k of each card list belongs to card k + 1.
    std::vector<engine::Sprite*> ListItemDrop;
    std::vector<engine::Sprite*> ListIconMap;
    std::vector<engine::Sprite*> ListStarMap;
    std::vector<engine::Sprite*> ListImageMap;
    std::vector<engine::MenuItemImage*> ListFightBt;
    std::vector<engine::Label*> ListLbExp;
    std::vector<engine::Sprite*> ListExpText;
    std::vector<engine::Label*> ListLbMoney;
    std::vector<engine::Sprite*> ListHonorIcon;
    std::vector<engine::Sprite*> ListLockMap;
    std::vector<engine::Label*> ListLbLock;
    engine::Sprite* HonorIcon = nullptr;  // after the fee in the box
    engine::Label* LbCost = nullptr;
    engine::MenuItemImage* TapLeftBt = nullptr;
    engine::MenuItemImage* TapRightBt = nullptr;
    engine::RefPtr<engine::EventListenerKeyboard> KeyListener;

  protected:
    TeamMap() = default;

  private:
    void FightClick(int card);
    void StepPage(int by);
    // Drops the shortfall box's coming back after Ok, when a page turn or
    // another choice has made it stale.
    void CancelReopening();
    void FillMessage();
    void ClearMessage();
    void BackToHeroSelection();
    bool IsOffered(size_t index) const;
    // Every node of card `card` but its fight button.
    std::vector<engine::Node*> CardNodes(int card) const;
    MessageBox Message;
    // Taken by the first Ok that pays, and by every other way out: from then
    // on no button of the screen and no back key acts.
    ActOnce leaving_;

  public:
    // Who keeps the fights, the arrows and Close shut: "box" (every one, from
    // the box's opening to the end of its closing). Once the fee is paid the
    // way out holds the whole screen (BeginLeaving, ScreenFrame.h). A fight's
    // own state is its fee being offered.
    ButtonHolds Holds;
    static constexpr ButtonHolds::Holder kBoxHold = kMessageBoxHold;
};
