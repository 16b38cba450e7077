#include "heroes/SelectHero.h"

#include "common/AdGiftLabel.h"
#include "common/AdmobHelper.h"
#include "common/BannerAd.h"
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
#include "heroes/SelectHeroNodes.h"
#include "home/Home.h"
#include "shop/ShopScene.h"

using namespace design_nodes;

namespace {
constexpr int kMenuZ = 10;
constexpr int kHeaderZ = 12;
constexpr int kMessageZ = 100;
constexpr int kMessageMenuZ = 110;
constexpr int kGemTab = 1;
constexpr int kHonorTab = 2;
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
    if (IsTwoHeroMode(ModeGame)) PlayerNames = std::move(load.slots);
    if (IsTeamMode(ModeGame)) TeamHeroNames = std::move(load.slots);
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
    ChangeData();

    if (HasTutorialOverlay(TutorialStep, ModeGame)) {
        EnableClick(false);
        BuildTutorial();
        SetTutorial();
    }
    CheckBannerAd(TutorialStep, ClickAdv);
    LbClickAd = AdGiftLabel(this, ClickAdv);
    return true;
}

void SelectHero::onEnter() {
    engine::Layer::onEnter();
    KeyListener = BackKeyHandler(this, [this] { BackAction(); });
}

void SelectHero::onExit() {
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
    if (StoredModeGame() > ModeTeam) ApplyModeGame(ModeNone);
    LeaveTo(Home::createScene());
}

void SelectHero::PlayClick() const {
    PlayClickSound(IsMusic);
}

void SelectHero::LeaveTo(engine::Scene* next) {
    if (next == nullptr || !leaving_.Take()) return;
    ReplaceScene(next);
}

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
    for (engine::MenuItemImage* button : {BtSelect, BtUnlock, BtFight}) {
        button->setOpacity(0);
        SetShown(button, false);
    }
    for (engine::MenuItemImage* button : {BtGemCost, BtHonorCost}) {
        button->setOpacity(190);
        SetShown(button, false);
        button->runAction(engine::RepeatForever::create(
            engine::Sequence::create(ScaleToDesign(0.3f, 1, 1), ScaleToDesign(0.3f, 1.05f, 1.1f))));
    }
    for (engine::MenuItemImage* button : {BtSelect, BtUnlock, BtFight}) {
        button->runAction(engine::RepeatForever::create(
            engine::Sequence::create(ScaleToDesign(0.5f, 1, 1), ScaleToDesign(0.5f, 1.1f, 1.25f))));
        button->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeIn::create(0.5f), engine::FadeOut::create(0.5f))));
    }

    // The currency header; each plate opens the shop on its tab.
    BtHonorBar = AddButton(MenuSelect, "MoneyBar.png", 977, 736, 1, 1, [this] { ShopHonorClick(); });
    BtGemBar = AddButton(MenuSelect, "MoneyBar.png", 1162, 736, 1, 1, [this] { ShopGemsClick(); });
    IconHonor = AddSprite(this, "StarBar.png", 1047, 736, 0.75f, 0.75f, kHeaderZ);
    IconGem = AddSprite(this, "GemBar.png", 1232, 736, 0.75f, 0.75f, kHeaderZ);
    LbHonors =
        AddLabel(this, "fonts/GoldFont.fnt", std::to_string(Honors), 1027, 734, 0.6f, 0.65f, kMiddleRight, kHeaderZ);
    LbGems =
        AddLabel(this, "fonts/GreenFont.fnt", std::to_string(Gems), 1212, 734, 0.6f, 0.65f, kMiddleRight, kHeaderZ);
}

