/*
 * Sets up the training screen, then runs its message box and the ways out of it. init copies the
 * loaded data into members, builds the nodes from them and starts the lesson if it is due. Whether
 * a button responds is settled in Holds, where its own state and the holds of the lesson or the
 * box are kept apart. reason_ decides what the box says and where its Ok leads, so it has to be
 * set before the box is shown.
 */
#include "heroes/ExpScene.h"

#include "common/AdGiftLabel.h"
#include "common/BackRoutes.h"
#include "common/BannerAd.h"
#include "common/DesignNodes.h"
#include "common/NotSaved.h"
#include "common/NumberText.h"
#include "common/PlainName.h"
#include "common/ScreenFrame.h"
#include "common/ScreenScene.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "heroes/CharacterSceneRules.h"
#include "heroes/ExpSceneStore.h"
#include "heroes/SideMessageBox.h"

using namespace design_nodes;

namespace {
constexpr int kHeaderZ = 0;
// Higher than the layers 10, 100 and 110 of the slot pictures, labels and Mix glow, since Select
// and Drop live in this menu and lie over items and slots.
constexpr int kMessageMenuZ = 120;
constexpr char kOutOfItems1[] = "Not Enough Items Exp !!!";
constexpr char kOutOfItems2[] = "Do You Want Buy More Items Exp!";
}  // namespace

engine::Scene* ExpScene::createScene() {
    return CreateScreenScene<ExpScene>();
}

bool ExpScene::init() {
    if (!engine::Layer::init()) return false;

    ExpSceneLoad load = LoadExpScene();
    IsMusic = load.isMusic;
    TutExp = load.tutExp;
    Gems = load.gems;
    Honors = load.honors;
    LastHero = load.lastHero;
    ClickAdv = load.clickAdv;
    ListHero = std::move(load.heroes);
    ListEditHero = std::move(load.editHeroes);
    ListExp = std::move(load.exps);
    ListSkill = std::move(load.skills);
    // Labels, buttons and stock checks index ListExp by kind, so it must reach kExpKinds entries.
    // With 4 rows the loop runs for 5 and 6 and adds two.
    if (ListExp.size() < static_cast<size_t>(kExpKinds)) {
        // Kinds the table lacks count as out of stock.
        engine::log("ExpScene: %zu experience rows of %d", ListExp.size(), kExpKinds);
        for (int id = static_cast<int>(ListExp.size()) + 1; id <= kExpKinds; ++id) {
            DataExp missing;
            missing.ID = 0;
            missing.ExpNumber = 0;
            missing.Number = 0;
            ListExp.push_back(missing);
        }
    }

    LoadOutfitSheets(ListEditHero, "ExpScene");
    SlotExp = {};
    IsSlot = {};
    IsExp = {};
    ExpSelect = 0;
    ExpAdd = 0;
    BgScreen = AddSprite(this, "BgSceen.png", 667, 384, 1, 1, 0);

    // The order matters: GetHeroByName fills Hero and Preview, which the texts and the hero panel
    // read, and the lesson can only point at buttons that are already built.
    GetHeroByName();
    CreateText();
    CreateHeroDetail();
    CreateMenu();
    CreateMessage();
    if (TutExp == 1) {
        // With no target every button is held until the tutorial names the first one to tap.
        LessonPointsAt(nullptr);
        BuildTutorial();
        SetTutorial();
    }
    CheckBannerAd(TutExp, ClickAdv);
    LbClickAd = AdGiftLabel(this, ClickAdv);
    return true;
}

void ExpScene::onEnter() {
    engine::Layer::onEnter();
    KeyListener = BackKeyHandler(this, [this] {
        // The not-saved notice holds Close: the back key waits with it.
        if (Message.IsOpen() && reason_ == BoxReason::NotSaved) return;
        FollowBack(BackRule::ToEquipment, leaving_);
    });
}

void ExpScene::onExit() {
    // The lists are filled only in init, so no handler that indexes ListExp may run after this.
    ListHero.clear();
    ListEditHero.clear();
    ListExp.clear();
    LeaveScreen(this);
    engine::Layer::onExit();
}

