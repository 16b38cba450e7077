/*
 * Builds engine actions from steps that may be missing. Seq and Both drop null steps and return
 * null when nothing remains, so their results can be nested in each other or handed to Forever and
 * RunOn without a test.
 */
#include "fighter/ActionHelpers.h"

namespace fighter {

namespace {
engine::Vector<engine::FiniteTimeAction*> Present(std::initializer_list<engine::FiniteTimeAction*> steps) {
    engine::Vector<engine::FiniteTimeAction*> present;
    for (engine::FiniteTimeAction* step : steps) {
        if (step != nullptr) present.pushBack(step);
    }
    return present;
}
}  // namespace

engine::FiniteTimeAction* Seq(std::initializer_list<engine::FiniteTimeAction*> steps) {
    const auto present = Present(steps);
    // Seq({Wait(1), nullptr}) runs the wait alone; Seq({nullptr}) is null, which an outer Seq
    // drops in turn.
    return present.empty() ? nullptr : engine::Sequence::create(present);
}

engine::FiniteTimeAction* Both(std::initializer_list<engine::FiniteTimeAction*> steps) {
    const auto present = Present(steps);
    return present.empty() ? nullptr : engine::Spawn::create(present);
}

engine::FiniteTimeAction* Wait(float seconds) {
    return engine::DelayTime::create(seconds);
}

engine::FiniteTimeAction* Call(std::function<void()> function) {
    return engine::CallFunc::create(std::move(function));
}

engine::Action* Forever(engine::FiniteTimeAction* action) {
    return action == nullptr ? nullptr : engine::RepeatForever::create(action);
}

void RunOn(engine::Node* node, engine::Action* action) {
    // A null action ends here, so a chain whose steps were all missing does nothing.
    if (node != nullptr && action != nullptr) node->runAction(action);
}

}  // namespace fighter
