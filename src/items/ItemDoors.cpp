#include "items/ItemDoors.h"

#include "common/BackRoutes.h"
#include "common/ScreenFrame.h"
#include "common/SettingsKeys.h"
#include "engine/SettingsStore.h"

engine::RefPtr<engine::EventListenerKeyboard> ItemBackKey(engine::Node* screen, ActOnce& leaving) {
    return BackKeyHandler(screen, [&leaving] { FollowBack(BackRule::ByIsCharacter, leaving); });
}

void CloseItemScreen(bool& isCharacter, bool isMusic, ActOnce& leaving) {
    if (!leaving.Take()) return;
    PlayClickSound(isMusic);
    if (isCharacter) {
        isCharacter = false;
        engine::SettingsStore::getInstance().setBoolForKey(kUserIsCharacter, false);
        GoTo(Screen::Equipment);
        return;
    }
    GoTo(Screen::Home);
}

void OpenItemDoor(const Route& route, bool isMusic, ActOnce& leaving) {
    if (leaving.Taken()) return;
    PlayClickSound(isMusic);
    LeaveOnce(leaving, route);
}
