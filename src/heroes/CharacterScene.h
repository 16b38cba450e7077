#pragma once

#include <array>
#include <functional>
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
#include "data/DataItem.h"
#include "data/ItemModel.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/RefPtr.h"
#include "heroes/HeroPanel.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class ProgressTimer;
class Scene;
class Sprite;
}  // namespace engine

// The hero equipment screen: the hero named by kUserLastHero with its stats,
// six equipment slots, a grid of the unworn items twelve to a page, the
// selected item's panel with its upgrade (paid in honors, or a tenth of
// that in gems), the doors to the inventory, skills and training screens,
// and the last three steps of the main tutorial (12, 13, 14).
//
// Rules live in CharacterSceneRules, reads and writes in CharacterSceneStore;
// this class builds the nodes and runs the handlers. Its files:
// CharacterScene.cpp (set-up, menu, message box, navigation, leaving),
// CharacterScenePanels.cpp (hero and item panels and their refresh),
// CharacterSceneGrid.cpp (grid, pages, slots, selection),
// CharacterSceneEquip.cpp (equip, remove, upgrade and payment),
// CharacterSceneTutorial.cpp.
class CharacterScene : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(CharacterScene)

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Builders, called once by init in this order.
    void GetHeroByName();
    void CreateHeroDetail();
    void CreateItemDetail();
    void CreateMenu();
    void CreateText();
    void CreateMessage();

    // The grid and the slots.
    void GetSortData();
    void GetDataInRange();
    void ChangeItemHero();
    DataItem GetItemByIds(int id) const;
    std::string GetImageById(int id) const;
    int GetItemHeroIdByType() const;
    void SetPostionSelect(int slot);
    void SetPostionDrop(int slot);
    void ResetSelectItemBox();
    void ResetSelectBt();

    // The panels.
    void ChangeItemDetail(int id);
    void SetShowItemText(bool atk, bool def, bool hp, bool ki, bool crit);
    void SetShowItemUpText(bool atk, bool def, bool hp, bool ki, bool crit);
    void SetPostionText(float atk, float def, float hp, float ki, float crit);
    void ChangeItemAdd();
    void ResetUpgrade(bool show);
    void SetHeroAddText(DataItem worn);
    void ChangeDataHeroAdd();
    void ResetUpStatHero();
    void RefreshHeroStats();
    std::string ImageHero(std::string name) const;

    // Equipping and upgrading.
    bool EquipItemHero();
    bool DropItemHeroByItemId(int itemId);
    bool UpgradeItem(bool withGems);
    bool CheckUpgradeItem() const;
    int GetMoneyUpItem() const;

    // Switches.
    void ShowMessage(bool show);
    // Shows or hides the two upgrade buttons, able to act when shown, and
    // their prices.
    void ShowUpgradeButtons(bool show);
    void EnableShowUpgrade(bool show) { ShowUpgradeButtons(show); }
    void SetTutorial();

    // Button handlers.
    void CloseClick();
    void SkillClick();
    void ExpClick();
    void AllItemClick();
    void OkClick();
    void CancelClick();
    void ShopGemsClick();
    void ShopHonorClick();
    void UpgradeClick();
    void HonorClick();
    void GemClick();
    void EquipClick();
    void DropClick();
    void TapLeftClick();
    void TapRightClick();
    void GloveClick() { SlotClick(0); }
    void ArmorClick() { SlotClick(1); }
    void BootClick() { SlotClick(2); }
    void GlimsorClick() { SlotClick(3); }
    void EarringClick() { SlotClick(4); }
    void KiMeterClick() { SlotClick(5); }
    void Item1Click() { ItemClick(1); }
    void Item2Click() { ItemClick(2); }
    void Item3Click() { ItemClick(3); }
    void Item4Click() { ItemClick(4); }
    void Item5Click() { ItemClick(5); }
    void Item6Click() { ItemClick(6); }
    void Item7Click() { ItemClick(7); }
    void Item8Click() { ItemClick(8); }
    void Item9Click() { ItemClick(9); }
    void Item10Click() { ItemClick(10); }
    void Item11Click() { ItemClick(11); }
    void Item12Click() { ItemClick(12); }

    // Settings copies.
    bool IsMusic = false;
    int TutorialStep = 0;
    int Gems = 0;
    int Honors = 0;
    int ClickAdv = 0;
    std::string CurrentHeroName;

    // Grid and selection state.
    int PageIndex = 0;
    int LastPage = -1;
    int ItemsOnPage = 0;
    int UpgradePrice = 0;
    float UpAtk = 0, UpDef = 0, UpHp = 0, UpKi = 0, UpCrit = 0;
    float GainAtk = 0, GainDef = 0, GainHp = 0, GainKi = 0, GainCrit = 0;
    bool IsItemWorn = false;
    // What the box says: a shortage of honors or of gems (Ok goes to that
    // shop tab) or a refused write (Ok only closes it).
    enum class BoxReason { HonorsShort, GemsShort, NotSaved };
    BoxReason Reason = BoxReason::HonorsShort;
    bool IsGemsMessage() const { return Reason == BoxReason::GemsShort; }

    // Records.
    std::vector<DataHero> ListHero;
    std::vector<DataItem> ListItem;
    std::vector<DataItem> ListItemSort;
    std::vector<DataEditHero> ListEditHero;
    DataHero Hero;
    DataItem Item;

    // Frame.
    engine::Sprite* BgScreen = nullptr;
    engine::Sprite* BgMenu = nullptr;
    engine::Sprite* SpSelectItem = nullptr;
    engine::Sprite* SpSelectSlot = nullptr;
    engine::Label* LbClickAd = nullptr;

    HeroPanel Panel;  // the hero, its stats and the gains of the selection

    // Item panel.
    engine::Sprite* BgItemDetail = nullptr;
    engine::Sprite* BgSelectItem = nullptr;
    engine::Sprite* BgChosenItem = nullptr;
    engine::Sprite* SpriteItem = nullptr;
    engine::Label* LbItemType = nullptr;
    engine::Label* LbItemLevel = nullptr;
    // Rows ATK, DEF, HP, KI, CRIT.
    std::array<engine::Label*, 5> LbItemCaption{};
    std::array<engine::Label*, 5> LbItemValue{};
    std::array<engine::Label*, 5> LbItemUp{};
    engine::Label* LbUpgrade = nullptr;
    engine::Label* LbUpgradePrice = nullptr;
    engine::Sprite* StarBarPrice = nullptr;
    engine::Label* LbFullUpgrade = nullptr;

    // Menu.
    engine::Menu* MenuCharacter = nullptr;
    engine::MenuItemImage* BtClose = nullptr;
    engine::MenuItemImage* BtItem = nullptr;
    engine::MenuItemImage* BtSkill = nullptr;
    engine::MenuItemImage* BtExp = nullptr;
    engine::MenuItemImage* BtGem = nullptr;
    engine::MenuItemImage* BtHonor = nullptr;
    engine::MenuItemImage* BtUpgrade = nullptr;
    std::array<engine::MenuItemImage*, 6> BtSlots{};  // Glove .. KiMeter
    engine::MenuItemImage* BtTapLeft = nullptr;
    engine::MenuItemImage* BtTapRight = nullptr;
    std::vector<engine::MenuItemImage*> ListItemBt;
    engine::MenuItemImage* BtEquip = nullptr;
    engine::MenuItemImage* BtDrop = nullptr;
    engine::Label* LbPriceGem = nullptr;
    engine::Sprite* SpPriceGem = nullptr;
    engine::Label* LbPriceHonor = nullptr;
    engine::Sprite* SpPriceHonor = nullptr;

    MoneyHeader Money;      // honors and gems counters with their shop plates
    MessageBox Message;     // "Not Enough Honors/Gems"
    TutorialHand Tutorial;  // built only at main-tutorial step 12

    engine::RefPtr<engine::EventListenerKeyboard> KeyListener;

    // Who holds the buttons: only "lesson", the equipment lesson, from the
    // start to the screen's end, every button but the one its hint points
    // at (item 1, Equip, Upgrade, the honors payment, Close). The message
    // box holds nothing: the screen stays live behind it. Own states: a
    // button is shown, a grid box shows an item and is not the chosen one, a
    // slot is not the chosen one.
    ButtonHolds Holds;
    static constexpr ButtonHolds::Holder kLessonHold{"lesson"};

  protected:
    CharacterScene() = default;

  private:
    void SlotClick(int slot);
    void ItemClick(int box);
    void BuildTutorial();
    void TutorialEquipHint();
    // The lesson's step on Upgrade: its target, hand and hold there.
    void TutorialPointsAtUpgrade();
    void PlayClick() const;
    void LeaveTo(const Route& route);
    void SetLabelFont(engine::Label* label, const char* font);
    void SetGains(const ItemStats& gains);
    void PlacePriceIcon();
    bool BuyUpgrade(bool withGems);
    void ShowShortage(bool gems);
    // The box says a write did not land; its Ok then only closes it.
    void ShowNotSaved();
    void ShowTutorialHand(float fadeSeconds);
    // The slots, grid, gains and panel redrawn after an item went on or off.
    void RefreshAfterWear();

    ActOnce leaving_;
    bool handPulsing_ = false;
    bool heroFound_ = false;  // CurrentHeroName has a row: only then can anything be worn
};
