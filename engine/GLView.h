#pragma once

#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

// The six bit depths of the GL context: red, green, blue, alpha, depth, stencil.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

enum class ResolutionPolicy {
    // Fills the whole frame, keeping the aspect: scale = max(frame / design);
    // the part of the design frame that shows is the visible rectangle,
    // centred on the design frame.
    NO_BORDER,
};

class Director;
class Node;

// The surface the game draws on.
class GLView : public Ref {
  public:
    using Factory = std::function<GLView*(const std::string& viewName)>;

    ~GLView() override;

    // The view of the platform: what the registered factory makes (the
    // desktop window), else a headless view of the default frame size.
    // Autoreleased.
    static GLView* createPlatformView(const std::string& viewName);
    // The desktop host registers its window here; an empty factory restores
    // the headless default.
    static void setPlatformViewFactory(Factory factory);

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getViewName() const { return viewName_; }
    void setViewName(const std::string& name) { viewName_ = name; }

    // The surface size in pixels.
    virtual void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }

    // The size every layout is written for, and how it maps on the frame.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designResolutionSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // The part of the design frame that shows, in design units.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // Draws the scene (a window draws; a headless view does nothing).
    virtual void render(Node* scene);
    // Polls the platform's events; returns false when the user closed the view.
    virtual bool pollEvents() { return true; }
    virtual bool isOpenGLReady() const { return true; }
    virtual void end() {}

  protected:
    GLView() = default;

  private:
    void updateScale();

    std::string viewName_;
    Size frameSize_;
    Size designResolutionSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::NO_BORDER;
    bool hasDesignResolution_ = false;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
};

// A view without a window: its frame size is whatever the caller sets.
class HeadlessGLView : public GLView {
  public:
    static constexpr float kDefaultWidth = 1334.0f;
    static constexpr float kDefaultHeight = 768.0f;

    static HeadlessGLView* create(const std::string& viewName, float width = kDefaultWidth,
                                  float height = kDefaultHeight);

  protected:
    HeadlessGLView() = default;
};

}  // namespace engine
