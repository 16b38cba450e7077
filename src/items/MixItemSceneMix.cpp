// The mix: decided, paid and stored at the tap; the sequence shows it.
#include <algorithm>

#include "common/DesignNodes.h"
#include "common/DesignSize.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "items/ItemNodes.h"
#include "items/MixItemScene.h"
#include "items/WorkshopFrame.h"
#include "items/WorkshopStore.h"

using namespace items;

namespace {
constexpr float kRowY = 534;
// The x of the middle slot: SlotX(2) is 442 + 185 * 2 = 812, so the outer slots gather on slot 2.
constexpr float kCentreX = 812;

// Slots 0 to 4 stand at 442, 627, 812, 997 and 1182. The value has to match MixSlotX, which placed
// the buttons, or they return to other places than they left.
float SlotX(int slot) {
    return 442.0f + 185.0f * static_cast<float>(slot);
}

// One full turn takes 0.27 s and the action never ends by itself, so whoever starts it relies on a
// later stopAllActions and a rotation reset.
engine::Action* SpinForever() {
    return engine::RepeatForever::create(engine::RotateBy::create(0.27f, -360.0f));
}
}  // namespace

// Checks first, then rolls, pays and stores, and only then touches the panel. Each early return
// leaves the five slots filled, so the same mix can be tapped again.
void MixItemScene::MixBtClick() {
    PlayClickSound(IsMusic);
    if (std::any_of(MixItemIds.begin(), MixItemIds.end(), [](int id) { return id < 1; })) return;
    const std::optional<int> star = MixedStar(ChosenOption());
    if (!star) return;
    // A quick check against the screen's own copy of the honors. The store gives its own answer
    // below, and its honors then replace this copy.
    if (Honors < MixCost) {
        OpenNotice(Notice::NotEnoughHonors);
        return;
    }
    std::optional<DataItem> made;
    // Grade and type are drawn only after a successful roll. They go into separate locals because
    // C++ leaves the order of evaluating call arguments open, and the draws must keep their order.
    // A failed roll leaves made empty, but the work is still applied: the items and the cost go
    // either way.
    if (RollSucceeds(MixRate, Draw)) {
        const int gradeDraw = Draw(0, 2);
        const int typeDraw = Draw(0, 5);
        made = MakeMixedItem(*star, gradeDraw, typeDraw);
    }
    const std::vector<int> used(MixItemIds.begin(), MixItemIds.end());
    const WorkshopResult result = ApplyWorkshop(ListDataItem, ListDataHero, used, MixCost, made);
    if (result.outcome == WorkshopOutcome::NotEnoughHonors) {
        ShowWorkshopHonors(*this, result.honors);
        OpenNotice(Notice::NotEnoughHonors);
        return;
    }
    if (result.outcome == WorkshopOutcome::Failed) {
        OpenNotice(Notice::WorkFailed);
        return;
    }
    // From here the lists are those read back after the work, while MixItemIds keeps the five used
    // ids until EndMixSequence clears them.
    TakeWorkshopResult(*this, result);
    // The five items are used up: no drop gives one back during the sequence.
    Holds.Show(Grid.BtDropItem, false);
    IsMixSuccess = result.outcome == WorkshopOutcome::Made;
    // The result is local to this tap, but the outcome is shown seconds later, so the id and
    // picture are kept in members.
    MadeId = IsMixSuccess ? result.made.ID : 0;
    MadePicture = IsMixSuccess ? result.made.ItemImage : std::string();
    // A star option would run ResetItemMenu, which empties the slots and hides the pictures that
    // the sequence is moving.
    ButtonHolds::Buttons held = Inputs();
    held.insert(held.end(), BtItemMenus.begin(), BtItemMenus.end());
    held.push_back(Grid.BtDropItem);
    Holds.Hold(kMixHold, held);
    Holds.Show(BtMix, false);
    if (MixButtonImage != nullptr) MixButtonImage->setVisible(false);
    PriceReset();
    StartMixSequence();
}

void MixItemScene::StartMixSequence() {
    auto spin = [this](std::initializer_list<int> slots) {
        // The slots are copied into a vector because the array behind an initializer_list is gone
        // by the time the callback runs.
        return engine::CallFunc::create([this, slots = std::vector<int>(slots)] {
            for (int slot : slots) {
                Run(BtMixSlots[slot], SpinForever());
                Run(MixSlotImages[slot], SpinForever());
            }
        });
    };
    auto gather = engine::CallFunc::create([this] {
        const DesignSize frame = DesignSize::Current();
        const std::pair<int, float> moves[] = {{0, 0.4f}, {1, 0.4f}, {3, 0.5f}, {4, 0.5f}};
        for (const auto& [slot, seconds] : moves) {
            Run(BtMixSlots[slot], engine::MoveTo::create(seconds, frame.Point(kCentreX, kRowY)));
            Run(MixSlotImages[slot], frame.ScaleTo(0.15f, 0.0f));
        }
    });
    auto settleCentre = engine::CallFunc::create([this] {
        if (BtMixSlots[2] != nullptr) {
            // Stopping the spin freezes the angle wherever it is, so the rotation is set back too.
            // The picture then shrinks in 0.3 s, inside the 0.4 s left before ShowMixOutcome
            // changes it.
            BtMixSlots[2]->stopAllActions();
            BtMixSlots[2]->setRotation(0);
        }
        if (MixSlotImages[2] != nullptr) {
            MixSlotImages[2]->stopAllActions();
            MixSlotImages[2]->setRotation(0);
            MixSlotImages[2]->runAction(design_nodes::ScaleToDesign(0.3f, 0.0f));
        }
    });
    runAction(engine::Sequence::create(
        spin({0, 4}), engine::DelayTime::create(0.5f), spin({1, 3}), engine::DelayTime::create(0.5f), spin({2}),
        engine::DelayTime::create(0.5f), gather, engine::DelayTime::create(2.5f), settleCentre,
        engine::DelayTime::create(0.4f), engine::CallFunc::create([this] { ShowMixOutcome(); }),
        engine::DelayTime::create(1.5f), engine::CallFunc::create([this] { EndMixSequence(); })));
}

