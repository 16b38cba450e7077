/*
 * A scene's init() calls fillWindow() and always reports success.
 */
#include "engine/Scene.h"

namespace engine {

bool Scene::init() {
    fillWindow();
    return true;
}

}  // namespace engine
