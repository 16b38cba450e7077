#pragma once

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Node;

// Per-frame updates and timed callbacks. Updates run in the order they were
// scheduled; a paused target is skipped. Targets added or removed during a
// step take effect at once (a removed one is not called again; a new one
// starts next frame).
class Scheduler : public Ref {
  public:
    using Callback = std::function<void(float)>;

    Scheduler() = default;
    ~Scheduler() override;

    // Calls node->update(dt) every frame.
    void scheduleUpdate(Node* node, bool paused);
    void unscheduleUpdate(Node* node);
    bool isScheduledUpdate(const Node* node) const;

    // Calls callback(elapsed) every `interval` seconds (every frame for 0),
    // `repeat` + 1 times in all (kRepeatForever: without end), the first call
    // `delay` + `interval` seconds after it was scheduled. The key names the callback for this target; scheduling
    // the same key again replaces it.
    static constexpr unsigned int kRepeatForever = 0xffffffffu;
    void schedule(Callback callback, void* target, float interval, unsigned int repeat, float delay, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Updates and callbacks of the target.
    void unscheduleAllForTarget(void* target);
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    void unscheduleAll();

    // Runs one frame: the updates, then the timed callbacks.
    void update(float dt);

  private:
    struct UpdateEntry {
        Node* node = nullptr;
        bool paused = false;
        bool removed = false;
    };
    struct TimerEntry {
        Callback callback;
        void* target = nullptr;
        std::string key;
        float interval = 0.0f;
        float delay = 0.0f;
        float elapsed = 0.0f;
        unsigned int repeat = 0;
        unsigned int timesRun = 0;
        bool paused = false;
        bool removed = false;
    };
    void purgeRemoved();

    std::vector<UpdateEntry> updates_;
    std::vector<TimerEntry> timers_;
    std::unordered_set<const void*> pausedTargets_;
    bool updating_ = false;
};

}  // namespace engine
