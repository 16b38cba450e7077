// The craft: decided, paid and stored at the tap; the sequence shows it.
#include "common/AdmobHelper.h"
#include "common/DesignNodes.h"
#include "common/DesignSize.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "items/CraftScene.h"
#include "items/ItemNodes.h"
#include "items/WorkshopFrame.h"
#include "items/WorkshopRules.h"
#include "items/WorkshopStore.h"

using namespace items;

namespace {
engine::Action* SpinForever() {
    // One full turn every 0.27 s, with no end of its own: ResetCraftPictures has to stop it.
    return engine::RepeatForever::create(engine::RotateBy::create(0.27f, -360.0f));
}

// The target is midway between the two slots: (512 + 1112) / 2 = 812.
engine::FiniteTimeAction* MoveToCentre(float delay) {
    return engine::Sequence::create(engine::DelayTime::create(delay),
                                    engine::MoveTo::create(0.4f, DesignSize::Current().Point(812, 519)));
}

engine::FiniteTimeAction* ShrinkAway() {
    return engine::Spawn::create(design_nodes::ScaleToDesign(0.7f, 0.0f), engine::FadeOut::create(0.6f));
}

}  // namespace

// Checks, rolls, stores and only then animates. Each refusal returns before the craft hold is
// taken and leaves both slot IDs alone, so the player can try again with the same pair.
void CraftScene::CraftItemClick() {
    // An ID of 0 marks an empty slot; both must be filled.
    if (CraftItemId1 < 1 || CraftItemId2 < 1) return;
    Holds.Show(Grid.BtDropItem, false);
    const DataItem primary = GetItemById(CraftItemId1);
    // The grade is tested before the honors, so a primary with no next grade is reported as such
    // even when honors are short too.
    const std::optional<std::string> grade = NextCraftGrade(primary.ItemLv);
    auto refuse = [this](Notice notice) {
        PlayEffect(IsMusic, "Warning.mp3");
        OpenNotice(notice);
        AdmobHelper::TapTic();
    };
    if (!grade) return refuse(Notice::CannotCraft);
    // This compares with the screen's copy of the honors. ApplyWorkshop can still answer that they
    // do not suffice, and the shown figure is then corrected before the refusal.
    if (Honors < CraftCost) return refuse(Notice::NotEnoughHonors);

    // The roll comes before the payment so that one call can store the whole outcome. An empty
    // `made` stands for a failed roll: the cost and both item IDs are passed on all the same.
    const bool success = RollSucceeds(CraftRate, Draw);
    std::optional<DataItem> made;
    if (success) made = MakeCraftedItem(primary, *grade);
    const WorkshopResult result =
        ApplyWorkshop(ListDataItem, ListDataHero, {CraftItemId1, CraftItemId2}, CraftCost, made);
    if (result.outcome == WorkshopOutcome::NotEnoughHonors) {
        ShowWorkshopHonors(*this, result.honors);
        return refuse(Notice::NotEnoughHonors);
    }
    if (result.outcome == WorkshopOutcome::Failed) return refuse(Notice::WorkFailed);

    PlayEffect(IsMusic, "PaidCoin.mp3");
    TakeWorkshopResult(*this, result);
    IsCraftSuccess = result.outcome == WorkshopOutcome::Made;
    MadeId = IsCraftSuccess ? result.made.ID : 0;
    // The picture is set now and faded in later by ShowCraftOutcome; after a failed roll it keeps
    // its old texture and is not faded in.
    if (IsCraftSuccess && CraftResultImage != nullptr) CraftResultImage->setTexture(result.made.ItemImage);
    // Inputs() leaves out the drop button, so it is added here. EndCraftSequence releases this
    // hold.
    ButtonHolds::Buttons held = Inputs();
    held.push_back(Grid.BtDropItem);
    Holds.Hold(kCraftHold, held);
    StartCraftSequence();
    AdmobHelper::TapTic();
}

