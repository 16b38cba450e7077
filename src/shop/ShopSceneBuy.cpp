// The detail panel, the purchase and the message box.

#include "common/AdmobHelper.h"
#include "common/DesignNodes.h"
#include "common/DesignSize.h"
#include "common/NotSaved.h"
#include "common/ScreenFrame.h"
#include "data/ItemModel.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "shop/ShopScene.h"
#include "shop/ShopSceneLayout.h"
#include "shop/ShopStore.h"

using namespace design_nodes;
using namespace shop_layout;

namespace {

// Fits the engine's generator to DrawInt, which keeps ShopRules free of engine calls; both ends
// can be drawn.
int DrawFromEngine(int lo, int hi) {
    return engine::random(lo, hi);
}
}  // namespace

// ---------------------------------------------------------------- detail panel

void ShopScene::ShowItemDetail(bool show) {
    // The picture, the row titles and values and both buttons; the icons are
    // shown by the filling and hidden here with the rest.
    auto showContents = [this](bool shown) {
        DetailImage->setVisible(shown);
        for (engine::Label* label : {LbTotal, LbPrice, LbSale}) label->setVisible(shown);
        for (engine::Label* value : LbDetailValues) value->setVisible(shown);
        if (!shown) {
            // Hiding covers all three icons, but showing leaves them alone: ChangeDataDetail
            // decides which rows have one, and a blanket show would put icons on rows without.
            for (engine::Sprite* icon : DetailCurrency) icon->setVisible(false);
        }
        Holds.Show(BtBuy, shown);
        Holds.Show(BtCloseDetail, shown);
    };
    // Opening and closing each end in a callback. Without this stop, the end of a running shrink
    // could hide a panel just reopened, or the end of a growth could bring the contents back on a
    // closing one.
    BgDetail->stopAllActions();
    if (show) {
        // The hold is taken before the growth starts, so no other card or tab can be tapped under
        // the panel while it opens.
        Holds.Hold(kPanelHold, TabsAndCards());
        BgDetail->setVisible(true);
        // The contents wait for the 0.15 second growth to end, so Buy cannot be tapped before the
        // panel has its full size.
        BgDetail->runAction(engine::Sequence::create(ScaleToDesign(0.15f, 1.1f, 1.0f),
                                                     engine::CallFunc::create([showContents] { showContents(true); })));
        return;
    }
    // The contents and both buttons go in the call itself, so no later tap of
    // this frame reaches Buy or the panel's Close; the tabs and cards come
    // back in it too, while the panel narrows.
    showContents(false);
    Holds.Release(kPanelHold);
    BgDetail->runAction(engine::Sequence::create(ScaleToDesign(0.15f, 0.0f, 1.0f),
                                                 engine::CallFunc::create([this] { BgDetail->setVisible(false); })));
}

