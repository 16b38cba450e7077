/*
 * Sets up the skills screen, runs its message box and leads the player away from it. init copies
 * the stored data into members, builds the nodes, then fills the first page and starts the lesson
 * if it is due. The box is driven by one member, Reason: a handler sets it, ShowMessage opens the
 * box, LayOutMessage arranges the parts by it, and OkClick reads it to decide what follows. The
 * buttons' visibility goes through Holds, and the ways out share leaving_.
 */
#include "heroes/SkillScene.h"

#include "common/AdGiftLabel.h"
#include "common/BackRoutes.h"
#include "common/BannerAd.h"
#include "common/DesignNodes.h"
#include "common/NotSaved.h"
#include "common/ScreenFrame.h"
#include "common/ScreenScene.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "heroes/SideMessageBox.h"

using namespace design_nodes;

namespace {
constexpr int kCostMenuZ = 100;
// Above the cost menu, so Ok and Cancel are drawn over the price buttons.
constexpr int kMessageMenuZ = 110;
constexpr int kHeaderZ = 0;
}  // namespace

engine::Scene* SkillScene::createScene() {
    return CreateScreenScene<SkillScene>();
}

bool SkillScene::init() {
    if (!engine::Layer::init()) return false;

    SkillSceneLoad load = LoadSkillScene();
    IsMusic = load.isMusic;
    TutSkill = load.tutSkill;
    Gems = load.gems;
    Honors = load.honors;
    HeroName = load.heroName;
    ListHero = std::move(load.heroes);
    ListEditHero = std::move(load.editHeroes);
    ListSkill = std::move(load.skills);
    ListSkillHero.clear();

    // Comes before CreateHeroDetail, whose panel is built from the same list.
    LoadOutfitSheets(ListEditHero, "SkillScene");
    BgMain = AddSprite(this, "BgSceen.png", 667, 384, 1, 1, 0);
    PageOffset = 0;
    ClearMessageKinds();

    // The order matters: the panel needs CurrentHero, the money header made in CreateMessage needs
    // MainMenu, and the arrow and the first page need both the buttons and ListSkillHero.
    GetHeroByName();
    CreateText();
    CreateHeroDetail();
    CreateMenu();
    CreateMessage();
    GetDataSkillByHero();
    // The down arrow follows the list: a list of three or fewer has one page.
    Holds.Show(BtTapDown, LastPageStart(ListSkillHero.size()) > 0);
    ChangeData(PageOffset);
    if (TutSkill == 1) {
        // Held only now, when the screen's buttons have been handed to Holds and the first page is
        // filled.
        Holds.HoldAll(kLessonHold);
        BuildTutorial();
        SetTutorial();
    }
    ClickAdv = load.clickAdv;
    CheckBannerAd(TutSkill, ClickAdv);
    LbAdGift = AdGiftLabel(this, ClickAdv);
    return true;
}

void SkillScene::onEnter() {
    engine::Layer::onEnter();
    // The back key passes the same leaving_ as LeaveTo, so the key and the buttons count as one
    // departure.
    KeyListener = BackKeyHandler(this, [this] { FollowBack(BackRule::ToEquipment, leaving_); });
}

// The lists are loaded by init and not by onEnter, so entering this same node again would not
// bring them back. Handlers that index ListSkillHero find it empty from here on.
void SkillScene::onExit() {
    ListHero.clear();
    ListEditHero.clear();
    ListSkill.clear();
    ListSkillHero.clear();
    LeaveScreen(this);
    engine::Layer::onExit();
}

void SkillScene::LeaveTo(const Route& route) {
    LeaveOnce(leaving_, route);
}

void SkillScene::GetHeroByName() {
    if (std::optional<DataHero> hero = HeroByName(ListHero, HeroName)) {
        CurrentHero = *hero;
    } else {
        // CurrentHero keeps its default values and the set-up carries on.
        engine::log("SkillScene: no hero row named \"%s\", no skills to show", HeroName.c_str());
    }
}

void SkillScene::GetDataSkillByHero() {
    // Replaces the whole list. A skill opened since the last call moves up among the unlocked
    // ones, so indexes taken earlier may then point at another skill.
    ListSkillHero = SkillsOfHero(ListSkill, HeroName);
}

void SkillScene::CreateHeroDetail() {
    Panel.Build(this, CurrentHero, HeroName, ListEditHero, false);
}

