// The tabs: the selection state, the card grid reset, each tab's fill and
// the tab and card buttons.

#include "common/DesignNodes.h"
#include "common/NumberText.h"
#include "common/ScreenFrame.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "shop/ShopScene.h"
#include "shop/ShopSceneLayout.h"

using namespace design_nodes;
using namespace shop_layout;

namespace {

// The x of a card's column measured from the screen centre, for PlaceAtOffset. It agrees with
// CardX, which counts from the left: card 5 gives -140 here and 527 there, and 667 - 140 = 527.
float Column(size_t k) {
    return -420.0f + 280.0f * static_cast<float>(k % 4);
}
// The tabs share one set of labels and use different fonts, so each fill sets the font together
// with the text.
void SetText(engine::Label* label, const std::string& text, const char* font) {
    label->setString(text);
    label->setBMFontFilePath(font);
}
// Any currency other than gems gets the star icon, and PriceFont splits the two the same way.
const char* CurrencyIcon(ShopCurrency currency) {
    return currency == ShopCurrency::Gems ? "GemBar.png" : "StarBar.png";
}
const char* PriceFont(ShopCurrency currency) {
    return currency == ShopCurrency::Gems ? kGreenFont : kGoldFont;
}
}  // namespace

// ---------------------------------------------------------------- selection state

void ShopScene::ShowTabs(bool shown) {
    for (engine::MenuItemImage* tab : {BtGemShop, BtHonorShop, BtPackShop, BtItemShop, BtExpShop}) {
        Holds.Show(tab, shown);
    }
}

// Gives the five tabs and eight cards as they are at the time of the call, so the buttons must
// have been created already.
ButtonHolds::Buttons ShopScene::TabsAndCards() const {
    ButtonHolds::Buttons buttons = {BtGemShop, BtHonorShop, BtPackShop, BtItemShop, BtExpShop};
    buttons.insert(buttons.end(), BtItems.begin(), BtItems.end());
    return buttons;
}

void ShopScene::ResetImageBt() {
    for (engine::MenuItemImage* card : BtItems) SetButtonPicture(card, kRestingCard);
}

// Gem leaves the switch and shares the final return, which also gives a result for a value outside
// the listed tabs.
engine::MenuItemImage* ShopScene::TabButton(ShopTab tab) const {
    switch (tab) {
        case ShopTab::Pack:
            return BtPackShop;
        case ShopTab::Honor:
            return BtHonorShop;
        case ShopTab::Exp:
            return BtExpShop;
        case ShopTab::Item:
            return BtItemShop;
        case ShopTab::Gem:
            break;
    }
    return BtGemShop;
}

// ---------------------------------------------------------------- grid reset

void ShopScene::ResetShop() {
    // The fills only turn on and move what they need, so everything they may have changed is put
    // back here first. An action still running on a label has to stop before the scale is set, or
    // it would go on changing it.
    for (size_t k = 0; k < LbCardHits.size(); ++k) {
        engine::Label* hit = LbCardHits[k];
        hit->setBMFontFilePath("fonts/RedFont.fnt");
        hit->stopAllActions();
        Scale(hit, 0.85f, 0.6f);
    }
    for (size_t k = 0; k < 4; ++k) Scale(LbCardNumbers[k], 0.9f, 0.7f);
    // The fills move these nodes by offsets from the centre. Going back to the grid points keeps
    // one tab's shifts from showing up in the next.
    for (size_t k = 0; k < 8; ++k) {
        LbCardNumbers[k]->setVisible(false);
        PlaceAtPoint(LbCardNumbers[k], CardX(k), NumberY(k));
        LbCardPrices[k]->setVisible(false);
        PlaceAtPoint(LbCardPrices[k], CardX(k), PriceY(k));
        PlaceAtPoint(CardCurrency[k], CardX(k) + 40, CurrencyY(k));
        CardCurrency[k]->setVisible(false);
    }
    for (size_t k = 0; k < LbCardHits.size(); ++k) {
        LbCardHits[k]->setVisible(false);
        PlaceAtPoint(LbCardHits[k], CardX(k) + 20, HitY(k));
    }
    for (size_t k = 0; k < ExpiredMarks.size(); ++k) {
        PlaceAtPoint(ExpiredMarks[k], CardX(k), PictureY(k));
        ExpiredMarks[k]->setVisible(false);
    }
    // No tab uses the sale badges or the pink bonus lines.
    for (engine::Sprite* badge : SaleBadges) badge->setVisible(false);
    for (engine::Label* bonus : LbCardBonus) bonus->setVisible(false);
    for (engine::Sprite* picture : CardImages) picture->setVisible(false);
    // Cards are hidden as well, so a tab with fewer goods than places leaves the rest of the grid
    // empty.
    for (engine::MenuItemImage* card : BtItems) Holds.Show(card, false);
}

