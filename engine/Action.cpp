/*
 * Changes nodes over time or at one instant, with durations and elapsed time kept in ticks. An
 * action is started on a node, advanced by the ticks of each frame and stopped; advance() returns
 * the ticks it did not need, so a container can hand them to whatever comes next. StepChain plays
 * steps in turn, Spawn plays its members side by side and RepeatForever starts round after round.
 * Containers take each child through a claim that yields an owned reference, so one action object
 * may appear in several places, and they stop and release it when it is done. Plain intervals only
 * turn a fraction from 0 to 1 into a node property.
 */
#include "engine/Action.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"

namespace engine {

namespace {
// Longer than any game needs (about 1.6 million years), short enough that
// sums of ticks never overflow.
constexpr Action::Ticks kMaxTicks = Action::Ticks{1} << 53;

// Common end of the create() functions: a failed allocation and a failed init both reach
// finishCreate as false.
template <class T>
T* finish(T* action, bool initialised) {
    return detail::finishCreate(action, action != nullptr && initialised);
}

// Returns the end value itself from t = 1 on, because from + (to - from) can miss it by a rounding
// error. Values of t below 0 are not clamped.
float lerp(float from, float to, float t) {
    return t >= 1.0f ? to : from + (to - from) * t;
}
}  // namespace

// ---------------------------------------------------------------- Action

Action::Ticks Action::toTicks(float seconds) {
    // Written as a negated test because every comparison with NaN is false; a plain seconds <= 0
    // would let NaN through.
    if (!(seconds > 0.0f)) return 0;  // negative and NaN count as 0
    const double ticks = std::round(static_cast<double>(seconds) * kTicksPerSecond);
    // The limit is compared as a double before the cast, so infinity and huge values never reach a
    // conversion that could not hold them.
    return ticks >= static_cast<double>(kMaxTicks) ? kMaxTicks : static_cast<Ticks>(ticks);
}

Action::~Action() {
    if (active_ != nullptr) active_->release();
}

// Needs a non-null active_. The member is cleared before the release, so code that runs during the
// release no longer finds the old pointer.
void Action::finishActive() {
    FiniteTimeAction* active = active_;
    active_ = nullptr;
    active->release();
}

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
    running_ = true;
}

// originalTarget_ is left as it was; only the current target is cleared. Clearing running_ lets
// claimAction() hand out this same object again.
void Action::stop() {
    target_ = nullptr;
    running_ = false;
}

// The base action takes no time: it is done on its first call and gives all of dt back.
Action::Ticks Action::advance(Ticks dt) {
    done_ = true;
    return dt;
}

void Action::update(float) {}

// Hands out an instance that may be started, with one reference the caller must release on every
// path. An idle action is used itself; a running one is cloned, since one object can't hold the
// state of two runs. The same MoveBy listed twice in a Spawn therefore runs as the original and a
// copy.
Action* Action::claimAction(Action* shared) {
    if (!shared->running_) {
        shared->retain();
        return shared;
    }
    Action* copy = shared->clone();
    // A subclass that does not override clone() would yield an object of its base type and lose
    // its own behaviour, so the exact types must match.
    if (copy != nullptr && typeid(*copy) == typeid(*shared)) {
        copy->setTag(shared->getTag());
        copy->retain();
        return copy;
    }
    log("Action: a running %s can't be copied for a second run (its clone() makes another type); "
        "it restarts and its first run is cut short",
        typeid(*shared).name());
    shared->retain();
    return shared;
}

