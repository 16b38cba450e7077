#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// Placeholder for the result screen after a battle: an empty screen of its name until the screen is built.
class VictoryMap : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(VictoryMap)

  protected:
    VictoryMap() = default;
};
