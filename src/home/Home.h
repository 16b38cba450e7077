#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// The home menu.
class Home : public engine::Layer {
  public:
    // A new scene holding a new home menu.
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(Home)

    bool init() override;

  protected:
    Home() = default;
};
