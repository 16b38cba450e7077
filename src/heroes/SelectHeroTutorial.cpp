#include "common/DesignNodes.h"
#include "common/DesignSize.h"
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
constexpr int kOverlayZ = 10;
constexpr int kHandZ = 15;

// A design point as an offset from the frame's middle, as the overlay takes it.
engine::Vec2 At(float x, float y) {
    return {x - DesignSize::kWidth / 2, y - DesignSize::kHeight / 2};
}
}  // namespace

void SelectHero::BuildTutorial() {
    TutorialHandLayout layout;
    layout.hintOffset = At(667, 654);
    layout.barWidth = 0.96f;
    layout.targetPicture = "UnlockHero.png";
    layout.targetOffset = At(667, 444);
    layout.handOffset = At(697, 404);
    layout.hintText = kUnlockHint;
    Tutorial.Build(this, layout);
    // Above the action buttons' pictures; the hand above the hint.
    for (engine::Node* node : {static_cast<engine::Node*>(Tutorial.Target), static_cast<engine::Node*>(Tutorial.Hand),
                               static_cast<engine::Node*>(Tutorial.Hint)}) {
        if (node != nullptr) node->setLocalZOrder(node == Tutorial.Hand ? kHandZ : kOverlayZ);
    }
    BgBlackTut = Tutorial.Dim;
    LbTutorial = Tutorial.Hint;
}

void SelectHero::SetTutorial() {
    if (!Tutorial.IsBuilt()) return;
    const DataHero* hero = ShownHero();
    const bool locked = hero != nullptr && CheckLockHero(hero->HeroName);
    auto unlockShow = [this] {
        Tutorial.ShowHint(kUnlockHint, 1.5f);
        Tutorial.ShowTarget(BtUnlock, 0.8f);
        Tutorial.ShowHand(1.2f, true);
    };
    // The select hint appears whole, it is not typed in.
    auto selectShow = [this] {
        Tutorial.Hint->setVisible(true);
        Tutorial.Hint->setString(kSelectHint);
        Tutorial.MoveTarget("SelectedHero.png", At(667, 444), 1.0f, At(697, 404));
        Tutorial.ShowTarget(BtSelect, 0.4f);
        Tutorial.ShowHand(1.2f, true);
    };
    auto hideHint = [this] {
        Tutorial.ClearHint();
        Tutorial.Target->runAction(engine::FadeTo::create(0.2f, 0));
        Tutorial.Hand->stopAllActions();
        Tutorial.Hand->runAction(engine::FadeTo::create(0.2f, 0));
    };

    switch (TutorialPhaseFor(TutorialStep, ModeGame, locked)) {
        case TutorialPhase::Unlock:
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
