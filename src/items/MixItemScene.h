#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// Placeholder for item mixing: an empty screen of its name until the screen is built.
class MixItemScene : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(MixItemScene)

  protected:
    MixItemScene() = default;
};
