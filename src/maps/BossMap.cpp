/*
 * Builds the boss map screen and runs its paging, its fight and its ways out. init takes a
 * snapshot of the settings and map rows and builds the nodes, then ChangeDetailMap fills them from
 * BossPage before ShowDetailMap grows the card in. An arrow tap hides both arrows, closes the card
 * and, 0.3 seconds later, has LandPage choose the neighbouring page and open the card again. Holds
 * governs which buttons can act meanwhile, Reason fixes what the box's Ok does, and the exits
 * share leaving_.
 */
#include "maps/BossMap.h"

#include "common/BackRoutes.h"
#include "common/BannerAd.h"
#include "common/DesignNodes.h"
#include "common/MessageBox.h"
#include "common/ScreenFrame.h"
#include "common/ScreenScene.h"
#include "common/SettingsKeys.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "maps/BossMapRules.h"
#include "maps/BossMapStore.h"
#include "maps/MapCard.h"
#include "maps/MapNotSaved.h"

using namespace design_nodes;

namespace {
// Positions on this screen are offsets from the centre of the design frame.
constexpr float X(float dx) {
    // Measured from the centre column 667: the close button's X(625) lands at 1292, the left
    // arrow's X(-600) at 67.
    return 667.0f + dx;
}
constexpr float Y(float dy) {
    return 384.0f + dy;
}

}  // namespace

engine::Scene* BossMap::createScene() {
    return CreateScreenScene<BossMap>();
}

// The build order matters: CreateMessage holds the arrows that CreateMenu makes, and
// ChangeDetailMap writes to nodes that CreateText makes.
bool BossMap::init() {
    if (!engine::Layer::init()) return false;
    BossMapLoad load = LoadBossMap();
    IsMusic = load.isMusic;
    Honors = load.honors;
    ModeGame = load.modeGame;
    ListDataMap = std::move(load.maps);
    BossPage = BossPages().front().key;
    // Only a starting value, like the stored ModeGame above: ChangeDetailMap replaces both from
    // the first page before the card opens.
    IsUnlockMap = true;

    BgMapScene = AddSprite(this, "BgMapScene.png", X(0), Y(0), 1, 1, 0);
    // Order 5 puts this dim over the boss at 0 but under the card at 10 and the lock text at 20,
    // so those stay bright on a locked page.
    BgBlackLock = AddSprite(this, "BgBlack.png", X(0), Y(0), 1, 20, 5);
    BgBlackLock->setOpacity(150);
    BgBlackLock->setVisible(false);
    BgBlackTitle = AddSprite(this, "BgBlack.png", X(0), Y(280), 1, 1.3f, 10);
    BgBlackTitle->setOpacity(200);
    LbTitle = AddLabel(this, "fonts/PinkFont.fnt", BossPage, X(0), Y(280), 1, 0.9f, kCentre, 10);
    BgPage = AddSprite(this, "nen1.png", X(0), Y(12), 1, 0.97f, 0);

    CreateMenu();
    CreateText();
    CreateMessage();
    ChangeDetailMap();
    // The card and the right arrow come in after 0.2 seconds. The left arrow stays hidden because
    // the first page has nothing before it.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::CallFunc::create([this] {
                                           ShowDetailMap(true);
                                           Holds.Show(TapRight, true);
                                       })));
    ClickAdv = load.clickAdv;
    CheckBannerAd(load.tutorialStep, ClickAdv);
    return true;
}

void BossMap::onEnter() {
    engine::Layer::onEnter();
    // The back key goes through the same leaving_ as the buttons, so both kinds of exit see
    // whether one has already begun.
    KeyListener = BackKeyHandler(this, [this] { FollowBack(BackRule::ToHome, leaving_); });
}

void BossMap::onExit() {
    // From here on IsBossPageOpen would find every page locked, since an empty list holds no gate
    // row.
    ListDataMap.clear();
    LeaveScreen(this);
    engine::Layer::onExit();
}

void BossMap::LeaveTo(const Route& route) {
    LeaveOnce(leaving_, route);
}

void BossMap::CreateMenu() {
    MenuMap = AddMenu(this, 20);
    CloseBt = AddButton(MenuMap, "CloseBt.png", X(625), Y(345), 0.75f, 0.75f, [this] { CloseClick(); });
    TapLeft = AddButton(MenuMap, "TapLeft.png", X(-600), Y(-180), 1, 1, [this] { TapLeftClick(); });
    TapRight = AddButton(MenuMap, "TapRight.png", X(600), Y(-180), 1, 1, [this] { TapRightClick(); });
    Holds.Show(TapLeft, false);
    Holds.Show(TapRight, false);
}