// Fills the panel from the Item fields of the selected card and the open tab. Each tab describes
// its three rows as data, and one loop at the end applies them, so a new tab needs only its own
// rows.
void ShopScene::ChangeDataDetail() {
    // Rows from the top: sale, total, price; each a title, a value and an icon.
    engine::Label* const titles[3] = {LbSale, LbTotal, LbPrice};
    // LbDetailValues is ordered total, price, sale, while the rows run sale, total, price; these
    // two arrays pair each title with its value.
    engine::Label* const values[3] = {LbDetailValues[2], LbDetailValues[0], LbDetailValues[1]};
    struct Row {
        std::string title;
        std::string value;
        const char* font;
        const char* icon;  // null: no icon
        float titleX;
        float valueX;
    };
    const std::string price = std::to_string(ItemPrice);
    // Only the item box tab uses this icon and font, since its cards may cost gems or honors; the
    // other tabs name the gem look directly.
    const char* priceIcon = ItemCurrency == ShopCurrency::Gems ? "GemBar.png" : "StarBar.png";
    const char* priceFont = ItemCurrency == ShopCurrency::Gems ? kGreenFont : kGoldFont;
    std::array<Row, 3> rows;
    DetailImage->setTexture(ItemImage);
    switch (CurrentTab()) {
        case ShopTab::Honor:
            rows = {{{"Sale  ", std::to_string(ItemNumber), kGoldFont, "StarBar.png", -150, -15},
                     {"Total ", std::to_string(ItemTotal), kGoldFont, "StarBar.png", -150, -15},
                     {"Price ", price, kGreenFont, "GemBar.png", -150, -15}}};
            break;
        case ShopTab::Exp:
            // The zero is simply put in front of the count, so a total of 1 reads "01"; a total of
            // 10 would read "010".
            rows = {{{"Exp ", std::to_string(ItemNumber), kPinkFont, nullptr, -150, 10},
                     {"Number", "0" + std::to_string(ItemTotal), kGreenFont, nullptr, -150, 10},
                     {"Price ", price, kGreenFont, "GemBar.png", -150, 10}}};
            break;
        case ShopTab::Item: {
            // An empty Card compares unequal to 5, so this is safe to ask before a tap; only the
            // sixth card counts as rare.
            const bool rare = Card == 5;
            // The range is tested before the table is indexed; with no card, or one past the
            // sixth, the level stays blank.
            const char* levels = Card && *Card < kShopCards ? kItemBoxCards[static_cast<size_t>(*Card)].levels : "";
            rows = {{{rare ? "Rare Items" : "Random Items", "", kGoldFont, nullptr, rare ? -120.0f : -150.0f, -25},
                     {"Level", levels, kGoldFont, nullptr, -150, -25},
                     {"Price ", price, priceFont, priceIcon, -150, -25}}};
            break;
        }
        case ShopTab::Pack: {
            struct PackRows {
                const char* title1;
                const char* value1;
                const char* title2;
                const char* value2;
                float titleX1;
                float titleX;
            };
            // One entry per pack card, in card order. titleX places both the second and the third
            // title, titleX1 the first alone.
            constexpr PackRows kPacks[kPackCards] = {
                {"Unlock", "", "All Characters", "", -60, -120},
                {"Unlock", " TavikGod", "Unlock", " DraskoGod", -160, -160},
                {"Unlock", " Tavik", "Skill", "Vyx4,Vyx5", -150, -150},
                {"Unlock", " Drasko", "Skill", "Vyx4,Vyx5", -150, -150},
            };
            // With no valid card the first pack's rows are shown. This is for display only:
            // BuyPack checks the card itself through ChosenCard.
            const PackRows& pack = kPacks[Card && *Card < kPackCards ? *Card : 0];
            rows = {{{pack.title1, pack.value1, kGoldFont, nullptr, pack.titleX1, -20},
                     {pack.title2, pack.value2, kGoldFont, nullptr, pack.titleX, -40},
                     {"Total ", price, kGreenFont, "GemBar.png", pack.titleX, -20}}};
            break;
        }
        case ShopTab::Gem:
            return;
    }
    for (size_t row = 0; row < 3; ++row) {
        // Taking away 384, the height at which the background is centred, turns a row's height
        // into an offset from the centre.
        const float y = kRowY[row] - 384;
        titles[row]->setString(rows[row].title);
        PlaceAtOffset(titles[row], rows[row].titleX, y);
        values[row]->setString(rows[row].value);
        // Text and font must both be set before the icon is placed, because its position comes
        // from the value's measured width. A value at -15 that is 80 wide puts the icon at -15 +
        // 40 + 60 = 85.
        values[row]->setBMFontFilePath(rows[row].font);
        PlaceAtOffset(values[row], rows[row].valueX, y);
        engine::Sprite* icon = DetailCurrency[row];
        icon->setVisible(rows[row].icon != nullptr);
        if (rows[row].icon != nullptr) icon->setTexture(rows[row].icon);
        // Beside its value, whatever that value's width.
        PlaceAtOffset(icon, rows[row].valueX + values[row]->getContentSize().width / 2 + 60, y + 4);
    }
}

// ---------------------------------------------------------------- buying

void ShopScene::BuyClick() {
    // One purchase per opening of the panel.
    Holds.Own(BtBuy, false);
    AdmobHelper::TapTic();
    // Each branch leaves its result in LastOutcome, which decides below whether a box opens. The
    // gem tab sells nothing and returns before that.
    switch (CurrentTab()) {
        case ShopTab::Honor:
            BuyHonors();
            break;
        case ShopTab::Exp:
            BuyExp();
            break;
        case ShopTab::Pack:
            BuyPack();
            break;
        case ShopTab::Item:
            BuyItemBox();
            break;
        case ShopTab::Gem:
            return;
    }
    // The counters are refreshed after a refusal too, since the purchase results carry the
    // balances whatever their status.
    ShowCurrency();
    // A refused purchase took nothing and has nothing to tell: the panel
    // stays, its buy button held as any purchase leaves it.
    if (LastOutcome == Outcome::CountAtTop || LastOutcome == Outcome::NoSuchCard) return;
    ShowMessage(true);
}