void SkillScene::CreateMenu() {
    MainMenu = AddMenu(this, 0);
    BtClose = AddButton(MainMenu, "CloseBt.png", 1292, 729, 0.75f, 0.75f, [this] { CloseClick(); });
    Holds.Own(BtClose);
    BtTapUp = AddButton(MainMenu, "TapUpBt.png", 837, 684, 0.9f, 0.9f, [this] { TapUpclick(); });
    Holds.Show(BtTapUp, false);
    BtTapDown = AddButton(MainMenu, "TapDownBt.png", 837, 109, 0.9f, 0.9f, [this] { TapDownClick(); });
    CostMenu = AddMenu(this, kCostMenuZ);
    constexpr float kRowY[kSkillRows] = {572, 397, 222};
    for (int row = 0; row < kSkillRows; ++row) {
        // A reference to the array's slot, so the assignment below stores the button in the
        // member. The handler captures row by value because the loop variable is gone by the time
        // of a click.
        engine::MenuItemImage*& button = BtUpgradeSkill[static_cast<size_t>(row)];
        button = AddButton(MainMenu, "UpgradeSkill.png", 1157, kRowY[row], 1.05f, 1.05f,
                           [this, row] { UpgradeSkillClick(row); });
        Holds.Show(button, false);
    }
    BtGemCost = AddButton(CostMenu, "CostButton.png", 1157, 598, 1.05f, 1.05f, [this] { GemCostClick(); });
    BtMoneyCost = AddButton(CostMenu, "CostButton.png", 1157, 536, 1.05f, 1.05f, [this] { MoneyCostClick(); });
    BtBuySkillVyx = AddButton(CostMenu, "CostButton.png", 1157, 397, 1.05f, 1.05f, [this] { BuySkillVyx(); });
    // The price buttons start hidden; ShowUpgradeButtons brings all three out together.
    for (engine::MenuItemImage* button : {BtGemCost, BtMoneyCost, BtBuySkillVyx}) Holds.Show(button, false);
}

void SkillScene::CreateMessage() {
    SideMessageLayout layout;
    layout.menuZ = kMessageMenuZ;
    layout.lineX = 807;
    layout.line2Y = 374;
    layout.line1 = "Not Enough Honors !!!";
    layout.line2 = "Do You Want Buy More Honors!";
    layout.stopsRunningSteps = false;
    // With this off, the second line and Cancel are left to LayOutMessage, which shows them only
    // for the kinds that use them.
    layout.showsEveryPart = false;
    BuildSideMessageBox(
        Message, this, layout, [this] { OkClick(); }, [this] { CancelClick(); });
    MoneyHeaderStyle style;
    style.iconZ = kHeaderZ;
    style.counterZ = kHeaderZ;
    Money.Build(
        this, MainMenu, Honors, Gems, [this] { ShopHonorClick(); }, [this] { ShopGemsClick(); }, style);
    Holds.Own(Money.Plates(), true);
}

void SkillScene::ClearMessageKinds() {
    Reason = BoxReason::None;
}

namespace {
// The place of a kind in the box's order; both shortages share the last one.
int KindOrder(SkillScene::BoxReason reason) {
    using Reason = SkillScene::BoxReason;
    // A lower number wins. None comes last, so any kind may replace it.
    switch (reason) {
        case Reason::NotSaved:
            return 0;
        case Reason::NewSkill:
            return 1;
        case Reason::ShortKi:
            return 2;
        case Reason::NeedMaxSkill:
            return 3;
        case Reason::NeedHeroLv:
            return 4;
        case Reason::HonorsShort:
        case Reason::GemsShort:
            return 5;
        case Reason::None:
            break;
    }
    return 6;
}
}  // namespace

// A closed box takes any reason. An open one refuses only a later kind: over ShortKi (2), NewSkill
// (1) takes over and NeedHeroLv (4) is turned down. Equal numbers pass, which lets one shortage
// replace the other.
bool SkillScene::SetReason(BoxReason reason) {
    if (Message.IsOpen() && KindOrder(reason) > KindOrder(Reason)) return false;
    Reason = reason;
    return true;
}

void SkillScene::ShowMessage(bool show) {
    if (show) {
        // The box holds nothing: the screen stays live behind it.
        Message.Open([this] { LayOutMessage(); });
    } else {
        Message.Close();
    }
}