// The card nodes start at scale 0 for OpenCard to grow them. The money, experience, cost and item
// picture given here are placeholders that ChangeDetailMap overwrites.
void BossMap::CreateText() {
    BossImage = AddSprite(this, "BossMaGumo.png", X(0), Y(140), 2, 2, 0);
    BossShadow = AddShadowBar(this, "MaGumoShadow.png", X(0), Y(140), 2, 2, 0);
    BgProMap = AddSprite(this, "BgProMap.png", X(0), Y(-175), 1, 1.05f, 10);
    BgInfoMapLeft = AddSprite(this, "BgInfoMap.png", X(-350), Y(-180), 0, 0, 10);
    BgInfoMapRight = AddSprite(this, "BgInfoMap.png", X(350), Y(-180), 0, 0, 10);
    LbItems = AddLabel(this, "fonts/GoldFont.fnt", "Items", X(350), Y(-100), 0, 0, kCentre, 10);
    LbRewards = AddLabel(this, "fonts/GoldFont.fnt", "Rewards", X(-350), Y(-100), 0, 0, kCentre, 10);
    ItemImage = AddSprite(this, "WhiteGlove1Sao.png", X(350), Y(-200), 0, 0, 10);
    LbMoney = AddLabel(this, "fonts/GoldFont.fnt", "800", X(-315), Y(-165), 0, 0, kMiddleRight, 10);
    StarBar = AddSprite(this, "StarBar.png", X(-285), Y(-162), 0, 0, 10);
    LbExp = AddLabel(this, "fonts/PinkFont.fnt", "1000", X(-315), Y(-235), 0, 0, kMiddleRight, 10);
    ExpBarText = AddSprite(this, "ExpBarText.png", X(-285), Y(-235), 0, 0, 10);
    LbReqHeroes = AddLabel(this, "fonts/WhiteFont.fnt", "Req: Need 2 Heroes.", X(0), Y(-260), 0, 0, kCentre, 10);
    LbCost = AddLabel(this, "fonts/WhiteFont.fnt", "Cost", X(-20), Y(-100), 0, 0, kMiddleRight, 10);
    LbCostValue = AddLabel(this, "fonts/GoldFont.fnt", "1500", X(80), Y(-100), 0, 0, kMiddleRight, 10);
    StarBarCost = AddSprite(this, "StarBar.png", X(105), Y(-100), 0, 0, 10);
    for (engine::Node* node : CardNodes()) node->setVisible(false);
    LbLock = AddLabel(this, "fonts/WhiteFont.fnt", "Req: Hero Lv.40 To Unlock Map.", X(0), Y(30), 0, 0, kCentre, 20);
    LbLock->setVisible(false);
    FightBtGlow = AddSprite(this, "FightBt.png", X(0), Y(-180), 1, 1, 120);
    FightBtGlow->setVisible(false);
    FightBtGlow->setOpacity(0);
    // Both loops last one second and stay in step: the glow fades in while it shrinks to 1 x 1,
    // then fades out while it spreads to 1.15 x 1.3.
    FightBtGlow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(ScaleToDesign(0.5f, 1, 1), ScaleToDesign(0.5f, 1.15f, 1.3f))));
    FightBtGlow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeIn::create(0.5f), engine::FadeOut::create(0.5f))));
}

// LbLock is left out because it appears on locked pages only, and BgProMap because it stays in
// place when the card closes.
std::vector<engine::Node*> BossMap::CardNodes() const {
    return {BgInfoMapLeft, BgInfoMapRight, LbItems, LbRewards,   ItemImage,   LbMoney,    StarBar,
            LbExp,         ExpBarText,     LbCost,  LbReqHeroes, LbCostValue, StarBarCost};
}

// Build must come first, since the members below only point at what it made. FightBt must exist
// before HoldWhileOpen lists it.
void BossMap::CreateMessage() {
    MessageBoxStyle style = MapScreenMessageStyle();
    style.line1 = kBossShortText1;
    style.line2 = kBossShortText2;
    Message.Build(
        this, style, [this] { OkClick(); }, [this] { CancelClick(); });
    MenuMessage = Message.Menu;
    BgBlack = Message.Dim;
    BgMessage = Message.Panel;
    Warning = Message.Sign;
    LbMessage1 = Message.Line1;
    LbMessage2 = Message.Line2;
    OkBt = Message.Ok;
    CancelBt = Message.Cancel;
    // The fight button shares the box's menu, so it stays above the dim.
    FightBt = AddButton(MenuMessage, "FightBt.png", X(0), Y(-180), 1, 1, [this] { FightClick(); });
    Holds.Show(FightBt, false);
    // The page and the fight wait for the box from the tap that opens it to
    // the end of its closing.
    Message.HoldWhileOpen(BoxHold{&Holds, kBoxHold, false, {TapLeft, TapRight, FightBt}});
}

