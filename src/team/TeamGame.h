#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// Placeholder for the four-against-four team battle: an empty screen of its name until the screen is built.
class TeamGame : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(TeamGame)

  protected:
    TeamGame() = default;
};
