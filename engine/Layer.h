#pragma once

#include "engine/Node.h"

namespace engine {

// A full-screen container: content size = the window size, bottom-left
// corner at its position.
class Layer : public Node {
  public:
    ENGINE_CREATE_FUNC(Layer)
    bool init() override;

  protected:
    Layer() = default;
};

}  // namespace engine
