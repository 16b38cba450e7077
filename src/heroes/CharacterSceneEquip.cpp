/*
 * Puts items on the hero, takes them off and upgrades them for honors or gems. A change is first
 * planned as new item and hero rows, then stored, and copied into Item, Hero and the lists only
 * once the write succeeds, so a refused write leaves those records as they were. The redraw reads
 * them and so has to come after the copying. An upgrade takes two presses: UpgradeClick opens the
 * payment pair with a preview, then HonorClick or GemClick pays through BuyUpgrade and
 * UpgradeItem.
 */
#include "common/DesignNodes.h"
#include "common/ItemPrice.h"
#include "common/NotSaved.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "heroes/CharacterScene.h"
#include "heroes/CharacterSceneRules.h"
#include "heroes/CharacterSceneStore.h"

using namespace design_nodes;

namespace {

// The record in `list` with the same ID as `row`, replaced by `row`.
template <class Row>
void Replace(std::vector<Row>& list, const Row& row) {
    // Matching entries are overwritten in place, so the list keeps its order; a row whose ID is
    // not in the list is not appended.
    for (Row& entry : list) {
        if (entry.ID == row.ID) entry = row;
    }
}

}  // namespace

bool CharacterScene::EquipItemHero() {
    // Without a row for CurrentHeroName, Hero is just a default record, so the plan stays empty
    // and nothing is written.
    const std::vector<WearStep> steps = heroFound_ ? PlanEquip(Hero, Item.ID, ListItem) : std::vector<WearStep>{};
    if (steps.empty()) {
        engine::log("CharacterScene: item %d cannot be put on \"%s\"", Item.ID, CurrentHeroName.c_str());
        return false;
    }
    if (!ApplyWear(steps)) {
        ShowNotSaved();
        return false;
    }
    // A swap can take more than one step, so the item row of each is copied. The hero rows go in
    // the same order, which leaves the last one in ListHero.
    for (const WearStep& step : steps) {
        Replace(ListItem, step.item);
        Replace(ListHero, step.hero);
    }
    Hero = steps.back().hero;
    SetPostionDrop(steps.back().slot);
    return true;
}

bool CharacterScene::DropItemHeroByItemId(int itemId) {
    const std::vector<WearStep> steps = PlanRemove(Hero, itemId, ListItem);
    if (steps.empty()) {
        engine::log("CharacterScene: item %d is not worn by \"%s\"", itemId, CurrentHeroName.c_str());
        return false;
    }
    if (!ApplyWear(steps)) {
        ShowNotSaved();
        return false;
    }
    Replace(ListItem, steps.back().item);
    Replace(ListHero, steps.back().hero);
    Hero = steps.back().hero;
    return true;
}

void CharacterScene::EquipClick() {
    PlayClick();
    // Taking off what the slot holds is part of the same stored change.
    const bool equipped = EquipItemHero();
    // Hiding and redrawing happen after a failure too: the records did not change, so the item is
    // drawn as still unworn.
    Holds.Show(BtEquip, false);
    RefreshAfterWear();
    if (!equipped) return;
    if (TutorialStep == kTutorialSelectItem) {
        // The refresh offers Upgrade at once; the lesson holds it until its
        // hint points at it.
        Holds.HoldAll(kLessonHold);
        TutorialStep = kTutorialUpgradeItem;
        SetTutorial();
    } else {
        Holds.Show(BtDrop, true);
    }
}

void CharacterScene::DropClick() {
    PlayClick();
    DropItemHeroByItemId(GetItemHeroIdByType());
    Holds.Show(BtDrop, false);
    SpSelectSlot->setVisible(false);
    RefreshAfterWear();
}

// ChangeItemHero redraws the slots from Hero, and GetSortData must rebuild the list before
// GetDataInRange draws it. ChangeItemDetail comes last because it measures the gains against what
// the slot holds now and brings back the upgrade row hidden above.
void CharacterScene::RefreshAfterWear() {
    ResetUpStatHero();
    ChangeItemHero();
    GetSortData();
    GetDataInRange();
    ShowUpgradeButtons(false);
    ResetUpgrade(false);
    RefreshHeroStats();
    ChangeItemDetail(Item.ID);
}

bool CharacterScene::CheckUpgradeItem() const {
    return CanUpgrade(Item);
}

int CharacterScene::GetMoneyUpItem() const {
    return UpgradePriceOf(Item);
}

