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
#include "data/DataExp.h"
#include "data/DataHero.h"
#include "data/DataSkill.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/RefPtr.h"
#include "heroes/ExpSceneRules.h"
#include "heroes/HeroPanel.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class ProgressTimer;
class Scene;
class Sprite;
}  // namespace engine

// Hero training: the hero named by kUserLastHero, six kinds of experience
// item with their stock, five mixing slots, the preview of the level,
// experience and stats the slotted items would give, and the Mix that
// consumes them, stores the hero and unlocks the form skills its level
// opens. The training tutorial (kUserTutExp 1) walks through one mix.
//
// Rules live in ExpSceneRules, reads and writes in ExpSceneStore; this class
// builds the nodes and runs the handlers. Its files: ExpScene.cpp (set-up,
// menu, message box, navigation, leaving), ExpScenePanels.cpp (texts, slot
// pictures and preview labels), ExpSceneSlots.cpp (choosing items and slots,
// preview, mix), ExpSceneTutorial.cpp.
class ExpScene : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(ExpScene)

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Builders, called once by init in this order.
    void GetHeroByName();
    void CreateText();
    void CreateHeroDetail();
    void CreateMenu();
    void CreateMessage();

    void ResetBool();
    void ResetItemBt();
    void ShowMessage(bool show);
    void SetTutorial();
    void SetLbNumberExp(int index);
    std::string GetImageExpSelect();
    float GetHeroLv(int level) const;
    std::string ImageHero(std::string name) const;
    std::string CoverExp(float value) const;

    // Button handlers.
    void CloseClick();
    void OkClick();
    void CancelClick();
    void ShopGemsClick();
    void ShopHonorClick();
    void SelectExpClick();
    void DropExpClick();
    void MixClick();
    void Exp1Click() { ExpClick(0); }
    void Exp2Click() { ExpClick(1); }
    void Exp3Click() { ExpClick(2); }
    void Exp4Click() { ExpClick(3); }
    void Exp5Click() { ExpClick(4); }
    void Exp6Click() { ExpClick(5); }
    void ItemExp1Click() { SlotClick(0); }
    void ItemExp2Click() { SlotClick(1); }
    void ItemExp3Click() { SlotClick(2); }
    void ItemExp4Click() { SlotClick(3); }
    void ItemExp5Click() { SlotClick(4); }

    // Settings copies.
    int TutExp = 0;
    int Gems = 0;
    int Honors = 0;
    bool IsMusic = false;
    int ClickAdv = 0;
    std::string LastHero;

    // Slots and choice: slot k (0..4) holds the DataExp ID of its unit, 0
    // when empty; IsSlot / IsExp mark the chosen slot or item kind.
    std::array<int, kTrainingSlots> SlotExp{};
    std::array<bool, kTrainingSlots> IsSlot{};
    std::array<bool, kExpKinds> IsExp{};
    int ExpSelect = 0;
    int ExpAdd = 0;
    ExpPreview Preview;  // PreviewLv, PreviewExp, PreviewTotalExp, PreviewUpExp

    std::vector<DataHero> ListHero;
    std::vector<DataEditHero> ListEditHero;
    std::vector<DataExp> ListExp;  // Number: the units not lying in slots
    std::vector<DataSkill> ListSkill;
    DataHero Hero;  // stats raised by the preview, stored by a mix

    // Nodes.
    engine::Sprite* BgScreen = nullptr;
    engine::Menu* MenuExp = nullptr;
    engine::MenuItemImage* BtClose = nullptr;
    std::array<engine::MenuItemImage*, kTrainingSlots> BtSlot{};
    std::array<engine::MenuItemImage*, kExpKinds> BtExp{};
    engine::MenuItemImage* BtMix = nullptr;
    MoneyHeader Money;

    engine::Sprite* BgMenu = nullptr;
    engine::Sprite* BgItem = nullptr;
    engine::Sprite* BgBoxItem = nullptr;
    engine::Sprite* BgUpExp = nullptr;
    engine::Sprite* SpTitle = nullptr;
    engine::Label* LbTitle = nullptr;
    std::array<engine::Sprite*, kTrainingSlots> SpSlot{};
    engine::Sprite* SpSelectExp = nullptr;
    std::array<engine::Label*, kExpKinds> LbNumberExp{};
    std::array<engine::Label*, kExpKinds> LbItemExp{};
    engine::Label* LbPreviewLv = nullptr;
    engine::Sprite* SpUpLv = nullptr;
    engine::ProgressTimer* BarPreviewEmpty = nullptr;
    engine::ProgressTimer* BarPreviewAdd = nullptr;
    engine::ProgressTimer* BarPreviewExp = nullptr;
    engine::Label* LbPreviewLvExp = nullptr;
    engine::Label* LbPreviewAddExp = nullptr;
    engine::Label* LbPreviewHeroExp = nullptr;
    engine::Label* LbPreviewNeedExp = nullptr;
    engine::Label* LbPreviewPercent = nullptr;
    engine::Label* LbPreviewNextExp = nullptr;
    engine::Sprite* SpMix = nullptr;

    HeroPanel Panel;  // BarExp is the hero's own fill, BarExpAdd the preview's

    MessageBox Message;  // "Not Enough Items Exp !!!"
    engine::MenuItemImage* BtSelectExp = nullptr;
    engine::MenuItemImage* BtDropExp = nullptr;
    TutorialHand Tutorial;  // built only while kUserTutExp is 1
    engine::Label* LbClickAd = nullptr;

    engine::RefPtr<engine::EventListenerKeyboard> KeyListener;

    // Who holds the buttons:
    //   "lesson" - the training lesson, from the start to 0.2 s after its
    //              Mix; every button but the one it points at;
    //   "box"    - the message box, from its Open until Ok or Cancel closes
    //              it; every button, an out-of-stock item's but for a notice;
    //   "mix"    - a stored mix, from its tap to its reset 1.4 s later; what
    //              would change the slots (items, slots, select, drop, Mix).
    // Own states: a slot holds a unit and is not the chosen one, item 1 is
    // not the chosen item, select, drop and Mix are shown.
    ButtonHolds Holds;
    static constexpr ButtonHolds::Holder kLessonHold{"lesson"};
    static constexpr ButtonHolds::Holder kBoxHold = kMessageBoxHold;
    static constexpr ButtonHolds::Holder kMixHold{"mix"};

  protected:
    ExpScene() = default;

  private:
    void ExpClick(int kind);
    void SlotClick(int slot);
    void BuildTutorial();
    void TutorialMixHint();
    // The lesson leaves only `target` live (none when null).
    void LessonPointsAt(engine::MenuItem* target);
    // The buttons' own states after a box or the lesson gives the screen
    // back: every slot, and item 1 while it has units left.
    void GiveScreenBack();
    void CloseBox();
    void PlayClick() const;
    void LeaveTo(const Route& route);
    // Hero panel and preview box from Preview and Hero.
    void ShowPreviewGains();
    void ShowPreviewLevel();
    void RefreshPreviewLabels();
    void RunBarsTo(float percent);
    void ResetPreview();
    // The end of a mix, 1.4 s after the tap: the hero as stored again.
    void MixReset();
    // What would change the slots (items, slots, select, drop, Mix).
    ButtonHolds::Buttons SlotInputs() const;
    // A write failed: the box says so with Ok alone.
    void ShowNotSaved();

    ActOnce leaving_;
    bool heroFound_ = false;
    // What the box says: an item out of stock (Ok goes to the shop) or a
    // refused write (Ok only closes it).
    enum class BoxReason { OutOfItems, NotSaved };
    BoxReason reason_ = BoxReason::OutOfItems;
};
