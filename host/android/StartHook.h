#pragma once

#include <jni.h>

// The start hook of the Android library: the platform layer calls it once at
// start-up, before the launch, with the JNI environment (unused). It logs its
// name under the tag "main" and creates the one GameApplication of the
// process, which is never freed.
extern "C" JNIEXPORT void vantorel_main(JNIEnv* env);
