/*
 * Maps a fixed design size onto a surface of any size with one scale for both axes, and picks the
 * view to draw on. A change of frame or design size recomputes the stored scale, and the visible
 * rectangle is derived from it on demand, so the two sizes may be set in either order.
 */
#include "engine/GLView.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

namespace {
// Kept inside a function so that it is constructed at first use, even when a static initialiser
// elsewhere registers the factory.
GLView::Factory& platformFactory() {
    static GLView::Factory factory;
    return factory;
}
GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}
}  // namespace

GLView::~GLView() = default;

GLView* GLView::createPlatformView(const std::string& viewName) {
    if (const Factory& factory = platformFactory()) {
        // A factory that returns null also ends in the headless view.
        if (GLView* view = factory(viewName)) return view;
    }
    return HeadlessGLView::create(viewName);
}

void GLView::setPlatformViewFactory(Factory factory) {
    platformFactory() = std::move(factory);
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs() = attrs;
}

GLContextAttrs GLView::getGLContextAttrs() {
    return contextAttrs();
}

void GLView::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // Written as a negation so that NaN is refused too.
    if (!(width > 0.0f && height > 0.0f)) {
        log("GLView: design resolution %g x %g is not a size; the old one stays", static_cast<double>(width),
            static_cast<double>(height));
        return;
    }
    designResolutionSize_ = Size(width, height);
    policy_ = policy;
    hasDesignResolution_ = true;
    updateScale();
}

void GLView::updateScale() {
    // A scale of 1 keeps getVisibleSize from dividing by zero while the frame has no size.
    if (!hasDesignResolution_ || frameSize_.width <= 0.0f || frameSize_.height <= 0.0f) {
        scaleX_ = scaleY_ = 1.0f;
        return;
    }
    // The larger ratio fills both axes: a 1600 x 800 frame over a 1000 x 800 design gives max(1.6,
    // 1) = 1.6, so 1000 x 500 design units show, from the origin (0, 150).
    scaleX_ = scaleY_ =
        std::max(frameSize_.width / designResolutionSize_.width, frameSize_.height / designResolutionSize_.height);
}

Size GLView::getVisibleSize() const {
    if (!hasDesignResolution_) return frameSize_;
    return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
}

Vec2 GLView::getVisibleOrigin() const {
    if (!hasDesignResolution_) return Vec2::ZERO;
    const Size visible = getVisibleSize();
    return Vec2((designResolutionSize_.width - visible.width) / 2.0f,
                (designResolutionSize_.height - visible.height) / 2.0f);
}

void GLView::render(Node*) {}

HeadlessGLView* HeadlessGLView::create(const std::string& viewName, float width, float height) {
    auto* view = new HeadlessGLView();
    view->setViewName(viewName);
    view->setFrameSize(width, height);
    view->autorelease();
    return view;
}

}  // namespace engine
