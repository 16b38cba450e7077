#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// Placeholder for the six boss pages: an empty screen of its name until the screen is built.
class BossMap : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(BossMap)

  protected:
    BossMap() = default;
};
