/*
 * Drives each frame and owns the action manager, scheduler and event dispatcher. Apart from the
 * first scene, which enters at once, scene calls only edit the stack and set nextScene_;
 * setNextScene() swaps the running scene later, after actions and updates and before drawing, so a
 * scene is not torn down under the code that is moving it. end() likewise sets a flag, and the
 * next animated frame tears everything down through reset(). Only the posted functions have a
 * mutex; the rest belongs to the thread that calls mainLoop.
 */
#include "engine/Director.h"

#include "engine/ActionManager.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Recorder.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes that outlive main() may still ask for it.
    static Director* instance = new Director();
    return instance;
}

Director::Director() {
    createServices();
}

Director::~Director() {
    destroyServices();
}

void Director::createServices() {
    actionManager_ = new ActionManager();
    scheduler_ = new Scheduler();
    eventDispatcher_ = new EventDispatcher();
}

void Director::destroyServices() {
    // Null first: destructors of what they hold come back asking for them.
    ActionManager* actions = actionManager_;
    Scheduler* scheduler = scheduler_;
    EventDispatcher* dispatcher = eventDispatcher_;
    actionManager_ = nullptr;
    scheduler_ = nullptr;
    eventDispatcher_ = nullptr;
    if (dispatcher != nullptr) dispatcher->release();
    if (scheduler != nullptr) scheduler->release();
    if (actions != nullptr) actions->release();
}

void Director::mainLoop(float dt) {
    runPostedFunctions();
    if (animating_ && !ended_) {
        actionManager_->update(dt);
        scheduler_->update(dt);
        if (purgeDirectorInNextLoop_) {
            purgeDirectorInNextLoop_ = false;
            reset();
            // reset() clears ended_, so it is set afterwards. An end also wins over a pending
            // scene change.
            ended_ = true;
        } else if (nextScene_ != nullptr) {
            setNextScene();
        }
        if (Recorder* recorder = Recorder::active()) recorder->frameEnded(runningScene_);
        if (view_ != nullptr && runningScene_ != nullptr) view_->render(runningScene_);
        ++totalFrames_;
        totalTime_ += dt;
    }
    // Runs last, and also while stopped: objects autoreleased during the frame stay in the pool
    // until here, unless reset() drained it earlier.
    AutoreleasePool::getInstance().clear();
}

void Director::runOnUiThread(std::function<void()> function) {
    if (!function) return;
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(function));
}

void Director::runPostedFunctions() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        // Swapped out under the lock and run without it, so a posted function may call
        // runOnUiThread itself without deadlock.
        due.swap(posted_);
    }
    // Functions posted while these run wait for the next frame.
    for (auto& function : due) function();
}

// --- scenes ---

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr) {
        log("Director::runWithScene: no scene");
        return;
    }
    if (runningScene_ != nullptr || !sceneStack_.empty()) {
        log("Director::runWithScene: a scene already runs; replacing it");
        replaceScene(scene);
        return;
    }
    sceneStack_.pushBack(scene);
    nextScene_ = scene;
    setNextScene();
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        log("Director::replaceScene: no scene");
        return;
    }
    if (sceneStack_.empty()) {
        runWithScene(scene);
        return;
    }
    // Only the top entry changes: a stack of A, B becomes A, C, and a running B is cleaned up at
    // the swap because the stack no longer holds it.
    sceneStack_.replace(sceneStack_.size() - 1, scene);
    nextScene_ = scene;
}

void Director::pushScene(Scene* scene) {
    if (scene == nullptr) {
        log("Director::pushScene: no scene");
        return;
    }
    if (sceneStack_.empty()) {
        runWithScene(scene);
        return;
    }
    sceneStack_.pushBack(scene);
    nextScene_ = scene;
}

void Director::popScene() {
    if (sceneStack_.empty()) return;
    sceneStack_.popBack();
    if (sceneStack_.empty()) {
        end();
        return;
    }
    // A push and a pop within one frame bring back the scene that still runs, and setNextScene()
    // then does nothing.
    nextScene_ = sceneStack_.back();
}

void Director::end() {
    purgeDirectorInNextLoop_ = true;
}

void Director::setNextScene() {
    Scene* incoming = nextScene_;
    // Cleared before any handler runs, so a change asked for in onExit or onEnter survives and
    // happens on a later frame.
    nextScene_ = nullptr;
    if (incoming == runningScene_) return;
    Scene* outgoing = runningScene_;
    if (outgoing != nullptr) {
        if (outgoing->isRunning()) outgoing->onExit();
        // A scene that left the stack is done with; one still on it (pushed
        // over) keeps its actions and updates for when it comes back.
        if (!sceneStack_.contains(outgoing)) outgoing->cleanup();
    }
    runningScene_ = incoming;
    if (incoming != nullptr) {
        // This reference belongs to runningScene_ and is given back at the next change or in
        // reset().
        incoming->retain();
        incoming->onEnter();
    }
    // Held until now so that the old scene outlives the new one's onEnter.
    if (outgoing != nullptr) outgoing->release();
}

// --- view ---

void Director::setOpenGLView(GLView* view) {
    if (view == view_) return;
    // The new view is retained before the old one is released, so the old one's destruction cannot
    // take the new one with it.
    if (view != nullptr) view->retain();
    if (view_ != nullptr) view_->release();
    view_ = view;
}

Size Director::getWinSize() const {
    if (view_ == nullptr) return Size::ZERO;
    const Size& design = view_->getDesignResolutionSize();
    return design == Size::ZERO ? view_->getFrameSize() : design;
}

Size Director::getVisibleSize() const {
    return view_ != nullptr ? view_->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const {
    return view_ != nullptr ? view_->getVisibleOrigin() : Vec2::ZERO;
}

void Director::startAnimation() {
    animating_ = true;
}

void Director::stopAnimation() {
    animating_ = false;
}

void Director::purgeCachedData() {
    SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    TextureCache::getInstance().removeUnusedTextures();
}

void Director::reset() {
    if (runningScene_ != nullptr) {
        Scene* scene = runningScene_;
        // Nulled before onExit, so handlers asking for the running scene get null during the
        // teardown.
        runningScene_ = nullptr;
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
        scene->release();
    }
    // Dropped after onExit, so a change requested by an exiting scene does not outlast the reset.
    nextScene_ = nullptr;
    // Scenes pushed under the running one never got onExit twice: they left
    // when they were covered.
    for (Scene* scene : sceneStack_) scene->cleanup();
    sceneStack_.clear();
    purgeDirectorInNextLoop_ = false;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        posted_.clear();
    }
    eventDispatcher_->removeAllEventListeners();
    scheduler_->unscheduleAll();
    setOpenGLView(nullptr);
    // Drained while the services still exist, so destructors of pooled objects can reach them.
    AutoreleasePool::getInstance().clear();
    // Fresh services: whatever actions are left die with the old manager.
    destroyServices();
    createServices();
    SpriteFrameCache::getInstance().removeSpriteFrames();
    SpriteFrameCache::getInstance().clearRequestedFrameNames();
    TextureCache::getInstance().removeAllTextures();
    AutoreleasePool::getInstance().clear();
    ended_ = false;
    animating_ = true;
    totalFrames_ = 0;
    totalTime_ = 0.0;
}

}  // namespace engine
