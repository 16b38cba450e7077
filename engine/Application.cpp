/*
 * Keeps a process-wide pointer to the application object constructed last and runs the launch
 * handlers in order.
 */
#include "engine/Application.h"

#include "engine/Log.h"

namespace engine {

namespace {
Application* sharedApplication = nullptr;
}

Application::Application() {
    if (sharedApplication != nullptr) log("Application: a second application object replaces the first");
    sharedApplication = this;
}

Application::~Application() {
    // An object already replaced must leave its successor's pointer in place.
    if (sharedApplication == this) sharedApplication = nullptr;
}

Application* Application::getInstance() {
    return sharedApplication;
}

bool Application::run() {
    initGLContextAttrs();
    return applicationDidFinishLaunching();
}

}  // namespace engine
