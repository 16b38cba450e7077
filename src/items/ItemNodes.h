#pragma once

// What the item screens (inventory, crafting, mixing) share in building their
// nodes beyond the design-frame builders of DesignNodes.h.

#include "common/ButtonHolds.h"
#include "common/DesignNodes.h"
#include "common/MoneyHeader.h"

namespace items {

using namespace design_nodes;

// The item screens' currency header: its icons and counters at the default
// drawing order, so an overlay above the panels (a tutorial's dim) covers them.
inline MoneyHeaderStyle ItemScreenHeader() {
    MoneyHeaderStyle style;
    style.iconZ = 0;
    style.counterZ = 0;
    return style;
}

}  // namespace items