void MixItemScene::ShowMixOutcome() {
    const DesignSize frame = DesignSize::Current();
    const std::pair<int, float> returns[] = {{0, 0.4f}, {1, 0.4f}, {3, 0.5f}, {4, 0.5f}};
    for (const auto& [slot, seconds] : returns) {
        for (engine::Node* node :
             {static_cast<engine::Node*>(BtMixSlots[slot]), static_cast<engine::Node*>(MixSlotImages[slot])}) {
            if (node != nullptr) node->stopAllActions();
        }
        if (BtMixSlots[slot] != nullptr) BtMixSlots[slot]->setRotation(0);
        Run(BtMixSlots[slot], engine::MoveTo::create(seconds, frame.Point(SlotX(slot), kRowY + 2)));
    }
    engine::Sprite* centre = MixSlotImages[2];
    if (IsMixSuccess) {
        SetText(LbSuccess, "Success");
        if (centre != nullptr) {
            centre->setTexture(MadePicture);
            // 1.2 + 0.35 s runs slightly past EndMixSequence at 1.5 s, which leaves slot 2's
            // picture alone, so the growth can finish.
            centre->runAction(engine::Sequence::create(engine::DelayTime::create(1.2f), frame.ScaleTo(0.35f, 1.05f)));
        }
    } else {
        SetText(LbSuccess, "Craft Fail");
        if (centre != nullptr) {
            // The picture was shrunk to nothing; it regains its built size out of sight, ready for
            // the next item put into this slot.
            centre->runAction(frame.ScaleTo(0.1f, 0.55f));
            centre->setVisible(false);
        }
    }
    if (LbSuccess != nullptr) {
        LbSuccess->setVisible(true);
        LbSuccess->runAction(engine::Sequence::create(
            engine::DelayTime::create(1.5f),
            engine::Spawn::create(engine::FadeIn::create(0.2f), frame.ScaleTo(0.2f, 0.85f, 0.75f)),
            engine::DelayTime::create(0.1f), frame.ScaleTo(0.2f, 0.95f, 0.85f), frame.ScaleTo(0.03f, 0.85f, 0.75f)));
    }
}

// Puts the panel back and chooses what the grid shows next. The ids are cleared before the list is
// made and before OffersSelect is asked, since both read them.
void MixItemScene::EndMixSequence() {
    const DesignSize frame = DesignSize::Current();
    for (int slot : {0, 1, 3, 4}) {
        engine::Sprite* picture = MixSlotImages[slot];
        if (picture == nullptr) continue;
        picture->setRotation(0);
        PlaceAtPoint(picture, SlotX(slot), 537.5f);
        picture->runAction(frame.ScaleTo(0.1f, 0.55f));
        picture->setVisible(false);
    }
    ResetSelectItem();
    MixItemIds.fill(0);
    MixRate = 100;
    SetText(LbRateValue, "100%");
    // The five slots are back as the screen was built: empty, and answering a tap.
    Holds.Own(ButtonHolds::Buttons(BtMixSlots.begin(), BtMixSlots.end()), true);
    Holds.Release(kMixHold);
    if (const int option = ChosenOption(); option != 0) GetSortData(option);
    if (IsMixSuccess) {
        Grid.SelectedItem = GetItemById(MadeId);
        GetSortData(Grid.SelectedItem.ItemStar);
        // All four options are shown before one is hidden, because ChosenOption takes the first
        // hidden button. A made three-star item hides option 3; a five-star one hides none, so
        // OffersSelect then refuses.
        for (engine::MenuItemImage* button : BtItemMenus) Holds.Show(button, true);
        ResetSelectItem();
        const int star = Grid.SelectedItem.ItemStar;
        if (star >= 1 && star <= 4) Holds.Show(BtItemMenus[star - 1], false);
        IsMixSuccess = false;
    } else if (const DataItem* first = Grid.ItemAt(0)) {
        Grid.SelectedItem = *first;
    }
    Grid.SelectOnItsPage(Grid.SelectedItem.ID, OffersSelect());
    Grid.GetDataInRange();
    Grid.ChangeItemDetail();
}
