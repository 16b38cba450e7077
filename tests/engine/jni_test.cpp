/*
 * Drives JniHelper against a real Java VM and a Java host class with static methods. The tests
 * share the one VM that testVM starts on first use: SetUp hands it to JniHelper, fetches the env
 * and resets the host, and TearDown takes it away from JniHelper without ending it. They cover
 * method lookup, arguments and results, failed lookups, Java exceptions, a second native thread
 * and calls with no VM set. The tests of failed lookups and Java exceptions also check that no
 * exception stays pending and how many lines were logged.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/Jni.h"
#include "engine/Log.h"

// The Java VM keeps its own memory until the process ends; the leak checker
// of the sanitizer build is not to count it.
extern "C" const char* __lsan_default_suppressions() {
    // One pattern to a line; a leak is left out when a pattern matches a module, function or
    // source file in its stack.
    return "leak:libjvm.so\n"
           "leak:libjava.so\n";
}

namespace {
using engine::JniHelper;
using engine::JniMethodInfo;

constexpr const char* kHost = "vantorel/enginetest/JniTestHost";

// The one Java VM of this process (a process can hold only one, ever). It
// lives until the process ends.
JavaVM* testVM() {
    // The static's initialiser runs once. If the start fails, nullptr is kept and later calls
    // return it without another try.
    static JavaVM* vm = [] {
        // The first option points into this string, so it has to live until JNI_CreateJavaVM has
        // returned.
        std::string classPath = std::string("-Djava.class.path=") + VANTOREL_ENGINE_TEST_CLASSES;
        // -Xcheck:jni stops the process on a misuse of JNI and warns about a
        // call made with an exception pending.
        JavaVMOption options[] = {{classPath.data(), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr},
                                  {const_cast<char*>("-Xcheck:jni"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = sizeof(options) / sizeof(options[0]);
        args.options = options;
        // An option the VM does not know makes the start fail, rather than being dropped in
        // silence.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return static_cast<JavaVM*>(nullptr);
        return created;
    }();
    return vm;
}

class JniTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(testVM(), nullptr) << "cannot start a Java VM";
        JniHelper::setJavaVM(testVM());
        env = JniHelper::getEnv();
        ASSERT_NE(env, nullptr);
        // The host's static state lives as long as the VM and would carry over from one test to
        // the next; checks such as voidCalls() being 1 need a fresh start.
        ASSERT_TRUE(JniHelper::callStaticVoidMethod(kHost, "reset", "()V"));
    }
    void TearDown() override { JniHelper::setJavaVM(nullptr); }

    // A failed call gives -1, which no count can equal, so the comparison fails instead of an
    // empty optional being read.
    int voidCalls() { return JniHelper::callStaticIntMethod(kHost, "voidCalls", "()I").value_or(-1); }

    JNIEnv* env = nullptr;
};

TEST_F(JniTest, FindsAStaticMethodByClassNameAndSignature) {
    EXPECT_EQ(JniHelper::getJavaVM(), testVM());
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kHost, "add", "(II)I"));
    EXPECT_EQ(info.env, env);
    // Both are asserted because the raw JNI call below could stop the whole process on a null,
    // where a failed assertion ends only this test.
    ASSERT_NE(info.classID, nullptr);
    ASSERT_NE(info.methodID, nullptr);
    EXPECT_EQ(info.env->CallStaticIntMethod(info.classID, info.methodID, 20, 22), 42);
    EXPECT_FALSE(info.env->ExceptionCheck());
    // The lookup leaves the caller a local reference to the class. No Java frame returns here to
    // free it, so it would last as long as the thread stays attached.
    JniHelper::deleteLocalRef(info.env, info.classID);
}

TEST_F(JniTest, CallsPassTheirArgumentsAndResults) {
    EXPECT_TRUE(JniHelper::callStaticVoidMethod(kHost, "hello", "()V"));
    EXPECT_EQ(voidCalls(), 1);

    EXPECT_EQ(JniHelper::callStaticIntMethod(kHost, "add", "(II)I", jint{2}, jint{40}), 42);
    EXPECT_EQ(JniHelper::callStaticIntMethod(kHost, "add", "(II)I", jint{-5}, jint{3}), -2);
    EXPECT_EQ(JniHelper::callStaticBooleanMethod(kHost, "isEven", "(I)Z", jint{4}), true);
    EXPECT_EQ(JniHelper::callStaticBooleanMethod(kHost, "isEven", "(I)Z", jint{7}), false);

    // Text goes over as a java.lang.String, from std::string and from a literal.
    const std::string text = "O'Brien \"V\xC5\xA9\"";
    // The signature fixes the order and width of the arguments, so each value is given its exact
    // JNI type. The long does not fit in 32 bits, so a value cut short on the way would show in
    // the sum.
    ASSERT_TRUE(JniHelper::callStaticVoidMethod(kHost, "record", "(IZLjava/lang/String;JFD)V", jint{7},
                                                jboolean{JNI_TRUE}, text, jlong{5000000000LL}, jfloat{0.5f},
                                                jdouble{0.25}));
    EXPECT_EQ(JniHelper::callStaticBooleanMethod(kHost, "lastTextIs", "(Ljava/lang/String;)Z", text), true);
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kHost, "lastSum", "()J"));
    // The terms follow the arguments of record: 7, then 1000 for the true boolean, the long
    // itself, 5 for 0.5f and 25 for 0.25, which makes 5000001037.
    EXPECT_EQ(info.env->CallStaticLongMethod(info.classID, info.methodID), 7 + 1000 + 5000000000LL + 5 + 25);
    EXPECT_FALSE(info.env->ExceptionCheck());
    JniHelper::deleteLocalRef(info.env, info.classID);
    EXPECT_EQ(JniHelper::callStaticIntMethod(kHost, "length", "(Ljava/lang/String;)I", "four"), 4);
    EXPECT_EQ(JniHelper::callStaticIntMethod(kHost, "length", "(Ljava/lang/String;)I", std::string()), 0);
    // One for hello and one for record; the calls that return a value leave the count alone.
    EXPECT_EQ(voidCalls(), 2);
}

TEST_F(JniTest, AMissingClassOrMethodIsFalseWithNoExceptionLeftAndLoggedOnce) {
    struct Case {
        const char* className;
        const char* method;
        const char* signature;
    };
    const Case cases[] = {
        {"vantorel/enginetest/NoSuchHost", "hello", "()V"},
        {kHost, "noSuchMethod", "()V"},
        {kHost, "add", "(I)I"},   // the right name, the wrong signature
        {kHost, "hello", "()Z"},  // the wrong result type
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.className << "." << c.method << c.signature);
        // A new recorder for each case, so the count at the end covers this case's four attempts
        // alone.
        engine::LogRecorder log;
        JniMethodInfo info;
        EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, c.className, c.method, c.signature));
        EXPECT_FALSE(env->ExceptionCheck());
        EXPECT_EQ(info.classID, nullptr);
        EXPECT_EQ(info.methodID, nullptr);
        EXPECT_FALSE(JniHelper::callStaticVoidMethod(c.className, c.method, c.signature));
        EXPECT_FALSE(JniHelper::callStaticBooleanMethod(c.className, c.method, c.signature).has_value());
        EXPECT_FALSE(JniHelper::callStaticIntMethod(c.className, c.method, c.signature).has_value());
        EXPECT_FALSE(env->ExceptionCheck());
        EXPECT_EQ(log.entries().size(), 1u);  // asked four times, told once
    }
    // The VM is still fine for calls that do exist.
    EXPECT_EQ(JniHelper::callStaticIntMethod(kHost, "add", "(II)I", jint{1}, jint{1}), 2);
}

TEST_F(JniTest, AJavaExceptionFailsTheCallAndIsCleared) {
    engine::LogRecorder log;
    EXPECT_FALSE(JniHelper::callStaticVoidMethod(kHost, "fail", "()V"));
    EXPECT_FALSE(env->ExceptionCheck());
    // A query that throws gives an empty optional, which cannot be mistaken for a Java false.
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(kHost, "failQuery", "()Z").has_value());
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(JniHelper::callStaticIntMethod(kHost, "add", "(II)I", jint{1}, jint{2}), 3);
}

TEST_F(JniTest, AnotherNativeThreadIsAttachedAndDetachedWhenItEnds) {
    const int before = JniHelper::callStaticIntMethod(kHost, "liveThreads", "()I").value_or(-1);
    ASSERT_GT(before, 0);
    JNIEnv* threadEnv = nullptr;
    bool sameEnvTwice = false;
    int during = -1;
    std::optional<int> sum;
    std::thread worker([&] {
        threadEnv = JniHelper::getEnv();
        sameEnvTwice = JniHelper::getEnv() == threadEnv;
        sum = JniHelper::callStaticIntMethod(kHost, "add", "(II)I", jint{30}, jint{12});
        during = JniHelper::callStaticIntMethod(kHost, "liveThreads", "()I").value_or(-1);
    });
    // Joining orders the worker's writes before the checks below. The thread has also been
    // detached by then, which is why the last count is back at before.
    worker.join();
    ASSERT_NE(threadEnv, nullptr);
    EXPECT_NE(threadEnv, env);  // each thread has an env of its own
    EXPECT_TRUE(sameEnvTwice);  // attached once only
    EXPECT_EQ(sum, 42);
    EXPECT_EQ(during, before + 1);
    EXPECT_EQ(JniHelper::callStaticIntMethod(kHost, "liveThreads", "()I").value_or(-1), before);
}

TEST_F(JniTest, WithoutAVMThereIsNoEnvAndNoCall) {
    JniHelper::setJavaVM(nullptr);
    EXPECT_EQ(JniHelper::getJavaVM(), nullptr);
    EXPECT_EQ(JniHelper::getEnv(), nullptr);
    JniMethodInfo info;
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kHost, "hello", "()V"));
    EXPECT_FALSE(JniHelper::callStaticVoidMethod(kHost, "hello", "()V"));
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(kHost, "isEven", "(I)Z", jint{2}).has_value());
    // The VM is put back so that voidCalls can ask the host; 0 shows that the hello tried without
    // a VM never ran.
    JniHelper::setJavaVM(testVM());
    EXPECT_EQ(voidCalls(), 0);
}

}  // namespace
