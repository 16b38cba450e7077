/*
 * Turns stored text and plain numbers into the menu's decisions. A stamp is split into fields by
 * ReadStamp, and both the daily bonus (checkReward) and the sales offer (SalesDue) end in the same
 * test, IsDayDue. After a collect, CollectDay and RewardRecordText make the text that
 * ReadRewardRecord takes apart at the next check, so these must keep one format. The functions
 * hold no state between calls; each answer depends on the arguments alone.
 */
#include "home/HomeRules.h"

#include "common/TimeStamp.h"

// Nothing means the text could not be split; zeros mean it was split but a part was too short. The
// difference matters, because IsDayDue takes an all-zero stamp for the first run and answers due,
// while callers refuse a missing one.
std::optional<StampFields> ReadStamp(const std::string& stamp) {
    const std::vector<std::string> parts = split(stamp, ',');
    if (parts.size() < 2) return std::nullopt;
    StampFields fields;
    const std::vector<std::string> time = split(parts[0], ':');
    if (time.size() >= 2) {
        fields.hour = StringToInt(time[0]);
        fields.minute = StringToInt(time[1]);
    }
    const std::vector<std::string> date = split(parts[1], ':');
    if (date.size() >= 3) {
        fields.day = StringToInt(date[0]);
        fields.month = StringToInt(date[1]);
        fields.year = StringToInt(date[2]);
    }
    return fields;
}

bool checkHour(int h1, int m1, int h2, int m2, int limit) {
    return (h2 * 60 + m2) - (h1 * 60 + m1) >= limit;
}

// Covers stamps whose day number alone says too little. From one year to the next only December to
// January needs the day: stamped on the 30th at 9, read on the 1st, 1 + 29 ties with 30 and the
// hour decides, so it turns true from 9 on. Within a year, a stamp of the 28th is passed on the
// 1st of the next month, since 1 + 28 > 28.
bool checkLongHour(int y1, int mo1, int d1, int h1, int mi1, int y2, int mo2, int d2, int h2, int /*mi2*/, int span) {
    bool later = false;
    if (y2 > y1) {
        if (mo2 + 11 > mo1) {
            later = true;
        } else if (mo2 + 11 == mo1) {
            later = d2 + 29 > d1 || (d2 + 29 == d1 && (h2 + 24) - h1 >= span);
        }
    } else if (y2 == y1) {
        if (mo2 > mo1) {
            later = d2 + 28 > d1;
        } else if (mo2 == mo1) {
            later = d2 - 2 > d1;
        }
    }
    // Year 0 would otherwise count as an earlier year. The first run is granted by IsDayDue's own
    // test.
    if (y1 == 0 && mo1 == 0 && d1 == 0 && h1 == 0 && mi1 == 0) later = false;
    return later;
}

bool IsDayDue(const StampFields& last, const StampFields& now) {
    bool due = false;
    if (now.day > last.day) {
        // Adding 24 hours puts the next day on the stamp's clock: stamped 09:00, 08:59 gives 1979
        // - 540 = 1439 minutes and is refused, 09:00 gives 1440 and is due.
        due = last.day == now.day - 1 ? checkHour(last.hour, last.minute, now.hour + 24, now.minute, 1440) : true;
    }
    // The test above compares days of the month only. This one can turn a refusal into due but not
    // the reverse: stamped on the 5th at 09:00 and read on the 6th of the next month at 08:00, the
    // hour test refuses and this one accepts.
    if (checkLongHour(last.year, last.month, last.day, last.hour, last.minute, now.year, now.month, now.day, now.hour,
                      now.minute, 24)) {
        due = true;
    }
    if (last.IsZero()) due = true;
    return due;
}

RewardRecord ReadRewardRecord(const std::string& data) {
    RewardRecord record;
    const std::vector<std::string> parts = split(data, ';');
    if (parts.size() < 2) return record;
    record.readable = true;
    record.stamp = parts[0];
    const std::vector<std::string> flags = split(parts[1], ',');
    // The flags are taken all together or not at all, so a short list starts the cycle at the
    // first day. Entries past the fifth are ignored.
    if (flags.size() >= kBonusDays) {
        for (int k = 0; k < kBonusDays; ++k) record.flags[k] = flags[k];
    }
    return record;
}

bool checkReward(const std::string& rewardData, const std::string& nowTime) {
    const std::optional<StampFields> now = ReadStamp(nowTime);
    const RewardRecord record = ReadRewardRecord(rewardData);
    // Text that cannot be read counts as not due, so a damaged record opens no bonus. The flags
    // play no part here; OfferedDay reads them separately.
    if (!now || !record.readable) return false;
    const std::optional<StampFields> last = ReadStamp(record.stamp);
    if (!last) return false;
    return IsDayDue(*last, *now);
}

// Only the exact text "No" marks a day as open; other text counts as collected. Yes, Yes, No, No,
// No gives 2, the third day.
std::optional<int> OfferedDay(const DayFlags& flags) {
    for (int k = 0; k < kBonusDays; ++k) {
        if (flags[k] == "No") return k;
    }
    return std::nullopt;
}

DayFlags CollectDay(const DayFlags& flags, int day) {
    if (day == kBonusDays - 1) return DayFlags{"No", "No", "No", "No", "No"};
    DayFlags next = flags;
    // A day outside 0 to 4 returns the flags unchanged instead of writing past the array.
    if (day >= 0 && day < kBonusDays) next[day] = "Yes";
    return next;
}

