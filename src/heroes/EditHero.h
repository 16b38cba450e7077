#pragma once

#include <string>
#include <vector>

#include "common/ActOnce.h"
#include "common/ButtonHolds.h"
#include "common/MessageBox.h"
#include "common/MoneyHeader.h"
#include "common/Screens.h"
#include "data/DataEditHero.h"
#include "data/DataEditItem.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/RefPtr.h"
#include "heroes/EditHeroRules.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Scene;
class Sprite;
}  // namespace engine

// The custom hero's outfit editor: hair, shirt and trousers for each of four
// forms, chosen from a catalogue shown six to a page, bought once with gems
// (499 and below) or honors (500 and above), then worn or removed per form,
// with a preview of three outfit layers. A purchase is written before it is
// paid; wearing and removing change the preview only once their row is
// written. A shortage offers the shop on the missing currency's tab. Rules
// are in EditHeroRules, reads and writes in EditHeroStore.
class EditHero : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(EditHero)

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void CreateMenu();
    void CreateText();
    void CreateMessege();

    // Catalogue pages.
    void GetSortDataByType(std::string type);
    void GetDataInRange();
    void ShowEditHero(bool visible);
    void ResetMenuItem();
    void HairBtClick();
    void ShirtBtClick();
    void PantBtClick();
    void TapLeftClick();
    void TapRightClick();

    // Selection and preview.
    void ItemBox1Click();
    void ItemBox2Click();
    void ItemBox3Click();
    void ItemBox4Click();
    void ItemBox5Click();
    void ItemBox6Click();
    void FormBtClick();
    void Vyx1BtClick();
    void Vyx2BtClick();
    void Vyx3BtClick();
    void ResetFormClick();
    void ResetLockEquip();
    void ChangeItem();
    void ChangeItemHero();

    // Buying, wearing, removing and the message box.
    void UnlockBtClick();
    void EquipBtClick();
    void DropBtClick();
    bool UnlockItem();
    bool EquipItem();
    bool DropItem();
    void showMessenge(bool show);
    void CloseNotSaved();
    void OkClick();
    void cancelClick();
    void CloseClick();

    bool IsMusic = false;
    int Gems = 0;
    int Honors = 0;
    int ClickAdv = 0;
    bool IsHair = false;
    bool IsShirt = false;
    bool IsPant = false;
    int PageIndex = 0;
    int PageCount = -1;
    int CountInPage = 0;
    int IndexBox = 0;
    bool IsForm = false;
    bool IsVyx1 = false;
    bool IsVyx2 = false;
    bool IsVyx3 = false;
    int SelectedPrice = 0;
    bool IsNotEnoughGems = false;
    std::vector<DataEditHero> ListDataEditHero;
    std::vector<DataEditItem> ListDataEditItem;
    std::vector<DataEditItem> ListSortEditItem;

    std::vector<engine::MenuItemImage*> ListItemBox;
    std::vector<engine::Sprite*> ListItemImage;
    std::vector<engine::Sprite*> ListBoxFrame;
    std::vector<engine::Label*> ListNameLabel;
    std::vector<engine::Sprite*> ListLockBox;
    std::vector<engine::Label*> ListPriceLabel;
    std::vector<engine::Sprite*> ListCurrencyIcon;

    engine::Sprite* BgScene = nullptr;
    engine::Sprite* BgSelectHero = nullptr;
    engine::Sprite* BgTitle = nullptr;
    engine::Label* LbTitle = nullptr;
    MoneyHeader Money;  // its counters are LbGems and LbHonors
    engine::Label* LbGems = nullptr;
    engine::Label* LbHonors = nullptr;
    engine::Sprite* BarEditHero = nullptr;
    engine::Sprite* BgEditHero = nullptr;
    engine::Sprite* FormClickMark = nullptr;
    engine::Sprite* Vyx1ClickMark = nullptr;
    engine::Sprite* Vyx2ClickMark = nullptr;
    engine::Sprite* Vyx3ClickMark = nullptr;
    engine::Label* LbClickAdv = nullptr;
    engine::RefPtr<engine::EventListenerKeyboard> KeyListener;

    engine::Sprite* HeroDetail = nullptr;
    engine::Sprite* PreviewHair = nullptr;
    engine::Sprite* PreviewShirt = nullptr;
    engine::Sprite* PreviewPant = nullptr;
    engine::Sprite* SelectBox = nullptr;

    engine::Menu* MenuItemBox = nullptr;
    engine::Menu* MenuEditHero = nullptr;
    engine::MenuItemImage* BtClose = nullptr;
    engine::MenuItemImage* BtForm = nullptr;
    engine::MenuItemImage* BtVyx1 = nullptr;
    engine::MenuItemImage* BtVyx2 = nullptr;
    engine::MenuItemImage* BtVyx3 = nullptr;
    engine::MenuItemImage* BtHair = nullptr;
    engine::MenuItemImage* BtShirt = nullptr;
    engine::MenuItemImage* BtPant = nullptr;
    engine::MenuItemImage* BtTapLeft = nullptr;
    engine::MenuItemImage* BtTapRight = nullptr;
    engine::MenuItemImage* BtUnlock = nullptr;
    engine::MenuItemImage* BtEquip = nullptr;
    engine::MenuItemImage* BtDrop = nullptr;

    MessageBox Message;  // its menu, panel, sign, lines and buttons are the members below
    engine::Menu* MenuMessage = nullptr;
    engine::Sprite* BgMessage = nullptr;
    engine::Sprite* WarningIcon = nullptr;
    engine::Label* LbMessage1 = nullptr;
    engine::Label* LbMessage2 = nullptr;
    engine::MenuItemImage* BtOkMessage = nullptr;
    engine::MenuItemImage* BtCancelMessage = nullptr;

  protected:
    EditHero() = default;

    // Who holds the buttons: only "box", the message box, and only Close
    // (the catalogue, the tabs and the forms stay live behind it): a
    // shortage from the end of its growth to the start of its closing, the
    // not-saved notice from its opening, so a refused write is told before
    // the screen is left (the back key waits with Close). Own state: a
    // button is shown, and Unlock is off from its tap until a piece is
    // chosen again.
    ButtonHolds Holds;
    static constexpr ButtonHolds::Holder kBoxHold = kMessageBoxHold;

  private:
    OutfitType ActiveType() const;
    // The chosen piece of the page, or null.
    DataEditItem* ChosenPiece();
    // The chosen form's row, or null when the table does not hold it.
    DataEditHero* FormRow();
    engine::Sprite* PreviewLayer(OutfitType type) const;
    // Shows `name`'s preview frame on `sprite`; a name that is not plain is
    // logged and drawn as a missing picture.
    static void ShowPieceFrame(engine::Sprite* sprite, const std::string& name);
    void TabClick(OutfitType type, engine::MenuItemImage* button);
    void BoxClick(int box);
    void FormClick(engine::MenuItemImage* button, bool& flag);
    void LeaveTo(const Route& route);
    void ShowNotSaved(const char* what);
    // The back key, which waits while the not-saved notice is up, as Close does.
    void BackKeyClick();
    // What the box tells.
    enum class BoxReason {
        Shortage,  // the chosen piece is too dear: Ok opens the shop
        NotSaved,  // a write was refused: Ok only closes the notice
    };
    bool TellsNotSaved() const { return Message.IsOpen() && reason_ == BoxReason::NotSaved; }
    ActOnce leaving_;
    BoxReason reason_ = BoxReason::Shortage;
};