// Shortcut for a frame that ends inside the current leaf: it walks the active_ links down, moves
// the leaf and then updates the chains around it. It returns false before changing anything when
// the case is not that simple, so the caller can still do an ordinary advance() with the same dt.
bool Action::advanceInsideStep(Action* run, Ticks dt) {
    constexpr int kDeepest = 8;
    ActionInterval* chains[kDeepest];
    int depth = 0;
    Action* action = run;
    while (action->shape_ != Shape::Leaf) {
        // A container that has not started its step yet, or one of shape Other, needs the full
        // advance(). So does anything nested further once eight chains are recorded, as the array
        // is full.
        if (action->shape_ == Shape::Other || action->active_ == nullptr || depth == kDeepest) return false;
        if (action->shape_ == Shape::Chain) chains[depth++] = static_cast<ActionInterval*>(action);
        action = action->active_;
    }
    // The cast relies on Shape::Leaf being given to ActionInterval types only.
    auto* leaf = static_cast<ActionInterval*>(action);
    // Reaching the end exactly also counts as leaving the step: at 10 of 12 ticks, a dt of 2 is
    // refused, because the step must then be stopped and the next one started.
    if (leaf->elapsed_ + dt >= leaf->getDurationTicks()) return false;
    leaf->advanceLeaf(dt);
    // Each chain around it, from the inside out, counts the frame as its
    // advance() does when its step goes on.
    while (depth > 0) {
        ActionInterval* chain = chains[--depth];
        chain->stepped_ = true;
        chain->elapsed_ = std::min(chain->elapsed_ + dt, chain->getDurationTicks());
    }
    return true;
}

// ---------------------------------------------------------------- FiniteTimeAction

void FiniteTimeAction::setDuration(float seconds) {
    duration_ = seconds > 0.0f ? seconds : 0.0f;
    durationTicks_ = toTicks(seconds);
}

// For containers, which add up or compare ticks that are already rounded. Converting their total
// seconds again could give an end that differs from the end of their last step.
void FiniteTimeAction::setDurationTicks(Ticks ticks, float seconds) {
    durationTicks_ = std::min(ticks, kMaxTicks);
    duration_ = seconds;
}

// ---------------------------------------------------------------- ActionInterval

bool ActionInterval::initWithDuration(float seconds) {
    setDuration(seconds);
    return true;
}

// Clears the progress of an earlier run, so that one object can be started again.
void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    stepped_ = false;
    done_ = false;
}

// Uses the same advanceLeaf() as advanceInsideStep(), so both routes move a leaf alike.
Action::Ticks ActionInterval::advance(Ticks dt) {
    return advanceLeaf(dt);
}

// Turns a fraction of the run into ticks: 0.25 of 200 ticks is 50. From 1 on it returns the exact
// duration without rounding a product, and NaN falls into the second test and gives 0.
Action::Ticks ActionInterval::ticksAt(float t) const {
    if (t >= 1.0f) return getDurationTicks();
    if (!(t > 0.0f)) return 0;
    return static_cast<Ticks>(std::llround(static_cast<double>(t) * static_cast<double>(getDurationTicks())));
}

// ---------------------------------------------------------------- ActionInstant

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

// Fires once per start and hands all of dt back. done_ is set before update(), so a nested call
// during the update does not fire it again.
Action::Ticks ActionInstant::advance(Ticks dt) {
    if (!done_) {
        done_ = true;
        update(1.0f);
    }
    return dt;
}

// ---------------------------------------------------------------- StepChain

void StepChain::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The base start does not touch active_, so a step left here would lose its reference when the
    // pointer is overwritten.
    if (active_ != nullptr) active_->release();  // left from a run that was never stopped
    active_ = nullptr;
    index_ = 0;
    // Read once per start; a count of 0 makes the first advance() finish at once with all its time
    // left.
    count_ = stepCount();
    done_ = false;
}

// The current step gets its own stop(), which lets a Blink in the chain put the node's visibility
// back.
void StepChain::stop() {
    if (active_ != nullptr) {
        active_->stop();
        finishActive();
    }
    ActionInterval::stop();
}

