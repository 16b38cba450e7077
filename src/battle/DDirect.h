#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// Placeholder for the transition screen before and after a battle: an empty screen of its name until the screen is
// built.
class DDirect : public engine::Layer {
  public:
    static engine::Scene* createScene(bool endgame);
    ENGINE_CREATE_FUNC(DDirect)

  protected:
    DDirect() = default;
};