void SelectHero::CreateMessage() {
    MenuMessage = AddMenu(this, kMessageMenuZ);
    BgBlackMessage = AddSprite(this, "BgBlack.png", 667, 384, 1, 20, kMessageZ);
    BgBlackMessage->setOpacity(60);
    BgMessage = AddSprite(this, "BgMessage.png", 667, 404, 0, 0, kMessageZ);
    IconWarning = AddSprite(this, "Warning.png", 667, 539, 0.65f, 0.65f, kMessageZ);
    LbMessage1 =
        AddLabel(this, "fonts/GoldFont.fnt", "Not Enough Honors !!!", 667, 444, 0.8f, 0.7f, kCentre, kMessageZ);
    LbMessage2 =
        AddLabel(this, "fonts/GoldFont.fnt", "Do You Want Buy More Honors!", 667, 374, 0.8f, 0.7f, kCentre, kMessageZ);
    BtOk = AddButton(MenuMessage, "OkBt.png", 567, 294, 1, 1, [this] { OkClick(); });
    BtCancel = AddButton(MenuMessage, "CancelBt.png", 767, 294, 1, 1, [this] { CancelClick(); });
    for (engine::Node* node : {static_cast<engine::Node*>(BgBlackMessage), static_cast<engine::Node*>(BgMessage),
                               static_cast<engine::Node*>(IconWarning), static_cast<engine::Node*>(LbMessage1),
                               static_cast<engine::Node*>(LbMessage2)}) {
        node->setVisible(false);
    }
    SetShown(BtOk, false);
    SetShown(BtCancel, false);
}

void SelectHero::ShowMessage(bool open) {
    EnableClick(false);
    BgMessage->stopAllActions();
    if (open) {
        BgBlackMessage->setVisible(true);
        BgMessage->setVisible(true);
        BgMessage->runAction(engine::Sequence::create(ScaleToDesign(0.3f, 1.1f, 1), engine::CallFunc::create([this] {
                                                          IconWarning->setVisible(true);
                                                          LbMessage1->setVisible(true);
                                                          LbMessage2->setVisible(true);
                                                          SetShown(BtOk, true);
                                                          SetShown(BtCancel, true);
                                                      })));
        return;
    }
    IconWarning->setVisible(false);
    LbMessage1->setVisible(false);
    LbMessage2->setVisible(false);
    SetShown(BtOk, false);
    SetShown(BtCancel, false);
    BgMessage->runAction(engine::Sequence::create(ScaleToDesign(0.15f, 0, 0), engine::CallFunc::create([this] {
                                                      BgMessage->setVisible(false);
                                                      BgBlackMessage->setVisible(false);
                                                  })));
}

void SelectHero::EnableClick(bool enable) {
    auto ifVisible = [enable](engine::MenuItem* button) {
        if (button != nullptr && button->isVisible()) button->setEnabled(enable);
    };
    BtClose->setEnabled(enable);
    BtGemBar->setEnabled(enable);
    BtHonorBar->setEnabled(enable);
    ifVisible(BtSelect);
    if (SlotCount(ModeGame) > 0) {
        ifVisible(BtRemove);
        ifVisible(BtFight);
        const std::vector<std::string>& names = PanelNames();
        for (int slot = 0; slot < static_cast<int>(names.size()); ++slot) {
            if (names[static_cast<size_t>(slot)] != kEmptySlot) SlotButton(slot)->setEnabled(enable);
        }
    }
    for (engine::MenuItem* button : {BtUnlock, BtTapLeft, BtTapRight, BtGemCost, BtHonorCost}) ifVisible(button);
}

void SelectHero::CloseClick() {
    PlayClick();
    if (ModeGame > ModeTeam) {
        ModeGame = ModeNone;
        ApplyModeGame(ModeNone);
    }
    LeaveTo(Home::createScene());
}

void SelectHero::ShopGemsClick() {
    PlayClick();
    LeaveTo(ShopScene::createScene(kGemTab));
}

void SelectHero::ShopHonorClick() {
    PlayClick();
    LeaveTo(ShopScene::createScene(kHonorTab));
}

void SelectHero::OkClick() {
    PlayClick();
    LeaveTo(ShopScene::createScene(IsGemShortage ? kGemTab : kHonorTab));
}

void SelectHero::CancelClick() {
    PlayClick();
    ShowMessage(false);
    EnableClick(true);
}