// Spends dt on as many steps as it covers. With steps of 30 and 50 ticks and a dt of 40, the first
// uses 30 and leaves 10, the second starts in the same frame with those 10, and the call returns
// 0. Only when the last step ends does the unused rest go back to the caller.
Action::Ticks StepChain::advance(Ticks dt) {
    stepped_ = true;
    Ticks budget = dt;
    while (index_ < count_) {
        if (active_ == nullptr) {
            FiniteTimeAction* next = stepAt(index_);
            // A cancelled run only finishes what is due at this instant.
            if (isRunCancelled() && next->getDurationTicks() > 0) return 0;
            // Claimed only when its turn comes, so the same action can fill several places in a
            // chain: by then its earlier run has been stopped.
            active_ = claim(next);
            active_->startWithTarget(getTarget());
        }
        const Ticks left = active_->advance(budget);
        // What the step used is what it was given less what it left. The cap keeps the sum within
        // the chain's own duration.
        elapsed_ = std::min(elapsed_ + (budget - left), getDurationTicks());
        if (!active_->isDone()) return 0;
        active_->stop();
        finishActive();
        ++index_;
        // After a cancel the loop goes on with no time, which still lets the instant steps that
        // follow run.
        budget = isRunCancelled() ? 0 : left;
    }
    done_ = true;
    return budget;
}

// Lets a fraction drive the chain: at 30 of 100 ticks, t = 0.5 advances it by 20. A smaller t
// never moves it back. The stepped_ test forces one advance even by 0 ticks, without which a chain
// made only of instants would never run them.
void StepChain::update(float t) {
    const Ticks target = ticksAt(t);
    if (target > elapsed_ || !stepped_) advance(std::max<Ticks>(target - elapsed_, 0));
}

// ---------------------------------------------------------------- Sequence

Sequence* Sequence::createChecked(const Vector<FiniteTimeAction*>& steps, size_t given) {
    if (steps.size() != given) {
        log("Sequence: %zu of its %zu steps are null and are left out", given - steps.size(), given);
    }
    return create(steps);
}

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& steps) {
    auto* sequence = new (std::nothrow) Sequence();
    return finish(sequence, sequence != nullptr && sequence->initWithSteps(steps));
}

// The duration is the sum over the steps; an empty list gives 0, and such a sequence ends on its
// first advance().
bool Sequence::initWithSteps(const Vector<FiniteTimeAction*>& steps) {
    steps_ = steps;
    Ticks ticks = 0;
    float seconds = 0.0f;
    for (FiniteTimeAction* step : steps_) {
        ticks += step->getDurationTicks();
        seconds += step->getDuration();
    }
    setDurationTicks(ticks, seconds);
    return true;
}

// The copy lists the same step objects. Claiming keeps two runs apart, because a step that is
// already running gets cloned.
Sequence* Sequence::clone() const {
    return Sequence::create(steps_);
}

// ---------------------------------------------------------------- Spawn

Spawn* Spawn::createChecked(const Vector<FiniteTimeAction*>& actions, size_t given) {
    if (actions.size() != given) {
        log("Spawn: %zu of its %zu actions are null and are left out", given - actions.size(), given);
    }
    return create(actions);
}

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& actions) {
    auto* spawn = new (std::nothrow) Spawn();
    return finish(spawn, spawn != nullptr && spawn->initWithActions(actions));
}

Spawn::~Spawn() {
    releaseRunning();
}

// The longest member sets the duration: 20 and 50 ticks give 50.
bool Spawn::initWithActions(const Vector<FiniteTimeAction*>& actions) {
    actions_ = actions;
    Ticks ticks = 0;
    float seconds = 0.0f;
    for (FiniteTimeAction* action : actions_) {
        ticks = std::max(ticks, action->getDurationTicks());
        seconds = std::max(seconds, action->getDuration());
    }
    setDurationTicks(ticks, seconds);
    return true;
}

Spawn* Spawn::clone() const {
    return Spawn::create(actions_);
}