void CraftScene::StartCraftSequence() {
    for (engine::Node* caption : {LbPrimary, LbMaterial}) Run(caption, engine::FadeOut::create(0.3f));
    // The three actions run side by side on each picture. The shrink ends at 0.7 s and the move at
    // 0.8 s, so the picture has vanished just before it reaches the centre.
    for (engine::Sprite* picture : {CraftSlotImage1, CraftSlotImage2}) {
        Run(picture, SpinForever());
        Run(picture, ShrinkAway());
        Run(picture, MoveToCentre(0.4f));
    }
    for (engine::MenuItemImage* slot : {BtCraftSlot1, BtCraftSlot2}) {
        Run(slot, engine::Sequence::create(engine::DelayTime::create(0.1f), ShrinkAway()));
        Run(slot, MoveToCentre(0.4f));
    }
    const DesignSize frame = DesignSize::Current();
    auto fadeOutRate = [this] {
        PlayEffect(IsMusic, "MixItem.mp3");
        Run(EffectCraftItem, SpinForever());
        for (engine::Node* node : {static_cast<engine::Node*>(LbRate), static_cast<engine::Node*>(LbRateValue),
                                   static_cast<engine::Node*>(LbCost), static_cast<engine::Node*>(CostStarBar)}) {
            Run(node, engine::FadeOut::create(1.7f));
        }
    };
    // This sequence is the clock of the whole show. The spawn lasts as long as its longer part,
    // 0.7 s, so the rate fades at 0.35 + 0.7 + 0.2 = 1.25 s, the outcome comes at 3.25 s, the
    // reset at 4.75 s and the end at 6.75 s. Stopping the bar's actions midway would skip
    // EndCraftSequence and leave the buttons held.
    Run(BarCraftItem, engine::Sequence::create(
                          engine::DelayTime::create(0.35f),
                          engine::Spawn::create(frame.ScaleTo(0.7f, 0.0f, 1.0f), engine::FadeOut::create(0.4f)),
                          engine::DelayTime::create(0.2f), engine::CallFunc::create(fadeOutRate),
                          engine::DelayTime::create(2.0f), engine::CallFunc::create([this] { ShowCraftOutcome(); }),
                          engine::DelayTime::create(1.5f), engine::CallFunc::create([this] { ResetCraftPictures(); }),
                          engine::DelayTime::create(2.0f), engine::CallFunc::create([this] { EndCraftSequence(); })));
}

// On success the result picture is fully in after 0.7 + 0.5 = 1.2 s. The caption follows at 1.5 s
// and settles at about 2.03 s, well before EndCraftSequence fades it 3.5 s after this call.
void CraftScene::ShowCraftOutcome() {
    const DesignSize frame = DesignSize::Current();
    if (IsCraftSuccess) {
        SetText(LbSuccess, "Success");
        Run(CraftResultImage,
            engine::Sequence::create(engine::DelayTime::create(0.7f),
                                     engine::Spawn::create(engine::FadeIn::create(0.5f), frame.ScaleTo(0.5f, 0.85f)),
                                     engine::CallFunc::create([this] { PlayEffect(IsMusic, "UpCLass.mp3"); })));
    } else {
        SetText(LbSuccess, "Craft Fail");
        Run(CraftResultImage,
            engine::Sequence::create(engine::DelayTime::create(0.7f),
                                     engine::CallFunc::create([this] { PlayEffect(IsMusic, "Back.mp3"); })));
    }
    // The fade hides the effect but does not end its spin; ResetCraftPictures does that.
    Run(EffectCraftItem, engine::FadeOut::create(0.7f));
    Run(LbSuccess,
        engine::Sequence::create(engine::DelayTime::create(1.5f),
                                 engine::Spawn::create(engine::FadeIn::create(0.2f), frame.ScaleTo(0.2f, 0.85f, 0.75f)),
                                 engine::DelayTime::create(0.1f), frame.ScaleTo(0.2f, 0.95f, 0.85f),
                                 frame.ScaleTo(0.03f, 0.85f, 0.75f)));
}

