/*
 * Turns float amounts into short label texts, without any shared state. CoverExp takes the first
 * band in the table that contains the value, so the bands' order decides shared limits, and
 * amounts become integers through TruncatedInt.
 */
#include "common/NumberText.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

struct Band {
    float low;
    float high;  // included
    float unit;
    char suffix;
};

// The K band ends just below one million: 999999.9 still reads in thousands.
constexpr float kMillion = 1000000.0f;
constexpr Band kBands[] = {
    {1000.0f, std::nextafter(kMillion, 0.0f), 1000.0f, 'K'},
    {kMillion, 1000000000.0f, kMillion, 'M'},
    {1000000000.0f, 1e12f, 1000000000.0f, 'B'},
};

// A float cannot hold 2147483647, so the test uses 2147483648, the first value whose cast would
// overflow. NaN passes both tests, so callers handle it first.
int TruncatedInt(float value) {
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

std::string Format(const char* format, auto value) {
    // The longest text is the largest float in whole digits: 39 characters and a sign.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

std::string WholeText(float value) {
    return std::to_string(std::isnan(value) ? 0 : TruncatedInt(value));
}

std::string CoverExp(float value, NumberTextStyle style) {
    const char* sign = style == NumberTextStyle::PlusOneDecimal ? "+" : "";
    if (std::isnan(value)) return "";
    // Negative amounts leave here too, so they are never shortened.
    if (value < 1000.0f) return sign + Format("%d", TruncatedInt(value));
    for (const Band& band : kBands) {
        // One billion belongs to the millions band, which comes first.
        if (value < band.low || value > band.high) continue;
        const int unit = static_cast<int>(band.unit);
        const float quotient = value / band.unit;
        // 2000.7 truncates to 2000 and reads "2K"; 1500 leaves 500 and reads "1.50K" with two
        // decimals.
        if (TruncatedInt(value) % unit == 0) return sign + Format("%d", TruncatedInt(quotient)) + band.suffix;
        const char* decimals = style == NumberTextStyle::TwoDecimals ? "%0.2f" : "%0.1f";
        return sign + Format(decimals, static_cast<double>(quotient)) + band.suffix;
    }
    return "";
}

std::string PercentText(float percent) {
    return Format("%0.0f", static_cast<double>(percent)) + "%";
}