// Gives the chosen card as an index that is valid for a tab of `cards` cards. With 4 cards, 0 to 3
// pass and 4 is refused; no choice at all is logged as -1.
std::optional<size_t> ShopScene::ChosenCard(int cards) {
    if (Card && *Card >= 0 && *Card < cards) return static_cast<size_t>(*Card);
    engine::platformLog(engine::LogLevel::Error, "ShopScene", "buy with card %d on a tab of %d cards: nothing bought",
                        Card.value_or(-1), cards);
    // Set here because callers return at once on an empty result; otherwise BuyClick would act on
    // the outcome of the purchase before.
    LastOutcome = Outcome::NoSuchCard;
    return std::nullopt;
}

// Turns the store's answer into LastOutcome, with its sound. Only a paid purchase closes the
// panel; after a shortage or a failed write it stays open behind the box.
void ShopScene::SetOutcome(ShopPurchaseStatus status, ShopCurrency currency) {
    // Cleared first, so a status that matches no case cannot leave the previous purchase's outcome
    // standing.
    LastOutcome = Outcome::None;
    switch (status) {
        case ShopPurchaseStatus::Paid:
            PlayEffect(IsMusic, "PaidCoin.mp3");
            LastOutcome = Outcome::Bought;
            ShowItemDetail(false);
            return;
        case ShopPurchaseStatus::NotEnough:
            PlayEffect(IsMusic, "Warning.mp3");
            LastOutcome = currency == ShopCurrency::Gems ? Outcome::NotEnoughGems : Outcome::NotEnoughHonors;
            return;
        case ShopPurchaseStatus::WriteFailed:
            // The notice sounds its own warning as it opens.
            LastOutcome = Outcome::WriteFailed;
            return;
    }
}

void ShopScene::ShowCurrency() {
    Money.SetGems(Gems);
    Money.SetHonors(Honors);
}

// Honors are what is bought here, so the price is in gems and a shortage is always one of gems.
void ShopScene::BuyHonors() {
    const ShopPurchaseResult result = ApplyHonorPurchase(ItemPrice, ItemTotal);
    Gems = result.gems;
    Honors = result.honors;
    SetOutcome(result.status, ShopCurrency::Gems);
}

void ShopScene::BuyExp() {
    // Cards follow the rows one for one, and a row that is not offered still keeps its place, so
    // the card's index is also the row's index.
    const std::optional<size_t> card = ChosenCard(static_cast<int>(ListDataExp.size()));
    if (!card) return;
    DataExp& row = ListDataExp[*card];
    // Worked out before any payment: holding 7 and buying 1 gives 8, while a count at the top of
    // the int range gives nothing and ends the purchase.
    const std::optional<int> count = CountAfterPurchase(row.Number, ItemTotal);
    if (!count) {
        // The count is at its top: the gems would go and nothing would come.
        engine::platformLog(engine::LogLevel::Warn, "ShopScene",
                            "experience item %d holds %d, the most it can: not sold, nothing paid", row.ID, row.Number);
        LastOutcome = Outcome::CountAtTop;
        return;
    }
    // The store receives the new count, not the amount added. The row in memory follows only once
    // payment succeeded, so a refused purchase leaves it as it was.
    const ShopPurchaseResult result = ApplyExpPurchase(ItemPrice, row.ID, *count);
    if (result.status == ShopPurchaseStatus::Paid) row.Number = *count;
    Gems = result.gems;
    Honors = result.honors;
    SetOutcome(result.status, ShopCurrency::Gems);
}

