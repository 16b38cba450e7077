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

// The demo screen: a backdrop, a few pictures, a title, a menu whose button
// counts its presses, a filling bar and a turning picture.
class DemoLayer : public engine::Layer {
public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(DemoLayer)
    bool init() override;
    void update(float dt) override;

    int presses() const { return presses_; }

private:
    engine::Label* status_ = nullptr;
    engine::Node* spinner_ = nullptr;
    int presses_ = 0;
};

}  // namespace desktop
