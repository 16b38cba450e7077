/*
 * Sells a locked hero to the player. UnlockClick looks up the price and opens the price panel, and
 * either cost button leads to Purchase, which stores the unlock with its payment and only then
 * updates the lists and amounts on screen. PriceGems and PriceHonors carry the price between the
 * two clicks, so UnlockClick has to run first. A shortage or a failed write opens the message box,
 * and Reason records which it was.
 */
#include "common/AdmobHelper.h"
#include "common/DesignNodes.h"
#include "common/NotSaved.h"
#include "common/SettingsKeys.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "heroes/SelectHero.h"

using namespace design_nodes;

void SelectHero::UnlockClick() {
    PlayClick();
    if (leaving_.Taken()) return;
    Holds.Show(BtUnlock, false);
    SpUnlock->setVisible(false);
    const DataHero* hero = ShownHero();
    if (hero == nullptr) return;
    // A hero that is not on sale opens no price panel.
    if (const std::optional<UnlockPrice> price = UnlockPriceOf(hero->HeroName)) {
        PriceGems = price->gems;
        PriceHonors = price->honors;
        ShowMoney(true, price->honorsOffered);
    }
    LbPriceGems->setString(std::to_string(PriceGems));
    LbPriceHonors->setString(std::to_string(PriceHonors));
    // During the lesson the honor price is the one button left free. This matters because only a
    // purchase with honors moves the tutorial on; the gem branch of Purchase returns before that.
    if (IsUnlockLesson(TutorialStep, ModeGame) && Tutorial.IsBuilt()) {
        Tutorial.Target->setVisible(false);
        PlaceAtPoint(Tutorial.Hand, 697, 374);
        Holds.HoldAllExcept(kLessonHold, {BtHonorCost});
    }
}

void SelectHero::GemCostClick() {
    Purchase(Currency::Gems);
}

void SelectHero::MoneyCostClick() {
    Purchase(Currency::Honors);
}

void SelectHero::Purchase(Currency currency) {
    AdmobHelper::TapTic();
    if (leaving_.Taken()) return;
    const DataHero* hero = ShownHero();
    if (hero == nullptr) return;
    const std::string name = hero->HeroName;
    const int price = currency == Currency::Gems ? PriceGems : PriceHonors;
    // The stored amount decides, not the one on screen. In the forced lesson step the purchase
    // goes through even with too few honors.
    const PurchaseResult result = ApplyHeroPurchase(name, currency, price, IsForcedPurchase(TutorialStep, ModeGame));
    if (result.status == PurchaseStatus::NotEnough) {
        ShowShortage(currency);
        return;
    }
    if (result.status == PurchaseStatus::WriteFailed) {
        ShowNotSaved();
        return;
    }
    if (IsMusic) engine::Audio::getInstance().playEffect("PaidCoin.mp3");
    // Both lists and CurrentHero carry their own Unlock flag. All are set before ChangeData, or
    // the page could still treat the bought hero as locked.
    for (std::vector<DataHero>* list : {&AllHeroes, &SortedHeroes}) {
        for (DataHero& row : *list) {
            if (row.HeroName == name) row.Unlock = "No";
        }
    }
    if (CurrentHero.HeroName == name) CurrentHero.Unlock = "No";
    ChangeData();
    if (currency == Currency::Gems) {
        // Shows what the store reports as left instead of subtracting the price here, which would
        // go wrong for a forced purchase: 300 held at a price of 500 leaves 0, not -200.
        Gems = result.held;
        Money.SetGems(Gems);
        return;
    }
    Honors = result.held;
    Money.SetHonors(Honors);
    if (IsUnlockLesson(TutorialStep, ModeGame)) {
        // The hero is stored whatever becomes of the step; a step that was
        // not stored is logged, and the selection stores the next one.
        ApplyTutorialStep(MainTutorialStep::HeroUnlocked);
        // Set before SetTutorial, which picks the next phase from this step.
        TutorialStep = MainTutorialStep::HeroUnlocked;
        SetTutorial();
    }
}

void SelectHero::ShowShortage(Currency currency) {
    if (IsMusic) engine::Audio::getInstance().playEffect("Warning.mp3");
    // Reason comes first because the texts below ask IsGemShortage.
    Reason = currency == Currency::Gems ? BoxReason::GemShortage : BoxReason::HonorShortage;
    LbMessage1->setString(IsGemShortage() ? "Not Enough Gems !!!" : "Not Enough Honor !!!");
    LbMessage2->setString(IsGemShortage() ? "Buy More Gems ?" : "Buy More Honor?");
    ShowMessage(true);
}

// The leading :: in the body is required: inside the class the plain name finds this member, which
// takes no arguments, and hides the shared function.
void SelectHero::ShowNotSaved() {
    Reason = BoxReason::NotSaved;
    ::ShowNotSaved(Message, NotSavedLook{IsMusic});
}
