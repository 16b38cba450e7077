#include "engine/ActionManager.h"

#include <algorithm>
#include <set>

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

namespace {
// Rounds of catching up on actions started during one update; more means a
// callback keeps starting callbacks, and the rest waits for the next frame.
constexpr int kMaxCatchUpRounds = 1000;
}  // namespace

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    // Take everything out first: what the releases free may come back asking.
    std::vector<std::unique_ptr<Entry>> entries;
    entries.swap(entries_);
    index_.clear();
    for (auto& entry : entries) {
        for (size_t i = 0; i < entry->records.size(); ++i) {
            Record& record = entry->records[i];
            if (record.action != nullptr) {
                record.action->stop();
                record.action->release();
            }
            if (record.given != nullptr) record.given->release();
        }
    }
    for (auto& entry : entries) entry->target->release();
}

void ActionManager::Records::push_back(const Record& record) {
    if (size_ == 0) {
        first_ = record;
    } else {
        more_.push_back(record);
    }
    ++size_;
}

void ActionManager::Records::dropRemoved() {
    size_t kept = 0;
    for (size_t i = 0; i < size_; ++i) {
        const Record record = (*this)[i];
        if (record.action != nullptr) (*this)[kept++] = record;
    }
    size_ = kept;
    more_.resize(kept > 0 ? kept - 1 : 0);
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        log("ActionManager::addAction: no %s given; nothing runs", action == nullptr ? "action" : "target");
        return;
    }
    ++depth_;
    Action* instance = Action::claimAction(action);  // holds one reference
    Entry* entry = find(target);
    if (entry == nullptr) {
        auto created = std::make_unique<Entry>();
        created->target = target;
        created->paused = paused;
        created->serial = ++nextSerial_;
        target->retain();
        entry = created.get();
        entries_.push_back(std::move(created));
        index_[target] = entry;
    }
    Record record;
    record.action = instance;
    if (instance != action) {
        action->retain();
        record.given = action;
    }
    record.addedInPass = updating_ ? pass_ : 0;
    entry->records.push_back(record);
    noteForCatchUp(entry);
    instance->startWithTarget(target);
    --depth_;
}

void ActionManager::removeRecord(Entry* entry, size_t index) {
    Record& record = entry->records[index];
    Action* action = record.action;
    Action* given = record.given;
    if (action == nullptr) return;
    record.action = nullptr;
    record.given = nullptr;
    removedSinceCompact_ = true;
    if (action == stepping_) {
        // Stopped from inside its own step: stepRecord stops it once the
        // step returns, and keeps it alive until then.
        if (steppingCancelled_ != nullptr) *steppingCancelled_ = true;
    } else {
        action->stop();
    }
    action->release();
    if (given != nullptr) given->release();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = find(target);
    if (entry == nullptr) return;
    ++depth_;
    for (size_t i = 0; i < entry->records.size(); ++i) removeRecord(entry, i);
    --depth_;
    compact();
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) return;
    ++depth_;
    bool removed = false;
    for (auto& entry : entries_) {
        for (size_t i = 0; i < entry->records.size() && !removed; ++i) {
            const Record& record = entry->records[i];
            if (record.action != nullptr && (record.action == action || record.given == action)) {
                removeRecord(entry.get(), i);
                removed = true;
            }
        }
        if (removed) break;
    }
    --depth_;
    compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (entry == nullptr) return;
    ++depth_;
    for (size_t i = 0; i < entry->records.size(); ++i) {
        const Record& record = entry->records[i];
        if (record.action != nullptr && record.action->getTag() == tag) {
            removeRecord(entry, i);
            break;
        }
    }
    --depth_;
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = find(target);
    if (entry == nullptr) return nullptr;
    for (size_t i = 0; i < entry->records.size(); ++i) {
        const Record& record = entry->records[i];
        if (record.action != nullptr && record.action->getTag() == tag) return record.action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = find(target);
    if (entry == nullptr) return 0;
    size_t running = 0;
    for (size_t i = 0; i < entry->records.size(); ++i) running += entry->records[i].action != nullptr ? 1 : 0;
    return running;
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    Entry* entry = find(target);
    if (entry == nullptr || !entry->paused) return;
    entry->paused = false;
    noteForCatchUp(entry);
}

void ActionManager::noteForCatchUp(Entry* entry) {
    if (updating_) catchUp_.push_back(entry);
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry* entry = find(target);
    return entry != nullptr && entry->paused;
}

void ActionManager::update(float dt) {
    const int64_t ticks = Action::toTicks(dt);
    ++pass_;
    updating_ = true;
    catchUp_.clear();
    stepRound(ticks);
    catchUp(ticks);
    updating_ = false;
    compact();
}

