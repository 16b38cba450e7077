#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// A static Java method found by name and signature. classID is a local
// reference that the caller deletes (deleteLocalRef) once the call is made.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// Calls into the Java host. The Java VM is the host process's: the engine
// never starts one, it is handed the VM (JNI_OnLoad) with setJavaVM.
//
// Class names are slash-separated ("org/example/Host"). Arguments of the call
// helpers are JNI values (jint, jboolean, jlong, jfloat, jdouble, jobject ...)
// or text (std::string, const char*), which goes over as a java.lang.String
// whose local reference is deleted after the call. A Java exception thrown by
// the call is logged and cleared, and the call counts as failed.
class JniHelper {
  public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The env of the calling thread, attaching the thread to the VM when it
    // is not yet (it is detached again when the thread ends); null without a VM.
    static JNIEnv* getEnv();

    // Looks the method up. On failure (no VM, no such class or method) any
    // pending Java exception is cleared, nothing is left to delete and the
    // result is false; each missing class or method is logged only once.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);

    // False when the method could not be found or threw.
    template <typename... Args>
    static bool callStaticVoidMethod(const char* className, const char* methodName, const char* signature,
                                     const Args&... args) {
        JniMethodInfo info;
        if (!getStaticMethodInfo(info, className, methodName, signature)) return false;
        LocalRefs refs(info.env);
        info.env->CallStaticVoidMethod(info.classID, info.methodID, refs.convert(args)...);
        return finishCall(info, className, methodName);
    }

    // The Java result, or nothing when the method could not be found or threw.
    template <typename... Args>
    static std::optional<bool> callStaticBooleanMethod(const char* className, const char* methodName,
                                                       const char* signature, const Args&... args) {
        JniMethodInfo info;
        if (!getStaticMethodInfo(info, className, methodName, signature)) return std::nullopt;
        LocalRefs refs(info.env);
        const jboolean result = info.env->CallStaticBooleanMethod(info.classID, info.methodID, refs.convert(args)...);
        if (!finishCall(info, className, methodName)) return std::nullopt;
        return result == JNI_TRUE;
    }

    template <typename... Args>
    static std::optional<int> callStaticIntMethod(const char* className, const char* methodName, const char* signature,
                                                  const Args&... args) {
        JniMethodInfo info;
        if (!getStaticMethodInfo(info, className, methodName, signature)) return std::nullopt;
        LocalRefs refs(info.env);
        const jint result = info.env->CallStaticIntMethod(info.classID, info.methodID, refs.convert(args)...);
        if (!finishCall(info, className, methodName)) return std::nullopt;
        return static_cast<int>(result);
    }

    // A new java.lang.String (a local reference), null when it can't be made.
    static jstring newString(JNIEnv* env, const std::string& text);
    static void deleteLocalRef(JNIEnv* env, jobject ref);

  private:
    // The text arguments of one call, turned into jstrings and deleted after it.
    class LocalRefs {
      public:
        explicit LocalRefs(JNIEnv* env) : env_(env) {}
        ~LocalRefs();
        LocalRefs(const LocalRefs&) = delete;
        LocalRefs& operator=(const LocalRefs&) = delete;

        jstring convert(const std::string& text);
        jstring convert(const char* text) { return convert(std::string(text ? text : "")); }
        template <typename T>
        T convert(const T& value) {
            static_assert(std::is_arithmetic_v<T> || std::is_convertible_v<T, jobject>,
                          "JNI call arguments are JNI values or text");
            return value;
        }

      private:
        JNIEnv* env_ = nullptr;
        std::vector<jobject> refs_;
    };

    // Clears and logs an exception the call threw, deletes the class reference.
    static bool finishCall(JniMethodInfo& info, const char* className, const char* methodName);
};

}  // namespace engine
