/*
 * Runs the skills lesson, which leads the player from the first row's Upgrade to its honors price.
 * TutSkill drives it: at 1 SetTutorial plays the opening and points at the button, at 2 it closes
 * the lesson and stores its end, and at other values it does nothing. TutorialPriceStep and
 * TutorialTargetStep move the hand forward to the price and back to the button. Without a built
 * overlay these three return at once.
 */
#include "common/DesignSize.h"
#include "engine/Action.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "heroes/SkillScene.h"
#include "heroes/SkillSceneStore.h"

namespace {
constexpr int kOverlayZ = 1;
constexpr int kHandZ = 201;
constexpr char kFirstHint[] = "Upgrade Skill Hero To Easy Defeat Enemy.";

// Wraps a plain function as an action, so that it can take its turn between delays in a sequence.
engine::FiniteTimeAction* Then(std::function<void()> step) {
    return engine::CallFunc::create(std::move(step));
}
}  // namespace

// The hand and hint get an order above the rows' prices (120) and locks (150), while the dim, bar
// and target stay below those values.
void SkillScene::BuildTutorial() {
    TutorialHandLayout layout;
    layout.hintOffset = OverlayOffset(667, 124);
    layout.targetPicture = "UpgradeSkill.png";
    layout.targetOffset = OverlayOffset(1157, 572);
    layout.targetScale = 1.05f;
    layout.handOffset = OverlayOffset(1187, 542);
    layout.hintText = kFirstHint;
    Tutorial.Build(this, layout);
    for (engine::Node* node : std::initializer_list<engine::Node*>{Tutorial.Dim, Tutorial.Bar, Tutorial.Target}) {
        if (node != nullptr) node->setLocalZOrder(kOverlayZ);
    }
    for (engine::Node* node : std::initializer_list<engine::Node*>{Tutorial.Hand, Tutorial.Hint}) {
        if (node != nullptr) node->setLocalZOrder(kHandZ);
    }
}

void SkillScene::SetTutorial() {
    if (!Tutorial.IsBuilt()) return;
    if (TutSkill == 1) {
        Tutorial.Dim->runAction(Tutorial.DimInAction(0.4f));
        // The steps run one after another: the bar arrives, the first hint stands for 2.3 seconds,
        // is cleared, and 0.2 seconds later the target is shown. TutSkill is tested again at that
        // point because the lesson may have moved on during the wait.
        Tutorial.Bar->runAction(
            engine::Sequence::create(Tutorial.BarOutAction(), Then([this] { Tutorial.ShowHint(kFirstHint, 1.5f); }),
                                     engine::DelayTime::create(2.3f), Then([this] { Tutorial.ClearHint(); }),
                                     engine::DelayTime::create(0.2f), Then([this] {
                                         // Row 1 offers no upgrade (a hero without skills, or one at
                                         // its top level): there is nothing to teach, the tour ends.
                                         if (TutSkill != 1) return;
                                         if (!BtUpgradeSkill[0]->isVisible()) {
                                             // Calling itself with 2 takes the closing branch
                                             // below, so the skipped lesson ends the same way as a
                                             // finished one.
                                             TutSkill = 2;
                                             SetTutorial();
                                             return;
                                         }
                                         Tutorial.ShowHint("Tap Here To Upgrade Hero Skill.", 1.4f);
                                         Tutorial.ShowTarget(Holds, BtUpgradeSkill[0], 0.2f);
                                         Tutorial.ShowHand(0.2f, true);
                                     })));
        return;
    }
    if (TutSkill != 2) return;
    // The lesson's hold on the buttons is released by the callback given to Close, not here.
    Tutorial.Close([this] { Holds.Release(kLessonHold); });
    TutSkill = 0;
    // A free upgrade has already stored this value with its rows; a lesson that ended without an
    // upgrade is stored by this call alone.
    ApplyTutSkillDone();
}

// The first tap: the hand moves to the honors price, the only button left
// on; the other rows' Upgrade, back on their rows, wait for the lesson's end.
void SkillScene::TutorialPriceStep() {
    if (!Tutorial.IsBuilt()) return;
    Tutorial.Hand->setPosition(DesignSize::Current().Point(1187, 512));
    Tutorial.Target->setVisible(false);
    Tutorial.Target->setOpacity(0);
    // The old hint's actions and children go first, so that they do not run on into the new text.
    Tutorial.Hint->stopAllActions();
    Tutorial.Hint->removeAllChildren();
    Tutorial.ShowHint("Select Price Upgrade Skill", 1.0f);
    Holds.HoldAllExcept(kLessonHold, {BtMoneyCost});
}

// Undoes TutorialPriceStep: the hand goes back up from 512 to 542 and the target picture, hidden
// there, is shown again over the first row's Upgrade.
void SkillScene::TutorialTargetStep() {
    if (!Tutorial.IsBuilt()) return;
    Tutorial.Hand->setPosition(DesignSize::Current().Point(1187, 542));
    Tutorial.Target->setVisible(true);
    Tutorial.Hint->stopAllActions();
    Tutorial.Hint->removeAllChildren();
    Tutorial.ShowHint("Tap Here To Upgrade Hero Skill.", 1.4f);
    Tutorial.ShowTarget(Holds, BtUpgradeSkill[0], 0.2f);
}
