#include "common/TipDemos.h"

#include "common/DesignSize.h"
#include "engine/Action.h"
#include "engine/Node.h"

namespace {

constexpr float kDragUnits = 100.0f;
constexpr int kDrags = 4;

// One drag to `target`, the fade, the jump back and the fade in.
void AddDrag(engine::Vector<engine::FiniteTimeAction*>& steps, const engine::Vec2& target, float back,
             float fadeIn) {
    steps.pushBack(engine::MoveTo::create(1.0f, target));
    steps.pushBack(engine::FadeOut::create(0.1f));
    steps.pushBack(engine::MoveBy::create(0.0f, engine::Vec2(-back, 0.0f)));
    steps.pushBack(engine::FadeIn::create(fadeIn));
}

}  // namespace

engine::FiniteTimeAction* HandDragDemo(const engine::Node* hand) {
    const float dx = DesignSize::Current().ScaleX(kDragUnits);
    const engine::Vec2 target = hand->getPosition() + engine::Vec2(dx, 0.0f);
    engine::Vector<engine::FiniteTimeAction*> steps;
    steps.pushBack(engine::FadeIn::create(0.2f));
    steps.pushBack(engine::FadeOut::create(0.1f));
    steps.pushBack(engine::FadeIn::create(0.2f));
    steps.pushBack(engine::FadeOut::create(0.1f));
    steps.pushBack(engine::FadeIn::create(0.15f));
    for (int i = 0; i < kDrags; ++i) AddDrag(steps, target, dx, i + 1 < kDrags ? 0.15f : 0.2f);
    return engine::Sequence::create(steps);
}

engine::FiniteTimeAction* KnobDragDemo(const engine::Node* knob) {
    const float dx = DesignSize::Current().ScaleX(kDragUnits);
    const engine::Vec2 target = knob->getPosition() + engine::Vec2(dx, 0.0f);
    engine::Vector<engine::FiniteTimeAction*> steps;
    steps.pushBack(engine::DelayTime::create(0.35f));
    steps.pushBack(engine::FadeIn::create(0.15f));
    steps.pushBack(engine::DelayTime::create(0.2f));
    for (int i = 0; i < kDrags; ++i) AddDrag(steps, target, dx, 0.15f);
    return engine::Sequence::create(steps);
}

engine::FiniteTimeAction* ButtonBlinkDemo() {
    engine::Vector<engine::FiniteTimeAction*> steps;
    steps.pushBack(engine::FadeIn::create(0.2f));
    for (int i = 0; i < 6; ++i) {
        steps.pushBack(engine::DelayTime::create(0.5f));
        steps.pushBack(engine::FadeOut::create(0.2f));
        steps.pushBack(engine::FadeIn::create(0.2f));
    }
    return engine::Sequence::create(steps);
}
