#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/ActOnce.h"
#include "common/ButtonHolds.h"
#include "common/MessageBox.h"
#include "common/MoneyHeader.h"
#include "common/ScreenFrame.h"
#include "common/TutorialHand.h"
#include "data/DataHero.h"
#include "data/DataItem.h"
#include "engine/Layer.h"
#include "engine/Random.h"
#include "engine/RefPtr.h"
#include "items/WorkshopGrid.h"
#include "items/WorkshopRules.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Scene;
class Sprite;
}  // namespace engine

// The crafting workshop: a primary item and a material item go into two
// slots from the grid; for the pair's cost in honors the primary comes back
// one grade higher (still on its wearer) or, when the roll fails, both are
// lost. The roll, the payment and the database work all happen at the craft
// tap; the 6.75 s sequence after it only shows the outcome, so leaving
// during it loses nothing. A primary with no next grade is refused before
// anything is paid.
//
// Rules: WorkshopRules.h; settings and database: WorkshopStore.h; the grid
// and detail panel: WorkshopGrid.h; what both workshops do alike (the input
// lock, the load, a stored work): WorkshopFrame.h.
class CraftScene : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(CraftScene)
    ~CraftScene() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Builders (called once by init, in this order).
    void CreateText();
    void CreateMenu();
    void CreateMessage();

    // What the lesson, the message box and the craft's sequence hold of the
    // screen's buttons: all but the drop button and the box's own.
    ButtonHolds::Buttons Inputs() const;
    void ShowMessage(bool show);

    // Doors.
    void CloseClick();
    void InventoryClick();
    void MixClick();
    void OkClick();
    void CancelClick();

    // The grid (ItemClick(k) serves grid slot k, 0 to 13).
    void GetSortData();
    void TapLeftClick();
    void TapRightClick();
    void ItemClick(int slot);
    DataItem GetItemById(int id) const;

    // The two workshop slots.
    void ItemCraft1Click();
    void ItemCraft2Click();
    void SelectItemClick();
    void DropItemClick();
    int getRateCraft(int primaryId, int materialId);

    void CraftItemClick();
    void SetTutorial();

    // Settings and rows copied at the build.
    int TutCraftItem = 0;
    int Gems = 0;
    int Honors = 0;
    bool IsMusic = false;
    bool IsCharacter = false;
    std::string LastHero;
    int ClickAdv = 0;
    std::vector<DataHero> ListDataHero;
    std::vector<DataItem> ListDataItem;

    // Who keeps the buttons from acting: "lesson" (from the build to the
    // lesson's last step), "box" (from a notice's opening to the tap that
    // closes it) and "craft" (from the payment to the end of the sequence,
    // the drop button too, so nothing changes the craft it shows).
    ButtonHolds Holds;
    static constexpr ButtonHolds::Holder kLessonHold{"lesson"};
    static constexpr ButtonHolds::Holder kBoxHold = kMessageBoxHold;
    static constexpr ButtonHolds::Holder kCraftHold{"craft"};

    // The workshop.
    int CraftRate = 100;
    int CraftCost = 0;
    bool IsCraftSuccess = false;
    bool IsCraftSlot1 = false;
    int CraftItemId1 = 0;
    int CraftItemId2 = 0;
    WorkshopGrid Grid{Holds};  // the list, its pages, the frame, the pop-up and the detail panel
    // Where the craft's roll is drawn from; the engine's generator unless replaced.
    WorkshopDraw Draw = [](int lo, int hi) { return engine::random(lo, hi); };

    engine::RefPtr<engine::EventListenerKeyboard> KeyListener;
    engine::Label* LbClickAdv = nullptr;
    engine::Sprite* BgScene = nullptr;
    MoneyHeader Money;  // plain pictures here: the shop is reached through the message box

    // The craft panel.
    engine::Sprite* BarCraftItem = nullptr;
    engine::Sprite* EffectCraftItem = nullptr;
    engine::Sprite* CraftResultImage = nullptr;
    engine::Label* LbPrimary = nullptr;
    engine::Label* LbMaterial = nullptr;
    engine::Label* LbRate = nullptr;
    engine::Label* LbRateValue = nullptr;
    engine::Label* LbCost = nullptr;
    engine::Sprite* CostStarBar = nullptr;
    engine::Label* LbSuccess = nullptr;
    engine::Sprite* CraftSlotImage1 = nullptr;
    engine::Sprite* CraftSlotImage2 = nullptr;
    engine::Sprite* CraftButtonImage = nullptr;

    // Buttons.
    engine::Menu* MenuCraft = nullptr;
    engine::MenuItemImage* BtClose = nullptr;
    engine::MenuItemImage* BtAllItem = nullptr;
    engine::MenuItemImage* BtMix = nullptr;
    engine::MenuItemImage* BtCraftSlot1 = nullptr;
    engine::MenuItemImage* BtCraftSlot2 = nullptr;
    engine::MenuItemImage* BtCraft = nullptr;

    // The message box, whose menu also holds the grid's select and drop buttons.
    MessageBox Message;

    TutorialHand Tutorial;  // built only while TutCraftItem is 1

  protected:
    CraftScene() = default;

  private:
    // What the message box says; its Ok leads to the shop only for a shortage.
    enum class Notice { NotEnoughHonors, CannotCraft, WorkFailed, NotSaved };
    void OpenNotice(Notice notice);
    void CloseNotice();
    void TapCraftSlot(bool primary);
    bool SlotFree() const { return CraftItemId1 == 0 || CraftItemId2 == 0; }
    void StartCraftSequence();
    void ShowCraftOutcome();
    void ResetCraftPictures();
    void EndCraftSequence();
    void BuildTutorial();

    Notice Shown = Notice::NotEnoughHonors;
    int MadeId = 0;  // the row of the item the last craft made
    ActOnce Leaving;
};
