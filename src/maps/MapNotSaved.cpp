/*
 * Handles writes that fail: one function detects and logs the failure, the other builds the
 * message box that reports it.
 */
#include "maps/MapNotSaved.h"

#include "common/DesignSize.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/SettingsStore.h"

bool WriteMapSetting(const char* key, int value, const char* tag, const char* what) {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    if (store.setIntegerForKey(key, value) || store.getIntegerForKey(key) == value) return true;
    engine::platformLog(engine::LogLevel::Error, tag, "%s was not stored", what);
    return false;
}

void BuildOkBox(MessageBox& box, engine::Node* screen, const MessageBoxStyle& style, std::function<void()> ok) {
    box.Build(screen, style, std::move(ok), {});
    // The pointer is cleared along with the node, so later code that tests box.Cancel does not
    // reach a removed button.
    if (box.Cancel != nullptr) box.Cancel->removeFromParent();
    box.Cancel = nullptr;
    if (box.Ok != nullptr) box.Ok->setPosition(DesignSize::Current().Offset(0, -90));
}