// Drops the references without calling stop() on the instances, so nothing is restored on the node
// this way.
void Spawn::releaseRunning() {
    for (FiniteTimeAction*& instance : instances_) {
        if (instance != nullptr) instance->release();
        instance = nullptr;
    }
    instances_.clear();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    releaseRunning();
    done_ = false;
    for (FiniteTimeAction* action : actions_) {
        // Each member is started before the next is claimed. That order is what makes a second
        // entry of the same action come out as a clone.
        FiniteTimeAction* instance = claim(action);
        instances_.push_back(instance);
        instance->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (FiniteTimeAction*& instance : instances_) {
        if (instance == nullptr) continue;
        instance->stop();
        instance->release();
        // The slot is emptied but the vector keeps its length, so indexes into it stay in range.
        instance = nullptr;
    }
    ActionInterval::stop();
}

// Gives every unfinished member the same dt. With members of 30 and 50 ticks, a dt of 60 leaves 30
// and 10, and the spawn returns 10. With a dt of 40 the second is still running, so it returns 0;
// another 40 finishes it and returns 30.
Action::Ticks Spawn::advance(Ticks dt) {
    stepped_ = true;
    bool allDone = true;
    Ticks leftover = dt;  // the longest action's leftover is the spawn's
    for (size_t i = 0; i < instances_.size(); ++i) {
        FiniteTimeAction* instance = instances_[i];
        if (instance == nullptr) continue;
        // After a stop from inside this run the members that take no time
        // are still due at this instant; the ones that take time never go on.
        const bool cancelled = isRunCancelled();
        if (cancelled && instance->getDurationTicks() > 0) {
            allDone = false;
            continue;
        }
        const Ticks left = instance->advance(cancelled ? 0 : dt);
        if (instance->isDone()) {
            // Members that ended in earlier frames have empty slots, so only those ending in this
            // frame count, and the smallest rest belongs to the one that ended last.
            leftover = std::min(leftover, left);
            // Emptied before stop() and release(), so nothing reached from them finds the instance
            // in its slot again.
            instances_[i] = nullptr;
            instance->stop();
            instance->release();
        } else {
            allDone = false;
        }
    }
    if (!allDone) {
        elapsed_ = std::min(elapsed_ + dt, getDurationTicks());
        return 0;
    }
    elapsed_ = getDurationTicks();
    done_ = true;
    return leftover;
}

// Same rule as StepChain::update(): forward only, with at least one advance() so that instant
// members fire.
void Spawn::update(float t) {
    const Ticks target = ticksAt(t);
    if (target > elapsed_ || !stepped_) advance(std::max<Ticks>(target - elapsed_, 0));
}

// ---------------------------------------------------------------- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    auto* repeat = new (std::nothrow) Repeat();
    return finish(repeat, repeat != nullptr && repeat->initWithAction(action, times));
}

Repeat::~Repeat() {
    if (inner_ != nullptr) inner_->release();
}

// Fails on null, which makes create() fail too. The duration is that of one run times the count:
// 0.5 s three times is 1.5 s.
bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times) {
    if (action == nullptr) {
        log("Repeat: no action to repeat");
        return false;
    }
    // Retained before the old one is released, so passing the action already held does not destroy
    // it in between.
    action->retain();
    if (inner_ != nullptr) inner_->release();
    inner_ = action;
    times_ = times;
    setDurationTicks(action->getDurationTicks() * static_cast<Ticks>(times),
                     action->getDuration() * static_cast<float>(times));
    return true;
}

Repeat* Repeat::clone() const {
    return Repeat::create(inner_, times_);
}

// ---------------------------------------------------------------- RepeatForever

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    auto* repeat = new (std::nothrow) RepeatForever();
    return finish(repeat, repeat != nullptr && repeat->initWithAction(action));
}

RepeatForever::~RepeatForever() {
    // finishActive() also clears active_, so the base destructor does not release it a second
    // time.
    if (active_ != nullptr) finishActive();
    if (inner_ != nullptr) inner_->release();
}

bool RepeatForever::initWithAction(FiniteTimeAction* action) {
    if (action == nullptr) {
        log("RepeatForever: no action to repeat");
        return false;
    }
    // The same order as in Repeat: take the new reference before giving up the old one.
    action->retain();
    if (inner_ != nullptr) inner_->release();
    inner_ = action;
    return true;
}

RepeatForever* RepeatForever::clone() const {
    return RepeatForever::create(inner_);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (active_ != nullptr) active_->release();
    active_ = nullptr;
}

void RepeatForever::stop() {
    if (active_ != nullptr) {
        active_->stop();
        finishActive();
    }
    Action::stop();
}

