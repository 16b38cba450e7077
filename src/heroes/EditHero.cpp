/*
 * Builds the outfit screen and handles how it is entered and left. init loads the sprite sheets
 * and the stored data, then creates the nodes in three passes (buttons, pictures and labels,
 * message box) before it fills the first catalogue page and the preview. Those last steps write
 * into the lists and layers the passes create, so they have to come after them. The buttons only
 * forward to click handlers, which share the tab flags, form flags, PageIndex and IndexBox as the
 * screen's state. Close, the shop offer and the back key all leave through the same leaving_
 * guard.
 */
#include "heroes/EditHero.h"

#include "common/AdGiftLabel.h"
#include "common/AdmobHelper.h"
#include "common/BackRoutes.h"
#include "common/BannerAd.h"
#include "common/DesignNodes.h"
#include "common/ScreenFrame.h"
#include "common/ScreenScene.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "heroes/EditHeroStore.h"
#include "heroes/SideMessageBox.h"

using namespace design_nodes;

namespace {
// One sheet per outfit piece, named after its EditName.
constexpr const char* kOutfitSheets[] = {
    "TocGodBlue.plist", "TocGodDo.plist", "TocHulgarS2.plist", "TocHulgarS3.plist", "TocTvS2.plist",
    "TocTvS3.plist",    "TocTvS4.plist",  "TocTvS5.plist",     "TocDraskS4.plist",  "TocDraskS5.plist",
    "TocNhen.plist",    "AoVX.plist",     "AoHulgar.plist",    "AoDulich.plist",    "AoZorrik.plist",
    "AoVX4.plist",      "AoVX4B.plist",   "AoVX4V.plist",      "AoVX4X.plist",      "AoSuper.plist",
    "AoNhen.plist",     "QuanVX.plist",   "QuanDulich.plist",  "QuanHulgar.plist",  "QuanZorrik.plist",
    "QuanVX4.plist",    "QuanVX4D.plist", "QuanSuper.plist",   "QuanNhen.plist",
};

// The boxes form a grid of three columns and two rows, numbered from the top left. BoxClick works
// out the same points with its own numbers (637 plus 240 per column, rows at 484 and 244), so both
// places must change together.
constexpr float kBoxX[3] = {637, 877, 1117};
constexpr float kBoxY[2] = {484, 244};
// Box 4 is in column 4 % 3 = 1 and row 4 / 3 = 1, so it stands at (877, 244).
float BoxX(size_t box) {
    return kBoxX[box % 3];
}
float BoxY(size_t box) {
    return kBoxY[box / 3];
}

}  // namespace

engine::Scene* EditHero::createScene() {
    return CreateScreenScene<EditHero>();
}

bool EditHero::init() {
    if (!engine::Layer::init()) return false;
    // The sheets come first because CreateText makes its preview layers from frame names, and
    // those are looked up among the loaded frames.
    for (const char* sheet : kOutfitSheets) engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    EditHeroLoad load = LoadEditHero();
    IsMusic = load.isMusic;
    Gems = load.gems;
    Honors = load.honors;
    // Both tables are moved out of load, so from here on only the members may be read. The plain
    // numbers in load stay usable further down.
    ListDataEditHero = std::move(load.forms);
    ListDataEditItem = std::move(load.pieces);
    // These starting flags must match the buttons CreateMenu builds hidden: BtForm and BtHair, the
    // chosen form and the chosen tab.
    IsForm = true;
    IsHair = true;

    BgScene = AddSprite(this, "BgSceen.png", 667, 384);
    BgSelectHero = AddSprite(this, "BgSelectHero.png", 667, 416);
    BgTitle = AddSprite(this, "Bgtitle.png", 167, 736);
    LbTitle = AddLabel(this, "fonts/GoldFont.fnt", "Custom Hero", 167, 736, 0.7f, 0.65f);
    MoneyHeaderStyle header;
    header.iconZ = 0;
    header.counterZ = 0;
    Money.Build(this, nullptr, Honors, Gems, {}, {}, header);
    // The header creates its labels inside Build, so these shortcuts can only be taken afterwards.
    LbHonors = Money.LbHonors;
    LbGems = Money.LbGems;
    BarEditHero = AddSprite(this, "BarEditHero.png", 882, 664, 1, 0.9f);
    BgEditHero = AddSprite(this, "BgEditHero.png", 232, 374, 0.95f, 1);
    // The four marks stand at the same points as the form buttons and stay visible. Choosing a
    // form hides its button, which leaves the mark to be seen.
    FormClickMark = AddSprite(this, "FormBtClick.png", 89, 544);
    Vyx1ClickMark = AddSprite(this, "Vyx1Click.png", 89, 444);
    Vyx2ClickMark = AddSprite(this, "Vyx2Click.png", 89, 344);
    Vyx3ClickMark = AddSprite(this, "Vyx3Click.png", 89, 244);

    // CreateMenu fills ListItemBox and CreateText the picture, label and lock lists.
    // GetDataInRange indexes all of them, so neither call may move below it.
    CreateMenu();
    CreateText();
    CreateMessege();
    // The sorted list has to exist before a page can be cut from it, and the type given here must
    // agree with IsHair, which ActiveType falls back to.
    GetSortDataByType(OutfitTypeName(OutfitType::Hair));
    GetDataInRange();
    ChangeItemHero();

    ClickAdv = load.clickAdv;
    CheckBannerAd(load.tutorialStep, ClickAdv);
    LbClickAdv = AdGiftLabel(this, ClickAdv);
    return true;
}

