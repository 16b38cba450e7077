#pragma once

#include "engine/Node.h"

namespace engine {

// The root of a screen; the director runs one at a time. Content size = the
// window size, bottom-left corner at its position.
class Scene : public Node {
  public:
    ENGINE_CREATE_FUNC(Scene)
    bool init() override;

    // A scene that holds its input is deaf to touches and keys (its
    // listeners hear nothing) until it lets go: a screen that has begun to
    // leave through an animation holds it, so no other button acts meanwhile.
    void holdInput(bool hold) { inputHeld_ = hold; }
    bool isInputHeld() const { return inputHeld_; }

  protected:
    Scene() = default;

  private:
    bool inputHeld_ = false;
};

}  // namespace engine
