#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// Placeholder for item crafting: an empty screen of its name until the screen is built.
class CraftScene : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(CraftScene)

  protected:
    CraftScene() = default;
};
