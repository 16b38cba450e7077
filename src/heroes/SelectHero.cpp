/*
 * Sets up the hero selection screen and handles its message box and the ways out of it. init loads
 * settings and tables, builds the page in a fixed order and fills it with ChangeData, then lays
 * the lesson on top if one is due. Leaving by button, back key or shop goes through the shared
 * leaving_ state, so that one exit is taken. The same box serves for shortages and for failed
 * writes, and Reason tells its buttons which case they answer.
 */
#include "heroes/SelectHero.h"

#include "common/AdGiftLabel.h"
#include "common/AdmobHelper.h"
#include "common/BackRoutes.h"
#include "common/BannerAd.h"
#include "common/DesignNodes.h"
#include "common/ScreenFrame.h"
#include "common/ScreenScene.h"
#include "common/SettingsKeys.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

using namespace design_nodes;

namespace {
constexpr int kMenuZ = 10;
}  // namespace

engine::Scene* SelectHero::createScene() {
    return CreateScreenScene<SelectHero>();
}

bool SelectHero::init() {
    if (!engine::Layer::init()) return false;

    SelectHeroLoad load = LoadSelectHero();
    IsMusic = load.isMusic;
    TutorialStep = load.tutorialStep;
    Gems = load.gems;
    Honors = load.honors;
    LastHero = load.lastHero;
    ModeGame = load.modeGame;
    ClickAdv = load.clickAdv;
    ResetSelect();
    DataMaps = std::move(load.maps);
    AllHeroes = std::move(load.heroes);
    EditHeroes = std::move(load.editHeroes);
    // load.slots holds the chosen names for whichever mode is running; in other modes neither list
    // is filled here.
    if (IsTwoHeroMode(ModeGame)) PlayerNames = std::move(load.slots);
    if (IsTeamMode(ModeGame)) TeamHeroNames = std::move(load.slots);
    // Missing rows do not stop init: the screen is still built, so the player can close it.
    if (AllHeroes.empty()) engine::log("SelectHero: no hero rows, the page stays empty");

    PriceHonors = 0;
    PriceGems = 0;
    SortedHeroes.clear();
    HeroSprites.clear();
    BgScene = AddSprite(this, "BgSceen.png", 667, 384, 1, 1, 0);

    GetSortData();
    CreateText();
    CreateHeroDetail();
    CreateMenu();
    CreateMessage();
    if (IsTwoHeroMode(ModeGame)) {
        Create2Player();
    } else if (IsTeamMode(ModeGame)) {
        CreateModeTeam();
    }
    // Comes after all the Create calls, because it works on a page whose nodes have to exist.
    ChangeData();

    if (HasTutorialOverlay(TutorialStep, ModeGame)) {
        // Until the lesson points at its button, nothing acts.
        Holds.HoldAll(kLessonHold);
        BuildTutorial();
        SetTutorial();
    }
    CheckBannerAd(TutorialStep, ClickAdv);
    LbClickAd = AdGiftLabel(this, ClickAdv);
    return true;
}

void SelectHero::onEnter() {
    engine::Layer::onEnter();
    // Registered on each entry; the handler is tied to this layer, and onExit ends with
    // LeaveScreen.
    KeyListener = BackKeyHandler(this, [this] { BackAction(); });
}

void SelectHero::onExit() {
    // onEnter does not load these lists again, so a layer entered a second time would find them
    // empty.
    HeroSprites.clear();
    SortedHeroes.clear();
    AllHeroes.clear();
    DataMaps.clear();
    EditHeroes.clear();
    PlayerNames.clear();
    TeamHeroNames.clear();
    LeaveScreen(this);
    engine::Layer::onExit();
}

void SelectHero::BackAction() {
    // The not-saved notice holds Close: the back key waits with it.
    if (Message.IsOpen() && Reason == BoxReason::NotSaved) return;
    // A step back out of a boss mode also has to end that mode in the settings; the callback shows
    // the notice if this could not be stored.
    FollowBack(BackRule::ToHomeEndingBossMode, leaving_, [this] { ShowNotSaved(); });
}

void SelectHero::PlayClick() const {
    PlayClickSound(IsMusic);
}

void SelectHero::LeaveTo(const Route& route) {
    LeaveOnce(leaving_, route);
}

