#pragma once

// The shop's card grid in design points: four columns, two rows, card k
// (0..7) in column k mod 4 and row k div 4.

#include <cstddef>

#include "common/DesignNodes.h"

namespace shop_layout {

inline constexpr char kGoldFont[] = "fonts/GoldFont.fnt";
inline constexpr char kGreenFont[] = "fonts/GreenFont.fnt";
inline constexpr char kPinkFont[] = "fonts/PinkFont.fnt";

inline constexpr char kRestingCard[] = "BgItemShop.png";
inline constexpr char kSelectedCard[] = "BgItemShopSelect.png";

// The detail panel's rows from the top (sale, total, price).
inline constexpr float kRowY[3] = {364, 314, 264};
// The drawn-item view's stat rows, from the centre.
inline constexpr float kStatRowOffsets[5] = {-85, -120, -155, -190, -225};

inline std::size_t Row(std::size_t k) {
    return k / 4;
}
inline float CardX(std::size_t k) {
    return 247.0f + 280.0f * static_cast<float>(k % 4);
}
inline float CardY(std::size_t k) {
    return Row(k) == 0 ? 499.0f : 239.0f;
}
inline float PictureY(std::size_t k) {
    return CardY(k) + 30.0f;
}
inline float NumberY(std::size_t k) {
    return Row(k) == 0 ? 578.0f : (k < 6 ? 318.0f : 284.0f);
}
inline float PriceY(std::size_t k) {
    return Row(k) == 0 ? 410.0f : 151.0f;
}
inline float HitY(std::size_t k) {
    return Row(k) == 0 ? 544.0f : 284.0f;
}
inline float CurrencyY(std::size_t k) {
    return Row(k) == 0 ? 416.0f : 157.0f;
}

}  // namespace shop_layout
