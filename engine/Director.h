#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "engine/Math.h"
#include "engine/Vector.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Node;
class Scene;
class Scheduler;

// The frame loop and the scene stack.
//
// mainLoop(dt) does, in this order: the functions posted by runOnUiThread,
// the actions, the per-frame updates, the pending scene change, drawing
// (through the view; nothing when headless), the autorelease drain. Time
// moves only through mainLoop: the host calls it once per frame, tests call
// it by hand.
//
// stopAnimation() is what the host's background handler calls; while the
// animation is stopped mainLoop only runs the posted functions and drains
// the pool, so nothing moves and nothing is drawn until startAnimation().
class Director {
  public:
    static Director* getInstance();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    void mainLoop(float dt);

    // Posts a function to the UI thread; safe from any thread. It runs at
    // the start of the next frame, in posting order.
    void runOnUiThread(std::function<void()> function);

    // --- scenes ---
    // The first scene; it enters at once.
    void runWithScene(Scene* scene);
    // The change happens at the next frame's scene-change step: the outgoing
    // scene gets onExit (and is cleaned up when it leaves the stack), then
    // the incoming one gets onEnter.
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    // Ends the game: the running scenes exit and isEnded() turns true; the
    // host then stops its loop.
    void end();
    bool isEnded() const { return ended_; }
    // True from end() until the next frame ends the game.
    bool isEndPending() const { return purgeDirectorInNextLoop_; }
    // True from a replaceScene, pushScene, popScene or end until the change
    // is made: the running scene is leaving, and its listeners hear nothing
    // more (EventDispatcher).
    bool isSceneChangePending() const { return nextScene_ != nullptr || purgeDirectorInNextLoop_; }
    Scene* getRunningScene() const { return runningScene_; }
    size_t getSceneStackSize() const { return sceneStack_.size(); }

    // --- view ---
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_; }
    // The window size in design units (the design resolution), and the part
    // of it that shows.
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return animating_; }

    // Frees the pictures and frames no node uses any more.
    void purgeCachedData();

    ActionManager* getActionManager() const { return actionManager_; }
    Scheduler* getScheduler() const { return scheduler_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }

    // Frames run so far and the game time they covered.
    unsigned long getTotalFrames() const { return totalFrames_; }
    double getTotalTime() const { return totalTime_; }

    // Back to a fresh director: scenes exit and go, actions, updates,
    // listeners and posted functions are dropped, the view is released, the
    // texture and sprite-frame caches are emptied (and the record of frame
    // names asked for), the pool is drained. For tests and the host's shutdown.
    void reset();

  private:
    Director();
    ~Director();
    void setNextScene();
    void runPostedFunctions();
    void createServices();
    void destroyServices();

    ActionManager* actionManager_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    EventDispatcher* eventDispatcher_ = nullptr;
    GLView* view_ = nullptr;

    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    Vector<Scene*> sceneStack_;
    bool purgeDirectorInNextLoop_ = false;
    bool ended_ = false;
    bool animating_ = true;

    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;

    unsigned long totalFrames_ = 0;
    double totalTime_ = 0.0;
};

}  // namespace engine
