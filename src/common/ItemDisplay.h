#pragma once

// What every panel that shows an item writes of it, from its grade: the
// level against the grade's upgrade cap, and which of the five stat rows show
// (the bonuses the grade keeps). Where the rows stand is each panel's own.

#include <array>
#include <optional>
#include <string>
#include <string_view>

// "Lv.<level>/<cap of the grade>", or nothing for a grade without a cap (the
// label then keeps its text).
std::optional<std::string> ItemLevelText(std::string_view grade, int upLv);

// The stat rows ATK, DEF, HP, KI, CRIT that show for an item of this slot
// type and grade: all five for "Unique", the rows the grade keeps otherwise;
// nothing for a type or grade outside the tables (the rows then stay as
// they are).
std::optional<std::array<bool, 5>> ShownStatRows(std::string_view type, std::string_view grade);