// Carries the rest of a round into the next one. An inner action of 30 ticks with a dt of 70 plays
// two rounds and 10 ticks of a third. A round that ends exactly with the frame is followed at once
// by a new one that starts with 0 ticks. done_ is never set here, so the loop runs until it is
// stopped.
Action::Ticks RepeatForever::advance(Ticks dt) {
    Ticks budget = dt;
    for (;;) {
        if (active_ == nullptr) {
            if (isRunCancelled()) return 0;
            active_ = claim(inner_);
            active_->startWithTarget(getTarget());
        }
        const Ticks left = active_->advance(budget);
        if (!active_->isDone()) return 0;
        active_->stop();
        finishActive();
        // A loop that took no time waits for the next frame instead of
        // spinning here for ever.
        if (left >= budget || isRunCancelled()) return 0;
        budget = left;
    }
}

// ---------------------------------------------------------------- DelayTime

DelayTime* DelayTime::create(float seconds) {
    auto* delay = new (std::nothrow) DelayTime();
    return finish(delay, delay != nullptr && delay->initWithDuration(seconds));
}

DelayTime* DelayTime::clone() const {
    return DelayTime::create(getDuration());
}

// ---------------------------------------------------------------- MoveTo / MoveBy

MoveTo* MoveTo::create(float seconds, const Vec2& position) {
    auto* move = new (std::nothrow) MoveTo();
    return finish(move, move != nullptr && move->initWithDuration(seconds, position));
}

bool MoveTo::initWithDuration(float seconds, const Vec2& position) {
    ActionInterval::initWithDuration(seconds);
    end_ = position;
    return true;
}

MoveTo* MoveTo::clone() const {
    return MoveTo::create(getDuration(), end_);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The start is read when the run begins, not at creation, so a move in a sequence sets out
    // from where the previous step left the node.
    if (target != nullptr) start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (getTarget() == nullptr) return;
    getTarget()->setPosition(Vec2(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)));
}

MoveBy* MoveBy::create(float seconds, const Vec2& offset) {
    auto* move = new (std::nothrow) MoveBy();
    return finish(move, move != nullptr && move->initWithOffset(seconds, offset));
}

bool MoveBy::initWithOffset(float seconds, const Vec2& offset) {
    ActionInterval::initWithDuration(seconds);
    offset_ = offset;
    return true;
}

MoveBy* MoveBy::clone() const {
    return MoveBy::create(getDuration(), offset_);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target != nullptr) {
        start_ = target->getPosition();
        // The end is worked out again at each start, so a repeated MoveBy goes on from the node's
        // current place. A node at (50, 0) with an offset of (10, 0) ends at (60, 0), and at (70,
        // 0) after a second run.
        end_ = start_ + offset_;
    }
}

// ---------------------------------------------------------------- ScaleTo

ScaleTo* ScaleTo::create(float seconds, float scale) {
    return create(seconds, scale, scale);
}

ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY) {
    auto* scale = new (std::nothrow) ScaleTo();
    return finish(scale, scale != nullptr && scale->initWithScale(seconds, scaleX, scaleY));
}

bool ScaleTo::initWithScale(float seconds, float scaleX, float scaleY) {
    ActionInterval::initWithDuration(seconds);
    endX_ = scaleX;
    endY_ = scaleY;
    return true;
}

ScaleTo* ScaleTo::clone() const {
    return ScaleTo::create(getDuration(), endX_, endY_);
}

// Each axis keeps its own start value, so a node scaled unevenly reaches both end values together.
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target != nullptr) {
        startX_ = target->getScaleX();
        startY_ = target->getScaleY();
    }
}

void ScaleTo::update(float t) {
    if (getTarget() == nullptr) return;
    getTarget()->setScaleX(lerp(startX_, endX_, t));
    getTarget()->setScaleY(lerp(startY_, endY_, t));
}

// ---------------------------------------------------------------- FadeTo / FadeIn / FadeOut

FadeTo* FadeTo::create(float seconds, uint8_t opacity) {
    auto* fade = new (std::nothrow) FadeTo();
    return finish(fade, fade != nullptr && fade->initWithOpacity(seconds, opacity));
}

bool FadeTo::initWithOpacity(float seconds, uint8_t opacity) {
    ActionInterval::initWithDuration(seconds);
    to_ = opacity;
    return true;
}

