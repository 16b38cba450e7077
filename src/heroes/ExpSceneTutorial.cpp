/*
 * Runs the training lesson over the screen, driven by TutExp. At 1 SetTutorial introduces the
 * lesson and points at the first item; TutorialMixHint then moves the pointer to the Mix button;
 * after a stored mix MixClick sets 2, and SetTutorial closes the lesson.
 */
#include "common/DesignSize.h"
#include "engine/Action.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "heroes/ExpScene.h"
#include "heroes/ExpSceneStore.h"

namespace {
constexpr int kOverlayZ = 101;
constexpr int kHandZ = 105;

engine::FiniteTimeAction* Then(std::function<void()> step) {
    return engine::CallFunc::create(std::move(step));
}
}  // namespace

void ExpScene::BuildTutorial() {
    TutorialHandLayout layout;
    layout.hintOffset = OverlayOffset(667, 124);
    layout.targetPicture = "BeanExp.png";
    // The same place and scale as item 0 and its selection frame in ExpClick, so the picture
    // covers the real item.
    layout.targetOffset = OverlayOffset(437, 214);
    layout.targetScale = 0.7f;
    layout.handOffset = OverlayOffset(467, 184);
    layout.hintText = "Upgrade Hero Lv Make Hero Stronger.";
    Tutorial.Build(this, layout);
    // Bar, target and hand first, then the dim over them, then the hint.
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{Tutorial.Bar, Tutorial.Target, Tutorial.Dim, Tutorial.Hint}) {
        if (node != nullptr) node->setLocalZOrder(kOverlayZ);
    }
    if (Tutorial.Hand != nullptr) Tutorial.Hand->setLocalZOrder(kHandZ);
}

void ExpScene::SetTutorial() {
    if (!Tutorial.IsBuilt()) return;
    if (TutExp == 1) {
        Tutorial.Dim->runAction(Tutorial.DimInAction(0.4f));
        // The steps run one after another: the hint stays 2.3 s, is cleared, and 0.2 s later the
        // second hint appears. Only then does the lesson point at the first item's button.
        Tutorial.Bar->runAction(engine::Sequence::create(
            Tutorial.BarOutAction(), Then([this] { Tutorial.ShowHint("Upgrade Hero Lv Make Hero Stronger.", 1.5f); }),
            engine::DelayTime::create(2.3f), Then([this] { Tutorial.ClearHint(); }), engine::DelayTime::create(0.2f),
            Then([this] {
                Tutorial.ShowHint("Select Item Exp To Upgrade.", 1.2f);
                LessonPointsAt(BtExp[0]);
                Tutorial.Target->runAction(engine::FadeTo::create(0.2f, 255));
                Tutorial.ShowHand(0.2f, true);
            })));
        return;
    }
    if (TutExp != 2) return;
    // The lesson's hold ends in the callback of Close, while the step is set to 0 and stored right
    // away, without waiting for it.
    Tutorial.Close([this] {
        Holds.Release(kLessonHold);
        GiveScreenBack();
    });
    TutExp = 0;
    ApplyTutExpDone();
}

void ExpScene::TutorialMixHint() {
    if (!Tutorial.IsBuilt()) return;
    // The lesson points at no button while the picture moves. BtMix gets its turn in the last
    // step, together with the new hint.
    LessonPointsAt(nullptr);
    Tutorial.Target->runAction(engine::Sequence::create(
        engine::FadeOut::create(0.2f), Then([this] {
            Tutorial.ClearHint();
            Tutorial.Target->runAction(engine::FadeTo::create(0.2f, 0));
            Tutorial.Hand->runAction(engine::FadeTo::create(0.2f, 0));
        }),
        engine::DelayTime::create(0.2f), Then([this] {
            Tutorial.ShowHint("Tap Mix To Upgrade Hero Lv Exp", 1.5f);
            Tutorial.Target->runAction(engine::FadeTo::create(0.2f, 255));
            Tutorial.Hand->runAction(engine::FadeTo::create(0.2f, 255));
            LessonPointsAt(BtMix);
            Tutorial.MoveTarget("MixBtItem.png", OverlayOffset(1077, 408), 0.8f, OverlayOffset(1097, 379));
        })));
}
