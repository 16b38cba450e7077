/*
 * Builds the offer's panel hidden, then drives it from the stored settings: Check decides whether
 * the offer is open today, Show grows or shrinks the panel, and FillPage draws the goods chosen by
 * hero level and page number. Build has to run before Show, which uses its nodes and its hold.
 * Turning a page changes the number and replays the opening, while the page hold keeps Ok and the
 * arrows from acting on goods not yet drawn. Buy works the page out again from the same two
 * numbers, so the goods paid for are the ones on show.
 */
#include "home/SalesOffer.h"

#include "common/AdmobHelper.h"
#include "common/ScreenFrame.h"
#include "common/TimeStamp.h"
#include "home/HomeNodes.h"
#include "home/PopupDim.h"

using namespace home;

namespace {
constexpr int kPanelZ = 100;

// The button starts hidden and the holds are told the same, so both agree until ShowButton changes
// them together.
engine::MenuItemImage* AddButton(engine::Menu* menu, ButtonHolds& holds, const char* picture,
                                 std::function<void()> handler, float dx, float dy, float sx, float sy, int z) {
    engine::MenuItemImage* button = ImageButton(picture, std::move(handler));
    PlaceAtOffset(button, dx, dy);
    Scale(button, sx, sy);
    SetVisible(button, false);
    holds.Own(button, false);
    menu->addChild(button, z);
    return button;
}

// One round takes 1.5 seconds: half a second to reach `from`, then a full second to reach `to`.
engine::Action* Throb(float from, float to) {
    return engine::RepeatForever::create(engine::Sequence::create(ScaleToDesign(0.5f, from), ScaleToDesign(1.0f, to)));
}
}  // namespace

void SalesOffer::Build(engine::Node* screen, engine::Menu* menu, ButtonHolds& holds, ButtonHolds::Buttons held,
                       PopupDim& dim, Handlers handlers) {
    hold_.Bind(holds, std::move(held), dim);
    handlers_ = std::move(handlers);
    Panel = AddSpriteAtOffset(screen, "BgMessage.png", 0, -10, 0, 0, kPanelZ);
    Gift = AddSpriteAtOffset(screen, "Gift.png", 0, 260, 1.2f, 1.2f, kPanelZ);
    Run(Gift, Throb(1.2f, 1.6f));
    Badge = AddSpriteAtOffset(screen, "50Sales.png", 340, -180, 1.2f, 1.2f, kPanelZ);
    Badge->setRotation(-30);
    Run(Badge, Throb(1.2f, 1.4f));
    Line1 = AddLabelAtOffset(screen, "fonts/WhiteFont.fnt", "This Special Offer Is Limited To", 0, -115, 0.6f, 0.6f,
                             kCentre, kPanelZ);
    Line2 =
        AddLabelAtOffset(screen, "fonts/WhiteFont.fnt", "A One Time Purchase.", 0, -153, 0.6f, 0.6f, kCentre, kPanelZ);
    Ok = AddButton(
        menu, holds, "OkBt.png", [this] { Buy(); }, -100, -210, 1, 1, 50);
    Cancel = AddButton(
        menu, holds, "CancelBt.png", [this] { Decline(); }, 100, -210, 1, 1, 50);
    Title =
        AddLabelAtOffset(screen, "fonts/ComboFont.fnt", "Sales Offer ToDay.", 0, 180, 0.75f, 0.75f, kCentre, kPanelZ);
    Next = AddButton(
        menu, holds, "MapNextBt.png", [this] { Turn(1); }, 360, 185, 0.7f, 1, 0);
    Back = AddButton(
        menu, holds, "MapBackBt.png", [this] { Turn(-1); }, -360, 185, 0.7f, 1, 0);
    // The arrows are built at 0.7 by 1 and swell to 0.75 by 1.1, so the throb returns to the built
    // size each round.
    for (engine::MenuItemImage* button : {Next, Back}) {
        Run(button, engine::RepeatForever::create(
                        engine::Sequence::create(ScaleToDesign(0.4f, 0.75f, 1.1f), ScaleToDesign(0.2f, 0.7f, 1.0f))));
    }
    const engine::Vec2 right(1.0f, 0.5f);
    const float itemX[] = {-230, 0, 230};
    for (int k = 0; k < 3; ++k) {
        Items[k] = AddSpriteAtOffset(screen, "PinkArmor4Sao.png", itemX[k], -5, 0.7f, 0.7f, kPanelZ);
        Counts[k] =
            AddLabelAtOffset(screen, "fonts/PinkFont.fnt", "x1", itemX[k] + 30, 36, 0.85f, 0.8f, right, kPanelZ);
    }
    OldPrice = AddLabelAtOffset(screen, "fonts/RedFont.fnt", "0", -100, 100, 0.85f, 0.8f, right, kPanelZ);
    Strike = AddLabelAtOffset(screen, "fonts/RedFont.fnt", "____", -95, 120, 1.0f, 0.8f, right, kPanelZ);
    Price = AddLabelAtOffset(screen, "fonts/GreenFont.fnt", "0", 60, 100, 1.05f, 1.0f, right, kPanelZ);
    Gem = AddSpriteAtOffset(screen, "GemBar.png", 90, 102, 1.05f, 1.05f, kPanelZ);
    Plus1 = AddLabelAtOffset(screen, "fonts/GreenFont.fnt", "+", 115, 0, 1.5f, 1.5f, kCentre, kPanelZ);
    Plus2 = AddLabelAtOffset(screen, "fonts/GreenFont.fnt", "+", -120, 0, 1.5f, 1.5f, kCentre, kPanelZ);
    SetVisible(Panel, false);
    for (engine::Node* node : Contents()) SetVisible(node, false);
}

