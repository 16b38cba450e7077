#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Vector.h"

namespace engine {

class Node;
class FiniteTimeAction;

// Timed actions.
//
// Time. Inside the engine an action counts time in whole ticks of
// 1/kTicksPerSecond s; every duration and every frame time is rounded to a
// tick once, when it enters. Sums of ticks are exact, so a timetable built
// from several sequences (0.05 + 0.05 here, 0.1 there) meets at exactly the
// same frame. The tick divides the usual frame times (1/24 ... 1/144 s) and
// every duration with up to four decimals.
//
// A run: startWithTarget(node) starts the action on a node, advance()/step()
// move it forward, stop() ends the run (at its end or when it is cancelled).
// The same object can be run again and again; every start begins from the
// first step. An object that is asked to start while it is still running
// elsewhere (the same step shared by two sequences running at once, or the
// same action run on two nodes) runs as a private copy made by clone(), so
// the two runs never share their progress.
//
// Subclasses override update(t) (t is the elapsed part of the duration, 0..1),
// startWithTarget and stop (both calling the base first or last as they
// need), and clone(), which must return an object of the subclass' own type.
// advance() belongs to the kinds declared here: a frame inside an interval
// action's step is stepped without it (see advanceInsideStep).
class Action : public Ref {
  public:
    using Ticks = std::int64_t;
    static constexpr Ticks kTicksPerSecond = 180000;
    static constexpr int INVALID_TAG = -1;
    // Seconds to ticks, rounded to the nearest tick; never negative.
    static Ticks toTicks(float seconds);
    static float toSeconds(Ticks ticks) { return static_cast<float>(static_cast<double>(ticks) / kTicksPerSecond); }

    ~Action() override;

    // A fresh object with the same settings and no progress (autoreleased).
    virtual Action* clone() const = 0;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    // True once the run has ended (kept by advance(), so asking costs no call).
    bool isDone() const { return done_; }

    // Moves the action forward by dt ticks and returns the part of dt left
    // over after it finished (0 while it still runs).
    virtual Ticks advance(Ticks dt);
    // advance() in seconds.
    void step(float dt) { advance(toTicks(dt)); }
    // Applies the state at the elapsed part t (0..1) of the action.
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // True between startWithTarget and stop.
    bool isRunning() const { return running_; }

  protected:
    Action() = default;

    // True while the run that is being stepped has been cancelled by a stop
    // from inside it: composites then run only the steps due at this very
    // instant and take no more time.
    static bool isRunCancelled() { return currentRun_ != nullptr && currentRun_->cancelled; }

    // Releases the inner step that ran and clears active_.
    void finishActive();

    // How a run is built, as far as stepping it inside a step goes: a leaf
    // (an interval action stepped by ActionInterval::advance), a chain of
    // steps (Sequence, Repeat), a loop (RepeatForever), or anything else.
    // Set by the constructors of those kinds.
    enum class Shape : uint8_t { Other, Leaf, Chain, Loop };
    Shape shape_ = Shape::Other;

    // Set by advance() when the run ends, cleared by startWithTarget().
    bool done_ = false;

    // Takes the object for a run: itself when it is free, else a copy.
    // The result carries one reference that the caller gives up.
    template <class T>
    static T* claim(T* shared) {
        return static_cast<T*>(claimAction(shared));
    }

  private:
    friend class ActionManager;
    struct RunState {
        bool cancelled = false;
    };
    static inline RunState* currentRun_ = nullptr;  // the run the manager steps now
    static Action* claimAction(Action* shared);
    // A frame that ends no step of a run only moves its clocks and shows the
    // running leaf at its new time. This does just that for a run of
    // chains, loops and one leaf, as advance() would; it returns false, and
    // changes nothing, when the frame ends the leaf's step or the run is of
    // another shape, and then advance() must do the step.
    static bool advanceInsideStep(Action* run, Ticks dt);

    // The fields a frame reads first come first, so a run's state takes as
    // few cache lines as it can.
    bool running_ = false;
    int tag_ = INVALID_TAG;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

  protected:
    // The step a composite (a sequence, a repeat) runs now, held while it
    // runs; null in the other actions. The action manager follows it to ask
    // memory for a run's inner steps before it gets to them.
    FiniteTimeAction* active_ = nullptr;
};

// An action with a known duration (instant actions last 0).
class FiniteTimeAction : public Action {
  public:
    FiniteTimeAction* clone() const override = 0;
    float getDuration() const { return duration_; }
    Ticks getDurationTicks() const { return durationTicks_; }
    virtual void setDuration(float seconds);

  protected:
    FiniteTimeAction() = default;
    // For composites, whose length is the exact sum or maximum of ticks.
    void setDurationTicks(Ticks ticks, float seconds);

  private:
    float duration_ = 0.0f;
    Ticks durationTicks_ = 0;
};

// An action that takes its duration. Each step adds the frame time to the
// elapsed time and calls update() with the elapsed part; the first step of
// a run already counts its frame time. A duration of 0 ends on the first
// step with update(1).
class ActionInterval : public FiniteTimeAction {
  public:
    ActionInterval* clone() const override = 0;
    bool initWithDuration(float seconds);

