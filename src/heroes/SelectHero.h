#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// Placeholder for hero selection: an empty screen of its name until the screen is built.
class SelectHero : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(SelectHero)

  protected:
    SelectHero() = default;
};
