/*
 * Plays the guided lesson on the equipment screen by chaining animations on the tutorial bar.
 * BuildTutorial must run first; SetTutorial then starts the part chosen by TutorialStep, and
 * TutorialEquipHint plays the part that leads to the equip button. Text, target picture and hand
 * change in callbacks between the bar's movements, and the last callback of a part narrows
 * kLessonHold to the one button to tap. Starting a part stops the bar's running sequence, so the
 * remaining callbacks of an earlier part drop out.
 */
#include "common/DesignNodes.h"
#include "common/DesignSize.h"
#include "engine/Action.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "heroes/CharacterScene.h"
#include "heroes/CharacterSceneRules.h"
#include "heroes/CharacterSceneStore.h"

using namespace design_nodes;

namespace {
constexpr int kOverlayZ = 1;
constexpr int kHandZ = 101;

// Width stays at full scale; a height of 0 closes the bar so that the hint and pictures can be
// changed before it opens again.
engine::FiniteTimeAction* BarTo(float seconds, float height) {
    return ScaleToDesign(seconds, 1.0f, height);
}
engine::FiniteTimeAction* Then(std::function<void()> step) {
    return engine::CallFunc::create(std::move(step));
}
}  // namespace

void CharacterScene::BuildTutorial() {
    TutorialHandLayout layout;
    layout.hintOffset = OverlayOffset(667, 124);
    layout.targetPicture = "WhiteGlove1Sao.png";
    // TutorialEquipHint uses the same target and hand positions, so change them together.
    layout.targetOffset = OverlayOffset(477, 309);
    layout.targetScale = 0.6f;
    layout.handOffset = OverlayOffset(507, 269);
    layout.hintText = "You Have 6 Slots To Equip Items";
    Tutorial.Build(this, layout);
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{Tutorial.Dim, Tutorial.Bar, Tutorial.Target, Tutorial.Hint}) {
        if (node != nullptr) node->setLocalZOrder(kOverlayZ);
    }
    if (Tutorial.Hand != nullptr) Tutorial.Hand->setLocalZOrder(kHandZ);
}

void CharacterScene::ShowTutorialHand(float fadeSeconds) {
    // The flag is read before it is set, so ShowHand gets true on the first showing and false on
    // later ones.
    Tutorial.ShowHand(fadeSeconds, !handPulsing_);
    handPulsing_ = true;
}

