#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Action;
class Node;

// Runs the actions of every node; the director calls update(dt) once a frame.
//
// Order: nodes in the order their first action arrived, and each node's
// actions in the order they were started, so a later action wins a property
// it shares with an earlier one.
//
// Time: an action's clock starts at the frame it is added in. Added between
// frames, its first step gets the next frame's whole time; added during
// update() (from a callback), it is stepped in that same update with no
// time, so its instant steps happen at once, and its clock runs from the next
// frame on.
//
// Stopping from inside: when a callback stops the actions of its own node,
// the action that is being stepped is not freed under its feet; the steps of
// it that are due at that very instant still run (no later ones, and nothing
// of it in a later frame), and it is stopped as soon as its step returns.
// Actions the callback starts survive.
//
// A node with actions is held (retained) until its last action ends. A
// paused node keeps its actions frozen; a node with no actions left has no
// pause state here, so its next action starts as Node::runAction says.
class ActionManager : public Ref {
  public:
    ActionManager();
    ~ActionManager() override;

    // Starts the action on the target. An action that is already running
    // (on this node or another) runs as a private copy.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActionsFromTarget(Node* target);
    // The action as given to addAction (or the copy that runs for it).
    void removeAction(Action* action);
    // The first action of the target with the tag.
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

  private:
    struct Record {
        Action* action = nullptr;  // what runs (held); null once removed
        Action* given = nullptr;   // the object given when a copy runs (held)
        uint64_t addedInPass = 0;  // update pass it was added in, 0 if between frames
        uint64_t steppedInPass = 0;
    };
    // A node's records in start order; the first lives in the entry itself,
    // where the frame finds it without another trip to memory.
    class Records {
      public:
        size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        Record& operator[](size_t index) { return index == 0 ? first_ : more_[index - 1]; }
        const Record& operator[](size_t index) const { return index == 0 ? first_ : more_[index - 1]; }
        void push_back(const Record& record);
        // The first record's action, null when there is none.
        const Action* firstAction() const { return size_ > 0 ? first_.action : nullptr; }
        // Drops the removed records, keeping the order of the rest.
        void dropRemoved();

      private:
        size_t size_ = 0;
        Record first_;
        std::vector<Record> more_;
    };
    // What a frame reads of an entry (the target, the pause, the first
    // record) lies in its first cache line.
    struct alignas(64) Entry {
        Node* target = nullptr;  // held while the entry lives
        bool paused = false;
        Records records;
        uint64_t serial = 0;  // creation order, which is the order of entries_
    };

    Entry* find(const Node* target) const;
    void removeRecord(Entry* entry, size_t index);
    // Drops removed records and empty entries (not during update()).
    void compact();
    void stepRound(int64_t dt);
    void prefetchAhead(size_t e) const;
    void catchUp(int64_t dt);
    void noteForCatchUp(Entry* entry);
    void stepRecord(Entry* entry, size_t index, int64_t dt);

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, Entry*> index_;
    uint64_t pass_ = 0;
    uint64_t nextSerial_ = 0;
    bool removedSinceCompact_ = false;  // a record was taken out: compact() has work
    // Entries that got an action, or were resumed, during the update: the
    // only ones the catch-up rounds look at again.
    std::vector<Entry*> catchUp_;
    bool updating_ = false;
    int depth_ = 0;               // nested calls into the manager
    Action* stepping_ = nullptr;  // the action being stepped right now
    bool* steppingCancelled_ = nullptr;
};

}  // namespace engine
