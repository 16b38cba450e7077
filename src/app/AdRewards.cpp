#include "app/AdRewards.h"

#include <climits>
#include <string>

#include "common/AdmobHelper.h"
#include "common/SettingsKeys.h"
#include "data/PaidWrite.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {

constexpr char kLogTag[] = "AdRewards";
constexpr int kGemPerClick = 1;
constexpr int kHonorClick = 30;

// Adds a positive amount to a currency, held at the largest int. It goes as
// a paid change does: a payment record left in "db.db" is applied first (or
// the credit is refused while it cannot be), and a currency that holds no
// number is not written over.
void credit(const char* key, int amount) {
    const std::string what = "the ad reward of " + std::to_string(amount) + " " + key;
    DeliverThenPay({kLogTag,
                    what,
                    key,
                    [amount](int held) { return held > INT_MAX - amount ? INT_MAX : held + amount; },
                    {},
                    nullptr});
}

// Adds one to an int setting, held at the largest int.
void count(const char* key) {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    const int total = store.getIntegerForKey(key);
    if (!store.setIntegerForKey(key, total == INT_MAX ? total : total + 1)) {
        engine::platformLog(engine::LogLevel::Error, kLogTag, "could not count the click in %s", key);
    }
}

}  // namespace

void RewardClickBanner(int value) {
    if (value == kGemPerClick) {
        credit(kUserGems, kGemPerClick);
    } else if (value == kHonorClick) {
        credit(kUserHonors, kHonorClick);
    }
    count(kUserClickAdv);
    AdmobHelper::hideBannerBotAd();
    AdmobHelper::hideBannerTopAd();
}

void RewardVideo(int value) {
    if (value <= 0) {
        engine::platformLog(engine::LogLevel::Warn, kLogTag, "video reward %d ignored", value);
        return;
    }
    credit(kUserGems, value);
}
