#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// Placeholder for the arena and its three difficulties: an empty screen of its name until the screen is built.
class ArenaMap : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(ArenaMap)

  protected:
    ArenaMap() = default;
};