void ExpScene::PlayClick() const {
    PlayClickSound(IsMusic);
}

void ExpScene::LeaveTo(const Route& route) {
    LeaveOnce(leaving_, route);
}

// The loop does not stop at a match, so of two rows with the same name the later one wins. Without
// a match Hero keeps its defaults and the preview is made from those.
void ExpScene::GetHeroByName() {
    for (const DataHero& hero : ListHero) {
        if (hero.HeroName != LastHero) continue;
        Hero = hero;
        heroFound_ = true;
    }
    if (!heroFound_) engine::log("ExpScene: no hero row named \"%s\", nothing can be mixed", LastHero.c_str());
    Preview = PreviewOf(Hero);
}

std::string ExpScene::ImageHero(std::string name) const {
    return HeroPortrait(name);
}

std::string ExpScene::CoverExp(float value) const {
    // The leading :: reaches the free function, which the member of the same name hides in here.
    return ::CoverExp(value, NumberTextStyle::TwoDecimals);
}

float ExpScene::GetHeroLv(int level) const {
    return ::GetHeroLv(Hero, level);
}

void ExpScene::CreateMenu() {
    MenuExp = AddMenu(this, 0);
    BtClose = AddButton(MenuExp, "CloseBt.png", 1292, 729, 0.75f, 0.75f, [this] { CloseClick(); });
    for (int slot = 0; slot < kTrainingSlots; ++slot) {
        // The handler copies `slot`, because the loop variable is gone by the time of a tap. The
        // buttons stand 185 apart, from 442 to 1182.
        BtSlot[static_cast<size_t>(slot)] =
            AddButton(MenuExp, "ExpSlots.png", 442.0f + 185.0f * slot, 598, 1, 1, [this, slot] { SlotClick(slot); });
        // Slots start empty and therefore off; ResetItemBt turns on those that hold a unit.
        Holds.Own(BtSlot[static_cast<size_t>(slot)], false);
    }
    for (int kind = 0; kind < kExpKinds; ++kind) {
        BtExp[static_cast<size_t>(kind)] = AddButton(MenuExp, ExpPicture(kind), 437.0f + 150.0f * kind, 214, 0.7f, 0.7f,
                                                     [this, kind] { ExpClick(kind); });
        Holds.Own(BtExp[static_cast<size_t>(kind)]);
    }
    BtMix = AddButton(MenuExp, "MixBtItem.png", 1077, 408, 0.8f, 0.8f, [this] { MixClick(); });
    Holds.Show(BtMix, false);
    Holds.Own(BtClose);
    MoneyHeaderStyle style;
    style.iconZ = kHeaderZ;
    style.counterZ = kHeaderZ;
    Money.Build(
        this, MenuExp, Honors, Gems, [this] { ShopHonorClick(); }, [this] { ShopGemsClick(); }, style);
    Holds.Own(Money.Plates(), true);
}

void ExpScene::CreateMessage() {
    SideMessageLayout layout;
    layout.menuZ = kMessageMenuZ;
    layout.lineX = 797;
    layout.line2Y = 374;
    layout.line1 = kOutOfItems1;
    layout.line2 = kOutOfItems2;
    BuildSideMessageBox(
        Message, this, layout, [this] { OkClick(); }, [this] { CancelClick(); });
    // Select and Drop are children of the box's menu, so without it they stay null. They start
    // over the first item and the first slot, at the same coordinates CreateMenu gives those.
    if (Message.Menu == nullptr) return;
    BtSelectExp = AddButton(Message.Menu, "SelectItemBt.png", 437, 214, 0.87f, 0.8f, [this] { SelectExpClick(); });
    BtDropExp = AddButton(Message.Menu, "DropItem.png", 442, 598, 0.81f, 0.75f, [this] { DropExpClick(); });
    Holds.Show(BtSelectExp, false);
    Holds.Show(BtDropExp, false);
}

