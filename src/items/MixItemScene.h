#pragma once

#include <array>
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

// The mixing workshop: five unworn items of the chosen star go into five
// slots; for the mix's cost in honors they become one new random item of the
// next star, or are lost when the roll fails. The roll, the payment and the
// database work happen at the mix tap; the 5.9 s sequence after it only
// shows the outcome. Star options, grid and slots are disabled meanwhile,
// so the mix is the one tapped. Five-star items have no higher star: their
// grid offers no mix.
//
// Rules: WorkshopRules.h; settings and database: WorkshopStore.h; the grid
// and detail panel: WorkshopGrid.h; what both workshops do alike (the input
// lock, the load, a stored work): WorkshopFrame.h.
class MixItemScene : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(MixItemScene)
    ~MixItemScene() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Builders (called once by init, in this order).
    void CreateText();
    void CreateMenu();
    void CreateMessage();

    // What the lesson, the message box and the mix's sequence hold of the
    // screen's buttons: all but the star options, the drop button and the
    // box's own.
    ButtonHolds::Buttons Inputs() const;
    void ShowMessage(bool show);

    // Doors.
    void CloseClick();
    void CraftClick();
    void InventoryClick();
    void OkClick();
    void CancelClick();

    // Star options (ItemMenuClick(n) serves option n, 1 to 4) and the grid
    // (ItemClick(k) serves grid slot k, 0 to 13).
    void ItemMenuClick(int option);
    void ResetItemMenu();
    void GetSortData(int star);
    void TapLeftClick();
    void TapRightClick();
    void ItemClick(int slot);
    DataItem GetItemById(int id) const;
    // The chosen option: the first of 1 to 4 whose button is hidden; 0 for none.
    int ChosenOption() const;

    // The five mix slots (ItemMixClick(k) serves slot k, 0 to 4).
    void ItemMixClick(int slot);
    void SelectItemClick();
    void DropItemClick();
    void ResetSelectItem();
    void getRateMix(int id1, int id2, int id3, int id4, int id5);

    void MixBtClick();
    void SetTutorial();

    // Settings and rows copied at the build.
    int TutMixItem = 0;
    int Gems = 0;
    int Honors = 0;
    bool IsMusic = false;
    bool IsCharacter = false;
    int ClickAdv = 0;
    std::vector<DataHero> ListDataHero;
    std::vector<DataItem> ListDataItem;

    // Who keeps the buttons from acting: "lesson" (from the build to the
    // lesson's last step), "box" (from a notice's opening to the tap that
    // closes it) and "mix" (from the payment to the end of the sequence; it
    // also holds the star options and the drop button, so nothing changes the
    // mix it shows). The star options stay live under the lesson and the box.
    ButtonHolds Holds;
    static constexpr ButtonHolds::Holder kLessonHold{"lesson"};
    static constexpr ButtonHolds::Holder kBoxHold = kMessageBoxHold;
    static constexpr ButtonHolds::Holder kMixHold{"mix"};

    // The workshop.
    std::array<int, kMixSlots> MixItemIds{};
    std::array<bool, kMixSlots> IsMixSlot{};
    int MixRate = 100;
    int MixCost = 0;
    bool IsMixSuccess = false;
    WorkshopGrid Grid{Holds};  // the list, its pages, the frame, the pop-up and the detail panel
    // Where the mix's draws come from, in this order: the roll, the grade,
    // the type; the engine's generator unless replaced.
    WorkshopDraw Draw = [](int lo, int hi) { return engine::random(lo, hi); };

    engine::RefPtr<engine::EventListenerKeyboard> KeyListener;
    engine::Label* LbClickAdv = nullptr;
    engine::Sprite* BgScene = nullptr;
    MoneyHeader Money;  // plain pictures here

    // The mix panel.
    std::array<engine::Sprite*, kMixSlots> MixSlotImages{};
    engine::Label* LbRate = nullptr;
    engine::Label* LbRateValue = nullptr;
    engine::Label* LbPrice = nullptr;
    engine::Label* LbCost = nullptr;
    engine::Sprite* CostStarBar = nullptr;
    engine::Label* LbSuccess = nullptr;
    engine::Sprite* MixButtonImage = nullptr;

    // Buttons.
    engine::Menu* MenuMix = nullptr;
    engine::MenuItemImage* BtClose = nullptr;
    engine::MenuItemImage* BtAllItem = nullptr;
    engine::MenuItemImage* BtCraft = nullptr;
    std::array<engine::MenuItemImage*, 4> BtItemMenus{};
    std::array<engine::MenuItemImage*, kMixSlots> BtMixSlots{};
    engine::MenuItemImage* BtMix = nullptr;

    // The message box, whose menu also holds the grid's select and drop buttons.
    MessageBox Message;

    TutorialHand Tutorial;  // built only while TutMixItem is 1; its hand is never shown

  protected:
    MixItemScene() = default;

  private:
    enum class Notice { NotEnoughHonors, WorkFailed, NotSaved };
    void OpenNotice(Notice notice);
    void CloseNotice();
    bool OffersSelect() const;
    void ResultCleanUp();
    void PriceReset();
    void PricePopIn();
    void StartMixSequence();
    void ShowMixOutcome();
    void EndMixSequence();
    void BuildTutorial();

    Notice Shown = Notice::NotEnoughHonors;
    int MadeId = 0;           // the row of the item the last mix made
    std::string MadePicture;  // and its picture
    ActOnce Leaving;
};
