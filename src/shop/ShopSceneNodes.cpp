// The shop's nodes, built once by the set-up step in this order: buttons,
// header and cards, detail panel with the drawn-item labels, random item box,
// message box.

#include "common/DesignNodes.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "shop/ShopScene.h"
#include "shop/ShopSceneLayout.h"

using namespace design_nodes;
using namespace shop_layout;

namespace {
// Returns the node, so a creation call can be wrapped inside its assignment and the node starts
// out unseen.
template <class T>
T* Hidden(T* node) {
    node->setVisible(false);
    return node;
}
// The button form of Hidden. It goes through ButtonHolds, as the later changes to BtCloseDetail
// and BtRandomItem do, instead of setting visibility on the node directly.
engine::MenuItemImage* Inactive(ButtonHolds& holds, engine::MenuItemImage* button) {
    holds.Show(button, false);
    return button;
}
}  // namespace

// Has to run before the other steps that use its results: CreateItemDetail and CreateRandomItem
// add buttons to MenuShop, and CreateMessage collects the tabs and cards. MenuItems carries the
// grid at order 0, while MenuShop at 500 carries the buttons of the panels that open over it.
void ShopScene::CreateMenu() {
    MenuItems = AddMenu(this, 0);
    MenuShop = AddMenu(this, 500);
    const char* const pictures[] = {"GemShopClick.png", "PackShopClick.png", "HonorShopClick.png", "ExpShopClick.png",
                                    "ItemShopClick.png"};
    // Pictures, tabs and handlers are matched by index, so a change to one list needs the same
    // change in the other two. The tabs land at x 207, 417, 627, 837 and 1047.
    engine::MenuItemImage** tabs[] = {&BtGemShop, &BtPackShop, &BtHonorShop, &BtExpShop, &BtItemShop};
    void (ShopScene::*handlers[])() = {&ShopScene::GemShopClick, &ShopScene::PackShopClick, &ShopScene::HonorShopClick,
                                       &ShopScene::ExpShopClick, &ShopScene::ItemShopClick};
    for (int i = 0; i < 5; ++i) {
        *tabs[i] = AddButton(MenuItems, pictures[i], 207.0f + 210.0f * static_cast<float>(i), 666, 1, 1,
                             [this, handler = handlers[i]] { (this->*handler)(); });
    }
    void (ShopScene::*cards[])() = {&ShopScene::Item1Click, &ShopScene::Item2Click, &ShopScene::Item3Click,
                                    &ShopScene::Item4Click, &ShopScene::Item5Click, &ShopScene::Item6Click,
                                    &ShopScene::Item7Click, &ShopScene::Item8Click};
    // Button k runs the handler whose number is k + 1, and that handler passes k back to
    // ItemClick. The handler is captured by value because the table is local to this method.
    for (size_t k = 0; k < 8; ++k) {
        BtItems[k] = AddButton(MenuItems, kRestingCard, CardX(k), CardY(k), 1.2f, 1.2f,
                               [this, handler = cards[k]] { (this->*handler)(); });
    }
    BtClose = AddButton(MenuItems, "CloseBt.png", 1292, 729, 0.75f, 0.75f, [this] { CloseClick(); });
}

