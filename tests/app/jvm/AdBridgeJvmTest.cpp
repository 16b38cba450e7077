// The ad bridge and the reward callbacks inside a real Java VM: the VM loads
// the Android library through the host activity class, as the app does, and
// the library's calls reach that class's static methods.

#include <gtest/gtest.h>
#include <jni.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/AdmobHelper.h"
#include "common/SettingsKeys.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Jni.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "host/android/StartHook.h"

#if defined(__SANITIZE_ADDRESS__)
// The Java VM keeps its own allocations until the process ends; the leak
// check at exit is for our code.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this function by its plain C name and drops leaks whose stack passes
    // through libjvm.so. Leaks with no frame in that library are still reported.
    return "leak:libjvm.so\n";
}
#endif

namespace {

// JNI takes class names with slashes, not dots. TearDown also puts this value back into
// AppActivityClassName.
constexpr char kActivity[] = "app/vantorel/AppActivity";

// One VM for the whole program: a process can create only one.
JNIEnv* javaEnv() {
    // The lambda runs on the first call only, and its result is kept even when it is null, so
    // after a failed start each later test stops in SetUp instead of trying again. A JNIEnv
    // belongs to the thread that created it, so tests must use it from that thread.
    static JNIEnv* env = [] {
        std::string classPath = std::string("-Djava.class.path=") + VANTOREL_JAVA_CLASSES;
        std::string libraryPath = std::string("-Djava.library.path=") + VANTOREL_ANDROID_LIBRARY_DIR;
        // Keeps the VM from installing its handlers for signals such as SIGINT and SIGTERM, which
        // stay with the test program.
        std::string reduceSignals = "-Xrs";
        // Without this the VM writes a performance data file to the system's temporary folder.
        std::string noPerfData = "-XX:-UsePerfData";
        // The options hold bare pointers into the four strings above, so those strings must live
        // until JNI_CreateJavaVM returns.
        JavaVMOption options[] = {{classPath.data(), nullptr},
                                  {libraryPath.data(), nullptr},
                                  {reduceSignals.data(), nullptr},
                                  {noPerfData.data(), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(std::size(options));
        args.options = options;
        // An option the VM does not know makes the start fail instead of being skipped silently.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* vm = nullptr;
        JNIEnv* created = nullptr;
        // The cast gives both returns the same type, which the lambda needs to deduce its result.
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&created), &args) != JNI_OK) return (JNIEnv*)nullptr;
        return created;
    }();
    return env;
}

class AdBridgeInJvm : public testing::Test {
  protected:
    void SetUp() override {
        env = javaEnv();
        ASSERT_NE(env, nullptr) << "cannot start the Java VM";
        // This is a local reference, valid on this thread only and released in TearDown.
        activity = env->FindClass(kActivity);
        ASSERT_NE(activity, nullptr) << "host class not found in " << VANTOREL_JAVA_CLASSES;
        // The first call initialises the class, which loads the library.
        setAnswers(false, false, false);
        ASSERT_NE(engine::JniHelper::getJavaVM(), nullptr) << "the library's JNI_OnLoad did not run";
        // The recorded calls live in the VM, which outlasts each test; emptying the list here
        // leaves a test with its own calls only.
        takeCalls();

        // A new folder of its own per test, so two runs of the suite never share it.
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "bridge-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "no temporary folder";
        dataDir = pattern;
        // Everything the library writes goes to this test's folder, never to
        // the user's data folder.
        engine::FileUtils::getInstance().setWritablePath(dataDir.string());
        engine::SettingsStore::getInstance().open(dataDir.string());
    }

    // Runs even when an assertion stopped SetUp half way, so each step copes with members that
    // were never set.
    void TearDown() override {
        // Undoes the change of a test that left before restoring the name itself.
        AppActivityClassName = kActivity;
        if (env != nullptr) {
            if (activity != nullptr) env->DeleteLocalRef(activity);
            // A pending Java exception would make most JNI calls of the next test invalid.
            env->ExceptionClear();
        }
        // The store is closed before the folder that holds its file is removed.
        engine::SettingsStore::getInstance().close();
        if (!dataDir.empty()) std::filesystem::remove_all(dataDir);
    }