void ShopScene::BuyPack() {
    const std::optional<size_t> card = ChosenCard(kPackCards);
    if (!card) return;
    // The plan names heroes by name and skills by position in ListDataSkill. Those positions are
    // used again after the payment, so the list must not be reordered in between.
    const PackUnlock unlock = PlanPackUnlock(static_cast<int>(*card), ListDataHero, ListDataSkill);
    std::vector<int> skillIds;
    for (size_t position : unlock.skillPositions) skillIds.push_back(ListDataSkill[position].ID);
    const ShopPurchaseResult result = ApplyPackPurchase(ItemPrice, unlock.heroNames, skillIds);
    Gems = result.gems;
    Honors = result.honors;
    if (result.status == ShopPurchaseStatus::Paid) {
        // The lists in memory take the same unlocks as the store, "No" being the value for
        // something no longer locked, so later pack plans see the purchase without a reload.
        for (DataHero& hero : ListDataHero) {
            for (const std::string& name : unlock.heroNames) {
                if (hero.HeroName == name) hero.Unlock = "No";
            }
        }
        for (size_t position : unlock.skillPositions) ListDataSkill[position].Unlock = "No";
        // The card is shut through its own state, not a hold, so releasing the panel's hold in
        // SetOutcome below does not bring a sold-out pack back.
        Holds.Own(BtItems[*card], false);
        ExpiredMarks[*card]->setVisible(true);
    }
    SetOutcome(result.status, ShopCurrency::Gems);
}

void ShopScene::BuyItemBox() {
    const std::optional<size_t> card = ChosenCard(kShopCards);
    if (!card) return;
    // The box is drawn now and stored with the payment; its animation only shows it.
    const std::string grade = DrawGrade(DrawFromEngine);
    // The card sets the range: card 2, for instance, gives star 3 or 4.
    const int star = DrawStar(static_cast<int>(*card), DrawFromEngine);
    const std::string slot = DrawSlot(DrawFromEngine);
    const DataItem item = MakeNewItem(slot, star, grade);
    const ShopPurchaseResult result = ApplyItemBoxPurchase(ItemCurrency, ItemPrice, item);
    Gems = result.gems;
    Honors = result.honors;
    if (result.status == ShopPurchaseStatus::Paid) {
        // Everything but the ID is taken from the drawn item; LastDrawnItem keeps the ID it had.
        const int id = LastDrawnItem.ID;
        LastDrawnItem = item;
        LastDrawnItem.ID = id;
        RandomItemImage->setTexture(kItemBoxCards[*card].image);
        // Tells OkClick to open the box once the success message is confirmed. It is set only when
        // paid, so an item drawn for a refused purchase is dropped unseen.
        IsBuyRandomItem = true;
    }
    // Boxes are sold for either currency, so the card's own one decides which shortage is told.
    SetOutcome(result.status, ItemCurrency);
}

// ---------------------------------------------------------------- message box

void ShopScene::ShowMessage(bool show) {
    if (!show) {
        Message.Close();
        return;
    }
    // A failed write is told by the shared notice, which uses the same box but also needs
    // leaving_, so it cannot go through the texts below.
    if (LastOutcome == Outcome::WriteFailed) {
        ShowNotSaved(Message, NotSavedLook{.isMusic = IsMusic, .leaving = &leaving_});
        return;
    }
    Message.Open([this] {
        // Position and visibility are reset each time because the success text changes both;
        // otherwise a shortage told after a purchase would lack its second line.
        PlaceAtOffset(LbMessage1, 0, 60);
        LbMessage2->setVisible(true);
        switch (LastOutcome) {
            case Outcome::NotEnoughGems:
                LbMessage1->setString("Not Enough Gems !!!");
                LbMessage2->setString("Buy More Gems?");
                break;
            case Outcome::NotEnoughHonors:
                LbMessage1->setString("Not Enough Honors !!!");
                LbMessage2->setString("Buy More Honors?");
                break;
            case Outcome::Bought:
                LbMessage1->setString("Buy Item Success !");
                // A single line stands lower, at 30 instead of 60, as the second line is hidden.
                PlaceAtOffset(LbMessage1, 0, 30);
                LbMessage2->setVisible(false);
                break;
            case Outcome::WriteFailed:  // told by the not-saved notice
            case Outcome::None:
            case Outcome::CountAtTop:
            case Outcome::NoSuchCard:
                break;  // no box opens for these
        }
    });
}

void ShopScene::OkClick() {
    PlayClickSound(IsMusic);
    ShowMessage(false);
    if (IsBuyRandomItem) {
        // Cleared before the box opens, so a later Ok on another message does not replay the draw.
        IsBuyRandomItem = false;
        // Taken while the message is still closing, so the tabs and cards stay shut when the
        // message's own hold ends.
        Holds.Hold(kDrawHold, TabsAndCards());
        ShowRandomItem(true);
    }
}
