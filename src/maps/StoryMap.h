#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// Placeholder for the story chapters and their maps: an empty screen of its name until the screen is built.
class StoryMap : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(StoryMap)

  protected:
    StoryMap() = default;
};