// ---------------------------------------------------------------- tab fills

void ShopScene::ShowCard(int card, bool withNumber) {
    // The index is not checked, so callers must pass 0 to 7. The call relies on ResetShop having
    // hidden everything. Tabs whose goods carry no count pass false for the number.
    const auto k = static_cast<size_t>(card);
    Holds.Show(BtItems[k], true);
    CardImages[k]->setVisible(true);
    CardCurrency[k]->setVisible(true);
    LbCardPrices[k]->setVisible(true);
    LbCardNumbers[k]->setVisible(withNumber);
}

// Adds nothing to the grid ResetShop has emptied, and ItemClick ignores cards on this tab.
void ShopScene::GemShopShow() {
    // Gems are earned in play and through the host's ads; none are sold here.
    Card.reset();
}

void ShopScene::HonorShopShow() {
    Card.reset();
    constexpr float kIconDx[kShopCards] = {40, 55, 55, 55, 75, 75};
    for (size_t k = 0; k < kHonorCards.size(); ++k) {
        const HonorCard& card = kHonorCards[k];
        const bool top = Row(k) == 0;
        // On this tab CardValues holds the honors amount, while the other fills store a price
        // there. Code reading the array has to know which tab is open.
        CardValues[k] = card.amount;
        ShowCard(static_cast<int>(k), true);
        LbCardHits[k]->setVisible(true);
        CardImages[k]->setTexture(card.image);
        CardCurrency[k]->setTexture("GemBar.png");
        // The icon is shifted by its card's own distance: card 4 lies in column 0 of the lower
        // row, so its icon goes to -420 + 75 = -345, at height -227.
        PlaceAtOffset(CardCurrency[k], Column(k) + kIconDx[k], top ? 32 : -227);
        SetText(LbCardNumbers[k], std::to_string(CardValues[k]), kGoldFont);
        PlaceAtOffset(LbCardNumbers[k], Column(k), top ? 194 : -66);
        SetText(LbCardPrices[k], std::to_string(card.price), kGreenFont);
        PlaceAtOffset(LbCardPrices[k], Column(k) - 20, top ? 26 : -233);
        LbCardHits[k]->setString("+" + std::to_string(card.bonus));
        PlaceAtOffset(LbCardHits[k], Column(k), top ? 88 : -173);
    }
}

void ShopScene::ExpShopShow() {
    Card.reset();
    constexpr float kPriceAt[kShopCards][2] = {{-430, 26}, {-160, 26},   {120, 26},
                                               {400, 26},  {-440, -233}, {-170, -233}};
    constexpr float kIconAt[kShopCards][2] = {{-380, 30}, {-95, 30}, {185, 30}, {480, 32}, {-360, -227}, {-70, -227}};
    // The position tables have kShopCards entries, so this list must not be longer than that.
    const std::vector<ShopCard> cards = ExpShopCards(ListDataExp);
    for (size_t k = 0; k < cards.size(); ++k) {
        // A skipped card leaves a gap, since k still counts it and the cards after it keep their
        // places.
        if (!cards[k].offered) continue;  // stays hidden: its stored price is no price
        CardValues[k] = cards[k].price;
        ShowCard(static_cast<int>(k), true);
        CardImages[k]->setTexture(cards[k].image);
        CardCurrency[k]->setTexture("GemBar.png");
        SetText(LbCardNumbers[k], CoverExp(static_cast<float>(cards[k].number), NumberTextStyle::PlusOneDecimal),
                kPinkFont);
        PlaceAtOffset(LbCardNumbers[k], Column(k), Row(k) == 0 ? 194 : -66);
        SetText(LbCardPrices[k], std::to_string(CardValues[k]), kGreenFont);
        PlaceAtOffset(LbCardPrices[k], kPriceAt[k][0], kPriceAt[k][1]);
        PlaceAtOffset(CardCurrency[k], kIconAt[k][0], kIconAt[k][1]);
    }
}