    void startWithTarget(Node* target) override;
    Ticks advance(Ticks dt) override;

    float getElapsed() const { return toSeconds(elapsed_); }
    Ticks getElapsedTicks() const { return elapsed_; }

  protected:
    ActionInterval() { shape_ = Shape::Leaf; }
    // The elapsed part for update(): 0..1, and 1 for a duration of 0.
    float progress() const {
        const Ticks duration = getDurationTicks();
        if (duration <= 0) return 1.0f;
        // Below 2^24 both counts are exact floats, and the float quotient is
        // the double quotient rounded to float (a double has more than twice
        // a float's digits), only quicker.
        if (duration < kExactInFloat) return static_cast<float>(elapsed_) / static_cast<float>(duration);
        return static_cast<float>(static_cast<double>(elapsed_) / static_cast<double>(duration));
    }
    // The tick reached by update(t) (composites seek forward to it).
    Ticks ticksAt(float t) const;

    Ticks elapsed_ = 0;
    bool stepped_ = false;

  private:
    friend class Action;  // advanceInsideStep
    static constexpr Ticks kExactInFloat = Ticks{1} << 24;
    // advance() of a leaf, inlined where the frame steps one.
    Ticks advanceLeaf(Ticks dt) {
        stepped_ = true;
        const Ticks duration = getDurationTicks();
        const Ticks reached = elapsed_ + dt;
        elapsed_ = std::min(reached, duration);
        update(progress());
        done_ = stepped_ && elapsed_ >= getDurationTicks();
        return reached > duration ? reached - duration : 0;
    }
};

// An action that happens at once: its first step calls update(1) and ends it.
class ActionInstant : public FiniteTimeAction {
  public:
    ActionInstant* clone() const override = 0;
    void startWithTarget(Node* target) override;
    Ticks advance(Ticks dt) override;

  protected:
    ActionInstant() = default;
};

// --- composites ---

// Runs a row of steps one after another, the base of Sequence and Repeat.
// The time left over when a step ends goes on into the next, so the steps
// start exactly at the sums of the durations before them; the instant steps
// due in a frame all run in it, in order, and one long frame can cover
// several steps.
class StepChain : public ActionInterval {
  public:
    void startWithTarget(Node* target) override;
    void stop() override;
    Ticks advance(Ticks dt) override;
    // Moves forward to the elapsed part t (it never goes back).
    void update(float t) override;

  protected:
    StepChain() { shape_ = Shape::Chain; }
    virtual size_t stepCount() const = 0;
    virtual FiniteTimeAction* stepAt(size_t index) const = 0;

  private:
    // The run's progress.
    size_t index_ = 0;
    size_t count_ = 0;  // stepCount() when the run started
};

// Steps one after another (see StepChain). Null steps are left out (with a
// log line).
class Sequence : public StepChain {
  public:
    static Sequence* create(const Vector<FiniteTimeAction*>& steps);
    template <class... Steps>
    static Sequence* create(Steps*... steps) {
        Vector<FiniteTimeAction*> list;
        (list.pushBack(static_cast<FiniteTimeAction*>(steps)), ...);
        return createChecked(list, sizeof...(Steps));
    }
    bool initWithSteps(const Vector<FiniteTimeAction*>& steps);

    Sequence* clone() const override;

    const Vector<FiniteTimeAction*>& getSteps() const { return steps_; }

  protected:
    Sequence() = default;
    size_t stepCount() const override { return steps_.size(); }
    FiniteTimeAction* stepAt(size_t index) const override { return steps_.at(index); }

  private:
    static Sequence* createChecked(const Vector<FiniteTimeAction*>& steps, size_t given);

    Vector<FiniteTimeAction*> steps_;
};

// Steps that start together; it lasts as long as the longest of them. When
// one of them stops the node's actions, the others that take no time still
// run at that instant (so the spawn may end and its sequence go on with the
// steps due then); the ones that take time stop where they are.
class Spawn : public ActionInterval {
  public:
    static Spawn* create(const Vector<FiniteTimeAction*>& actions);
    template <class... Actions>
    static Spawn* create(Actions*... actions) {
        Vector<FiniteTimeAction*> list;
        (list.pushBack(static_cast<FiniteTimeAction*>(actions)), ...);
        return createChecked(list, sizeof...(Actions));
    }
    ~Spawn() override;
    bool initWithActions(const Vector<FiniteTimeAction*>& actions);

    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    Ticks advance(Ticks dt) override;
    void update(float t) override;

    const Vector<FiniteTimeAction*>& getActions() const { return actions_; }

  protected:
    Spawn() { shape_ = Shape::Other; }

  private:
    static Spawn* createChecked(const Vector<FiniteTimeAction*>& actions, size_t given);
    void releaseRunning();

