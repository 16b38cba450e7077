/*
 * Drives the tutorial overlay on the hero page, which points first at the unlock button and later
 * at the select button. BuildTutorial creates it once with the unlock wording, and SetTutorial
 * plays the animation that fits the current step, mode and shown hero. It has to be called again
 * whenever the step changes, as a lesson's purchase does.
 */
#include "common/DesignNodes.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "heroes/SelectHero.h"

using namespace design_nodes;

namespace {
constexpr char kUnlockHint[] = "Click Here Unlock New Hero";
constexpr char kSelectHint[] = "Tap Here To Select Hero";
}  // namespace

// The target starts as the unlock picture over the action button's place, and SetTutorial swaps it
// for the select picture later.
void SelectHero::BuildTutorial() {
    TutorialHandLayout layout;
    layout.hintOffset = OverlayOffset(667, 654);
    layout.barWidth = 0.96f;
    layout.targetPicture = "UnlockHero.png";
    layout.targetOffset = OverlayOffset(667, 444);
    layout.handOffset = OverlayOffset(697, 404);
    layout.hintText = kUnlockHint;
    // Above the action buttons' pictures; the hand above the hint.
    layout.targetZ = 10;
    layout.hintZ = 10;
    layout.handZ = 15;
    Tutorial.Build(this, layout);
}

void SelectHero::SetTutorial() {
    // Callers need not know whether this step has an overlay: without one the call does nothing.
    if (!Tutorial.IsBuilt()) return;
    const DataHero* hero = ShownHero();
    const bool locked = hero != nullptr && CheckLockHero(hero->HeroName);
    // These lambdas capture only `this` and are copied into the actions, which still run after
    // this function has returned. A captured reference to a local would be dangling by then.
    auto unlockShow = [this] {
        Tutorial.ShowHint(kUnlockHint, 1.5f);
        Tutorial.ShowTarget(Holds, BtUnlock, 0.8f);
        Tutorial.ShowHand(1.2f, true);
    };
    // The select hint appears whole, it is not typed in.
    auto selectShow = [this] {
        Tutorial.Hint->setVisible(true);
        Tutorial.Hint->setString(kSelectHint);
        // The picture and place change before ShowTarget, so the unlock picture does not reappear
        // over the select button.
        Tutorial.MoveTarget("SelectedHero.png", OverlayOffset(667, 444), 1.0f, OverlayOffset(697, 404));
        Tutorial.ShowTarget(Holds, BtSelect, 0.4f);
        Tutorial.ShowHand(1.2f, true);
    };
    auto hideHint = [this] {
        Tutorial.ClearHint();
        Tutorial.Target->runAction(engine::FadeTo::create(0.2f, 0));
        // Whatever the hand is still running is stopped first, so that nothing works against the
        // fade.
        Tutorial.Hand->stopAllActions();
        Tutorial.Hand->runAction(engine::FadeTo::create(0.2f, 0));
    };

    switch (TutorialPhaseFor(TutorialStep, ModeGame, locked)) {
        case TutorialPhase::Unlock:
            // Strictly one after another: the dimming ends, the bar opens, then hint, target and
            // hand appear. In the select phases dimming and bar run at the same time.
            Tutorial.Dim->runAction(
                engine::Sequence::create(Tutorial.DimInAction(0.4f), engine::CallFunc::create([this, unlockShow] {
                                             Tutorial.Bar->runAction(engine::Sequence::create(
                                                 Tutorial.BarOutAction(), engine::CallFunc::create(unlockShow)));
                                         })));
            break;
        case TutorialPhase::SelectFirst:
            Tutorial.Dim->runAction(Tutorial.DimInAction(0.4f));
            Tutorial.Bar->runAction(
                engine::Sequence::create(Tutorial.BarOutAction(), engine::CallFunc::create(selectShow)));
            break;
        // Replaces a hint already on screen. The bar folds to height 0 at its full width of 0.96,
        // the old hint is cleared while it is shut, and it opens again for the new one.
        case TutorialPhase::SelectSecond:
            Tutorial.Dim->runAction(Tutorial.DimInAction(0.4f));
            Tutorial.Bar->runAction(
                engine::Sequence::create(ScaleToDesign(0.2f, 0.96f, 0), engine::CallFunc::create(hideHint),
                                         Tutorial.BarOutAction(), engine::CallFunc::create(selectShow)));
            break;
        case TutorialPhase::None:
            break;
    }
}
