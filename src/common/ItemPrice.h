#pragma once

#include <optional>
#include <string_view>

// The price of an item's next upgrade level in honors, from its star, type,
// grade and current upgrade level: d x type factor x grade factor x level + c,
// in single precision, multiplied left to right and cut toward zero. c and d
// come from the star (1..6; any other star prices as star 1), the factors
// from the type and grade (1.0 for a text outside the tables). The same
// amount is what the inventory pays for an item sold. Never negative, never
// past the int range.
int ItemUpgradePrice(int star, std::string_view type, std::string_view grade, int upLv);

// The same price in gems: a tenth of the honors, the fraction dropped.
inline int ItemGemPrice(int honorPrice) {
    return honorPrice / 10;
}

// A price read from "db.db" as a screen may offer it: a stored price below 0
// is no price (the shop would give the item away, another screen would ask
// for more than any purse), so the card or box that carries it is not
// offered; any other stored price is the price.
std::optional<int> OfferedPrice(int stored);
