/*
 * Forwards static calls, by method name, to one replaceable AdHost. Every wrapper goes through
 * host(), which picks the installed host or, when none is set, a built-in one that logs and does
 * nothing. Callers therefore need no check for a platform without advertising.
 */
#include "common/AdmobHelper.h"

#include <atomic>

#include "engine/Log.h"

// The reward callbacks of the Android library are exported under this class's
// JNI names (Java_app_vantorel_AppActivity_...): the two must change together.
const char* AppActivityClassName = "app/vantorel/AppActivity";

namespace {

constexpr char kLogTag[] = "AdmobHelper";

class HostlessAdHost final : public AdHost {
  public:
    bool Query(const char* method) override {
        engine::platformLog(engine::LogLevel::Debug, kLogTag, "no host activity: %s() answers false", method);
        return false;
    }
    void Call(const char* method) override {
        engine::platformLog(engine::LogLevel::Debug, kLogTag, "no host activity: %s() skipped", method);
    }
};

// Built on first use and kept until the program ends, so GetHost can hand out its address.
HostlessAdHost& hostless() {
    static HostlessAdHost host;
    return host;
}

// Null stands for the host-less bridge. The atomic covers only the pointer; the host's lifetime
// stays with whoever installed it.
std::atomic<AdHost*> currentHost{nullptr};

AdHost& host() {
    // Loaded once, so the null test and the dereference see the same pointer even if SetHost runs
    // in between.
    AdHost* h = currentHost.load();
    return h != nullptr ? *h : hostless();
}

}  // namespace

void AdmobHelper::SetHost(AdHost* h) {
    currentHost.store(h);
}
AdHost* AdmobHelper::GetHost() {
    return &host();
}

bool AdmobHelper::IsAdLoaded() {
    // The text is the host's method name, not this wrapper's, and the two often differ; renaming
    // one side alone breaks the call without a compile error.
    return host().Query("IsLoadedBanner");
}
bool AdmobHelper::IsAdShowing() {
    return host().Query("IsShowBanner");
}
bool AdmobHelper::IsVideoRequest() {
    return host().Query("IsVideoRequest");
}

void AdmobHelper::loadBannerTop() {
    host().Call("loadBannerTop");
}
void AdmobHelper::loadBannerBot() {
    host().Call("loadBannerBot");
}
void AdmobHelper::showBannerTopAd() {
    host().Call("showTopAd");
}
void AdmobHelper::showBannerBotAd() {
    host().Call("showBotAd");
}
void AdmobHelper::hideBannerTopAd() {
    host().Call("hideTopAd");
}
void AdmobHelper::hideBannerBotAd() {
    host().Call("hideBotAd");
}
void AdmobHelper::showFullscreenAd() {
    host().Call("ShowFullscreenAd");
}
void AdmobHelper::ShowRewardVideo() {
    host().Call("ShowRewardVideo");
}
void AdmobHelper::showRateApp() {
    host().Call("launchMarket");
}
void AdmobHelper::OpenYouTube() {
    host().Call("OpenYoutube");
}
