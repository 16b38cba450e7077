// The mixing screen's star options, grid and five mix slots.
#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "common/AdmobHelper.h"
#include "common/DesignSize.h"
#include "common/PlainName.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "items/ItemNodes.h"
#include "items/MixItemScene.h"
#include "items/WorkshopFrame.h"

using namespace items;

namespace {
constexpr char kSelectSound[] = "Select.mp3";

// The price display's nodes and sizes: after a reset, settled, swollen, at rest.
struct PriceSizes {
    // Each pair is a width scale and a height scale.
    float reset[2];
    float settle[2];
    float swell[2];
    float end[2];
};
constexpr PriceSizes kRateSizes = {{2, 1.95f}, {0.65f, 0.6f}, {0.7f, 0.65f}, {0.65f, 0.6f}};
constexpr PriceSizes kRateValueSizes = {{2.2f, 2.1f}, {0.85f, 0.75f}, {0.9f, 0.8f}, {0.85f, 0.75f}};
constexpr PriceSizes kPriceSizes = {{2.2f, 2.1f}, {0.65f, 0.6f}, {0.7f, 0.65f}, {0.65f, 0.6f}};
constexpr PriceSizes kCostSizes = {{2, 1.95f}, {0.85f, 0.75f}, {0.9f, 0.8f}, {0.85f, 0.7f}};
constexpr PriceSizes kIconSizes = {{2.1f, 2.1f}, {0.65f, 0.65f}, {0.7f, 0.7f}, {0.65f, 0.65f}};

// Pairs each node with its sizes, so that PriceReset and PricePopIn walk the same five. The
// pointers stay valid after the return because the size constants last as long as the program.
std::array<std::pair<engine::Node*, const PriceSizes*>, 5> PriceNodes(const MixItemScene& mix) {
    return {{{mix.LbRate, &kRateSizes},
             {mix.LbRateValue, &kRateValueSizes},
             {mix.LbPrice, &kPriceSizes},
             {mix.LbCost, &kCostSizes},
             {mix.CostStarBar, &kIconSizes}}};
}
}  // namespace

// No field stores the chosen star: the visibility of the option buttons is the state. Hiding one
// for another reason would change which star is priced and mixed.
int MixItemScene::ChosenOption() const {
    for (int option = 1; option <= 4; ++option) {
        const engine::MenuItemImage* button = BtItemMenus[option - 1];
        if (button != nullptr && !button->isVisible()) return option;
    }
    return 0;
}

bool MixItemScene::OffersSelect() const {
    // Five-star items (no option chosen) have no higher star to be mixed into.
    if (ChosenOption() == 0) return false;
    // One empty slot anywhere is enough, also a gap left by a drop: ids 7, 0, 9, 4, 2 still allow
    // a pick.
    for (int id : MixItemIds) {
        if (id == 0) return true;
    }
    return false;
}

// Hands over the slots' ids along with the star, zeros for empty slots included, so MixItemIds
// must be up to date before the call.
void MixItemScene::GetSortData(int star) {
    Grid.SetList(SortMixList(ListDataItem, star, std::vector<int>(MixItemIds.begin(), MixItemIds.end())));
}

void MixItemScene::TapLeftClick() {
    PlayClickSound(IsMusic);
    Grid.TapLeft();
}

void MixItemScene::TapRightClick() {
    PlayClickSound(IsMusic);
    Grid.TapRight();
}

void MixItemScene::ItemClick(int slot) {
    PickGridSlot(Grid, slot, IsMusic, OffersSelect());
}

DataItem MixItemScene::GetItemById(int id) const {
    return ItemById(ListDataItem, id);
}

// Looks up the grade of each of the five items and prices them for the chosen star. The leading ::
// is needed because this method hides the free function of the same name.
void MixItemScene::getRateMix(int id1, int id2, int id3, int id4, int id5) {
    std::array<std::string, kMixSlots> grades;
    const int ids[] = {id1, id2, id3, id4, id5};
    for (size_t slot = 0; slot < grades.size(); ++slot) grades[slot] = GetItemById(ids[slot]).ItemLv;
    const WorkshopQuote quote = ::getRateMix(grades, ChosenOption());
    MixRate = quote.rate;
    MixCost = quote.cost;
}

// Clears only the mark of the slot tapped for a drop; what the slots hold is in MixItemIds.
void MixItemScene::ResetSelectItem() {
    IsMixSlot.fill(false);
}

// Sends away the last mix's outcome. Both parts ask for visibility first, so a call with nothing
// on show does nothing.
void MixItemScene::ResultCleanUp() {
    const DesignSize frame = DesignSize::Current();
    engine::Sprite* centre = MixSlotImages[2];
    if (centre != nullptr && centre->isVisible()) {
        // The picture is hidden once it has faded and shrunk, and only then regains its opacity
        // and its size of 0.55. Without that last step, the next item put into slot 2 would be
        // shown at size zero.
        centre->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeOut::create(0.2f), engine::ScaleTo::create(0.2f, 0.0f, 0.0f)),
            engine::DelayTime::create(0.2f), engine::CallFunc::create([centre] { centre->setVisible(false); }),
            engine::Spawn::create(engine::FadeIn::create(0.01f), frame.ScaleTo(0.01f, 0.55f))));
    }
    if (LbSuccess != nullptr && LbSuccess->isVisible()) {
        LbSuccess->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeOut::create(0.2f), frame.ScaleTo(0.2f, 10.0f, 9.0f)),
            engine::DelayTime::create(0.2f)));
    }
}

// The fade comes before the scaling, so the jump back to the large size isn't seen.
void MixItemScene::PriceReset() {
    const DesignSize frame = DesignSize::Current();
    for (const auto& [node, sizes] : PriceNodes(*this)) {
        Run(node, engine::Sequence::create(engine::FadeOut::create(0.1f),
                                           frame.ScaleTo(0.1f, sizes->reset[0], sizes->reset[1])));
    }
}

