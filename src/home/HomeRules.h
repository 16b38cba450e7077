#pragma once

// The home menu's rules as plain functions: the daily bonus and sales offer
// date tests, the bonus cycle, the sales tiers, the ad-click day, the gift
// button's answer and the message box's routing. No node, no settings store,
// no database.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/StoredTutorial.h"

// The home menu shows its lesson in the opening lesson and from the end of
// the battle tutorial on.
constexpr bool IsHomeLessonShown(int step) {
    return IsOpeningLesson(step) || step >= MainTutorialStep::BattleDone;
}

// The menu's own music.
inline constexpr char kMenuMusic[] = "BgSound.mp3";

// ------------------------------------------------------------- time stamps

// The fields of a stamp "h:m:s,d:mo:y" that the date tests read (seconds take
// no part). Fields a stamp does not supply are 0.
struct StampFields {
    int hour = 0;
    int minute = 0;
    int day = 0;
    int month = 0;
    int year = 0;
    bool IsZero() const { return hour == 0 && minute == 0 && day == 0 && month == 0 && year == 0; }
};

// The stamp's fields, or nothing when it does not split at ',' into at least
// two parts. The time part needs two pieces and the date part three to be
// read; a part with fewer leaves its fields 0.
std::optional<StampFields> ReadStamp(const std::string& stamp);

// (h2 * 60 + m2) - (h1 * 60 + m1) >= limit.
bool checkHour(int h1, int m1, int h2, int m2, int limit);
// The month and year comparison of an earlier stamp 1 and now 2 (mi2 takes
// no part; false whenever stamp 1 is all zeros).
bool checkLongHour(int y1, int mo1, int d1, int h1, int mi1, int y2, int mo2, int d2, int h2, int mi2, int span);

// Whether a day has come round since `last`, the test the daily bonus and
// the sales offer share: the same day of the month is not; the next day is
// once the clock reaches the stamp's time of day; two or more days later is;
// then the month and year test may make it due, and the all-zero first-run
// stamp always is.
bool IsDayDue(const StampFields& last, const StampFields& now);

// --------------------------------------------------------- daily bonus

inline constexpr int kBonusDays = 5;
inline constexpr int kBonusGems = 100;
using DayFlags = std::array<std::string, kBonusDays>;

// kUserDataReward read apart: "<stamp>;<five flags>".
struct RewardRecord {
    bool readable = false;  // it held a stamp part and a flag part
    std::string stamp;
    DayFlags flags{"No", "No", "No", "No", "No"};  // fewer than five entries read as five "No"
};
RewardRecord ReadRewardRecord(const std::string& data);

// Whether the bonus is due now (nowTime is the menu's CurrentTime stamp).
bool checkReward(const std::string& rewardData, const std::string& nowTime);

// The day the panel offers (0 to 4): the first flag that reads "No"; nothing
// when every day is collected.
std::optional<int> OfferedDay(const DayFlags& flags);

// The flags after collecting `day`: days 1 to 4 are marked "Yes"; day 5 starts
// the cycle again with five "No".
DayFlags CollectDay(const DayFlags& flags, int day);

// The stored record after a collect: "09:00:00,<date part of nowStamp>;" and
// the flags joined by ','.
std::string RewardRecordText(const std::string& nowStamp, const DayFlags& flags);

// ------------------------------------------------------------ sales offer

// Whether the offer is open by its stamp (kUserDayOffer): an empty stamp
// opens it, a stamp or a now without a ',' leaves it closed.
bool SalesDue(const std::string& stamp, const std::string& nowTime);

// The tier (1 to 5) of a hero level: up to 10, 20, 30, 50, above.
int SalesTier(int level);

struct SalesPage {
    std::array<std::string, 3> pictures;
    int price = 0;
    int star = 0;                // gear page: the star of the Glove, Armor and Boot made
    std::vector<int> expRows;    // experience page: the DataExp IDs credited
    int expCount = 0;            // experience page: how many of each
    const char* countText = "";  // "x1" or "x10"
};
// The page (0 gear, anything else experience) of a tier.
SalesPage SalesPageOf(int tier, int page);

// The struck-through old price: twice the price, and its strike line.
std::string OldPriceText(int price);
std::string StrikeText(int price);

// -------------------------------------------------------------- ad gifts

// Whether the ad-click day has turned: the stored day of the month always
// lies in the past, so any other day of the month is a later date, across
// month ends, year ends and leap days alike; the same day is the same day.
bool IsNewAdDay(int storedDay, int today);

inline constexpr int kMaxAdClicksForGift = 20;

enum class GiftAnswer {
    VideoOffer,  // "Watch Video To Get Reward Gems!"
    NoReward,    // "No Reward, Try Again Later! Thanks."
    EndOfGifts,  // "End Reward,See You Tomorrow! Thanks"
    GiftNotice,  // "Click Advertise To Get Free Gift!"
};
struct GiftDecision {
    GiftAnswer answer = GiftAnswer::NoReward;
    bool showLabel = false;  // kUserLbClickAd set and the gift label made or shown
};
// The gift button's answer. `storyOpen` is whether the ninth map row is open
// (false when the map table has fewer than nine rows).
GiftDecision DecideGift(bool videoReady, int clickAdv, bool storyOpen, bool showAd, bool adLoaded);
const char* GiftText(GiftAnswer answer);

// ------------------------------------------------------------ message box

// What the message box shows, one thing at a time: a question (such as
// "Not Enough Gems !!!"), the rate request (shown by the bonus checks), a
// notice or a video offer. It decides the box's layout and what Ok and Cancel
// do. A rate request that is pending but was not shown is no part of it.
enum class BoxReason { Question, RateRequest, Notice, VideoOffer };
enum class OkAction { RateApp, CloseNotice, PlayVideo, Close };
OkAction RouteOk(BoxReason reason);
// Whether Cancel ends the rate request (stores kUserVote 0).
bool CancelEndsRateRequest(BoxReason reason);