FadeTo* FadeTo::clone() const {
    return FadeTo::create(getDuration(), to_);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target != nullptr) from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (getTarget() == nullptr) return;
    const float value = lerp(static_cast<float>(from_), static_cast<float>(to_), t);
    // Rounded half away from zero, as std::lround does, without its call: in
    // (-0.5, 255) the sum is exact in double and truncating it rounds.
    uint8_t opacity = 0;
    // Keeps the cast below within the range of uint8_t, as a conversion from outside it is
    // undefined. NaN fails both tests and gives 0. Halfway from 0 to 255 the value is 127.5, which
    // becomes 128.
    if (value >= 255.0f) {
        opacity = 255;
    } else if (value > -0.5f) {
        opacity = static_cast<uint8_t>(static_cast<double>(value) + 0.5);
    }
    getTarget()->setOpacity(opacity);
}

FadeIn* FadeIn::create(float seconds) {
    auto* fade = new (std::nothrow) FadeIn();
    return finish(fade, fade != nullptr && fade->initWithOpacity(seconds, 255));
}

// Needed even though only the end opacity sets it apart: claimAction() compares exact types and
// would turn down a FadeTo as the copy of a running FadeIn.
FadeIn* FadeIn::clone() const {
    return FadeIn::create(getDuration());
}

FadeOut* FadeOut::create(float seconds) {
    auto* fade = new (std::nothrow) FadeOut();
    return finish(fade, fade != nullptr && fade->initWithOpacity(seconds, 0));
}

FadeOut* FadeOut::clone() const {
    return FadeOut::create(getDuration());
}

// ---------------------------------------------------------------- Blink

Blink* Blink::create(float seconds, unsigned int times) {
    auto* blink = new (std::nothrow) Blink();
    return finish(blink, blink != nullptr && blink->initWithTimes(seconds, times));
}

bool Blink::initWithTimes(float seconds, unsigned int times) {
    ActionInterval::initWithDuration(seconds);
    times_ = times;
    return true;
}

Blink* Blink::clone() const {
    return Blink::create(getDuration(), times_);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Remembered per run, so that a node that was hidden before the blinking is hidden again
    // afterwards.
    if (target != nullptr) originalVisible_ = target->isVisible();
}

void Blink::stop() {
    // Must come before the base stop(), which clears the target. This covers a blink cut short
    // while the node is hidden.
    if (getTarget() != nullptr) getTarget()->setVisible(originalVisible_);
    ActionInterval::stop();
}

void Blink::update(float t) {
    // With 0 times the slice below would be infinite and the node would be hidden until the end,
    // so it is left alone.
    if (getTarget() == nullptr || times_ == 0) return;
    if (t >= 1.0f) {
        getTarget()->setVisible(originalVisible_);
        return;
    }
    // Each blink takes an equal slice of the run, hidden in the first half and visible in the
    // second. With 2 times the slice is 0.5: t = 0.1 hides the node, 0.3 shows it and 0.6 hides it
    // again.
    const double slice = 1.0 / times_;
    const double phase = std::fmod(static_cast<double>(t), slice);
    getTarget()->setVisible(phase >= slice / 2.0);
}

// ---------------------------------------------------------------- RotateTo / RotateBy

RotateTo* RotateTo::create(float seconds, float degrees) {
    auto* rotate = new (std::nothrow) RotateTo();
    return finish(rotate, rotate != nullptr && rotate->initWithAngle(seconds, degrees));
}

bool RotateTo::initWithAngle(float seconds, float degrees) {
    ActionInterval::initWithDuration(seconds);
    to_ = degrees;
    return true;
}

RotateTo* RotateTo::clone() const {
    return RotateTo::create(getDuration(), to_);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target == nullptr) return;
    start_ = target->getRotation();
    // From 350 to 10 degrees the difference of -340 becomes +20, so the node ends at 370, the same
    // direction as 10.
    delta_ = std::remainder(to_ - start_, 360.0f);  // the short way: -180..180
}

