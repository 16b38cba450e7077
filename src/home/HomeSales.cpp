// The daily sales offer over the menu, and what the menu does after a purchase.
#include "engine/Audio.h"
#include "home/Home.h"
#include "home/HomeNodes.h"

using namespace home;

void Home::CreateSale() {
    // Both callbacks lead back into the menu: sounds obey the music switch in PlayEffect, and a
    // purchase's outcome arrives in SalesAnswered.
    Sales.Build(
        this, MenuMessage, Holds, MenuButtons(), Dim,
        {[this](const char* sound) { PlayEffect(sound); },
         [this](const SalesPurchaseResult& result, const std::string& stamp) { SalesAnswered(result, stamp); }});
}

void Home::OfferSalesIfDue() {
    if (Sales.Check(AllHeroes, NowTime)) Sales.Show(true);
}

void Home::SalesAnswered(const SalesPurchaseResult& result, const std::string& stamp) {
    switch (result.outcome) {
        case PurchaseOutcome::NotStored:
            ShowNotSaved();
            return;
        case PurchaseOutcome::NotEnoughGems:
            SetText(LbMessage1, "Not Enough Gems !!!");
            SetText(LbMessage2, "Buy More Gems?");
            // The layout follows Reason, which OkClick and CancelClick put back to Question before
            // they act; that gives the two lines set here.
            ShowMessage(true);
            return;
        case PurchaseOutcome::Bought:
            Gems = result.gems;
            NowTime = stamp;
            SetText(LbMessage1, "Buy Pack Success! Thanks.");
            // Opened directly, not through ShowMessage, because Reason is not set to Notice and
            // would not choose the one-line layout.
            OpenBox([this] { Message.ApplyLayout(MessageLayout::Notice); });
            return;
    }
}

void Home::PlayEffect(const char* sound) const {
    if (IsMusic) engine::Audio::getInstance().playEffect(sound);
}
