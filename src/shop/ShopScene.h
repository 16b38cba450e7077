#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// Placeholder for the shop: an empty screen of its name until the screen is built.
class ShopScene : public engine::Layer {
  public:
    static engine::Scene* createScene(int tab);
    ENGINE_CREATE_FUNC(ShopScene)

  protected:
    ShopScene() = default;
};
