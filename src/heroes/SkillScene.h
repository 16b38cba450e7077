#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// Placeholder for the hero skills screen: an empty screen of its name until the screen is built.
class SkillScene : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(SkillScene)

  protected:
    SkillScene() = default;
};