void RotateTo::update(float t) {
    if (getTarget() == nullptr) return;
    getTarget()->setRotation(t >= 1.0f ? start_ + delta_ : start_ + delta_ * t);
}

RotateBy* RotateBy::create(float seconds, float degrees) {
    auto* rotate = new (std::nothrow) RotateBy();
    return finish(rotate, rotate != nullptr && rotate->initWithAngle(seconds, degrees));
}

bool RotateBy::initWithAngle(float seconds, float degrees) {
    ActionInterval::initWithDuration(seconds);
    delta_ = degrees;
    return true;
}

RotateBy* RotateBy::clone() const {
    return RotateBy::create(getDuration(), delta_);
}

// The angle is used as given, with no shortening as in RotateTo: 720 degrees make two full turns.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target != nullptr) start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (getTarget() == nullptr) return;
    getTarget()->setRotation(start_ + delta_ * std::min(t, 1.0f));
}

// ---------------------------------------------------------------- ProgressFromTo / ProgressTo

ProgressFromTo* ProgressFromTo::create(float seconds, float fromPercentage, float toPercentage) {
    auto* progress = new (std::nothrow) ProgressFromTo();
    return finish(progress,
                  progress != nullptr && progress->initWithPercentages(seconds, fromPercentage, toPercentage));
}

bool ProgressFromTo::initWithPercentages(float seconds, float fromPercentage, float toPercentage) {
    ActionInterval::initWithDuration(seconds);
    from_ = fromPercentage;
    to_ = toPercentage;
    return true;
}

ProgressFromTo* ProgressFromTo::clone() const {
    return ProgressFromTo::create(getDuration(), from_, to_);
}

void ProgressFromTo::update(float t) {
    // The cast gives null for a missing target and for a node that is not a ProgressTimer; either
    // way nothing happens.
    if (auto* bar = dynamic_cast<ProgressTimer*>(getTarget())) bar->setPercentage(lerp(from_, to_, t));
}

ProgressTo* ProgressTo::create(float seconds, float percentage) {
    auto* progress = new (std::nothrow) ProgressTo();
    // The 0 only fills the start value, which startWithTarget() replaces with the bar's own
    // percentage.
    return finish(progress, progress != nullptr && progress->initWithPercentages(seconds, 0.0f, percentage));
}

ProgressTo* ProgressTo::clone() const {
    return ProgressTo::create(getDuration(), to_);
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    if (auto* bar = dynamic_cast<ProgressTimer*>(target)) from_ = bar->getPercentage();
}

// ---------------------------------------------------------------- instants

Show* Show::create() {
    auto* show = new (std::nothrow) Show();
    return finish(show, show != nullptr);
}

Show* Show::clone() const {
    return Show::create();
}

// As in the other instants, the fraction is ignored; ActionInstant::advance() makes this call once
// per run.
void Show::update(float) {
    if (getTarget() != nullptr) getTarget()->setVisible(true);
}

Hide* Hide::create() {
    auto* hide = new (std::nothrow) Hide();
    return finish(hide, hide != nullptr);
}

Hide* Hide::clone() const {
    return Hide::create();
}

void Hide::update(float) {
    if (getTarget() != nullptr) getTarget()->setVisible(false);
}

Place* Place::create(const Vec2& position) {
    auto* place = new (std::nothrow) Place();
    if (place != nullptr) place->position_ = position;
    return finish(place, place != nullptr);
}

Place* Place::clone() const {
    return Place::create(position_);
}

void Place::update(float) {
    if (getTarget() != nullptr) getTarget()->setPosition(position_);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* call = new (std::nothrow) CallFunc();
    if (call != nullptr) call->function_ = std::move(function);
    return finish(call, call != nullptr);
}

// The function object is copied: values captured by copy are separate in each clone, while
// captured references still point to the same variables.
CallFunc* CallFunc::clone() const {
    return CallFunc::create(function_);
}

void CallFunc::update(float) {
    // Calling an empty std::function throws, so a step without a function does nothing.
    if (!function_) return;
    // The function may drop every other reference to this step.
    retain();
    function_();
    // This may drop the last reference, so no member may be used after it.
    release();
}

}  // namespace engine
