/*
 * Runs the work of each frame: node updates first, then timers, each list in the order of
 * scheduling. Unscheduling marks entries, and purgeRemoved() erases them at once or, while
 * update() runs, at the end of the step. pausedTargets_ remembers a pause apart from the entries,
 * so what is scheduled later for that target starts paused. Nodes are held without a reference, so
 * a node must be unscheduled before it is destroyed.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(Node* node, bool paused) {
    if (node == nullptr) return;
    for (UpdateEntry& entry : updates_) {
        // A live entry also keeps its paused state, whatever the argument says. One removed
        // earlier in this step does not count, so the node gets a new entry at the end.
        if (entry.node == node && !entry.removed) return;  // already scheduled; keeps its place
    }
    updates_.push_back(UpdateEntry{node, paused || isTargetPaused(node), false});
}

void Scheduler::unscheduleUpdate(Node* node) {
    for (UpdateEntry& entry : updates_) {
        if (entry.node == node) entry.removed = true;
    }
    purgeRemoved();
}

bool Scheduler::isScheduledUpdate(const Node* node) const {
    return std::any_of(updates_.begin(), updates_.end(),
                       [node](const UpdateEntry& e) { return e.node == node && !e.removed; });
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned int repeat, float delay, bool paused,
                         const std::string& key) {
    if (!callback || target == nullptr) return;
    // Replacing starts afresh: the new entry goes to the end with its elapsed time and run count
    // at zero.
    unschedule(key, target);
    TimerEntry entry;
    entry.callback = std::move(callback);
    entry.target = target;
    entry.key = key;
    entry.interval = std::max(0.0f, interval);
    entry.delay = std::max(0.0f, delay);
    entry.repeat = repeat;
    entry.paused = paused || isTargetPaused(target);
    timers_.push_back(std::move(entry));
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (TimerEntry& entry : timers_) {
        if (entry.target == target && entry.key == key) entry.removed = true;
    }
    purgeRemoved();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const TimerEntry& e) { return e.target == target && e.key == key && !e.removed; });
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (UpdateEntry& entry : updates_) {
        if (entry.node == target) entry.removed = true;
    }
    for (TimerEntry& entry : timers_) {
        if (entry.target == target) entry.removed = true;
    }
    // The pause is forgotten too, so a later object at the same address does not start paused.
    pausedTargets_.erase(target);
    purgeRemoved();
}

void Scheduler::pauseTarget(void* target) {
    pausedTargets_.insert(target);
    for (UpdateEntry& entry : updates_) {
        if (entry.node == target) entry.paused = true;
    }
    for (TimerEntry& entry : timers_) {
        if (entry.target == target) entry.paused = true;
    }
}

// Also wakes entries that were scheduled with paused set, even if pauseTarget() was never called.
void Scheduler::resumeTarget(void* target) {
    pausedTargets_.erase(target);
    for (UpdateEntry& entry : updates_) {
        if (entry.node == target) entry.paused = false;
    }
    for (TimerEntry& entry : timers_) {
        if (entry.target == target) entry.paused = false;
    }
}

bool Scheduler::isTargetPaused(const void* target) const {
    return pausedTargets_.count(target) > 0;
}

void Scheduler::unscheduleAll() {
    for (UpdateEntry& entry : updates_) entry.removed = true;
    for (TimerEntry& entry : timers_) entry.removed = true;
    pausedTargets_.clear();
    purgeRemoved();
}

void Scheduler::purgeRemoved() {
    if (updating_) return;  // the running step sweeps when it is done
    std::erase_if(updates_, [](const UpdateEntry& e) { return e.removed; });
    std::erase_if(timers_, [](const TimerEntry& e) { return e.removed; });
}

void Scheduler::update(float dt) {
    // While this is set, unscheduling only marks entries; erasing one would shift those behind it
    // under the running index.
    updating_ = true;
    // Entries added during the step wait for the next frame. Indexes, not
    // iterators: callbacks may add entries.
    const size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        if (updates_[i].removed || updates_[i].paused) continue;
        // Copied out, as the update may add entries and move the vector before release() is
        // reached.
        Node* node = updates_[i].node;
        // An update may remove the node's last holder; keep it alive for its step.
        node->retain();
        node->update(dt);
        node->release();
    }
    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        if (timers_[i].removed || timers_[i].paused) continue;
        timers_[i].elapsed += dt;
        // The delay counts only towards the first call: with delay 3 and interval 2, that call is
        // due after 5 seconds and the next 2 seconds later.
        const float due = timers_[i].timesRun == 0 ? timers_[i].delay + timers_[i].interval : timers_[i].interval;
        if (timers_[i].elapsed < due) continue;
        const float elapsed = timers_[i].elapsed;
        // Time beyond the due moment is not carried over: with interval 1 and steps of 0.4, calls
        // come at 1.2 and 2.4. A long frame gives one call with the whole elapsed time, not
        // several.
        timers_[i].elapsed = 0.0f;
        ++timers_[i].timesRun;
        // timesRun already includes the call about to be made, so repeat 0 ends after one call and
        // repeat 2 after three.
        const bool last = timers_[i].repeat != kRepeatForever && timers_[i].timesRun > timers_[i].repeat;
        // Marked before the call, so isScheduled() is already false inside the last callback.
        if (last) timers_[i].removed = true;
        // Copy: the callback may schedule more timers and move the vector.
        Callback callback = timers_[i].callback;
        callback(elapsed);
    }
    updating_ = false;
    purgeRemoved();
}

}  // namespace engine
