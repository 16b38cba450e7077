/*
 * Carries a skill from the tap on Upgrade to the stored purchase. UpgradeSkillClick checks the
 * requirements and puts two prices in the row; the price handlers compare the balance, hide the
 * buttons and call BuyUpgradeSkill, which has the store write the change before the list in memory
 * follows. BuySkillVyx does the same for a form bought early with gems. ListSkillHero changes only
 * after a Paid result, and ChangeData then redraws the rows from it.
 */
#include "common/AdmobHelper.h"
#include "common/DesignNodes.h"
#include "common/ScreenFrame.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "heroes/SkillRules.h"
#include "heroes/SkillScene.h"

using namespace design_nodes;

namespace {
// The two prices sit about 30 above and below the row's centre: row 0 at 572 has gems at 602 and
// honors at 540.
constexpr float kGemCostY[kSkillRows] = {602, 427, 253};
constexpr float kMoneyCostY[kSkillRows] = {540, 365, 190};
}  // namespace

void SkillScene::UpgradeSkillClick(int row) {
    PlayClickSound(IsMusic);
    const std::optional<size_t> index = RowIndex(ListSkillHero.size(), PageOffset, row);
    if (!index) return;
    const DataSkill& skill = ListSkillHero[*index];
    // The lesson teaches the first row only, so a tap on another row shows its prices without
    // moving the hand.
    const bool tutorialStep = row == 0 && TutSkill == 1;
    if (CheckEnoughKi(skill, CurrentHero.Ki) > 0) {
        // The lines are rewritten only when SetReason returns true; the box is shown either way.
        if (SetReason(BoxReason::ShortKi)) {
            Message.Line1->setString("You Need " + std::to_string(UpgradedKiCost(skill)) + " Ki");
            Message.Line2->setString("To Use This Skill");
        }
        // The tour's price step follows a chosen row only: it waits for one.
        ShowMessage(true);
        return;
    }
    if (!CheckMaxSkill(ListSkillHero, *index)) {
        if (SetReason(BoxReason::NeedMaxSkill)) {
            Message.Line1->setString("You Need Upgrade Lv.10");
            // The skill to raise first is the one listed before this one. The first skill has
            // none, so the name is left empty instead of reading before the list.
            Message.Line2->setString("Skill " + (*index > 0 ? ListSkillHero[*index - 1].SkillName : std::string()));
        }
        ShowMessage(true);
        return;
    }
    const size_t k = static_cast<size_t>(row);
    // The former choice is cleared before this row is marked, which leaves a single chosen row for
    // ChosenIndex to find.
    ResetClickUpgrade();
    IsClickUpgrade[k] = true;
    // Prices of a row chosen earlier are hidden before this row's own are shown.
    ShowUpgradePrices(false);
    Holds.Show(BtMoneyCost, true);
    Holds.Show(BtGemCost, true);
    SpriteGemCost[k]->setVisible(true);
    SpriteHonorCost[k]->setVisible(true);
    LbHonorCost[k]->setVisible(true);
    LbGemCost[k]->setVisible(true);
    Holds.Show(BtUpgradeSkill[k], false);
    // Both amounts are kept as members, since the payment comes with a later tap on one of the
    // price buttons.
    MoneyCost = skill.UpgradeCost;
    GemCost = GemPrice(MoneyCost);
    LbHonorCost[k]->setString(std::to_string(MoneyCost));
    LbGemCost[k]->setString(std::to_string(GemCost));
    // Rows that lost their Upgrade to an earlier choice get it back. After row 0 and then row 1
    // are tapped, row 0 shows its button again, unless its skill is locked (Unlock is "Yes") or at
    // the top level.
    for (int other = 0; other < kSkillRows; ++other) {
        if (other == row) continue;
        const std::optional<size_t> at = RowIndex(ListSkillHero.size(), PageOffset, other);
        if (at && ListSkillHero[*at].Unlock != "Yes" && ListSkillHero[*at].SkillLv < kSkillMaxLv)
            Holds.Show(BtUpgradeSkill[static_cast<size_t>(other)], true);
    }
    PlaceAtPoint(BtGemCost, 1157, kGemCostY[row]);
    PlaceAtPoint(BtMoneyCost, 1157, kMoneyCostY[row]);
    if (tutorialStep) TutorialPriceStep();
}

void SkillScene::MoneyCostClick() {
    AdmobHelper::TapTic();
    if (ChosenIndex() < 0) return;
    // Read before the purchase and used after it, so that the whole tap follows one course. The
    // lesson's upgrade is free, which is why the balance is not compared.
    const bool tutorial = TutSkill == 1;
    if (!tutorial && !CanPay(Honors, MoneyCost)) {
        ShowShortage(false);
        return;
    }
    ShowUpgradeButtons(false);
    // MoneyCost is passed even in the lesson because the new level's values are computed from it;
    // the store charges 0 for Free.
    const SkillPayResult paid =
        BuyUpgradeSkill(MoneyCost, tutorial ? SkillCurrency::Free : SkillCurrency::Honors, MoneyCost);
    if (paid.status == SkillPayStatus::WriteFailed) {
        // The lesson waits behind the notice; its Ok points at row 1 again.
        if (tutorial) Holds.HoldAll(kLessonHold);
        return;
    }
    // The stored balance is taken over for NotEnough too: the screen's figure had passed the
    // check, so it no longer matched the settings.
    Honors = paid.held;
    Money.SetHonors(Honors);
    if (paid.status == SkillPayStatus::NotEnough) {
        ShowShortage(false);
    } else if (tutorial) {
        TutSkill = 2;
        SetTutorial();
    }
}

