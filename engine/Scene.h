#pragma once

#include "engine/Node.h"

namespace engine {

// The root of a screen; the director runs one at a time. Content size = the
// window size, bottom-left corner at its position.
class Scene : public Node {
  public:
    ENGINE_CREATE_FUNC(Scene)
    bool init() override;

  protected:
    Scene() = default;
};

}  // namespace engine
