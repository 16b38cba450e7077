// The native side of the Android library: the VM hand-over, the start hook,
// the ad bridge over JNI and the host activity's two reward callbacks.

#include "host/android/StartHook.h"

#include <jni.h>

#include "app/AdRewards.h"
#include "app/GameApplication.h"
#include "common/AdmobHelper.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Jni.h"
#include "engine/Log.h"

namespace {

// Reaches the host activity's static methods on AppActivityClassName. A
// class or method the activity lacks makes a query answer false and a call
// do nothing.
class JniAdHost final : public AdHost {
  public:
    bool Query(const char* method) override {
        return engine::JniHelper::callStaticBooleanMethod(AppActivityClassName, method, "()Z").value_or(false);
    }
    void Call(const char* method) override {
        engine::JniHelper::callStaticVoidMethod(AppActivityClassName, method, "()V");
    }
};

JniAdHost jniAdHost;

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniHelper::setJavaVM(vm);
    AdmobHelper::SetHost(&jniAdHost);
    return JNI_VERSION_1_6;
}

JNIEXPORT void vantorel_main(JNIEnv* /*env*/) {
    engine::platformLog(engine::LogLevel::Debug, "main", "%s", __func__);
    if (engine::Application::getInstance() == nullptr) new GameApplication();
}

// The reward callbacks may come on a thread of the activity's own; their
// work is handed to the UI thread, where every setting is read and written.
JNIEXPORT void JNICALL Java_app_vantorel_AppActivity_RewardClickBanner(JNIEnv* /*env*/, jclass /*cls*/, jint value) {
    engine::Director::getInstance()->runOnUiThread([value] { RewardClickBanner(static_cast<int>(value)); });
}

JNIEXPORT void JNICALL Java_app_vantorel_AppActivity_RewardVideo(JNIEnv* /*env*/, jclass /*cls*/, jint value) {
    engine::Director::getInstance()->runOnUiThread([value] { RewardVideo(static_cast<int>(value)); });
}

}  // extern "C"
