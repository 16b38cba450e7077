#pragma once

#include <string>
#include <vector>

#include "common/ActOnce.h"
#include "common/ButtonHolds.h"
#include "common/MessageBox.h"
#include "common/MoneyHeader.h"
#include "common/ScreenFrame.h"
#include "common/TutorialHand.h"
#include "data/DataItem.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "items/ItemDetailPanel.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Scene;
class Sprite;
class TypewriterLabel;
}  // namespace engine

// The inventory: every item no hero wears, one type tab at a time, fifteen to
// a page, with the detail of the item tapped last. Each tap on a filled slot
// also toggles the item in the sale selection; Sell asks, Ok deletes the rows
// and credits their honors in one step. Doors lead to crafting, mixing, the
// shop (the two currency plates) and back to the equipment screen or the home
// menu, by kUserIsCharacter.
//
// Rules: AllItemRules.h; settings and database: AllItemStore.h.
class AllItemScene : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(AllItemScene)
    ~AllItemScene() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Builders (called once by init, in this order).
    void CreateText();
    void CreateMenu();
    void CreateMessage();

    // What the sale's box and the lesson hold: close, craft, mix, sell,
    // clear, the page arrows and the seven tabs. The fifteen grid slots and
    // the two currency plates are left live on purpose: under the box a slot
    // still toggles its item in the selection (Ok sells what is selected when
    // it is tapped) and a plate still opens the shop, and in the lesson a slot
    // still shows its item.
    ButtonHolds::Buttons Inputs() const;

    // Doors.
    void CloseClick();
    void CraftClick();
    void MixClick();
    void ShopGemsClick();
    void ShopHonorClick();

    // The list, its tabs and pages.
    void GetSortDataByType(const std::string& type);
    void GetDataInRange();
    void ResetMenuItem();
    void AllItemClick();
    void GloveClick();
    void ArmorClick();
    void BootClick();
    void GlimsorClick();
    void EarringClick();
    void KiMeterClick();
    void TapLeftClick();
    void TapRightClick();

    // The detail panel and the grid slots (ItemClick(k) serves slot k, 0 to 14).
    void ChangeItemDetail();
    void SetShowItemText(bool atk, bool def, bool hp, bool ki, bool crit);
    void SetPostionText(float atk, float def, float hp, float ki, float crit);
    void ItemClick(int slot);

    // The sale.
    void ShowMessage(bool show);
    void SellItemSelect();
    int SetHonorSell(int id) const;
    bool CheckItemIdInList(int id) const;
    void RemoveItemInList(int id);
    void ResetSelectItem();
    void ClearClick();
    void SellClick();
    void OkClick();
    void CancelClick();

    void SetTutorial();

    // Who keeps the buttons from acting: "box" (from Sell to the tap of Ok
    // or Cancel that closes the box; a refused sale keeps it) and "lesson"
    // (from the build to the end of the last hint).
    ButtonHolds Holds;
    static constexpr ButtonHolds::Holder kBoxHold = kMessageBoxHold;
    static constexpr ButtonHolds::Holder kLessonHold{"lesson"};

    // Settings copied at the build.
    int TutItem = 0;
    int Gems = 0;
    int Honors = 0;
    bool IsMusic = false;
    bool IsCharacter = false;
    int ClickAdv = 0;

    // The list and the grid.
    int ItemInPage = 0;
    int PageIndex = 0;
    int LastPage = 0;
    int SelectIndex = 0;
    int HonorSell = 0;
    std::string TypeItem;
    std::vector<DataItem> ListItem;
    std::vector<DataItem> ListItemByType;
    std::vector<engine::MenuItemImage*> ListBtItem;
    std::vector<engine::Sprite*> ListSelected;
    std::vector<int> ListSellId;
    DataItem ItemSelect;

    engine::RefPtr<engine::EventListenerKeyboard> KeyListener;
    engine::Label* LbClickAdv = nullptr;
    engine::Sprite* BgScene = nullptr;

    // Menus and buttons.
    engine::Menu* MenuMain = nullptr;
    engine::MenuItemImage* BtClose = nullptr;
    engine::MenuItemImage* BtTapLeft = nullptr;
    engine::MenuItemImage* BtTapRight = nullptr;
    engine::MenuItemImage* BtCraft = nullptr;
    engine::MenuItemImage* BtMix = nullptr;
    engine::MenuItemImage* BtSell = nullptr;
    engine::MenuItemImage* BtClear = nullptr;
    engine::MenuItemImage* BtAllItem = nullptr;
    engine::MenuItemImage* BtGlove = nullptr;
    engine::MenuItemImage* BtArmor = nullptr;
    engine::MenuItemImage* BtBoot = nullptr;
    engine::MenuItemImage* BtGlimsor = nullptr;
    engine::MenuItemImage* BtEarring = nullptr;
    engine::MenuItemImage* BtKiMeter = nullptr;
    MoneyHeader Money;  // the two plates (buttons to the shop), icons and counters

    // Panels and the detail.
    engine::Label* LbHonorSell = nullptr;
    ItemDetailPanel Detail;  // the shown item's picture, type, level and stat rows

    // The sale's confirmation box, which also tells a way out that could
    // not be stored (Ok then only closes it).
    MessageBox Message;
    enum class BoxReason { Sale, NotSaved };
    BoxReason Reason = BoxReason::Sale;

    // The tutorial overlay (built only while TutItem is 1): the dim, the band
    // and the typed hint; its hand is never shown here.
    TutorialHand Tutorial;

  protected:
    AllItemScene() = default;

  private:
    void TabClick(const std::string& type, engine::MenuItemImage* tab);
    void BuildTutorial();
    void ShowNotSaved();
    ActOnce Leaving;  // a door or the back key already replaced the scene
    ActOnce Selling;  // Ok is writing the sale
};