// Fills nodes and members without showing the card. An unknown key returns early and leaves the
// previous page's contents in place.
void BossMap::ChangeDetailMap() {
    PlaceAtPoint(BossImage, X(0), Y(140));
    PlaceAtPoint(BossShadow, X(0), Y(140));
    const ::BossPage* page = FindBossPage(BossPage);
    if (page == nullptr) return;
    BossImage->setTexture(page->bossImage);
    BossShadow->setSprite(engine::Sprite::create(page->shadowImage));
    ItemImage->setTexture(page->itemImage);
    LbTitle->setString(page->key);
    LbCostValue->setString(std::to_string(page->fee));
    LbMoney->setString(page->money);
    LbExp->setString(page->exp);
    // FightClick tests the balance against this copy and stores the mode below, so both must
    // belong to the page on show.
    CostHonors = page->fee;
    ModeGame = page->mode;
    BgPage->setTexture(page->background);
    // Comparing addresses works because FindBossPage points into the same table that BossPages
    // spans. Only the last page's boss and shadow stand 10 to the right.
    if (page == &BossPages().back()) {
        PlaceAtPoint(BossImage, X(10), Y(140));
        PlaceAtPoint(BossShadow, X(10), Y(140));
    }
    IsUnlockMap = IsBossPageOpen(*page, ListDataMap);
    // The shadow is a progress bar: 100 covers the boss of a locked page, 0 uncovers it. The lock
    // text may keep an older page's words, as it is shown only while locked.
    BossShadow->setPercentage(IsUnlockMap ? 0 : 100);
    if (!IsUnlockMap) LbLock->setString(page->lockText);
}

// Opening reads IsUnlockMap, so ChangeDetailMap has to run first. Closing hides the nodes only in
// its final callback, once they have shrunk.
void BossMap::ShowDetailMap(bool show) {
    if (show) {
        if (!IsUnlockMap) BgBlackLock->setVisible(true);
        std::vector<CardGrow> grows = {
            {BgInfoMapLeft, 0, 0.1f, 1.5f, 1.4f},    {BgInfoMapRight, 0, 0.1f, 1.5f, 1.4f},
            {LbReqHeroes, 0.1f, 0.15f, 0.65f, 0.7f}, {LbCost, 0.1f, 0.15f, 0.7f, 0.7f},
            {LbCostValue, 0.1f, 0.15f, 0.7f, 0.7f},  {LbItems, 0.1f, 0.15f, 0.7f, 0.68f},
            {LbRewards, 0.1f, 0.15f, 0.7f, 0.65f},   {LbMoney, 0.15f, 0.15f, 0.7f, 0.7f},
            {LbExp, 0.15f, 0.15f, 0.7f, 0.7f},       {ItemImage, 0.15f, 0.15f, 0.7f, 0.7f},
            {ExpBarText, 0.15f, 0.15f, 0.8f, 0.85f}, {StarBarCost, 0.15f, 0.15f, 0.8f, 0.8f},
        };
        // The lock text joins the opening list on locked pages only, while the closing list below
        // names it every time and its callback hides it.
        if (!IsUnlockMap) grows.push_back({LbLock, 0.1f, 0.15f, 0.85f, 0.85f});
        // Releases the hold that the last closing put on Fight. On the first opening no such hold
        // has been taken yet.
        OpenCard(grows, {StarBar, 0.15f, 0.15f, 0.8f, 0.8f}, 0.15f, [this] {
            // Under an open box the fight button shows but waits for the box.
            Holds.Release(kCardHold);
            Holds.Show(FightBt, true);
            FightBtGlow->setVisible(true);
        });
        return;
    }
    // The card's Fight is about the boss it shows: it does not act while the
    // card closes, though it stays in sight until the card has gone.
    Holds.Hold(kCardHold, {FightBt});
    CloseCard({LbLock, LbItems, LbRewards, ItemImage, LbMoney, StarBar, LbExp, ExpBarText, LbCost, LbReqHeroes,
               LbCostValue, StarBarCost},
              {BgInfoMapLeft, BgInfoMapRight}, [this] {
                  for (engine::Node* node : CardNodes()) node->setVisible(false);
                  Holds.Show(FightBt, false);
                  FightBtGlow->setVisible(false);
                  LbLock->setVisible(false);
                  BgBlackLock->setVisible(false);
              });
}