void ExpScene::ShowMessage(bool show) {
    if (!show) {
        Message.Close();
        return;
    }
    // The items out of stock only open this same box, so they stay live
    // behind it; a notice holds everything.
    ButtonHolds::Buttons spared;
    // For a notice the condition fails at once and nothing is spared. Otherwise, with stocks 3, 0,
    // 5, 0, 1, 1, the items of kinds 1 and 3 stay live.
    for (size_t kind = 0; kind < BtExp.size() && reason_ != BoxReason::NotSaved; ++kind) {
        if (ListExp[kind].Number < 1) spared.push_back(BtExp[kind]);
    }
    // Set ahead of the branch, so that the hold covers the notice as well as the question.
    Message.HoldWhileOpen(BoxHold{&Holds, kBoxHold, true, spared, BoxHoldSpan::OpenToClose});
    if (reason_ == BoxReason::NotSaved) {
        // A failed write is told with Ok alone, which only closes the box.
        ::ShowNotSaved(Message, NotSavedLook{IsMusic});
        return;
    }
    // The box is shared with the notice, so the question writes its own two lines each time.
    Message.Line1->setString(kOutOfItems1);
    Message.Line2->setString(kOutOfItems2);
    Message.Open([this] { Message.ApplyLayout(MessageLayout::Question); });
}

void ExpScene::ShowNotSaved() {
    // ShowMessage reads the reason to choose the text and the hold, so it must be set first.
    reason_ = BoxReason::NotSaved;
    ShowMessage(true);
}

// Undoes the choice of a slot or item, not the filling: SlotExp is left alone and units already in
// slots stay there. Only the items' own state is turned on, so a lesson or box hold still counts.
void ExpScene::ResetBool() {
    IsSlot = {};
    Holds.Show(BtSelectExp, false);
    SpSelectExp->setVisible(false);
    Holds.Show(BtDropExp, false);
    IsExp = {};
    for (engine::MenuItemImage* button : BtExp) Holds.Own(button, true);
}

void ExpScene::ResetItemBt() {
    for (int slot = 0; slot < kTrainingSlots; ++slot) {
        if (SlotExp[static_cast<size_t>(slot)] > 0) Holds.Own(BtSlot[static_cast<size_t>(slot)], true);
    }
}

void ExpScene::GiveScreenBack() {
    // An empty slot ignores its tap, so it may as well be on.
    for (engine::MenuItemImage* slot : BtSlot) Holds.Own(slot, true);
    // Index 0 exists even for an empty table, because init pads the list.
    if (ListExp[0].Number > 0) Holds.Own(BtExp[0], true);
}

void ExpScene::LessonPointsAt(engine::MenuItem* target) {
    Holds.HoldAllExcept(kLessonHold, target != nullptr ? ButtonHolds::Buttons{target} : ButtonHolds::Buttons{});
}

void ExpScene::CloseClick() {
    PlayClick();
    LeaveTo(Screen::Equipment);
}

void ExpScene::ShopHonorClick() {
    PlayClick();
    LeaveTo(Route::Shop(ShopTab::Honor));
}

void ExpScene::ShopGemsClick() {
    PlayClick();
    LeaveTo(Route::Shop(ShopTab::Gem));
}

void ExpScene::OkClick() {
    // A second Ok in the frame of the first finds the box closing.
    if (!Message.IsOpen()) return;
    PlayClick();
    if (reason_ == BoxReason::NotSaved) {
        // Back to the default, or the next out-of-stock box would show the notice again.
        reason_ = BoxReason::OutOfItems;
        CloseBox();
        return;
    }
    // The question leads to the shop with the box still open, as the whole screen is being left.
    LeaveTo(Route::Shop(ShopTab::Exp));
}

// reason_ needs no reset here: the notice offers Ok alone, so Cancel answers the question.
void ExpScene::CancelClick() {
    if (!Message.IsOpen()) return;
    PlayClick();
    CloseBox();
}

void ExpScene::CloseBox() {
    // The screen is back as the box closes, not 0.15 s later (the box's hold
    // ends in the Close call); a lesson that holds it keeps its hold.
    ShowMessage(false);
    GiveScreenBack();
}
