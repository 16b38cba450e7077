#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// Placeholder for the inventory: an empty screen of its name until the screen is built.
class AllItemScene : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(AllItemScene)

  protected:
    AllItemScene() = default;
};