// The time of day is fixed, so a bonus collected at 14:20 is followed by one due from 09:00 the
// next day, not from 14:20.
std::string RewardRecordText(const std::string& nowStamp, const DayFlags& flags) {
    const std::vector<std::string> parts = split(nowStamp, ',');
    const std::string date = parts.size() >= 2 ? parts[1] : "";
    std::string text = "09:00:00," + date + ";";
    for (int k = 0; k < kBonusDays; ++k) {
        if (k > 0) text += ",";
        text += flags[k];
    }
    return text;
}

bool SalesDue(const std::string& stamp, const std::string& nowTime) {
    // Must come before the parsing: an empty stamp has no ',' and would be refused below as
    // unreadable.
    if (stamp.empty()) return true;
    const std::optional<StampFields> now = ReadStamp(nowTime);
    const std::optional<StampFields> last = ReadStamp(stamp);
    if (!now || !last) return false;
    return IsDayDue(*last, *now);
}

int SalesTier(int level) {
    if (level <= 10) return 1;
    if (level <= 20) return 2;
    if (level <= 30) return 3;
    if (level <= 50) return 4;
    return 5;
}

namespace {
// The picture at index n belongs to DataExp row n + 1; SalesPageOf relies on this pairing.
const char* const kExpPictures[] = {"BeanExp.png",   "PackBean.png",    "LargeBean.png",
                                    "Lumaflask.png", "ScaleWalter.png", "EnergyExtractor.png"};
constexpr int kGearPrices[] = {100, 350, 1000, 3200, 9000};
constexpr int kExpPrices[] = {220, 850, 3000, 9600, 20000};

// Six stars and up share one picture per type, such as UniqueGlove.png; below that the star is in
// the name, as in GoldGlove2Sao.png. MakeSalesItem switches at the same star.
std::string GearPicture(const char* type, int star) {
    if (star >= 6) return std::string("Unique") + type + ".png";
    return std::string("Gold") + type + std::to_string(star) + "Sao.png";
}
}  // namespace

SalesPage SalesPageOf(int tier, int page) {
    // Keeps tier - 1 inside the price tables.
    if (tier < 1) tier = 1;
    if (tier > 5) tier = 5;
    SalesPage sales;
    if (page == 0) {
        sales.star = tier + 1;
        sales.pictures = {GearPicture("Glove", sales.star), GearPicture("Armor", sales.star),
                          GearPicture("Boot", sales.star)};
        sales.price = kGearPrices[tier - 1];
        sales.countText = "x1";
        return sales;
    }
    sales.price = kExpPrices[tier - 1];
    sales.countText = "x10";
    // Rows tier to tier + 2 would run past the sixth picture here, so the top tier credits row 6
    // alone. Its 30 match three pictures labelled x10.
    if (tier == 5) {
        sales.expRows = {6};
        sales.expCount = 30;
        sales.pictures = {kExpPictures[5], kExpPictures[5], kExpPictures[5]};
        return sales;
    }
    sales.expRows = {tier, tier + 1, tier + 2};
    sales.expCount = 10;
    sales.pictures = {kExpPictures[tier - 1], kExpPictures[tier], kExpPictures[tier + 1]};
    return sales;
}

std::string OldPriceText(int price) {
    return std::to_string(price * 2);
}

// The line follows the doubled price: 350 shows 700 and gets three strokes, 850 shows 1700 and
// gets four.
std::string StrikeText(int price) {
    return price * 2 >= 1000 ? "____" : "___";
}

bool IsNewAdDay(int storedDay, int today) {
    return storedDay != today;
}

// The order of the tests sets the priority: a ready video wins even while the story row is closed,
// and the click limit is looked at last. The limit is inclusive: 20 clicks still get the notice,
// 21 end the gifts. RewardClick skips the banner questions on the same conditions, so a change
// here must be made there too.
GiftDecision DecideGift(bool videoReady, int clickAdv, bool storyOpen, bool showAd, bool adLoaded) {
    if (videoReady && clickAdv <= kMaxAdClicksForGift) return {GiftAnswer::VideoOffer, false};
    if (!storyOpen) return {GiftAnswer::NoReward, false};
    const bool label = showAd && adLoaded && clickAdv <= kMaxAdClicksForGift;
    if (clickAdv > kMaxAdClicksForGift) return {GiftAnswer::EndOfGifts, label};
    return {GiftAnswer::GiftNotice, label};
}

const char* GiftText(GiftAnswer answer) {
    switch (answer) {
        case GiftAnswer::VideoOffer:
            return "Watch Video To Get Reward Gems!";
        case GiftAnswer::NoReward:
            return "No Reward, Try Again Later! Thanks.";
        case GiftAnswer::EndOfGifts:
            return "End Reward,See You Tomorrow! Thanks";
        case GiftAnswer::GiftNotice:
            return "Click Advertise To Get Free Gift!";
    }
    return "";
}

OkAction RouteOk(BoxReason reason) {
    switch (reason) {
        case BoxReason::RateRequest:
            return OkAction::RateApp;
        case BoxReason::Notice:
            return OkAction::CloseNotice;
        case BoxReason::VideoOffer:
            return OkAction::PlayVideo;
        case BoxReason::Question:
            break;
    }
    return OkAction::Close;
}

bool CancelEndsRateRequest(BoxReason reason) {
    return reason == BoxReason::RateRequest;
}
