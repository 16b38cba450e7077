#pragma once

#include "engine/Application.h"
#include "engine/Layer.h"

namespace engine {
class Label;
class Scene;
}  // namespace engine

namespace desktop {

// What vantorel shows until the game's own first screen is wired in: one
// screen built from engine nodes, to see the window, the input and the
// drawing at work.
class DemoApplication : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The demo screen: a backdrop, a few pictures, a pulsing title, a menu whose
// button counts its presses, a bar that fills again and again and a turning
// picture.
class DemoLayer : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(DemoLayer)
    bool init() override;

  private:
    engine::Label* status_ = nullptr;
    int presses_ = 0;
};

}  // namespace desktop
