#include "items/ItemDoors.h"

#include "common/BackRoutes.h"
#include "common/ScreenFrame.h"
#include "common/SettingsKeys.h"
#include "engine/SettingsStore.h"
#include "heroes/CharacterScene.h"
#include "home/Home.h"

engine::RefPtr<engine::EventListenerKeyboard> ItemBackKey(engine::Node* screen, ActOnce& leaving) {
    return BackKeyHandler(screen, [&leaving] {
        if (!leaving.Take()) return;
        FollowBack(BackRule::ByIsCharacter, [](BackDestination destination) -> engine::Scene* {
            return destination == BackDestination::Equipment ? CharacterScene::createScene() : Home::createScene();
        });
    });
}

void CloseItemScreen(bool& isCharacter, bool isMusic, ActOnce& leaving) {
    if (!leaving.Take()) return;
    PlayClickSound(isMusic);
    if (isCharacter) {
        isCharacter = false;
        engine::SettingsStore::getInstance().setBoolForKey(kUserIsCharacter, false);
        ReplaceScene(CharacterScene::createScene());
        return;
    }
    ReplaceScene(Home::createScene());
}

void OpenItemDoor(const std::function<engine::Scene*()>& make, bool isMusic, ActOnce& leaving) {
    if (!leaving.Take()) return;
    PlayClickSound(isMusic);
    ReplaceScene(make());
}
