#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// Placeholder for hero training: an empty screen of its name until the screen is built.
class ExpScene : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(ExpScene)

  protected:
    ExpScene() = default;
};
