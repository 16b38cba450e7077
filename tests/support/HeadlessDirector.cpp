/*
 * Resets the shared director, then hands it a view that already has its design resolution; the
 * scene variant does this first, so that runWithScene starts with the new view in place.
 */
#include "HeadlessDirector.h"

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scene.h"

namespace engine::test {

void ResetHeadlessDirector(float frameWidth, float frameHeight) {
    Director* director = Director::getInstance();
    director->reset();
    GLView* view = HeadlessGLView::create("Vantorel", frameWidth, frameHeight);
    view->setDesignResolutionSize(frameWidth, frameHeight, ResolutionPolicy::NO_BORDER);
    director->setOpenGLView(view);
}

Scene* RunHeadlessScene(float frameWidth, float frameHeight) {
    ResetHeadlessDirector(frameWidth, frameHeight);
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    return scene;
}

}  // namespace engine::test