void ShopScene::ItemShopShow() {
    Card.reset();
    constexpr float kPriceAt[kShopCards][2] = {{-440, 26}, {-160, 26},   {120, 26},
                                               {400, 26},  {-430, -233}, {-165, -233}};
    constexpr float kIconAt[kShopCards][2] = {{-360, 32}, {-65, 32}, {215, 32}, {480, 32}, {-355, -227}, {-65, -227}};
    for (size_t k = 0; k < kItemBoxCards.size(); ++k) {
        const ItemBoxCard& card = kItemBoxCards[k];
        CardValues[k] = card.price;
        ShowCard(static_cast<int>(k), false);
        CardImages[k]->setTexture(card.image);
        PlaceAtOffset(CardCurrency[k], kIconAt[k][0], kIconAt[k][1]);
        // This tab can mix currencies, so both icon and price font come from each card. The Honor,
        // Exp and Pack fills use the gem icon throughout.
        CardCurrency[k]->setTexture(CurrencyIcon(card.currency));
        SetText(LbCardPrices[k], std::to_string(card.price), PriceFont(card.currency));
        PlaceAtOffset(LbCardPrices[k], kPriceAt[k][0], kPriceAt[k][1]);
    }
}

void ShopScene::PackShopShow() {
    Card.reset();
    // Prices, sold-out marks and story gates are worked out afresh from the hero, skill and map
    // rows on each fill, so a changed row shows up when the tab is next opened.
    const PackTab tab = PlanPackTab(ListDataHero, ListDataSkill, ListDataMap);
    IsGodLocked1 = tab.godLocked1;
    IsGodLocked2 = tab.godLocked2;
    constexpr float kPriceX[kPackCards] = {-440, -160, 120, 400};
    constexpr float kIconX[kPackCards] = {-350, -70, 210, 490};
    constexpr int kFullPrice[kPackCards] = {kAllHeroesPrice, kGodPackPrice, kTavikPackPrice, kDraskoPackPrice};
    for (size_t k = 0; k < kPackCards; ++k) {
        const PackCardState& pack = tab.cards[k];
        // ItemClick later takes the pack's price from here, so it has to be stored before a card
        // can be tapped.
        CardValues[k] = pack.price;
        // A sold-out pack keeps its mark even where the story gate hides the card.
        ExpiredMarks[k]->setVisible(pack.soldOut);
        if (!pack.shown) {
            Holds.Show(BtItems[k], false);
            continue;
        }
        ShowCard(static_cast<int>(k), false);
        // Comes after ShowCard so that a sold-out pack remains in view with its mark but its
        // button is switched off.
        Holds.Own(BtItems[k], !pack.soldOut);
        CardImages[k]->setTexture(kPackImages[k]);
        CardCurrency[k]->setTexture("GemBar.png");
        SetText(LbCardPrices[k], std::to_string(pack.price), kGreenFont);
        // The two hero packs move their price right once it is lowered.
        const bool lowered = k >= 2 && pack.price != kFullPrice[k];
        // Pack 2 at its full price has its label at 120, and at a lowered price at 130.
        PlaceAtOffset(LbCardPrices[k], kPriceX[k] + (lowered ? 10 : 0), 26);
        // The icon moves only for a hero pack that costs nothing: pack 2 then goes from 210 to
        // 180, closer to the short "0".
        PlaceAtOffset(CardCurrency[k], kIconX[k] - (k >= 2 && pack.price == 0 ? 30 : 0), 32);
    }
}