void ShopScene::CreateText() {
    BgTitle = AddSprite(this, "Bgtitle.png", 167, 736);
    LbTitle = AddLabel(this, "fonts/GoldFont.fnt", "Shop", 167, 736, 0.8f, 0.65f);
    // The header at the default drawing order, before the card nodes.
    MoneyHeaderStyle header;
    header.iconZ = 0;
    header.counterZ = 0;
    Money.Build(this, nullptr, Honors, Gems, {}, {}, header);
    // These are second names for labels that Money has built, so they can be read only after
    // Build.
    LbHonors = Money.LbHonors;
    LbGems = Money.LbGems;

    const char* const goods[] = {"GemShop1.png", "GemShop2.png", "GemShop3.png", "GemShop4.png",
                                 "GemShop5.png", "GemShop6.png", "GemShop6.png", "GemShop6.png"};
    // The pictures are starting values; the tab fills set their own texture on each card they
    // show.
    for (size_t k = 0; k < 8; ++k) {
        CardImages[k] = AddSprite(this, goods[k], CardX(k), PictureY(k), 0.8f, 0.8f);
    }
    for (size_t k = 0; k < SaleBadges.size(); ++k) {
        SaleBadges[k] = AddSprite(this, "Sale.png", CardX(k) - 60, Row(k) == 0 ? 518 : 260, 0.8f, 0.8f);
    }
    for (size_t k = 0; k < 8; ++k) {
        LbCardNumbers[k] = AddLabel(this, "fonts/GreenFont.fnt", "0", CardX(k), NumberY(k), 0.9f, 0.7f);
    }
    for (size_t k = 0; k < 8; ++k) {
        LbCardPrices[k] = AddLabel(this, "fonts/PinkFont.fnt", "0", CardX(k), PriceY(k), 1, 0.8f);
    }
    // The labels start at the second card, so i = 3 gives k = 4, the first card of the lower row,
    // at height 210.
    for (size_t i = 0; i < LbCardBonus.size(); ++i) {
        const size_t k = i + 1;  // cards 2 to 6
        LbCardBonus[i] = AddLabel(this, "fonts/PinkFont.fnt", "", CardX(k), Row(k) == 0 ? 468 : 210, 0.7f, 0.6f);
    }
    for (size_t k = 0; k < LbCardHits.size(); ++k) {
        LbCardHits[k] = AddLabel(this, "fonts/HitText.fnt", "", CardX(k) + 20, HitY(k), 0.85f, 0.6f);
    }
    // Hidden at first because ShowCard turns on the icon together with its card.
    for (size_t k = 0; k < 8; ++k) {
        CardCurrency[k] = Hidden(AddSprite(this, "GemBar.png", CardX(k) + 40, CurrencyY(k)));
    }
    for (size_t k = 0; k < ExpiredMarks.size(); ++k) {
        ExpiredMarks[k] = Hidden(AddSprite(this, "Expired.png", CardX(k), PictureY(k), 0.9f, 0.9f));
    }
}

void ShopScene::CreateItemDetail() {
    // Created with a width scale of 0, so the first opening grows it sideways from nothing.
    // ShowItem closes it back to the same scale.
    BgDetail = Hidden(AddSprite(this, "BgDetailShop.png", 667, 372, 0, 1, 400));
    DetailImage = Hidden(AddSprite(this, "GemShop1.png", 667, 512, 1, 1, 400));
    DetailSale = Hidden(AddSprite(this, "Sale.png", 587, 494, 1, 1, 400));
    LbSale = Hidden(AddLabel(this, "fonts/GoldFont.fnt", "Sale  :", 517, kRowY[0], 0.7f, 0.6f, kMiddleLeft, 400));
    LbTotal = Hidden(AddLabel(this, "fonts/GoldFont.fnt", "Total :", 517, kRowY[1], 0.7f, 0.6f, kMiddleLeft, 400));
    LbPrice = Hidden(AddLabel(this, "fonts/GoldFont.fnt", "Price :", 517, kRowY[2], 0.7f, 0.6f, kMiddleLeft, 400));
    // The value labels are not indexed by row: index 2 sits on the sale row, 0 on the total row
    // and 1 on the price row. DetailCurrency below does follow the rows.
    LbDetailValues[2] = Hidden(AddLabel(this, "fonts/GreenFont.fnt", "", 667, kRowY[0], 0.7f, 0.6f, kMiddleLeft, 400));
    LbDetailValues[0] = Hidden(AddLabel(this, "fonts/GreenFont.fnt", "", 667, kRowY[1], 0.7f, 0.6f, kMiddleLeft, 400));
    LbDetailValues[1] = Hidden(AddLabel(this, "fonts/PinkFont.fnt", "", 667, kRowY[2], 0.7f, 0.6f, kMiddleLeft, 400));
    for (size_t row = 0; row < 3; ++row) {
        DetailCurrency[row] = Hidden(AddSprite(this, "GemBar.png", 727, kRowY[row] + 4, 0.85f, 0.85f, 400));
    }
    BtBuy = Inactive(Holds, AddButton(MenuShop, "BuyItemBt.png", 667, 184, 1, 1, [this] { BuyClick(); }));
    // Shared by the card detail view and the drawn-item view; CloseDetailClick picks which one to
    // close.
    BtCloseDetail =
        Inactive(Holds, AddButton(MenuShop, "CloseBt.png", 847, 579, 0.8f, 0.8f, [this] { CloseDetailClick(); }));

    LbItemType = Hidden(AddLabel(this, "fonts/GoldFont.fnt", "Glimsor", 667, 379, 0.8f, 0.75f, kCentre, 400));
    LbItemLevel = Hidden(AddLabel(this, "fonts/PinkFont.fnt", "Lv.10/10", 667, 339, 0.65f, 0.6f, kCentre, 400));
    const char* const names[] = {"ATK", "DEF", "HP", "KI", "CRIT"};
    const char* const values[] = {"100", "10", "1500", "1000", "0.5"};
    // Starting heights run from 384 - 85 = 299 down to 384 - 225 = 159 in steps of 35. ShowItem
    // replaces the sample values and SetPostionText moves the rows, but the names are set just
    // here.
    for (size_t row = 0; row < 5; ++row) {
        const float y = 384 + kStatRowOffsets[row];
        LbStatNames[row] =
            Hidden(AddLabel(this, "fonts/WhiteFont.fnt", names[row], 547, y, 0.6f, 0.55f, kMiddleLeft, 400));
        LbStatValues[row] =
            Hidden(AddLabel(this, "fonts/GreenFont.fnt", values[row], 682, y, 0.6f, 0.55f, kMiddleLeft, 400));
    }
}

