#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// Placeholder for the team-battle maps: an empty screen of its name until the screen is built.
class TeamMap : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(TeamMap)

  protected:
    TeamMap() = default;
};