// The reset must come before the fill, which would otherwise be hidden again. Tab buttons are left
// alone here; TabClick looks after them.
void ShopScene::OpenTab(ShopTab tab) {
    Tab = tab;
    ResetShop();
    switch (tab) {
        case ShopTab::Gem:
            GemShopShow();
            break;
        case ShopTab::Pack:
            PackShopShow();
            break;
        case ShopTab::Honor:
            HonorShopShow();
            break;
        case ShopTab::Exp:
            ExpShopShow();
            break;
        case ShopTab::Item:
            ItemShopShow();
            break;
    }
}

// ---------------------------------------------------------------- buttons

void ShopScene::TabClick(ShopTab tab) {
    PlayClickSound(IsMusic);
    ResetImageBt();
    // All the tabs come back first and then the chosen one goes, so the tab left behind needs no
    // tracking and the open tab cannot be tapped again.
    ShowTabs(true);
    Holds.Show(TabButton(tab), false);
    OpenTab(tab);
}

void ShopScene::GemShopClick() {
    TabClick(ShopTab::Gem);
}
void ShopScene::PackShopClick() {
    TabClick(ShopTab::Pack);
}
void ShopScene::HonorShopClick() {
    TabClick(ShopTab::Honor);
}
void ShopScene::ExpShopClick() {
    TabClick(ShopTab::Exp);
}
void ShopScene::ItemShopClick() {
    TabClick(ShopTab::Item);
}

// Turns a tapped card into the chosen item and opens its detail panel. Every refusal returns
// before anything is changed, so a tap on a card with nothing to sell leaves the current selection
// as it was.
void ShopScene::ItemClick(int card) {
    PlayClickSound(IsMusic);
    ShopCard chosen;
    switch (CurrentTab()) {
        case ShopTab::Honor:
            if (card >= kShopCards) return;
            chosen = HonorShopCard(card);
            break;
        case ShopTab::Exp: {
            // Built again from the current rows rather than read off the labels, with the same
            // offered test that the fill uses to hide a card.
            const std::vector<ShopCard> cards = ExpShopCards(ListDataExp);
            if (card >= static_cast<int>(cards.size()) || !cards[static_cast<size_t>(card)].offered) return;
            chosen = cards[static_cast<size_t>(card)];
            break;
        }
        case ShopTab::Item:
            if (card >= kShopCards) return;
            chosen = ItemBoxShopCard(card);
            break;
        case ShopTab::Pack:
            if (card >= kPackCards) return;
            // A pack counts as one piece, and its price is the one PackShopShow stored, lowered or
            // not.
            chosen = {kPackImages[static_cast<size_t>(card)], 1, 1, CardValues[static_cast<size_t>(card)],
                      ShopCurrency::Gems};
            break;
        case ShopTab::Gem:
            return;
    }
    ResetImageBt();
    // Card stays empty while the item fields are being replaced and is set only after the last of
    // them, just before the panel opens and reads the choice.
    Card.reset();
    SetButtonPicture(BtItems[static_cast<size_t>(card)], kSelectedCard);
    ItemImage = chosen.image;
    ItemNumber = chosen.number;
    ItemTotal = chosen.total;
    ItemPrice = chosen.price;
    ItemCurrency = chosen.currency;
    Card = card;
    ShowItemDetail(true);
    ChangeDataDetail();
}

// The handlers count from one and the grid from zero, so this one passes 0 and Item8Click passes
// 7.
void ShopScene::Item1Click() {
    ItemClick(0);
}
void ShopScene::Item2Click() {
    ItemClick(1);
}
void ShopScene::Item3Click() {
    ItemClick(2);
}
void ShopScene::Item4Click() {
    ItemClick(3);
}
void ShopScene::Item5Click() {
    ItemClick(4);
}
void ShopScene::Item6Click() {
    ItemClick(5);
}
void ShopScene::Item7Click() {
    ItemClick(6);
}
void ShopScene::Item8Click() {
    ItemClick(7);
}