void MixItemScene::PricePopIn() {
    const DesignSize frame = DesignSize::Current();
    for (const auto& [node, sizes] : PriceNodes(*this)) {
        Run(node, engine::Sequence::create(
                      engine::Spawn::create(engine::FadeIn::create(0.2f),
                                            frame.ScaleTo(0.2f, sizes->settle[0], sizes->settle[1])),
                      engine::DelayTime::create(0.1f), frame.ScaleTo(0.2f, sizes->swell[0], sizes->swell[1]),
                      frame.ScaleTo(0.03f, sizes->end[0], sizes->end[1])));
    }
}

void MixItemScene::ResetItemMenu() {
    // Has to come before the ids are cleared: with slot 2 empty, a picture there is the last
    // outcome, but with an id there it is an item still waiting to be mixed.
    if (MixItemIds[2] == 0) ResultCleanUp();
    for (engine::MenuItemImage* option : BtItemMenus) Holds.Show(option, true);
    ResetSelectItem();
    for (engine::Sprite* picture : MixSlotImages) {
        if (picture != nullptr) picture->setVisible(false);
    }
    Holds.Show(BtMix, false);
    if (MixButtonImage != nullptr) MixButtonImage->setVisible(false);
    MixItemIds.fill(0);
    PriceReset();
}

void MixItemScene::ItemMenuClick(int option) {
    if (option < 1 || option > 4) return;
    PlayClickSound(IsMusic);
    ResetItemMenu();
    // Follows ResetItemMenu, which shows all four options; the other way round no option would
    // stay chosen.
    Holds.Show(BtItemMenus[option - 1], false);
    GetSortData(option);
    Grid.GetDataInRange();
    if (const DataItem* first = Grid.ItemAt(0)) {
        Grid.SelectedItem = *first;
        Grid.SetPostionSelect(0, OffersSelect());
        return;
    }
    // A star without items leaves nothing to frame or offer, so the frame and the pop-up go.
    if (Grid.SelectFrame != nullptr) Grid.SelectFrame->setVisible(false);
    Grid.HidePopup();
}

void MixItemScene::ItemMixClick(int slot) {
    // The range is tested before the slot is read, and a tap on an empty slot ends here without a
    // sound.
    if (slot < 0 || slot >= kMixSlots || MixItemIds[slot] < 1) return;
    AdmobHelper::TapTic();
    ResetSelectItem();
    // DropItemClick looks for this mark. Clearing the others first keeps it on one slot.
    IsMixSlot[slot] = true;
    PlayEffect(IsMusic, kSelectSound);
    Grid.OfferDrop(GetItemById(MixItemIds[slot]), 442.0f + 185.0f * static_cast<float>(slot), 534);
}

void MixItemScene::SelectItemClick() {
    PlayEffectAndTap(IsMusic, kSelectSound);
    // A yes here also means that one slot is empty, so the search below stops before kMixSlots and
    // the slot is a valid index.
    if (!OffersSelect()) return;
    int slot = 0;
    while (slot < kMixSlots && MixItemIds[slot] != 0) ++slot;
    const DataItem item = Grid.SelectedItem;
    // The first pick after a mix clears the old outcome; a filled slot 2 means its picture belongs
    // to the current choice.
    if (slot == 0 && MixItemIds[2] == 0) ResultCleanUp();
    MixItemIds[slot] = item.ID;
    if (engine::Sprite* picture = MixSlotImages[slot]) {
        picture->setVisible(true);
        picture->setTexture(StoredPicture(item.ItemImage, "MixItem"));
    }
    Holds.Own(BtMixSlots[slot], true);
    // Only the pick that leaves no zero gets a quote and brings up the mix button.
    if (std::find(MixItemIds.begin(), MixItemIds.end(), 0) == MixItemIds.end()) {
        getRateMix(MixItemIds[0], MixItemIds[1], MixItemIds[2], MixItemIds[3], MixItemIds[4]);
        Holds.Show(BtMix, true);
        if (MixButtonImage != nullptr) MixButtonImage->setVisible(true);
        SetText(LbRateValue, std::to_string(MixRate) + "%");
        SetText(LbCost, std::to_string(MixCost));
        PricePopIn();
    }
    Grid.TakeOut(item.ID);
}

void MixItemScene::DropItemClick() {
    PlayEffectAndTap(IsMusic, kSelectSound);
    Holds.Show(Grid.BtDropItem, false);
    for (int slot = 0; slot < kMixSlots; ++slot) {
        if (!IsMixSlot[slot]) continue;
        if (MixItemIds[slot] >= 1) {
            // The other items keep their places. Dropping slot 1 from 7, 8, 9, 0, 0 leaves 7, 0,
            // 9, 0, 0, and the next pick fills slot 1 again.
            MixItemIds[slot] = 0;
            Holds.Own(BtMixSlots[slot], false);
            if (MixSlotImages[slot] != nullptr) MixSlotImages[slot]->setVisible(false);
        }
        break;
    }
    // A quote holds for five items only, so the rate and cost go back to their neutral values.
    MixRate = 100;
    MixCost = 0;
    SetText(LbRateValue, "100%");
    SetText(LbCost, "0");
    // The list is made after the slot was emptied, because GetSortData passes on the ids still in
    // the slots.
    GetSortData(Grid.SelectedItem.ItemStar);
    Grid.SelectOnItsPage(Grid.SelectedItem.ID, OffersSelect());
    Grid.GetDataInRange();
    PriceReset();
    Holds.Show(BtMix, false);
    if (MixButtonImage != nullptr) MixButtonImage->setVisible(false);
}
