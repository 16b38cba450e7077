#pragma once

#include "engine/Application.h"

// The game's application object. One lives for the whole process; the
// platform's start hook creates it, the desktop program owns its own.
class GameApplication : public engine::Application {
  public:
    GameApplication() = default;
    ~GameApplication() override = default;

    // Takes the platform's view (or makes one named "Vantorel"), sets the
    // design resolution to the frame size with no border and runs the first
    // screen. Always true.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop; nothing is paused or saved.
    void applicationDidEnterBackground() override;
    // Starts the frame loop again.
    void applicationWillEnterForeground() override;
    // RGBA 8-8-8-8, depth 24, stencil 8.
    void initGLContextAttrs() override;
};
