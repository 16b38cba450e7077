/*
 * Plays a list of timed hints by building one action sequence up front and running it on the
 * overlay's band, while the dim fades in beside it. Each hint adds a start step, a wait and a
 * clearing step, and the caller's callbacks run from inside the sequence. If the overlay is not
 * built or lacks its band or hint label, nothing starts and neither callback runs.
 */
#include "items/HintSequence.h"

#include "common/DesignNodes.h"
#include "common/DesignSize.h"
#include "common/TutorialHand.h"
#include "engine/Action.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"

namespace {
constexpr float kDimSeconds = 0.4f;
constexpr float kGapSeconds = 0.2f;
constexpr float kBandSeconds = 0.2f;
}  // namespace

void RunHintSequence(TutorialHand& overlay, const std::vector<TimedHint>& hints, std::function<void(size_t)> started,
                     std::function<void()> finished) {
    if (!overlay.IsBuilt() || overlay.Bar == nullptr || overlay.Hint == nullptr) return;
    overlay.Dim->runAction(overlay.DimInAction(kDimSeconds));
    engine::Vector<engine::FiniteTimeAction*> steps;
    steps.pushBack(overlay.BarOutAction());
    // The overlay is part of the screen, so its actions never outlive it.
    TutorialHand* hand = &overlay;
    for (size_t i = 0; i < hints.size(); ++i) {
        if (i > 0) steps.pushBack(engine::DelayTime::create(kGapSeconds));
        // The step fires after this function has returned, so it keeps copies of the hint, its
        // index and the callback instead of references to the parameters.
        steps.pushBack(engine::CallFunc::create([hand, hint = hints[i], i, started] {
            if (i == 0) {
                hand->Hint->stopAllActions();
                hand->Hint->runAction(engine::FadeIn::create(0.1f));
            }
            hand->ShowHint(hint.text, hint.typeSeconds);
            if (started) started(i);
        }));
        // The wait begins together with the typing: a hint typed in 1.6 s and held for 3.0 s
        // stands complete for 1.4 s.
        steps.pushBack(engine::DelayTime::create(hints[i].holdSeconds));
        steps.pushBack(engine::CallFunc::create([hand] { hand->ClearHint(); }));
    }
    steps.pushBack(design_nodes::ScaleToDesign(kBandSeconds, 1.0f, 0.0f));
    steps.pushBack(engine::CallFunc::create([finished] {
        if (finished) finished();
    }));
    // The opening and closing steps act on the node that runs them, so the sequence has to run on
    // the band.
    overlay.Bar->runAction(engine::Sequence::create(steps));
}
