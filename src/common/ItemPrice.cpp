/*
 * Prices an upgrade from constant tables: the star picks a base and a step, type and grade each
 * pick a factor, and the result is held to 0..INT_MAX before it becomes an int.
 */
#include "common/ItemPrice.h"

#include <array>
#include <climits>
#include <utility>

namespace {

struct StarPrice {
    float base;  // c
    float step;  // d
};
constexpr std::array<StarPrice, 6> kStarPrices = {{
    {100, 10},
    {500, 50},
    {1000, 100},
    {2000, 200},
    {3000, 300},
    {4000, 400},
}};
constexpr StarPrice kOtherStar = {100, 10};

constexpr std::array<std::pair<std::string_view, float>, 6> kTypeFactors = {{
    {"Glove", 1.25f},
    {"Armor", 1.5f},
    {"Boot", 1.2f},
    {"Glimsor", 1.15f},
    {"Earring", 1.1f},
    {"KiMeter", 1.0f},
}};
constexpr std::array<std::pair<std::string_view, float>, 5> kGradeFactors = {{
    {"White", 1.0f},
    {"Green", 1.5f},
    {"Gold", 2.0f},
    {"Pink", 3.0f},
    {"Unique", 4.0f},
}};

// Linear search by exact text; a key that is not in the table leaves the price unchanged through
// the factor 1.
template <size_t N>
float FactorOf(const std::array<std::pair<std::string_view, float>, N>& table, std::string_view key) {
    for (const auto& [name, factor] : table) {
        if (name == key) return factor;
    }
    return 1.0f;
}

}  // namespace

int ItemUpgradePrice(int star, std::string_view type, std::string_view grade, int upLv) {
    const StarPrice price = (star >= 1 && star <= 6) ? kStarPrices[static_cast<size_t>(star - 1)] : kOtherStar;
    // Star 2, "Glove", "Green", level 4: 50 * 1.25 * 1.5 * 4 + 500 = 875.
    const float value =
        price.step * FactorOf(kTypeFactors, type) * FactorOf(kGradeFactors, grade) * static_cast<float>(upLv) +
        price.base;
    if (!(value > 0.0f)) return 0;
    // INT_MAX rounds up to 2147483648 as a float, so >= catches each value the cast below could
    // not hold.
    if (value >= static_cast<float>(INT_MAX)) return INT_MAX;
    return static_cast<int>(value);
}

std::optional<int> OfferedPrice(int stored) {
    if (stored < 0) return std::nullopt;
    return stored;
}
