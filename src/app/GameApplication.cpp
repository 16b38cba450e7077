/*
 * Brings the game from launch to its first scene, then stops and restarts the director's frame
 * loop as the app leaves and re-enters the foreground. The director is the one object these
 * callbacks share, and it must hold a view before a scene runs.
 */
#include "app/GameApplication.h"

#include "app/Loading.h"
#include "common/AdmobHelper.h"
#include "engine/Director.h"
#include "engine/GLView.h"

namespace {
constexpr char kViewName[] = "Vantorel";
}

void GameApplication::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::GLView::setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    // A view already held by the director is kept, so none is made twice.
    if (view == nullptr) {
        view = engine::GLView::createPlatformView(kViewName);
        director->setOpenGLView(view);
    }
    AdmobHelper::IOSSetup();
    const engine::Size frame = view->getFrameSize();
    // Design and frame sizes are equal here, so NO_BORDER finds no difference in proportions to
    // crop.
    view->setDesignResolutionSize(frame.width, frame.height, engine::ResolutionPolicy::NO_BORDER);
    director->runWithScene(Loading::createScene());
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}