// Inlined into both rounds: it runs once per action and frame.
inline void ActionManager::stepRecord(Entry* entry, size_t index, int64_t dt) {
    Record& record = entry->records[index];
    Action* action = record.action;
    record.steppedInPass = pass_;
    const int64_t ticks = record.addedInPass == pass_ ? 0 : dt;

    action->retain();
    Action::RunState run;
    Action::RunState* outerRun = Action::currentRun_;
    Action* outerStepping = stepping_;
    bool* outerCancelled = steppingCancelled_;
    Action::currentRun_ = &run;
    stepping_ = action;
    steppingCancelled_ = &run.cancelled;

    if (!Action::advanceInsideStep(action, ticks)) action->advance(ticks);

    Action::currentRun_ = outerRun;
    stepping_ = outerStepping;
    steppingCancelled_ = outerCancelled;

    if (run.cancelled) {
        action->stop();  // its record is gone already
    } else if (action->isDone() && entry->records[index].action == action) {
        removeRecord(entry, index);
    }
    action->release();
}

// Actions started during the round on nodes already passed, and nodes resumed
// after they were passed, get their step in this frame too (a new action its
// first, timeless one). A catch-up round visits, in the order of entries_, the
// entries noted before it began and those noted during it further on, just as
// a full round over entries_ would; an entry noted behind the round waits for
// the next one.
void ActionManager::catchUp(int64_t dt) {
    struct BySerial {
        bool operator()(const Entry* a, const Entry* b) const { return a->serial < b->serial; }
    };
    std::set<Entry*, BySerial> round(catchUp_.begin(), catchUp_.end());
    std::set<Entry*, BySerial> next;
    catchUp_.clear();
    for (int rounds = 0; !round.empty(); ++rounds) {
        if (rounds >= kMaxCatchUpRounds) {
            log("ActionManager: callbacks kept starting actions within one frame; the rest wait for the next");
            return;
        }
        while (!round.empty()) {
            Entry* entry = *round.begin();
            round.erase(round.begin());
            for (size_t i = 0; i < entry->records.size() && !entry->paused; ++i) {
                const Record& record = entry->records[i];
                if (record.action != nullptr && record.steppedInPass != pass_) stepRecord(entry, i, dt);
            }
            for (Entry* noted : catchUp_) (noted->serial > entry->serial ? round : next).insert(noted);
            catchUp_.clear();
        }
        round.swap(next);
    }
}

void ActionManager::stepRound(int64_t dt) {
    // Entries and records may be added while this runs; indexes stay valid
    // because nothing is erased before compact().
    for (size_t e = 0; e < entries_.size(); ++e) {
        prefetchAhead(e);
        Entry* entry = entries_[e].get();
        for (size_t i = 0; i < entry->records.size() && !entry->paused; ++i) {
            const Record& record = entry->records[i];
            if (record.action == nullptr || record.steppedInPass == pass_) continue;
            stepRecord(entry, i, dt);
        }
    }
}

// The round goes from node to node through pointers, and each step waits for
// memory: the entry, the node's first action, the step that runs inside it,
// the step inside that, and the node. Asking for them a few nodes before the
// round gets there lets those waits overlap: each stage follows a pointer
// that the stage before brought in, the nearer the round the deeper.
void ActionManager::prefetchAhead(size_t e) const {
    constexpr size_t kStage = 4;
    if (e + 4 * kStage >= entries_.size()) return;
    const auto lines = [](const void* object) {
        __builtin_prefetch(object);
        __builtin_prefetch(static_cast<const char*>(object) + 64);
    };
    __builtin_prefetch(entries_[e + 4 * kStage].get());
    __builtin_prefetch(entries_[e + 3 * kStage]->records.firstAction());
    if (const Action* action = entries_[e + 2 * kStage]->records.firstAction()) lines(action->active_);
    const Entry* entry = entries_[e + kStage].get();
    __builtin_prefetch(entry->target);
    const Action* action = entry->records.firstAction();
    if (action != nullptr && action->active_ != nullptr) lines(action->active_->active_);
}

void ActionManager::compact() {
    if (updating_ || depth_ > 0 || !removedSinceCompact_) return;
    removedSinceCompact_ = false;
    std::vector<Node*> released;
    for (auto& entry : entries_) {
        entry->records.dropRemoved();
        if (entry->records.empty()) {
            index_.erase(entry->target);
            released.push_back(entry->target);
        }
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::unique_ptr<Entry>& entry) { return entry->records.empty(); }),
                   entries_.end());
    // Last: a node freed here comes back through its destructor.
    for (Node* target : released) target->release();
}

}  // namespace engine