void EditHero::onEnter() {
    engine::Layer::onEnter();
    KeyListener = BackKeyHandler(this, [this] { BackKeyClick(); });
}

void EditHero::BackKeyClick() {
    // The key is swallowed while a refused write is being told. With a shortage on screen it still
    // leaves.
    if (TellsNotSaved()) return;
    FollowBack(BackRule::ToHome, leaving_);
}

void EditHero::onExit() {
    // The lists hold plain pointers to nodes and own none of them, so clearing them destroys
    // nothing.
    ListItemBox.clear();
    ListItemImage.clear();
    ListBoxFrame.clear();
    ListNameLabel.clear();
    ListLockBox.clear();
    ListPriceLabel.clear();
    ListCurrencyIcon.clear();
    LeaveScreen(this);
    engine::Layer::onExit();
}

void EditHero::CloseClick() {
    if (IsMusic) engine::Audio::getInstance().playEffect("Back.mp3");
    AdmobHelper::TapTic();
    LeaveTo(Screen::Home);
}

void EditHero::LeaveTo(const Route& route) {
    LeaveOnce(leaving_, route);
}

void EditHero::CreateMenu() {
    MenuItemBox = AddMenu(this, 0);
    MenuEditHero = AddMenu(this, 100);
    BtClose = AddButton(MenuItemBox, "CloseBt.png", 1292, 729, 0.75f, 0.75f, [this] { CloseClick(); });
    // Hides a button through Holds, as the later Show calls do, and returns it so that creation
    // and assignment stay one expression.
    const auto Inactive = [this](engine::MenuItemImage* button) {
        Holds.Show(button, false);
        return button;
    };
    BtForm = Inactive(AddButton(MenuItemBox, "FormBt.png", 89, 544, 1, 1, [this] { FormBtClick(); }));
    BtVyx1 = AddButton(MenuItemBox, "Vyx1Bt.png", 89, 444, 1, 1, [this] { Vyx1BtClick(); });
    BtVyx2 = AddButton(MenuItemBox, "Vyx2Bt.png", 89, 344, 1, 1, [this] { Vyx2BtClick(); });
    BtVyx3 = AddButton(MenuItemBox, "Vyx3Bt.png", 89, 244, 1, 1, [this] { Vyx3BtClick(); });
    BtHair = Inactive(AddButton(MenuItemBox, "HairBt.png", 612, 667, 1, 0.9f, [this] { HairBtClick(); }));
    BtShirt = AddButton(MenuItemBox, "ShirtBt.png", 855, 667, 1, 0.9f, [this] { ShirtBtClick(); });
    BtPant = AddButton(MenuItemBox, "PantBt.png", 1096, 667, 1, 0.9f, [this] { PantBtClick(); });
    // One handler per box, in box order. The loop below runs to kPiecesPerPage, so a larger page
    // needs more entries here and more rows in kBoxY.
    void (EditHero::*boxes[])() = {&EditHero::ItemBox1Click, &EditHero::ItemBox2Click, &EditHero::ItemBox3Click,
                                   &EditHero::ItemBox4Click, &EditHero::ItemBox5Click, &EditHero::ItemBox6Click};
    for (size_t box = 0; box < kPiecesPerPage; ++box) {
        // The handler is copied into the lambda because the boxes array and the loop counter are
        // gone by the time a tap arrives.
        ListItemBox.push_back(AddButton(MenuItemBox, "BoxItem.png", BoxX(box), BoxY(box), 1, 1,
                                        [this, handler = boxes[box]] { (this->*handler)(); }));
    }
    BtTapLeft = Inactive(AddButton(MenuEditHero, "TapLeft.png", 467, 364, 0.9f, 1, [this] { TapLeftClick(); }));
    BtTapRight = Inactive(AddButton(MenuEditHero, "TapRight.png", 1277, 364, 0.9f, 1, [this] { TapRightClick(); }));
    // These three start over the first three boxes, but BoxClick moves all of them to the tapped
    // box before ChangeItem shows the one that applies.
    BtUnlock = Inactive(AddButton(MenuEditHero, "UnlockHeroBt.png", 637, 504, 0.7f, 0.7f, [this] { UnlockBtClick(); }));
    BtEquip = Inactive(AddButton(MenuEditHero, "EquipItemEdit.png", 877, 504, 0.7f, 0.7f, [this] { EquipBtClick(); }));
    BtDrop = Inactive(AddButton(MenuEditHero, "DropItemEdit.png", 1117, 504, 0.7f, 0.7f, [this] { DropBtClick(); }));
}

