/*
 * Handles leaving an item screen by back key, close button or door, all sharing the caller's
 * latch. The two tap handlers check the latch before the click sound, so a tap after leaving has
 * begun stays silent.
 */
#include "items/ItemDoors.h"

#include "common/BackRoutes.h"
#include "common/ScreenFrame.h"
#include "common/SettingsKeys.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

engine::RefPtr<engine::EventListenerKeyboard> ItemBackKey(engine::Node* screen, ActOnce& leaving,
                                                          std::function<void()> tellNotSaved,
                                                          std::function<bool()> tellingNotSaved) {
    // The handler keeps a reference to the latch, which must therefore outlive the listener.
    return BackKeyHandler(screen, [&leaving, tell = std::move(tellNotSaved), telling = std::move(tellingNotSaved)] {
        if (telling && telling()) return;
        FollowBack(BackRule::ByIsCharacter, leaving, tell);
    });
}

void CloseItemScreen(bool& isCharacter, bool isMusic, ActOnce& leaving, const std::function<void()>& tellNotSaved) {
    if (leaving.Taken()) return;
    PlayClickSound(isMusic);
    // The destination is chosen before the callback runs, so clearing isCharacter inside it cannot
    // turn Equipment into Home.
    LeaveOnce(leaving, isCharacter ? Screen::Equipment : Screen::Home, [&] {
        if (!isCharacter) return true;
        if (!engine::SettingsStore::getInstance().setBoolForKey(kUserIsCharacter, false)) {
            engine::platformLog(engine::LogLevel::Error, "ItemScreen", "kUserIsCharacter was not cleared");
            if (tellNotSaved) tellNotSaved();
            return false;
        }
        // The copy is cleared only once the setting has been, which keeps the two in agreement
        // after a refusal.
        isCharacter = false;
        return true;
    });
}

void OpenItemDoor(const Route& route, bool isMusic, ActOnce& leaving) {
    if (leaving.Taken()) return;
    PlayClickSound(isMusic);
    LeaveOnce(leaving, route);
}
