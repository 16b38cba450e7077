#include "app/AdRewards.h"

#include <limits>

#include "common/AdmobHelper.h"
#include "common/SettingsKeys.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {

constexpr char kLogTag[] = "AdRewards";
constexpr int kGemPerClick = 1;
constexpr int kHonorClick = 30;

// Adds a non-negative amount to an int setting, held at the largest int.
void addToSetting(const char* key, int amount) {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    const int total = store.getIntegerForKey(key);
    const int sum = total > std::numeric_limits<int>::max() - amount ? std::numeric_limits<int>::max() : total + amount;
    if (!store.setIntegerForKey(key, sum)) {
        engine::platformLog(engine::LogLevel::Error, kLogTag, "could not credit %d to %s", amount, key);
    }
}

}  // namespace

void RewardClickBanner(int value) {
    if (value == kGemPerClick) {
        addToSetting(kUserGems, kGemPerClick);
    } else if (value == kHonorClick) {
        addToSetting(kUserHonors, kHonorClick);
    }
    addToSetting(kUserClickAdv, 1);
    AdmobHelper::hideBannerBotAd();
    AdmobHelper::hideBannerTopAd();
}

void RewardVideo(int value) {
    if (value <= 0) {
        engine::platformLog(engine::LogLevel::Warn, kLogTag, "video reward %d ignored", value);
        return;
    }
    addToSetting(kUserGems, value);
}