// Creates the buttons and their endless animations. Select, Unlock and Fight share one position,
// so at most one of them should be shown at a time; all three start hidden.
void SelectHero::CreateMenu() {
    MenuSelect = AddMenu(this, kMenuZ);
    BtClose = AddButton(MenuSelect, "CloseBt.png", 1292, 729, 0.75f, 0.75f, [this] { CloseClick(); });
    BtSelect = AddButton(MenuSelect, "SelectedHero.png", 667, 444, 1, 1, [this] { SelectClick(); });
    BtUnlock = AddButton(MenuSelect, "UnlockHero.png", 667, 444, 1, 1, [this] { UnlockClick(); });
    BtFight = AddButton(MenuSelect, "FightBt.png", 667, 444, 1, 1, [this] { FightBtClick(); });
    BtTapLeft = AddButton(MenuSelect, "TapLeft.png", 57, 424, 1, 1, [this] { TapLeftClick(); });
    BtTapRight = AddButton(MenuSelect, "TapRight.png", 1277, 424, 1, 1, [this] { TapRightClick(); });
    BtGemCost = AddButton(MenuSelect, "CostButton.png", 667, 484, 1.05f, 1.1f, [this] { GemCostClick(); });
    BtHonorCost = AddButton(MenuSelect, "CostButton.png", 667, 404, 1.05f, 1.1f, [this] { MoneyCostClick(); });
    Holds.Own({BtClose, BtTapLeft, BtTapRight}, true);
    for (engine::MenuItemImage* button : {BtSelect, BtUnlock, BtFight}) {
        // Opacity 0 suits the fade loop below, which begins with a fade in.
        button->setOpacity(0);
        Holds.Show(button, false);
    }
    for (engine::MenuItemImage* button : {BtGemCost, BtHonorCost}) {
        button->setOpacity(190);
        Holds.Show(button, false);
        button->runAction(engine::RepeatForever::create(
            engine::Sequence::create(ScaleToDesign(0.3f, 1, 1), ScaleToDesign(0.3f, 1.05f, 1.1f))));
    }
    for (engine::MenuItemImage* button : {BtSelect, BtUnlock, BtFight}) {
        button->runAction(engine::RepeatForever::create(
            engine::Sequence::create(ScaleToDesign(0.5f, 1, 1), ScaleToDesign(0.5f, 1.1f, 1.25f))));
        // Runs beside the scale loop. Both take 1 s a round, so the button is at its largest when
        // it is faded out and back at normal size when fully visible.
        button->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeIn::create(0.5f), engine::FadeOut::create(0.5f))));
    }

    // The currency header; each plate opens the shop on its tab.
    Money.Build(
        this, MenuSelect, Honors, Gems, [this] { ShopHonorClick(); }, [this] { ShopGemsClick(); });
    LbHonors = Money.LbHonors;
    LbGems = Money.LbGems;
    // The plates are handled as plain nodes here, while Holds.Own takes menu items, hence the
    // cast.
    for (engine::Node* plate : {Money.HonorBar, Money.GemBar}) Holds.Own(dynamic_cast<engine::MenuItem*>(plate));
}

void SelectHero::CreateMessage() {
    MessageBoxStyle style = MapScreenMessageStyle();
    style.line2 = "Do You Want Buy More Honors!";
    Message.Build(
        this, style, [this] { OkClick(); }, [this] { CancelClick(); });
    // Every button behind the box waits for its closing to start, the
    // empty slot frames and the remove sign too; the lesson's hold outlasts it.
    Message.HoldWhileOpen(BoxHold{&Holds, kBoxHold, true, {}, BoxHoldSpan::OpenToClose});
}

void SelectHero::ShowMessage(bool open) {
    if (!open) {
        Message.Close();
        return;
    }
    // The layout is applied in the function handed to Open, so each opening sets the question
    // layout anew.
    Message.Open([this] { Message.ApplyLayout(MessageLayout::Question); });
}

void SelectHero::CloseClick() {
    PlayClick();
    // The function decides whether the exit may go ahead. Modes up to ModeTeam have nothing to
    // store; beyond them ModeNone must be written first. If that fails, false keeps the player
    // here, and ModeGame stays unchanged so that the next tap tries again.
    LeaveOnce(leaving_, Screen::Home, [this] {
        if (ModeGame <= ModeTeam) return true;
        // The home menu must not find the boss mode still stored.
        if (!ApplyModeGame(ModeNone)) {
            ShowNotSaved();
            return false;
        }
        ModeGame = ModeNone;
        return true;
    });
}

void SelectHero::ShopGemsClick() {
    PlayClick();
    // Once an exit is under way a tap on the plate has no effect beyond its click sound.
    if (leaving_.Taken()) return;
    LeaveTo(Route::Shop(ShopTab::Gem));
}

void SelectHero::ShopHonorClick() {
    PlayClick();
    if (leaving_.Taken()) return;
    LeaveTo(Route::Shop(ShopTab::Honor));
}

void SelectHero::OkClick() {
    // A failed write offers nothing to buy, so OK just closes the notice. CancelClick plays the
    // click itself, which is why PlayClick comes after this branch.
    if (Reason == BoxReason::NotSaved) {
        CancelClick();
        return;
    }
    PlayClick();
    // The shop opens on the currency that was short.
    LeaveTo(Route::Shop(IsGemShortage() ? ShopTab::Gem : ShopTab::Honor));
}

void SelectHero::CancelClick() {
    PlayClick();
    ShowMessage(false);
}
