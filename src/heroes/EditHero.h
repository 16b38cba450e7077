#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// Placeholder for the custom hero's outfit screen: an empty screen of its name until the screen is built.
class EditHero : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(EditHero)

  protected:
    EditHero() = default;
};
