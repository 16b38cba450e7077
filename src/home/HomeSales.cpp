// The daily sales offer: its panel, pages and purchase.
#include <vector>

#include "common/AdmobHelper.h"
#include "common/ScreenFrame.h"
#include "common/TimeStamp.h"
#include "data/ItemModel.h"
#include "engine/Audio.h"
#include "home/Home.h"
#include "home/HomeNodes.h"
#include "home/HomeStore.h"

using namespace home;

namespace {
constexpr int kPanelZ = 100;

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

engine::Action* Throb(float from, float to) {
    return engine::RepeatForever::create(engine::Sequence::create(Grow(0.5f, from), Grow(1.0f, to)));
}
}  // namespace

void Home::CreateSale() {
    BgOffer = AddSpriteAtOffset(this, "BgMessage.png", 0, -10, 0, 0, kPanelZ);
    ImgOfferGift = AddSpriteAtOffset(this, "Gift.png", 0, 260, 1.2f, 1.2f, kPanelZ);
    Run(ImgOfferGift, Throb(1.2f, 1.6f));
    ImgOfferBadge = AddSpriteAtOffset(this, "50Sales.png", 340, -180, 1.2f, 1.2f, kPanelZ);
    ImgOfferBadge->setRotation(-30);
    Run(ImgOfferBadge, Throb(1.2f, 1.4f));
    LbOffer1 = AddLabelAtOffset(this, "fonts/WhiteFont.fnt", "This Special Offer Is Limited To", 0, -115, 0.6f, 0.6f,
                                kCentre, kPanelZ);
    LbOffer2 =
        AddLabelAtOffset(this, "fonts/WhiteFont.fnt", "A One Time Purchase.", 0, -153, 0.6f, 0.6f, kCentre, kPanelZ);
    BtOfferOk = AddButton(
        MenuMessage, Holds, "OkBt.png", [this] { OkSpecClick(); }, -100, -210, 1, 1, 50);
    BtOfferCancel = AddButton(
        MenuMessage, Holds, "CancelBt.png", [this] { CancelSpecClick(); }, 100, -210, 1, 1, 50);
    LbSaleTitle =
        AddLabelAtOffset(this, "fonts/ComboFont.fnt", "Sales Offer ToDay.", 0, 180, 0.75f, 0.75f, kCentre, kPanelZ);
    BtSaleNext = AddButton(
        MenuMessage, Holds, "MapNextBt.png", [this] { NextOfferClick(); }, 360, 185, 0.7f, 1, 0);
    BtSaleBack = AddButton(
        MenuMessage, Holds, "MapBackBt.png", [this] { BackOfferClick(); }, -360, 185, 0.7f, 1, 0);
    for (engine::MenuItemImage* button : {BtSaleNext, BtSaleBack}) {
        Run(button,
            engine::RepeatForever::create(engine::Sequence::create(Grow(0.4f, 0.75f, 1.1f), Grow(0.2f, 0.7f, 1.0f))));
    }
    const engine::Vec2 right(1.0f, 0.5f);
    const float itemX[] = {-230, 0, 230};
    for (int k = 0; k < 3; ++k) {
        ImgSaleItem[k] = AddSpriteAtOffset(this, "PinkArmor4Sao.png", itemX[k], -5, 0.7f, 0.7f, kPanelZ);
        LbSaleCount[k] =
            AddLabelAtOffset(this, "fonts/PinkFont.fnt", "x1", itemX[k] + 30, 36, 0.85f, 0.8f, right, kPanelZ);
    }
    LbSaleOldPrice = AddLabelAtOffset(this, "fonts/RedFont.fnt", "0", -100, 100, 0.85f, 0.8f, right, kPanelZ);
    LbSaleStrike = AddLabelAtOffset(this, "fonts/RedFont.fnt", "____", -95, 120, 1.0f, 0.8f, right, kPanelZ);
    LbSalePrice = AddLabelAtOffset(this, "fonts/GreenFont.fnt", "0", 60, 100, 1.05f, 1.0f, right, kPanelZ);
    ImgSaleGem = AddSpriteAtOffset(this, "GemBar.png", 90, 102, 1.05f, 1.05f, kPanelZ);
    LbSalePlus1 = AddLabelAtOffset(this, "fonts/GreenFont.fnt", "+", 115, 0, 1.5f, 1.5f, kCentre, kPanelZ);
    LbSalePlus2 = AddLabelAtOffset(this, "fonts/GreenFont.fnt", "+", -120, 0, 1.5f, 1.5f, kCentre, kPanelZ);
    for (engine::Node* node : std::initializer_list<engine::Node*>{
             BgOffer, ImgOfferGift, ImgOfferBadge, LbOffer1, LbOffer2, LbSaleTitle, LbSaleOldPrice, LbSaleStrike,
             LbSalePrice, ImgSaleGem, LbSalePlus1, LbSalePlus2, ImgSaleItem[0], ImgSaleItem[1], ImgSaleItem[2],
             LbSaleCount[0], LbSaleCount[1], LbSaleCount[2]}) {
        SetVisible(node, false);
    }
}