    // The answers stay in the Java class until the next call. Their order is that of kQueries:
    // loaded, showing, video.
    void setAnswers(bool loaded, bool showing, bool video) {
        jmethodID method = env->GetStaticMethodID(activity, "setAnswers", "(ZZZ)V");
        ASSERT_NE(method, nullptr);
        env->CallStaticVoidMethod(activity, method, static_cast<jboolean>(loaded), static_cast<jboolean>(showing),
                                  static_cast<jboolean>(video));
        ASSERT_FALSE(env->ExceptionCheck());
    }

    // The Java methods called since the last look, in order.
    std::vector<std::string> takeCalls() {
        std::vector<std::string> names;
        jmethodID method = env->GetStaticMethodID(activity, "takeCalls", "()[Ljava/lang/String;");
        if (method == nullptr) return names;
        auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(activity, method));
        if (array == nullptr) return names;
        for (jsize i = 0; i < env->GetArrayLength(array); ++i) {
            auto text = static_cast<jstring>(env->GetObjectArrayElement(array, i));
            const char* chars = env->GetStringUTFChars(text, nullptr);
            // The text is copied into the vector before its characters are given back to the VM.
            names.emplace_back(chars);
            env->ReleaseStringUTFChars(text, chars);
            // This thread never returns to Java, which would free local references, so each one is
            // released by hand.
            env->DeleteLocalRef(text);
        }
        env->DeleteLocalRef(array);
        return names;
    }

    // A reward delivered from the ad service's own thread; returns once that
    // thread has finished.
    void rewardFromServiceThread(bool video, int value) {
        jmethodID method = env->GetStaticMethodID(activity, "rewardFromServiceThread", "(ZI)V");
        ASSERT_NE(method, nullptr);
        env->CallStaticVoidMethod(activity, method, static_cast<jboolean>(video), static_cast<jint>(value));
        ASSERT_FALSE(env->ExceptionCheck());
    }

    JNIEnv* env = nullptr;
    jclass activity = nullptr;
    std::filesystem::path dataDir;
};

struct OutgoingCall {
    void (*call)();
    const char* javaMethod;
};
// The names on the two sides often differ, as with showBannerTopAd and showTopAd, so each pair is
// spelled out.
const OutgoingCall kOutgoingCalls[] = {
    {AdmobHelper::loadBannerTop, "loadBannerTop"},       {AdmobHelper::loadBannerBot, "loadBannerBot"},
    {AdmobHelper::showBannerTopAd, "showTopAd"},         {AdmobHelper::showBannerBotAd, "showBotAd"},
    {AdmobHelper::hideBannerTopAd, "hideTopAd"},         {AdmobHelper::hideBannerBotAd, "hideBotAd"},
    {AdmobHelper::showFullscreenAd, "ShowFullscreenAd"}, {AdmobHelper::ShowRewardVideo, "ShowRewardVideo"},
    {AdmobHelper::showRateApp, "launchMarket"},          {AdmobHelper::OpenYouTube, "OpenYoutube"},
};

struct Query {
    bool (*query)();
    const char* javaMethod;
};
// The order matters: entry i is checked against column i of the answers given to setAnswers.
const Query kQueries[] = {
    {AdmobHelper::IsAdLoaded, "IsLoadedBanner"},
    {AdmobHelper::IsAdShowing, "IsShowBanner"},
    {AdmobHelper::IsVideoRequest, "IsVideoRequest"},
};

TEST_F(AdBridgeInJvm, EachCallReachesItsJavaMethod) {
    for (const OutgoingCall& c : kOutgoingCalls) {
        c.call();
        // takeCalls also empties the list, so each round expects exactly one name; an extra or
        // repeated Java call fails too.
        EXPECT_EQ(takeCalls(), std::vector<std::string>{c.javaMethod}) << c.javaMethod;
    }
}

