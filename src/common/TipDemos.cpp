/*
 * Builds the tip animations as sequences of fades, moves and delays. Both drag demos play their
 * own lead-in and then share AppendDrags, which reads the node's position while building; the node
 * must therefore be non-null and already in place. The button blink needs no node.
 */
#include "common/TipDemos.h"

#include "common/DesignSize.h"
#include "engine/Action.h"
#include "engine/Node.h"

namespace {

constexpr int kDrags = 4;

// Four drags to the target and back; each returns with a fade-in of
// `fadeIn`, the last one with `lastFadeIn`.
void AppendDrags(engine::Vector<engine::FiniteTimeAction*>& steps, const engine::Node* node, float fadeIn,
                 float lastFadeIn) {
    // Scales the design distance to the visible width: a width of twice DesignSize::kWidth gives a
    // dx of 200.
    const float dx = DesignSize::Current().visible.width * kTipDragDistance / DesignSize::kWidth;
    const engine::Vec2 target = node->getPosition() + engine::Vec2(dx, 0);
    for (int drag = 0; drag < kDrags; ++drag) {
        steps.pushBack(engine::MoveTo::create(1.0f, target));
        steps.pushBack(engine::FadeOut::create(0.1f));
        // Jumps back while the node is faded out. MoveTo aims at a fixed point and this undoes
        // exactly dx, so the four drags do not drift.
        steps.pushBack(engine::MoveBy::create(0.0f, engine::Vec2(-dx, 0)));
        // Drags 0 to 2 use fadeIn and drag 3 uses lastFadeIn. For the hand that is 3 * 0.15 + 0.2
        // = 0.65 s, on top of 4 * 1.1 s of moving and fading out.
        steps.pushBack(engine::FadeIn::create(drag + 1 < kDrags ? fadeIn : lastFadeIn));
    }
}

}  // namespace

engine::FiniteTimeAction* HandDragDemo(const engine::Node* node) {
    engine::Vector<engine::FiniteTimeAction*> steps;
    steps.pushBack(engine::FadeIn::create(0.2f));
    steps.pushBack(engine::FadeOut::create(0.1f));
    steps.pushBack(engine::FadeIn::create(0.2f));
    steps.pushBack(engine::FadeOut::create(0.1f));
    steps.pushBack(engine::FadeIn::create(0.15f));
    AppendDrags(steps, node, 0.15f, 0.2f);
    return engine::Sequence::create(steps);
}

engine::FiniteTimeAction* KnobDragDemo(const engine::Node* node) {
    engine::Vector<engine::FiniteTimeAction*> steps;
    // This lead-in lasts 0.7 s against the hand's 0.75 s, which puts every knob drag 0.05 s ahead.
    steps.pushBack(engine::DelayTime::create(0.35f));
    steps.pushBack(engine::FadeIn::create(0.15f));
    steps.pushBack(engine::DelayTime::create(0.2f));
    AppendDrags(steps, node, 0.15f, 0.15f);
    return engine::Sequence::create(steps);
}

engine::FiniteTimeAction* ButtonBlinkDemo() {
    auto* blink = engine::Sequence::create(engine::DelayTime::create(0.5f), engine::FadeOut::create(0.2f),
                                           engine::FadeIn::create(0.2f));
    // One blink lasts 0.5 + 0.2 + 0.2 = 0.9 s, so the whole runs 0.2 + 6 * 0.9 = 5.6 s.
    return engine::Sequence::create(engine::FadeIn::create(0.2f), engine::Repeat::create(blink, 6));
}
