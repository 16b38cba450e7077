/*
 * Decides whether a new screen gets the bottom banner, and loads and shows it if so; each refusal
 * returns before any load or show call.
 */
#include "common/BannerAd.h"

#include "common/AdmobHelper.h"
#include "common/SettingsKeys.h"
#include "engine/SettingsStore.h"

bool CheckBannerAd(int tutorialValue, int clickAdv, BannerShowingTest showingTest) {
    if (showingTest == BannerShowingTest::Ask && AdmobHelper::IsAdShowing()) return false;
    if (!engine::SettingsStore::getInstance().getBoolForKey(kUserShowAd)) return false;
    if (tutorialValue != 0) return false;
    if (clickAdv > kMaxAdClicksForBanner) return false;
    AdmobHelper::loadBannerBot();
    AdmobHelper::showBannerBotAd();
    return true;
}
