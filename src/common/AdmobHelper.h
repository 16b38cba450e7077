#pragma once

// JNI class path (slash-separated package path and class name) of the host
// activity whose static methods the ad bridge calls.
extern const char* AppActivityClassName;

// Where the ad bridge's calls go. On the phone it is the host activity over
// JNI; without one (desktop, tests) it is the host-less bridge, whose queries
// all answer false and whose calls are logged and do nothing.
class AdHost {
  public:
    virtual ~AdHost() = default;
    // Calls the host's static method `method` of signature "()Z"; false when
    // it cannot be reached.
    virtual bool Query(const char* method) = 0;
    // Calls the host's static method `method` of signature "()V"; nothing
    // when it cannot be reached.
    virtual void Call(const char* method) = 0;
};

// The game's only way to the host activity's advertising, store page and
// video channel. Static functions only; all of them are called on the UI
// thread.
class AdmobHelper {
  public:
    AdmobHelper() = delete;

    // A banner ad is loaded.
    static bool IsAdLoaded();
    // A banner is showing.
    static bool IsAdShowing();
    // A rewarded video is ready.
    static bool IsVideoRequest();

    static void loadBannerTop();
    static void loadBannerBot();
    static void showBannerTopAd();
    static void showBannerBotAd();
    static void hideBannerTopAd();
    static void hideBannerBotAd();
    static void showFullscreenAd();
    static void ShowRewardVideo();
    // Opens the game's store page.
    static void showRateApp();
    // Opens the video channel.
    static void OpenYouTube();

    // Hooks with nothing to do on this platform.
    static void IOSSetup() {}
    static void TapTic() {}

    // Routes the calls to `host` (not owned; it must outlive its use); null
    // goes back to the host-less bridge.
    static void SetHost(AdHost* host);
    static AdHost* GetHost();
};
