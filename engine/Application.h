#pragma once

namespace engine {

// The game's application object. Constructing it registers it as the shared
// instance; the platform layer then calls its handlers on the UI thread.
class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The registered instance, or null.
    static Application* getInstance();

    // Launch finished: set up the view and run the first scene.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Hands the GL context attributes to GLView::setGLContextAttrs.
    virtual void initGLContextAttrs() {}

    // What the platform layer does at start: initGLContextAttrs, then
    // applicationDidFinishLaunching. Returns the launch result.
    bool run();
};

}  // namespace engine