void CraftScene::ResetCraftPictures() {
    const DesignSize frame = DesignSize::Current();
    const float slotX[] = {512, 1112};
    engine::Sprite* pictures[] = {CraftSlotImage1, CraftSlotImage2};
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* picture = pictures[i];
        if (picture == nullptr) continue;
        // The endless spin must stop before the rotation is set, or it would go on turning the
        // picture. Place, scale and opacity are restored because the sequence left the picture at
        // the centre, shrunk and transparent.
        picture->stopAllActions();
        PlaceAtPoint(picture, slotX[i], 522);
        frame.SetScale(picture, 0.78f);
        picture->setOpacity(255);
        // Hidden in spite of its full opacity, since the slot is empty again.
        picture->setVisible(false);
        picture->setRotation(0);
        picture->setTexture("Slots.png");
    }
    if (CraftButtonImage != nullptr) CraftButtonImage->setVisible(false);
    if (EffectCraftItem != nullptr) {
        EffectCraftItem->stopAllActions();
        EffectCraftItem->setRotation(0);
    }
}

void CraftScene::EndCraftSequence() {
    const DesignSize frame = DesignSize::Current();
    // Once faded out, the caption is blown up unseen to 10 by 9, so that the next outcome shrinks
    // it into place from a large size.
    Run(LbSuccess, engine::Sequence::create(engine::FadeOut::create(1.5f), engine::DelayTime::create(1.5f),
                                            frame.ScaleTo(0.01f, 10.0f, 9.0f)));
    const float slotX[] = {512, 1112};
    engine::MenuItemImage* slots[] = {BtCraftSlot1, BtCraftSlot2};
    for (int i = 0; i < 2; ++i) {
        // The buttons jump back while still transparent and shrunk, then grow and fade in at their
        // slots.
        PlaceAtPoint(slots[i], slotX[i], 519);
        Run(slots[i], engine::Spawn::create(engine::FadeIn::create(0.5f), frame.ScaleTo(0.6f, 1.0f)));
    }
    Run(BarCraftItem, engine::Spawn::create(frame.ScaleTo(0.7f, 1.0f), engine::FadeIn::create(0.6f)));
    Run(EffectCraftItem, engine::FadeIn::create(0.5f));
    Run(LbRate, engine::FadeIn::create(0.7f));
    Run(LbRateValue, engine::FadeIn::create(1.7f));
    // Cleared before SlotFree() is asked below, which therefore answers true.
    CraftItemId1 = 0;
    CraftItemId2 = 0;
    for (engine::Node* node : {static_cast<engine::Node*>(LbCost), static_cast<engine::Node*>(CostStarBar)}) {
        if (node == nullptr) continue;
        // fadeOutRate left these transparent. Opacity is restored while they are hidden, so that
        // making them visible is enough for the next pair.
        node->setOpacity(255);
        node->setVisible(false);
    }
    for (engine::Node* caption : {LbPrimary, LbMaterial}) {
        Run(caption, engine::Sequence::create(engine::DelayTime::create(0.5f), engine::FadeIn::create(0.5f)));
    }
    CraftRate = 100;
    SetText(LbRateValue, "100%");
    // Both slots are back as the screen was built: empty, and answering a tap.
    Holds.Own({BtCraftSlot1, BtCraftSlot2}, true);
    Holds.Release(kCraftHold);
    // The list is rebuilt before the new item is selected, so the selection acts on the current
    // rows. After a failed craft there is no new item to select, and the grid is just redrawn.
    GetSortData();
    if (IsCraftSuccess) {
        Grid.SelectedItem = GetItemById(MadeId);
        Grid.SelectOnItsPage(MadeId, SlotFree());
        IsCraftSuccess = false;
    }
    Grid.GetDataInRange();
    Grid.ChangeItemDetail();
}
