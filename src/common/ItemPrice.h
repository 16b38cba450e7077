#pragma once

#include <string_view>

// The honors an item is worth at its upgrade level: what the inventory pays
// for it and what the equipment screen charges to upgrade it. Computed in
// single precision as d x typeFactor x gradeFactor x upLv + c and truncated
// once, where the star gives c and d (100/10, 500/50, 1000/100, 2000/200,
// 3000/300, 4000/400 for stars 1 to 6; any other star as star 1), the type
// its factor (Glove 1.25, Armor 1.5, Boot 1.2, Glimsor 1.15, Earring 1.1,
// anything else 1) and the grade its own (White 1, Green 1.5, Gold 2, Pink 3,
// Unique 4, anything else 1). A value beyond the int range is held at its
// edge, so a corrupt level never wraps into a negative price.
int ItemHonorPrice(std::string_view type, int star, std::string_view grade, int upLv);