// Hiding both arrows at once keeps a second tap from starting another page change before LandPage
// runs. Once an exit has begun, the tap does nothing.
void BossMap::StepPage(int by) {
    if (leaving_.Taken()) return;
    PlayClickSound(IsMusic);
    Holds.Show(TapLeft, false);
    Holds.Show(TapRight, false);
    ShowDetailMap(false);
    // The wait gives the closing card time to finish: its callback hides every card node, so if it
    // ran after LandPage's opening it would hide the new card.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.3f),
                                       engine::CallFunc::create([this, by] { LandPage(by); })));
}

void BossMap::LandPage(int by) {
    // A box opened for the page that goes is closed: it is not about the
    // page that comes. The arrows wait until it has gone.
    if (Message.IsOpen()) ShowMessage(false);
    const int last = static_cast<int>(BossPages().size()) - 1;
    const int index = BossPageIndex(BossPage).value_or(0);
    // The clamp keeps the index within 0 to 5: from Boss II, index 1, a step of +1 gives 2, Boss
    // III, while +1 from Boss VI stays at 5. An unknown key counts as index 0.
    const int next = std::clamp(index + by, 0, last);
    BossPage = BossPages()[static_cast<size_t>(next)].key;
    // The first page gets only the right arrow, the last only the left, and those between get
    // both.
    Holds.Show(TapLeft, next != 0);
    Holds.Show(TapRight, next != last);
    ChangeDetailMap();
    ShowDetailMap(true);
}

void BossMap::TapLeftClick() {
    StepPage(-1);
}

void BossMap::TapRightClick() {
    StepPage(+1);
}

// Reason must be set before this call, since the callback picks the texts and the place of Ok by
// it. The box for a refused write does not come through here.
void BossMap::ShowMessage(bool show) {
    if (show) {
        Message.Open([this] {
            if (Reason == BoxReason::Shortage) {
                // A question: buy honors, or stay.
                PlaceAtPoint(OkBt, X(-100), Y(-90));
                LbMessage1->setString(kBossShortText1);
                LbMessage2->setString(kBossShortText2);
            } else {
                // A notice of two lines, with Ok alone in the middle.
                Message.ShowCancel(false);
                PlaceAtPoint(OkBt, X(0), Y(-90));
                LbMessage1->setString(kBossLockedText1);
                LbMessage2->setString(kBossLockedText2);
            }
        });
        return;
    }
    Message.Close();
}

void BossMap::FightClick() {
    PlayClickSound(IsMusic);
    if (leaving_.Taken()) return;
    // Read again on each tap, because the balance may have changed since init took its copy.
    Honors = StoredHonors();
    if (CheckBossFight(IsUnlockMap, Honors, CostHonors) != BossFightCheck::Go) {
        // CheckBossFight answers Locked for every closed page whatever the balance, so a refusal
        // on an open page can only mean too few honors.
        Reason = IsUnlockMap ? BoxReason::Shortage : BoxReason::Locked;
        ShowMessage(true);
        return;
    }
    // The mode is stored before hero selection opens, as that screen reads it. If the write fails,
    // the callback shows the box and returns false.
    LeaveOnce(leaving_, Screen::HeroSelection, [this] {
        if (ApplyBossFightMode(ModeGame)) return true;
        ShowNotSavedMessage();
        return false;
    });
}

void BossMap::ShowNotSavedMessage() {
    // Anything but Shortage makes Ok just close the box. Without this line, a Reason left from an
    // earlier shortage would send the player to the shop.
    Reason = BoxReason::NotSaved;
    ShowNotSaved(Message, NotSavedLook{.isMusic = IsMusic, .leaving = &leaving_});
}

void BossMap::OkClick() {
    PlayClickSound(IsMusic);
    // Only the shortage asks something; the other boxes only tell.
    if (Reason == BoxReason::Shortage) {
        LeaveTo(Route::Shop(ShopTab::Honor));
    } else {
        ShowMessage(false);
    }
}

void BossMap::CancelClick() {
    PlayClickSound(IsMusic);
    ShowMessage(false);
}

void BossMap::CloseClick() {
    PlayClickSound(IsMusic);
    // Stores that no game mode is chosen before going home. The member follows only after the
    // write succeeded, so a refused close leaves it unchanged.
    LeaveOnce(leaving_, Screen::Home, [this] {
        if (!ApplyBossMapClosed()) {
            ShowNotSavedMessage();
            return false;
        }
        ModeGame = ModeNone;
        return true;
    });
}