void CharacterScene::SetTutorial() {
    if (!Tutorial.IsBuilt()) return;
    // The callbacks below capture this by value, because they run after SetTutorial has returned
    // and its locals are gone.
    auto fadeOut = [this](float seconds) {
        Tutorial.Target->runAction(engine::FadeTo::create(seconds, 0));
        Tutorial.Hand->runAction(engine::FadeTo::create(seconds, 0));
    };

    // The two checks chain: with nothing to equip and the upgrade button hidden, one call goes
    // from select through upgrade to close. Swapped, they would leave the lesson pointing at a
    // button that is not visible.
    if (TutorialStep == kTutorialSelectItem && ListItemSort.empty()) {
        // Nothing to equip: the lesson goes on with the upgrade.
        TutorialStep = kTutorialUpgradeItem;
    }
    if (TutorialStep == kTutorialUpgradeItem && !BtUpgrade->isVisible()) {
        // Nothing to upgrade either: straight to the way home.
        TutorialStep = kTutorialClose;
        // This jump is stored, while the one above changes only TutorialStep. The result is not
        // used, so the lesson goes on even when saving fails.
        ApplyEquipTutorialStep(kTutorialClose);
    }

    Tutorial.Dim->runAction(Tutorial.DimInAction(0.4f));
    Tutorial.Bar->stopAllActions();
    switch (TutorialStep) {
        case kTutorialSelectItem:
            // The introduction has 1.5 s to type, 0.4 s to fade out and 0.5 s for the label to
            // return, so the tap prompt comes 2.4 s after the bar has opened.
            Tutorial.Bar->runAction(
                engine::Sequence::create(Tutorial.BarOutAction(), Then([this] {
                                             // The label's own steps stop before its typing starts:
                                             // the hint types on through its hold.
                                             Tutorial.Hint->stopAllActions();
                                             Tutorial.Hint->setString("You Have 6 Slots To Equip Items");
                                             Tutorial.Hint->typewriter(1.5f);
                                             Tutorial.Target->runAction(engine::FadeTo::create(0.5f, 255));
                                             Tutorial.Hint->setVisible(true);
                                             Tutorial.Hint->runAction(engine::FadeTo::create(1.5f, 255));
                                         }),
                                         engine::DelayTime::create(1.5f),
                                         Then([this] { Tutorial.Hint->runAction(engine::FadeTo::create(0.4f, 0)); }),
                                         engine::DelayTime::create(0.4f), Then([this] {
                                             // The label is emptied while faded out and then
                                             // raised to full opacity without text, so the next
                                             // hint is not typed on an invisible label.
                                             Tutorial.Hint->clear();
                                             Tutorial.Hint->runAction(engine::FadeTo::create(0.5f, 255));
                                         }),
                                         engine::DelayTime::create(0.5f), Then([this] {
                                             Tutorial.ShowHint("Tap Here To Select Item", 1.2f);
                                             Holds.HoldAllExcept(kLessonHold, {ListItemBt.front()});
                                             ShowTutorialHand(1.2f);
                                         })));
            break;
        case kTutorialUpgradeItem:
            // Buttons are held from the start, and BtUpgrade is let go when
            // TutorialPointsAtUpgrade runs, 2.3 + 0.2 = 2.5 s after the bar has opened.
            Holds.HoldAll(kLessonHold);
            Tutorial.Bar->runAction(engine::Sequence::create(
                BarTo(0.2f, 0), Then([this, fadeOut] {
                    Tutorial.ClearHint();
                    fadeOut(0.2f);
                }),
                Tutorial.BarOutAction(),
                Then([this] { Tutorial.ShowHint("Upgrade Item Lv Make Hero Stronger.", 1.5f); }),
                engine::DelayTime::create(2.3f), Then([this] { Tutorial.ClearHint(); }),
                engine::DelayTime::create(0.2f), Then([this] {
                    Tutorial.ShowHint("Tap Here To Upgrade Item.", 1.2f);
                    TutorialPointsAtUpgrade();
                    Tutorial.Target->runAction(engine::FadeTo::create(0.2f, 255));
                    ShowTutorialHand(0.2f);
                })));
            break;
        case kTutorialClose:
            Tutorial.Bar->runAction(engine::Sequence::create(
                BarTo(0.2f, 0), Then([this, fadeOut] {
                    Tutorial.ClearHint();
                    fadeOut(0.2f);
                }),
                Tutorial.BarOutAction(), Then([this] {
                    Tutorial.ShowHint("Now,Back To Menu Home And Play.", 1.5f);
                    Holds.HoldAllExcept(kLessonHold, {BtClose});
                    // The target is moved before its fade-in starts, so it appears at the new
                    // place.
                    Tutorial.MoveTarget("CloseBt.png", OverlayOffset(1292, 729), 0.75f, OverlayOffset(1307, 684));
                    Tutorial.Target->runAction(engine::FadeTo::create(0.2f, 255));
                    ShowTutorialHand(0.2f);
                })));
            break;
        default:
            break;
    }
}

void CharacterScene::TutorialEquipHint() {
    if (!Tutorial.IsBuilt()) return;
    // The hold comes before the animation so that a tap cannot interrupt the change of hint; the
    // last callback leaves BtEquip free.
    Holds.HoldAll(kLessonHold);
    Tutorial.Dim->runAction(Tutorial.DimInAction(0.4f));
    Tutorial.Bar->stopAllActions();
    Tutorial.Bar->runAction(engine::Sequence::create(BarTo(0.1f, 0), Then([this] {
                                                         Tutorial.ClearHint();
                                                         Tutorial.Target->runAction(engine::FadeTo::create(0.1f, 0));
                                                         Tutorial.Hand->runAction(engine::FadeTo::create(0.1f, 0));
                                                     }),
                                                     BarTo(0.1f, 1.4f), Then([this] {
                                                         Tutorial.ShowHint("Tap Here To Equip Item", 1.5f);
                                                         Tutorial.MoveTarget("EquipItem.png", OverlayOffset(477, 309),
                                                                             1.0f, OverlayOffset(507, 269));
                                                         // MoveTarget takes a single scale, so the uneven
                                                         // 0.72 by 0.75 is set after it.
                                                         DesignSize::Current().SetScale(Tutorial.Target, 0.72f, 0.75f);
                                                         Tutorial.Target->runAction(engine::FadeTo::create(0.1f, 255));
                                                         ShowTutorialHand(0.1f);
                                                         Holds.HoldAllExcept(kLessonHold, {BtEquip});
                                                     })));
}

// Moves the hold and the target picture to the upgrade button but leaves the bar, the fades and
// the hand to the caller. It has no IsBuilt test of its own, so the tutorial must be built before
// the call.
void CharacterScene::TutorialPointsAtUpgrade() {
    Holds.HoldAllExcept(kLessonHold, {BtUpgrade});
    Tutorial.MoveTarget("UpgradeBt.png", OverlayOffset(557, 434), 1.0f, OverlayOffset(577, 404));
}