    Vector<FiniteTimeAction*> actions_;
    std::vector<FiniteTimeAction*> instances_;  // one per action, null once it ended
};

// The inner action exactly n times in a row, leftover time carried.
class Repeat : public StepChain {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;
    bool initWithAction(FiniteTimeAction* action, unsigned int times);

    Repeat* clone() const override;

    FiniteTimeAction* getInnerAction() const { return inner_; }
    unsigned int getTimes() const { return times_; }

  protected:
    Repeat() = default;
    size_t stepCount() const override { return times_; }
    FiniteTimeAction* stepAt(size_t) const override { return inner_; }

  private:
    FiniteTimeAction* inner_ = nullptr;
    unsigned int times_ = 0;
};

// The inner action again and again; it never ends. It is no finite action,
// so it cannot be a step of a sequence or spawn: run it on the node itself.
// A loop that takes no time runs once per frame.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;
    bool initWithAction(FiniteTimeAction* action);

    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    Ticks advance(Ticks dt) override;  // never done

    FiniteTimeAction* getInnerAction() const { return inner_; }

  protected:
    RepeatForever() { shape_ = Shape::Loop; }

  private:
    FiniteTimeAction* inner_ = nullptr;
};

// --- plain interval actions ---

class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float seconds);
    DelayTime* clone() const override;
    void update(float) override {}

  protected:
    DelayTime() = default;
};

class MoveTo : public ActionInterval {
  public:
    static MoveTo* create(float seconds, const Vec2& position);
    bool initWithDuration(float seconds, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    MoveTo() = default;
    Vec2 start_;
    Vec2 end_;
};

// Moves by an offset from wherever the node is when the run starts.
class MoveBy : public MoveTo {
  public:
    static MoveBy* create(float seconds, const Vec2& offset);
    bool initWithOffset(float seconds, const Vec2& offset);
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;

  protected:
    MoveBy() = default;

  private:
    Vec2 offset_;
};

class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float seconds, float scale);
    static ScaleTo* create(float seconds, float scaleX, float scaleY);
    bool initWithScale(float seconds, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    ScaleTo() = default;

  private:
    float endX_ = 1.0f;
    float endY_ = 1.0f;
    float startX_ = 1.0f;
    float startY_ = 1.0f;
};

// Opacity from the node's own value to a given one (0..255).
class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float seconds, uint8_t opacity);
    bool initWithOpacity(float seconds, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    FadeTo() = default;

  private:
    uint8_t to_ = 255;
    uint8_t from_ = 255;
};

// Fades to 255.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float seconds);
    FadeIn* clone() const override;

  protected:
    FadeIn() = default;
};

// Fades to 0.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float seconds);
    FadeOut* clone() const override;

  protected:
    FadeOut() = default;
};

// Hides and shows the node `times` times over the duration (each blink: the
// first half hidden, the second shown); the node's own visibility comes back
// when the run ends or is stopped.
class Blink : public ActionInterval {
  public:
    static Blink* create(float seconds, unsigned int times);
    bool initWithTimes(float seconds, unsigned int times);
    Blink* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  protected:
    Blink() = default;

  private:
    unsigned int times_ = 1;
    bool originalVisible_ = true;
};

// Turns to an angle (degrees) the short way round.
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float seconds, float degrees);
    bool initWithAngle(float seconds, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    RotateTo() = default;

  private:
    float to_ = 0.0f;
    float start_ = 0.0f;
    float delta_ = 0.0f;
};

class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float seconds, float degrees);
    bool initWithAngle(float seconds, float degrees);
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    RotateBy() = default;

  private:
    float delta_ = 0.0f;
    float start_ = 0.0f;
};

// The percentage of a ProgressTimer from one value to another; ProgressTo
// starts from the bar's own value. On any other node they do nothing.
class ProgressFromTo : public ActionInterval {
  public:
    static ProgressFromTo* create(float seconds, float fromPercentage, float toPercentage);
    bool initWithPercentages(float seconds, float fromPercentage, float toPercentage);
    ProgressFromTo* clone() const override;
    void update(float t) override;

  protected:
    ProgressFromTo() = default;
    float from_ = 0.0f;
    float to_ = 100.0f;
};

class ProgressTo : public ProgressFromTo {
  public:
    static ProgressTo* create(float seconds, float percentage);
    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;

  protected:
    ProgressTo() = default;
};

// --- instant actions ---

class Show : public ActionInstant {
  public:
    static Show* create();
    Show* clone() const override;
    void update(float t) override;

  protected:
    Show() = default;
};

class Hide : public ActionInstant {
  public:
    static Hide* create();
    Hide* clone() const override;
    void update(float t) override;

  protected:
    Hide() = default;
};

class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);
    Place* clone() const override;
    void update(float t) override;

  protected:
    Place() = default;

  private:
    Vec2 position_;
};

// Calls a function. The function may stop the actions of its own node (this
// very sequence included) and run new ones; see ActionManager.
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> function);
    CallFunc* clone() const override;
    void update(float t) override;

  protected:
    CallFunc() = default;

  private:
    std::function<void()> function_;
};

}  // namespace engine