void SkillScene::GemCostClick() {
    AdmobHelper::TapTic();
    if (ChosenIndex() < 0) return;
    if (!CanPay(Gems, GemCost)) {
        ShowShortage(true);
        return;
    }
    ShowUpgradeButtons(false);
    // The first argument feeds the computation of the upgraded skill, the last is the number of
    // gems charged.
    const SkillPayResult paid = BuyUpgradeSkill(GemPaymentPrice(GemCost), SkillCurrency::Gems, GemCost);
    if (paid.status == SkillPayStatus::WriteFailed) return;
    Gems = paid.held;
    Money.SetGems(Gems);
    if (paid.status == SkillPayStatus::NotEnough) ShowShortage(true);
}

// `price` is the basis for the upgraded values and `paid` the amount taken. Without a chosen row
// the result is WriteFailed with a held value of 0, which callers must not show as a balance.
SkillPayResult SkillScene::BuyUpgradeSkill(int price, SkillCurrency currency, int paid) {
    const int index = ChosenIndex();
    if (index < 0) return {SkillPayStatus::WriteFailed, 0};
    DataSkill& skill = ListSkillHero[static_cast<size_t>(index)];
    // The upgrade is prepared on a copy, so a failed payment leaves nothing to roll back in the
    // list.
    const DataSkill upgraded = UpgradedSkill(skill, price);
    MaxSkillResult atMax;
    if (upgraded.SkillLv == kSkillMaxLv) atMax = SkillScreenMaxSkill(ListSkillHero, skill.Mode, CurrentHero.HeroLv);
    // An announced form also has a NextId, but it stays locked until bought, so 0 is passed and
    // the store opens no row.
    const int unlockId = atMax.Outcome == MaxSkillOutcome::UnlockNext ? atMax.NextId : 0;

    const SkillPayResult result = ApplySkillUpgrade(upgraded, unlockId, currency, paid);
    if (result.status != SkillPayStatus::Paid) {
        // Nothing was stored: the row stays as it was, its choice with it.
        ChangeData(PageOffset);
        if (result.status == SkillPayStatus::WriteFailed) ShowNotSaved();
        return result;
    }
    PlayEffect(IsMusic, "PaidCoin.mp3");
    skill = upgraded;
    switch (atMax.Outcome) {
        case MaxSkillOutcome::NeedHeroLv:
            SetReason(BoxReason::NeedHeroLv);
            ShowMessage(true);
            break;
        case MaxSkillOutcome::UnlockNext:
            // Repeats in memory the unlock just committed, so that ChangeData below can show the
            // next skill as open.
            for (DataSkill& record : ListSkillHero) {
                if (record.ID == unlockId) record.Unlock = "No";
            }
            [[fallthrough]];
        case MaxSkillOutcome::AnnounceNext:
            PlayEffect(IsMusic, "Warning.mp3");
            SetReason(BoxReason::NewSkill);
            ShowMessage(true);
            break;
        case MaxSkillOutcome::Nothing:
            break;
    }
    ChangeData(PageOffset);
    return result;
}

void SkillScene::BuySkillVyx() {
    AdmobHelper::TapTic();
    if (!CanPay(Gems, kVyxGemPrice)) {
        ShowShortage(true);
        return;
    }
    // The offer is taken away before the payment; ChangeData at the end brings it back if the form
    // is still for sale.
    Holds.Show(BtBuySkillVyx, false);
    SpriteVyxGemBar->setVisible(false);
    LbVyxGemPrice->setVisible(false);
    const char* form = IsBuyVyx4 ? "KethariVyx4" : "KethariVyx5";
    std::vector<int> ids;
    for (const DataSkill& skill : ListSkillHero) {
        // "Yes" means still locked. The rows are gathered by name because a form may have several,
        // and the store opens them together or not at all.
        if (skill.SkillName == form && skill.Unlock == "Yes") ids.push_back(skill.ID);
    }
    const SkillPayResult paid = ApplyBuySkillVyx(ids, kVyxGemPrice);
    if (paid.status == SkillPayStatus::Paid) {
        for (DataSkill& skill : ListSkillHero) {
            if (skill.SkillName == form && skill.Unlock == "Yes") skill.Unlock = "No";
        }
        Gems = paid.held;
        Money.SetGems(Gems);
        PlayEffect(IsMusic, "Warning.mp3");
        SetReason(BoxReason::NewSkill);
        ShowMessage(true);
    } else if (paid.status == SkillPayStatus::NotEnough) {
        Gems = paid.held;
        Money.SetGems(Gems);
        ShowShortage(true);
    } else {
        ShowNotSaved();
    }
    ChangeData(PageOffset);
}
