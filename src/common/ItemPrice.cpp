#include "common/ItemPrice.h"

#include <climits>

namespace {
struct StarTerms {
    float c;
    float d;
};

StarTerms TermsOfStar(int star) {
    constexpr StarTerms kTerms[] = {{100, 10}, {500, 50}, {1000, 100}, {2000, 200}, {3000, 300}, {4000, 400}};
    if (star < 1 || star > 6) return kTerms[0];
    return kTerms[star - 1];
}

float TypeFactor(std::string_view type) {
    if (type == "Glove") return 1.25f;
    if (type == "Armor") return 1.5f;
    if (type == "Boot") return 1.2f;
    if (type == "Glimsor") return 1.15f;
    if (type == "Earring") return 1.1f;
    return 1.0f;
}

float GradeFactor(std::string_view grade) {
    if (grade == "Green") return 1.5f;
    if (grade == "Gold") return 2.0f;
    if (grade == "Pink") return 3.0f;
    if (grade == "Unique") return 4.0f;
    return 1.0f;
}
}  // namespace

int ItemHonorPrice(std::string_view type, int star, std::string_view grade, int upLv) {
    const StarTerms terms = TermsOfStar(star);
    const float price = terms.d * TypeFactor(type) * GradeFactor(grade) * static_cast<float>(upLv) + terms.c;
    if (price >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (price <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(price);
}
