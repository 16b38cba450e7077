#pragma once

// The settings a paid change writes, with the one type each is written with
// and the range of its values. The payment record holds these keys only; a
// record that holds anything else was not written by this game and is never
// applied (PaymentRecord.h).

#include <climits>
#include <string_view>

// int: the player's gems.
inline constexpr char kUserGems[] = "kUserGems";
// int: the player's honors.
inline constexpr char kUserHonors[] = "kUserHonors";
// int: skills screen tutorial, 1 still to show, 0 done.
inline constexpr char kUserTutSkill[] = "kUserTutSkill";
// string: daily bonus record, "<stamp>;<five Yes/No flags>".
inline constexpr char kUserDataReward[] = "kUserDataReward";
// int: days of the daily bonus still to collect.
inline constexpr char kUserReward[] = "kUserReward";
// string: time stamp of the last purchase of the daily sales pack.
inline constexpr char kUserDayOffer[] = "kUserDayOffer";
// bool: offer the daily sales pack without looking at kUserDayOffer.
inline constexpr char kUserSalesOffer[] = "kUserSalesOffer";

enum class PaidSettingType { Int, Bool, String };

struct PaidSetting {
    const char* key;
    PaidSettingType type;
    // The values an int may hold (a bool holds 0 or 1, a text anything).
    long long low = 0;
    long long high = 0;
};

inline constexpr PaidSetting kPaidSettings[] = {
    {kUserGems, PaidSettingType::Int, 0, INT_MAX},
    {kUserHonors, PaidSettingType::Int, 0, INT_MAX},
    {kUserReward, PaidSettingType::Int, 0, INT_MAX},
    // A paid change only ends the lesson.
    {kUserTutSkill, PaidSettingType::Int, 0, 0},
    {kUserSalesOffer, PaidSettingType::Bool, 0, 1},
    {kUserDayOffer, PaidSettingType::String},
    {kUserDataReward, PaidSettingType::String},
};

// The key's entry, null for a key no paid change writes.
inline const PaidSetting* FindPaidSetting(std::string_view key) {
    for (const PaidSetting& setting : kPaidSettings) {
        if (key == setting.key) return &setting;
    }
    return nullptr;
}
