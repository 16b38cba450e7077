#pragma once

#include <string>

// How CoverExp writes the values it shortens.
enum class NumberTextStyle {
    TwoDecimals,     // "1.50K", "2K" (training, result screen)
    OneDecimal,      // "1.5K", "2K" (hero selection)
    PlusOneDecimal,  // "+1.5K", "+2K", "+999" (shop)
};

// The short text of an amount. Below 1000 the value cut toward zero ("%d").
// From 1000 up to (not including) one million in thousands ("K"), from one
// million to one billion (both included, so one billion reads "1000M") in
// millions ("M"), above that up to 10^12 in billions ("B"); above 10^12 the
// empty text. A value counts as whole when its truncation to a 32-bit int (a
// larger value saturates to 2147483647) is a multiple of the unit: whole
// values print the truncated quotient ("%dK"), others the quotient with the
// style's decimals. Quotients are computed in single precision.
std::string CoverExp(float value, NumberTextStyle style = NumberTextStyle::TwoDecimals);

// "%d" of a stored float: cut toward zero and held to the int range, so a
// damaged value far outside it (1e20) reads as the range's end, never as
// whatever an overflowing cast gives; NaN reads "0".
std::string WholeText(float value);

// The percentage label of an experience bar: the percentage rounded to a
// whole number ("%0.0f") followed by "%".
std::string PercentText(float percent);