void EditHero::CreateText() {
    HeroDetail = AddSprite(this, "HeroDetail.png", 267, 364);
    // All three layers share one point and scale so that the pieces line up on the figure. They
    // start hidden, and ChangeItemHero shows those the form wears.
    auto layer = [this](const char* frame) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
        PlaceAtPoint(sprite, 278, 334.4f);
        Scale(sprite, 1.5f, 1.5f);
        addChild(sprite);
        sprite->setVisible(false);
        return sprite;
    };
    PreviewPant = layer("QuanDulich_luyenluc_00.png");
    PreviewShirt = layer("AoDulich_luyenluc_00.png");
    PreviewHair = layer("TocGodDo_luyenluc_00.png");
    for (size_t box = 0; box < kPiecesPerPage; ++box) {
        // Only a starting place: GetDataInRange moves every picture to the point for the active
        // type whenever the page has pieces.
        const float dx = box % 3 == 0 ? 20 : 10;
        ListItemImage.push_back(AddSprite(this, "BarBox.png", BoxX(box) + dx, BoxY(box) - 120, 1.2f, 1.2f));
    }
    for (size_t box = 0; box < kPiecesPerPage; ++box) {
        ListLockBox.push_back(AddSprite(this, "LockBox.png", BoxX(box), BoxY(box)));
    }
    for (size_t box = 0; box < kPiecesPerPage; ++box) {
        ListBoxFrame.push_back(AddSprite(this, "BarBox.png", BoxX(box), BoxY(box)));
    }
    for (size_t box = 0; box < kPiecesPerPage; ++box) {
        ListNameLabel.push_back(AddLabel(this, "fonts/GoldFont.fnt", "", BoxX(box), BoxY(box) - 80, 0.6f, 0.6f));
    }
    for (size_t box = 0; box < kPiecesPerPage; ++box) {
        ListPriceLabel.push_back(
            AddLabel(this, "fonts/GoldFont.fnt", "", BoxX(box) - 40, BoxY(box) + 77, 0.6f, 0.6f, kMiddleLeft));
    }
    for (size_t box = 0; box < kPiecesPerPage; ++box) {
        engine::Sprite* icon = AddSprite(this, "StarBar.png", BoxX(box) - 40, BoxY(box) + 79, 0.6f, 0.6f);
        // The icon starts at its label's x and is pushed clear of the number once a price is
        // known, so the price labels must be built before this loop.
        icon->setPositionX(ListPriceLabel[box]->getPositionX());
        ListCurrencyIcon.push_back(icon);
    }
    SelectBox = AddSprite(this, "SelectBox.png", 637, 484);
    SelectBox->setVisible(false);
}

void EditHero::CreateMessege() {
    MessageBoxStyle style;
    style.menuZ = 500;
    style.dimmed = false;
    style.panelZ = 200;
    style.buttonZ = 0;
    style.grownScaleX = 1.1f;
    style.grownScaleY = 1.0f;
    style.growSeconds = 0.2f;
    style.shrinkSeconds = 0.1f;
    style.stopsRunningSteps = false;
    // A starting text only; showMessenge sets both lines for each shortage.
    style.line2 = "Do You Want Buy More Honors?";
    // This box stands over the catalogue, right of the screen's centre.
    PlaceSideMessageBox(style, 807, 384);
    Message.Build(
        this, style, [this] { OkClick(); }, [this] { cancelClick(); });
    // Build creates these nodes, so the shortcuts are copied after it and would be null before.
    MenuMessage = Message.Menu;
    BgMessage = Message.Panel;
    WarningIcon = Message.Sign;
    LbMessage1 = Message.Line1;
    LbMessage2 = Message.Line2;
    BtOkMessage = Message.Ok;
    BtCancelMessage = Message.Cancel;
}