void CharacterScene::UpgradeClick() {
    PlayClick();
    // BtUpgrade goes away so that the preview is made once: for an unworn item ChangeItemAdd adds
    // the increments to the stored gains, and a second press would add them again.
    // ChangeItemDetail offers the button anew.
    Holds.Show(BtUpgrade, false);
    ShowUpgradeButtons(true);
    ChangeItemAdd();
    if (TutorialStep == kTutorialUpgradeItem) {
        Tutorial.MoveTarget("BlankBt.png", {457 - 667, 434 - 384}, 1.0f, {477 - 667, 396 - 384});
        Holds.HoldAllExcept(kLessonHold, {BtHonor});
    }
}

bool CharacterScene::UpgradeItem(bool withGems) {
    // An empty slot also returns ID 0, so without this check a missing item would count as worn
    // below.
    if (Item.ID == 0 || !CheckUpgradeItem()) return false;
    const std::optional<int> slot = EquipSlotIndex(Item.ItemType);
    const bool worn = slot && SlotItemId(Hero, *slot) == Item.ID;
    const UpgradePlan current{Item, worn ? std::optional<DataHero>(Hero) : std::nullopt};
    const UpgradePlan plan = PlanUpgrade(current.item, current.hero);
    const int price = withGems ? ItemGemPrice(UpgradePrice) : UpgradePrice;
    const UpgradeResult result = ApplyUpgrade(plan, withGems ? UpgradeCurrency::Gems : UpgradeCurrency::Honors, price);
    // The held amount is copied before the status is looked at, so the counter follows what
    // ApplyUpgrade reports even when the upgrade is refused.
    if (withGems) {
        Gems = result.held;
        Money.SetGems(Gems);
    } else {
        Honors = result.held;
        Money.SetHonors(Honors);
    }
    if (result.status == UpgradeStatus::NotEnough) ShowShortage(withGems);
    if (result.status == UpgradeStatus::WriteFailed) ShowNotSaved();
    if (result.status != UpgradeStatus::Paid) return false;
    Item = plan.item;
    Replace(ListItem, plan.item);
    Replace(ListItemSort, plan.item);
    if (plan.hero) {
        Hero = *plan.hero;
        Replace(ListHero, Hero);
    }
    RefreshHeroStats();
    return true;
}

void CharacterScene::HonorClick() {
    PlayClick();
    if (!BuyUpgrade(false)) {
        ChangeItemDetail(Item.ID);
        // The payment pair has closed: the lesson points at Upgrade again.
        if (TutorialStep == kTutorialUpgradeItem && Tutorial.IsBuilt()) TutorialPointsAtUpgrade();
        return;
    }
    if (TutorialStep == kTutorialUpgradeItem) {
        // The upgrade is stored whatever becomes of the step; a step that
        // was not stored is logged, and the lesson starts again next time.
        ApplyEquipTutorialStep(kTutorialClose);
        TutorialStep = kTutorialClose;
        SetTutorial();
    }
    ChangeItemDetail(Item.ID);
}

void CharacterScene::GemClick() {
    PlayClick();
    BuyUpgrade(true);
    ChangeItemDetail(Item.ID);
}

bool CharacterScene::BuyUpgrade(bool withGems) {
    // This is an early answer from the screen's own copies; ApplyUpgrade can still report
    // NotEnough. An exact amount is enough: 200 honors pay a price of 200, 199 do not.
    const int held = withGems ? Gems : Honors;
    const int price = withGems ? ItemGemPrice(UpgradePrice) : UpgradePrice;
    if (held < price) {
        ShowShortage(withGems);
        return false;
    }
    return UpgradeItem(withGems);
}

// The leading :: below picks the free function; the plain name would find this member, which takes
// no arguments.
void CharacterScene::ShowNotSaved() {
    Reason = BoxReason::NotSaved;
    ::ShowNotSaved(Message, NotSavedLook{.isMusic = IsMusic, .leaving = &leaving_});
}

void CharacterScene::ShowShortage(bool gems) {
    Reason = gems ? BoxReason::GemsShort : BoxReason::HonorsShort;
    Message.Line1->setString(gems ? "Not Enough Gems !!!" : "Not Enough Honors !!!");
    Message.Line2->setString(gems ? "Do You Want Buy More Gems?" : "Do You Want Buy More Honors?");
    ShowMessage(true);
}
