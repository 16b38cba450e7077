#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// Placeholder for the free-mode chapters and maps: an empty screen of its name until the screen is built.
class FreeMap : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(FreeMap)

  protected:
    FreeMap() = default;
};