bool Home::CheckSales() {
    const SalesSettings settings = LoadSalesSettings();
    IsSalesOffer = settings.forced;
    if (IsSalesOffer) return true;
    for (const DataHero& hero : AllHeroes) {
        if (hero.HeroName == settings.lastHero) MaxHeroLv = hero.HeroLv;
    }
    SalePage = 0;
    SalePrice = 1000;
    IsSalesOffer = SalesDue(settings.stamp, NowTime);
    return IsSalesOffer;
}

void Home::ShowSalesOffer(bool show) {
    // Contents shown by the open panel, in the order they appear.
    auto contents = [this] {
        return std::vector<engine::Node*>{
            ImgOfferGift,   ImgOfferBadge,  LbSaleTitle,    LbOffer1,       LbOffer2,      ImgSaleItem[0],
            ImgSaleItem[1], ImgSaleItem[2], LbSaleOldPrice, LbSalePrice,    ImgSaleGem,    LbSalePlus1,
            LbSalePlus2,    LbSaleStrike,   LbSaleCount[0], LbSaleCount[1], LbSaleCount[2]};
    };
    BgOffer->stopAllActions();
    if (show) {
        HoldMenu(kOfferHold, true);
        BgOffer->setVisible(true);
        // No purchase until the page being switched to is filled in, and one
        // switch at a time: the arrows wait for the page they lead to.
        Holds.Hold(kOfferPageHold, {BtOfferOk, BtSaleNext, BtSaleBack});
        BgOffer->runAction(engine::Sequence::create(Grow(0.3f, 1.35f, 1.5f), engine::CallFunc::create([this, contents] {
                                                        for (engine::Node* node : contents()) SetVisible(node, true);
                                                        SetOfferButton(BtOfferOk, true);
                                                        SetOfferButton(BtOfferCancel, true);
                                                        SetEnableNext();
                                                        ChangeDataSale();
                                                        Holds.Release(kOfferPageHold);
                                                    })));
        return;
    }
    HoldMenu(kOfferHold, false);
    Holds.Release(kOfferPageHold);
    // The contents go in the tap's own frame: a second tap finds no button.
    for (engine::Node* node : contents()) SetVisible(node, false);
    for (engine::MenuItemImage* button : {BtOfferOk, BtOfferCancel, BtSaleBack, BtSaleNext}) {
        SetOfferButton(button, false);
    }
    BgOffer->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.15f, 0.0f, 0.0f), engine::CallFunc::create([this] {
                                     ShowDimWhileHeld();
                                     SetVisible(BgOffer, false);
                                     PlaceAtOffset(BgOffer, 0, -10);
                                 })));
}

void Home::SetOfferButton(engine::MenuItemImage* button, bool shown) {
    SetVisible(button, shown);
    Holds.Own(button, shown);
}

void Home::SetEnableNext() {
    SetOfferButton(BtSaleBack, SalePage != 0);
    SetOfferButton(BtSaleNext, SalePage == 0);
}

void Home::ChangeDataSale() {
    const SalesPage page = SalesPageOf(SalesTier(MaxHeroLv), SalePage);
    for (int k = 0; k < 3; ++k) {
        SetText(LbSaleCount[k], page.countText);
        ImgSaleItem[k]->setTexture(page.pictures[k]);
    }
    SalePrice = page.price;
    SetText(LbSalePrice, std::to_string(SalePrice));
    SetText(LbSaleOldPrice, OldPriceText(SalePrice));
    SetText(LbSaleStrike, StrikeText(SalePrice));
}

void Home::NextOfferClick() {
    if (IsMusic) engine::Audio::getInstance().playEffect("BtClick.mp3");
    SalePage += 1;
    ShowSalesOffer(true);
}

void Home::BackOfferClick() {
    if (IsMusic) engine::Audio::getInstance().playEffect("BtClick.mp3");
    SalePage -= 1;
    ShowSalesOffer(true);
}

void Home::OkSpecClick() {
    AdmobHelper::TapTic();
    if (!IsSalesOffer || Holds.Holds(kOfferPageHold)) return;
    const SalesPage page = SalesPageOf(SalesTier(MaxHeroLv), SalePage);
    const std::string stamp = CurrentTime();
    const SalesPurchaseResult result = ApplySalesPurchase(page, stamp);
    engine::Audio& audio = engine::Audio::getInstance();
    if (result.outcome != PurchaseOutcome::Bought) {
        if (IsMusic) audio.playEffect("BtClick.mp3");
        ShowSalesOffer(false);
        if (result.outcome != PurchaseOutcome::NotEnoughGems) return ShowNotSaved();
        SetText(LbMessage1, "Not Enough Gems !!!");
        SetText(LbMessage2, "Buy More Gems?");
        ShowMessage(true);
        return;
    }
    if (IsMusic) audio.playEffect("PaidCoin.mp3");
    Gems = result.gems;
    IsSalesOffer = false;
    NowTime = stamp;
    ShowSalesOffer(false);
    SetText(LbMessage1, "Buy Pack Success! Thanks.");
    OpenBox([this] { Message.ApplyLayout(MessageLayout::Notice); });
}

void Home::CancelSpecClick() {
    if (IsMusic) engine::Audio::getInstance().playEffect("BtClick.mp3");
    AdmobHelper::TapTic();
    if (IsSalesOffer) ShowSalesOffer(false);
}

bool Home::CreateItem(int star, const std::string& type) {
    return StoreNewItem(MakeSalesItem(type, star));
}