// The layout of the first pending kind, in the order new skill, ki,
// previous form, hero level; none of them is a shortage. The box has shown
// the sign, the first line and Ok; this shows what the kind adds and hides
// nothing, so a second opening over an open box keeps what the first showed.
void SkillScene::LayOutMessage() {
    // Without an Ok button there is nothing to arrange.
    if (Message.Ok == nullptr) return;
    if (IsNotSaved()) Message.ApplyLayout(MessageLayout::NotSaved);
    // A lone Ok stands under the panel's middle, x 797; the shortages move it left at the end to
    // make room for Cancel.
    PlaceAtPoint(Message.Ok, 797, 294);
    PlaceAtPoint(Message.Line1, 797, 444);
    if (IsNotSaved()) return;
    if (IsNewSkill()) {
        Message.Line1->setString("You Have New Skill!!!");
        // The only line of this kind, so it takes the panel's own centre height, 404, instead of
        // 444.
        PlaceAtPoint(Message.Line1, 797, 404);
        return;
    }
    Message.Line2->setVisible(true);
    if (IsShortKi() || IsNeedMaxSkill()) return;
    if (IsNeedHeroLv()) {
        // Relies on the row still being chosen: after ResetClickUpgrade the index is -1 and the
        // first line keeps its former text. The levels match the gates in SkillScreenMaxSkill, 20
        // after mode 5 and 30 after mode 6.
        const int index = ChosenIndex();
        if (index >= 0) {
            const int mode = ListSkillHero[static_cast<size_t>(index)].Mode;
            if (mode == 5) Message.Line1->setString("Your Hero Up To Lv.20");
            if (mode == 6) Message.Line1->setString("Your Hero Up To Lv.30");
        }
        Message.Line2->setString("To Get Next Skill !");
        return;
    }
    // The shortages end up here: they ask a question, so they need Cancel as well as Ok.
    Message.ShowCancel(true);
    PlaceAtPoint(Message.Ok, 707, 294);
}

void SkillScene::ShowShortage(bool gems) {
    PlayEffect(IsMusic, "Warning.mp3");
    // The reason is set before the box opens because LayOutMessage reads it. When an earlier kind
    // keeps the box, the lines below are skipped so that its text stays.
    const bool told = SetReason(gems ? BoxReason::GemsShort : BoxReason::HonorsShort);
    ShowMessage(true);
    if (!told) return;
    Message.Line1->setString(gems ? "Not Enough Gems !!!" : "Not Enough Honors !!!");
    Message.Line2->setString(gems ? "Buy More Gems?" : "Buy More Honors?");
}

void SkillScene::ShowNotSaved() {
    // Set without asking SetReason, which could not refuse it: this kind is first in the order.
    // The call below goes to the free function of the same name, not back to this method.
    Reason = BoxReason::NotSaved;
    ::ShowNotSaved(Message, NotSavedLook{.isMusic = IsMusic, .leaving = &leaving_}, [this] { LayOutMessage(); });
}

void SkillScene::ShowUpgradeButtons(bool on) {
    for (engine::MenuItemImage* button : {BtMoneyCost, BtGemCost, BtBuySkillVyx}) Holds.Show(button, on);
    ShowUpgradePrices(on);
}

void SkillScene::ShowUpgradePrices(bool on) {
    for (int row = 0; row < kSkillRows; ++row) {
        const size_t k = static_cast<size_t>(row);
        SpriteGemCost[k]->setVisible(on);
        SpriteHonorCost[k]->setVisible(on);
        LbGemCost[k]->setVisible(on);
        LbHonorCost[k]->setVisible(on);
    }
    SpriteVyxGemBar->setVisible(on);
    LbVyxGemPrice->setVisible(on);
}

void SkillScene::ResetClickUpgrade() {
    IsClickUpgrade = {};
}

// Turns the first chosen row into a list index: with PageOffset 3 and the second row chosen it
// gives 4. It gives -1 when no row is chosen or the row lies past the end of the list, so callers
// must test the sign before indexing.
int SkillScene::ChosenIndex() const {
    for (int row = 0; row < kSkillRows; ++row) {
        if (!IsClickUpgrade[static_cast<size_t>(row)]) continue;
        const std::optional<size_t> index = RowIndex(ListSkillHero.size(), PageOffset, row);
        return index ? static_cast<int>(*index) : -1;
    }
    return -1;
}

void SkillScene::CloseClick() {
    PlayClickSound(IsMusic);
    LeaveTo(Screen::Equipment);
}

void SkillScene::ShopGemsClick() {
    PlayClickSound(IsMusic);
    LeaveTo(Route::Shop(ShopTab::Gem));
}

void SkillScene::ShopHonorClick() {
    PlayClickSound(IsMusic);
    LeaveTo(Route::Shop(ShopTab::Honor));
}

void SkillScene::OkClick() {
    PlayClickSound(IsMusic);
    if (IsGoShop()) {
        // Read before the reason is cleared, or the shop would open on the honor tab even for
        // missing gems.
        const bool gems = IsShortGems();
        ClearMessageKinds();
        LeaveTo(Route::Shop(gems ? ShopTab::Gem : ShopTab::Honor));
        return;
    }
    // Also read before clearing. A failed write during the lesson leaves its upgrade undone, so
    // after the box closes the lesson points at row 1's Upgrade again.
    const bool lessonWasRefused = IsNotSaved() && TutSkill == 1;
    ClearMessageKinds();
    ShowMessage(false);
    if (lessonWasRefused) TutorialTargetStep();
}

// Drops the reason as Ok does, but goes nowhere: the player stays on the screen.
void SkillScene::CancelClick() {
    PlayClickSound(IsMusic);
    ClearMessageKinds();
    ShowMessage(false);
}
