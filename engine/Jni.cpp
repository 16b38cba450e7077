/*
 * Lets native threads call static Java methods: it finds the thread's JNIEnv, looks the method up,
 * turns text into Java strings and tidies up after the call. setJavaVM has to come first, since
 * the lookup goes through getEnv, which gives null without a VM. Exceptions are cleared where they
 * arise, as most JNI functions may not be called while one is pending.
 */
#include "engine/Jni.h"

#include <atomic>
#include <mutex>
#include <set>

#include "engine/Log.h"

namespace engine {
namespace {

std::atomic<JavaVM*> javaVM{nullptr};

// Detaches the thread from the VM when the thread ends, if getEnv attached it.
struct ThreadAttachment {
    // Stays null on a thread that was attached by other means, so a thread that Java owns is not
    // detached here.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment attachment;

// Logs a missing class or method the first time only: the bridge asks for
// the same methods on every screen.
void logMissingOnce(const std::string& what) {
    static std::mutex mutex;
    static std::set<std::string> logged;
    std::lock_guard lock(mutex);
    // insert reports true only for new text, so a missing class is logged once however many of its
    // methods are asked for.
    if (logged.insert(what).second) platformLog(LogLevel::Warn, "JniHelper", "%s", what.c_str());
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    javaVM = vm;
}

JavaVM* JniHelper::getJavaVM() {
    return javaVM;
}

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = javaVM;
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) {
        platformLog(LogLevel::Error, "JniHelper", "GetEnv failed (%d)", static_cast<int>(status));
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        platformLog(LogLevel::Error, "JniHelper", "cannot attach the thread to the Java VM");
        return nullptr;
    }
    // Set only after a successful attach; later calls on this thread get JNI_OK from GetEnv and
    // return above.
    attachment.vm = vm;
    return env;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    // Reset first, so that a failed lookup leaves no stale class or method in info.
    info = {};
    if (!className || !methodName || !signature) return false;
    JNIEnv* env = getEnv();
    if (!env) {
        logMissingOnce(std::string("no Java VM for ") + className + "." + methodName);
        return false;
    }
    jclass classID = env->FindClass(className);
    if (!classID) {
        env->ExceptionClear();
        logMissingOnce(std::string("class not found: ") + className);
        return false;
    }
    jmethodID methodID = env->GetStaticMethodID(classID, methodName, signature);
    if (!methodID) {
        env->ExceptionClear();
        env->DeleteLocalRef(classID);
        logMissingOnce(std::string("static method not found: ") + className + "." + methodName + signature);
        return false;
    }
    info = {env, classID, methodID};
    return true;
}

jstring JniHelper::newString(JNIEnv* env, const std::string& text) {
    if (!env) return nullptr;
    jstring string = env->NewStringUTF(text.c_str());
    if (!string) env->ExceptionClear();
    return string;
}

void JniHelper::deleteLocalRef(JNIEnv* env, jobject ref) {
    if (env && ref) env->DeleteLocalRef(ref);
}

bool JniHelper::finishCall(JniMethodInfo& info, const char* className, const char* methodName) {
    bool ok = true;
    // Has to come right after the call: its return value means nothing if an exception was thrown,
    // and the JNI calls that follow need it cleared.
    if (info.env->ExceptionCheck()) {
        info.env->ExceptionClear();
        platformLog(LogLevel::Error, "JniHelper", "%s.%s threw an exception", className, methodName);
        ok = false;
    }
    deleteLocalRef(info.env, info.classID);
    info.classID = nullptr;
    return ok;
}

JniHelper::LocalRefs::~LocalRefs() {
    // A thread attached from native code has no return to Java that would free its local
    // references, so they would pile up until it detaches.
    for (jobject ref : refs_) deleteLocalRef(env_, ref);
}

jstring JniHelper::LocalRefs::convert(const std::string& text) {
    jstring string = newString(env_, text);
    // A string that could not be made is passed to the call as null and leaves nothing to delete.
    if (string) refs_.push_back(string);
    return string;
}

}  // namespace engine
