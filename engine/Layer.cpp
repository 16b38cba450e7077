/*
 * Sizes a new layer to the window through fillWindow and reports success.
 */
#include "engine/Layer.h"

namespace engine {

bool Layer::init() {
    fillWindow();
    return true;
}

}  // namespace engine
