package app.vantorel;

import java.util.ArrayList;
import java.util.List;

/**
 * The host activity as the native library sees it: the static methods the ad
 * bridge calls and the two reward callbacks. This one stands in for the app's
 * activity on a machine without the advertising service: every method records
 * its call, and the queries answer what was set with setAnswers.
 */
public final class AppActivity {
    static {
        System.loadLibrary("vantorel_android");
    }

    private static final List<String> calls = new ArrayList<>();
    private static volatile boolean bannerLoaded;
    private static volatile boolean bannerShowing;
    private static volatile boolean videoReady;

    private AppActivity() {}

    public static native void RewardClickBanner(int value);
    public static native void RewardVideo(int value);

    public static boolean IsLoadedBanner() { record("IsLoadedBanner"); return bannerLoaded; }
    public static boolean IsShowBanner() { record("IsShowBanner"); return bannerShowing; }
    public static boolean IsVideoRequest() { record("IsVideoRequest"); return videoReady; }

    public static void loadBannerTop() { record("loadBannerTop"); }
    public static void loadBannerBot() { record("loadBannerBot"); }
    public static void showTopAd() { record("showTopAd"); }
    public static void showBotAd() { record("showBotAd"); }
    public static void hideTopAd() { record("hideTopAd"); }
    public static void hideBotAd() { record("hideBotAd"); }
    public static void ShowFullscreenAd() { record("ShowFullscreenAd"); }
    public static void ShowRewardVideo() { record("ShowRewardVideo"); }
    public static void launchMarket() { record("launchMarket"); }
    public static void OpenYoutube() { record("OpenYoutube"); }

    /** What the three queries answer from now on. */
    public static synchronized void setAnswers(boolean loaded, boolean showing, boolean video) {
        bannerLoaded = loaded;
        bannerShowing = showing;
        videoReady = video;
    }

    /** The calls recorded since the last time, in order; the record starts empty again. */
    public static synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    /**
     * Delivers a reward the way the advertising service does, from a thread
     * of its own, and waits for that thread to finish.
     */
    public static void rewardFromServiceThread(final boolean video, final int value) throws InterruptedException {
        Thread service = new Thread(() -> {
            if (video) {
                RewardVideo(value);
            } else {
                RewardClickBanner(value);
            }
        }, "ad-service");
        service.start();
        service.join();
    }

    private static synchronized void record(String method) {
        calls.add(method);
    }
}