TEST_F(AdBridgeInJvm, QueriesAnswerWhatJavaReturns) {
    // The rows with a single true catch two queries that are swapped, and the last row shows that
    // an earlier true does not stick.
    const bool answers[][3] = {
        {true, false, false}, {false, true, false}, {false, false, true}, {true, true, true}, {false, false, false}};
    for (const auto& a : answers) {
        setAnswers(a[0], a[1], a[2]);
        for (size_t i = 0; i < std::size(kQueries); ++i) {
            EXPECT_EQ(kQueries[i].query(), a[i]) << kQueries[i].javaMethod;
            EXPECT_EQ(takeCalls(), std::vector<std::string>{kQueries[i].javaMethod});
        }
    }
}

TEST_F(AdBridgeInJvm, HostWithoutTheMethodsAnswersFalseAndDoesNothing) {
    // With every Java answer true, a false below cannot have come from the real host class.
    setAnswers(true, true, true);
    for (const char* className : {"app/vantorel/BareActivity", "app/vantorel/NoSuchActivity"}) {
        AppActivityClassName = className;
        for (const Query& q : kQueries) EXPECT_FALSE(q.query()) << className << " " << q.javaMethod;
        for (const OutgoingCall& c : kOutgoingCalls) c.call();
        EXPECT_FALSE(env->ExceptionCheck()) << className;
        AppActivityClassName = kActivity;
        // takeCalls goes through the activity reference, not AppActivityClassName, so it shows
        // that no call slipped through to the real class.
        EXPECT_TRUE(takeCalls().empty()) << className;
    }
}

TEST_F(AdBridgeInJvm, RewardsFromTheServiceThreadAreCreditedOnTheNextFrame) {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    // Starting gems and honors above zero tells adding a reward from overwriting the balance.
    ASSERT_TRUE(store.setIntegerForKey(kUserGems, 10));
    ASSERT_TRUE(store.setIntegerForKey(kUserHonors, 1200));
    ASSERT_TRUE(store.setIntegerForKey(kUserClickAdv, 0));

    rewardFromServiceThread(false, 1);
    rewardFromServiceThread(false, 30);
    rewardFromServiceThread(true, 25);
    // Nothing is touched on the service thread.
    EXPECT_EQ(store.getIntegerForKey(kUserGems), 10);
    EXPECT_EQ(store.getIntegerForKey(kUserHonors), 1200);
    EXPECT_EQ(store.getIntegerForKey(kUserClickAdv), 0);
    EXPECT_TRUE(takeCalls().empty());

    // One frame on the test's own thread credits all three waiting rewards.
    engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    // The rewards of 1 and 25 go to gems, giving 36, while the 30 goes to honors, giving 1230.
    EXPECT_EQ(store.getIntegerForKey(kUserGems), 10 + 1 + 25);
    EXPECT_EQ(store.getIntegerForKey(kUserHonors), 1200 + 30);
    // Three rewards raise the click count by two only, and the banners are likewise hidden twice,
    // bottom before top.
    EXPECT_EQ(store.getIntegerForKey(kUserClickAdv), 2);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"hideBotAd", "hideTopAd", "hideBotAd", "hideTopAd"}));
}

TEST_F(AdBridgeInJvm, StartHookLogsItsNameAndCreatesTheApplicationOnce) {
    engine::LogRecorder log;
    vantorel_main(env);
    engine::Application* app = engine::Application::getInstance();
    ASSERT_NE(app, nullptr);
    vantorel_main(env);
    // The same pointer after the second call shows that the first application was kept.
    EXPECT_EQ(engine::Application::getInstance(), app);

    std::vector<engine::LogEntry> lines;
    // Other parts may log during the start, so only entries tagged "main" count: one for each of
    // the two calls.
    for (const engine::LogEntry& entry : log.entries()) {
        if (entry.tag == "main") lines.push_back(entry);
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Debug);
    EXPECT_EQ(lines[0].text, "vantorel_main");
}

}  // namespace
