#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// Placeholder for the hero equipment screen: an empty screen of its name until the screen is built.
class CharacterScene : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(CharacterScene)

  protected:
    CharacterScene() = default;
};