// The dim layer at 448 lies above the detail panel at 400 and below the box at 500, so an open
// panel is darkened while the box stays bright.
void ShopScene::CreateRandomItem() {
    BgBlackRandom = Hidden(AddSprite(this, "BgBlack.png", 667, 384, 1, 20, 448));
    // Not hidden like its neighbours, but with a height scale of 0 it draws nothing until
    // ShowRandomItem stretches it.
    BgItemSuccess = AddSprite(this, "BgItemSuccess.png", 667, 384, 1, 0, 500);
    RandomItemImage = Hidden(AddSprite(this, "RandomItem.png", 667, 384, 1, 1, 500));
    LbItemRandom = Hidden(AddLabel(this, "fonts/GoldFont.fnt", "Item Random", 507, 524, 0.9f, 0.8f, kMiddleLeft, 500));
    LbTapToRandom =
        Hidden(AddLabel(this, "fonts/GoldFont.fnt", "Tap To Random", 507, 244, 0.9f, 0.8f, kMiddleLeft, 500));
    BtRandomItem =
        Inactive(Holds, AddButton(MenuShop, "RandomItem.png", 667, 384, 1, 1, [this] { RandomItemClick(); }));
}

// Builds the shared message box, then trims it to the shop's needs. It comes last because the hold
// at the end takes the pointers of buttons made by CreateMenu and CreateItemDetail.
void ShopScene::CreateMessage() {
    MessageBoxStyle style;
    style.menuZ = 500;
    style.dimZ = 490;
    style.panelZ = 490;
    style.buttonZ = 0;
    style.dimOpacity = 60;
    style.grownScaleX = 1.1f;
    style.grownScaleY = 1.0f;
    Message.Build(this, style, [this] { OkClick(); }, {});
    // The shop's box answers with Ok alone, under the middle of the box.
    if (Message.Cancel != nullptr) {
        Message.Cancel->removeFromParent();
        // Cleared along with the removal, so that no later test of Cancel finds a pointer to a
        // node that has left the box.
        Message.Cancel = nullptr;
    }
    // The scene keeps its own pointers to the parts of the box, which exist only once Build has
    // run.
    BgBlackMessage = Message.Dim;
    BgMessage = Message.Panel;
    WarningIcon = Message.Sign;
    LbMessage1 = Message.Line1;
    LbMessage2 = Message.Line2;
    BtOkMessage = Message.Ok;
    PlaceAtPoint(BtOkMessage, 667, 294);
    // The box tells what became of the panel's card: nothing behind it acts
    // until its Ok, which gives the shop back while the box shrinks.
    ButtonHolds::Buttons behind = TabsAndCards();
    // The panel's two buttons join the tabs and cards, because the message can appear while the
    // detail panel is still open behind it.
    behind.insert(behind.end(), {BtBuy, BtCloseDetail});
    Message.HoldWhileOpen(BoxHold{&Holds, kBoxHold, false, behind, BoxHoldSpan::OpenToClose});
}