// Panel is left out because it has its own animation and stays visible while it shrinks. The four
// buttons are left out because they must go through ShowButton, which also informs the holds.
std::vector<engine::Node*> SalesOffer::Contents() const {
    // Shown by the open panel, in the order they appear.
    return {Gift,  Badge, Title, Line1, Line2,  Items[0],  Items[1],  Items[2], OldPrice,
            Price, Gem,   Plus1, Plus2, Strike, Counts[0], Counts[1], Counts[2]};
}

bool SalesOffer::Check(const std::vector<DataHero>& heroes, const std::string& now) {
    const SalesSettings settings = LoadSalesSettings();
    openToday_ = settings.forced;
    // A forced offer returns before the level and page are chosen, so both keep the values they
    // had, such as the level given to SetHeroLevel.
    if (openToday_) return true;
    // With no hero of that name the earlier level stays; with several, the last one in the list
    // counts.
    for (const DataHero& hero : heroes) {
        if (hero.HeroName == settings.lastHero) heroLevel_ = hero.HeroLv;
    }
    page_ = 0;
    // Only a starting value: FillPage replaces it with the page's own price before the contents
    // can be bought.
    price_ = 1000;
    openToday_ = SalesDue(settings.stamp, now);
    return openToday_;
}

void SalesOffer::Show(bool show) {
    // Stops a growing or shrinking still under way, and with it the callback at its end. Without
    // this, an old closing could hide the panel just after it was opened again.
    Panel->stopAllActions();
    if (show) {
        hold_.Open();
        Panel->setVisible(true);
        // No purchase until the page being switched to is filled in, and one
        // switch at a time: the arrows wait for the page they lead to.
        hold_.Holds().Hold(kPageHold, {Ok, Next, Back});
        // On a page turn the panel already has this size, so the action mainly serves as a 0.3
        // second wait. FillPage comes before the release, so Ok cannot act on the previous page's
        // goods.
        Panel->runAction(engine::Sequence::create(ScaleToDesign(0.3f, 1.35f, 1.5f), engine::CallFunc::create([this] {
                                                      for (engine::Node* node : Contents()) SetVisible(node, true);
                                                      ShowButton(Ok, true);
                                                      ShowButton(Cancel, true);
                                                      ShowArrows();
                                                      FillPage();
                                                      hold_.Holds().Release(kPageHold);
                                                  })));
        return;
    }
    hold_.Close();
    // Cancel is not under the page hold, so it can be tapped during a page turn. The
    // stopAllActions above then drops the callback that would have released the hold, and without
    // this line it would stay.
    hold_.Holds().Release(kPageHold);
    // The contents go in the tap's own frame: a second tap finds no button.
    for (engine::Node* node : Contents()) SetVisible(node, false);
    for (engine::MenuItemImage* button : {Ok, Cancel, Back, Next}) ShowButton(button, false);
    // The menu's buttons are already released here; the dim waits for the 0.15 second shrink to
    // end.
    Panel->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.15f, 0.0f, 0.0f), engine::CallFunc::create([this] {
                                     hold_.Closed();
                                     SetVisible(Panel, false);
                                     PlaceAtOffset(Panel, 0, -10);
                                 })));
}

void SalesOffer::ShowButton(engine::MenuItemImage* button, bool shown) {
    SetVisible(button, shown);
    hold_.Holds().Own(button, shown);
}

// On page 0 only Next shows, on page 1 only Back. This is what keeps page_ at 0 or 1, since Turn
// adds its step without a range check.
void SalesOffer::ShowArrows() {
    ShowButton(Back, page_ != 0);
    ShowButton(Next, page_ == 0);
}

void SalesOffer::FillPage() {
    const SalesPage page = SalesPageOf(SalesTier(heroLevel_), page_);
    for (int k = 0; k < 3; ++k) {
        SetText(Counts[k], page.countText);
        Items[k]->setTexture(page.pictures[k]);
    }
    price_ = page.price;
    SetText(Price, std::to_string(price_));
    SetText(OldPrice, OldPriceText(price_));
    SetText(Strike, StrikeText(price_));
}

void SalesOffer::Turn(int step) {
    handlers_.sound("BtClick.mp3");
    page_ += step;
    // Shows the panel again without closing it first, so the old goods stay visible until FillPage
    // replaces them.
    Show(true);
}

void SalesOffer::Buy() {
    AdmobHelper::TapTic();
    // openToday_ is false once a purchase went through, so a late tap cannot pay twice. The page
    // hold is asked here as well, so a page still being filled cannot be bought.
    if (!openToday_ || hold_.Holds().Holds(kPageHold)) return;
    const SalesPage page = SalesPageOf(SalesTier(heroLevel_), page_);
    // Taken once, so the stored stamp and the one handed to the screen are the same even if the
    // clock moves on during the write.
    const std::string stamp = CurrentTime();
    const SalesPurchaseResult result = ApplySalesPurchase(page, stamp);
    if (result.outcome == PurchaseOutcome::Bought) {
        handlers_.sound("PaidCoin.mp3");
        openToday_ = false;
    } else {
        handlers_.sound("BtClick.mp3");
    }
    // The panel closes whatever the outcome. After too few gems or a failed write openToday_ stays
    // true, so the offer can be opened again.
    Show(false);
    handlers_.bought(result, stamp);
}

void SalesOffer::Decline() {
    handlers_.sound("BtClick.mp3");
    AdmobHelper::TapTic();
    // Declining leaves openToday_ set, so the offer remains available. After a purchase the panel
    // is already closing and must not start to shrink a second time.
    if (openToday_) Show(false);
}
