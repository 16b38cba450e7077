// The doors (custom hero, boss, character, inventory, shop) and the switches
// (sales offer, music, video channel) of the main face.
#include "common/AdmobHelper.h"
#include "common/ScreenFrame.h"
#include "common/SettingsKeys.h"
#include "engine/Audio.h"
#include "heroes/EditHero.h"
#include "heroes/SelectHero.h"
#include "home/Home.h"
#include "home/HomeNodes.h"
#include "home/HomeStore.h"
#include "items/AllItemScene.h"
#include "maps/BossMap.h"
#include "shop/ShopScene.h"

using namespace home;

namespace {
constexpr char kMenuMusic[] = "BgSound.mp3";
}

void Home::LeaveFor(engine::Scene* (*makeScene)()) {
    Leaving.Take();
    EnableButton(false);
    Enable(BtYoutube, false);
    engine::Scene* next = makeScene != nullptr ? makeScene() : nullptr;
    if (next == nullptr) {
        // The next screen could not be made: the menu stays usable.
        Leaving.Release();
        EnableButton(true);
    }
    ReplaceScene(next);
}

void Home::CustomClick() {
    if (!Leaving.Take()) return;
    PlayClickSound(IsMusic);
    LeaveFor(&EditHero::createScene);
}

void Home::BossClick() {
    if (!Leaving.Take()) return;
    PlayClickSound(IsMusic);
    ModeGame = ModeBoss1;
    SaveModeGame(ModeGame);
    LeaveFor(&BossMap::createScene);
}

void Home::CharacterClick() {
    if (!Leaving.Take()) return;
    PlayClickSound(IsMusic);
    SaveIsCharacter(true);
    if (TutorialStep == TutorialBattleDone) {
        TutorialStep = TutorialHeroButton;
        SaveTutorial(TutorialStep);
    }
    ModeGame = ModeNone;
    SaveModeGame(ModeGame);
    LeaveFor(&SelectHero::createScene);
}

void Home::InventoryClick() {
    if (!Leaving.Take()) return;
    PlayClickSound(IsMusic);
    SaveIsCharacter(false);
    LeaveFor(&AllItemScene::createScene);
}

void Home::ShopClick() {
    if (!Leaving.Take()) return;
    PlayClickSound(IsMusic);
    LeaveFor([] { return ShopScene::createScene(1); });
}

void Home::HightScoreClick() {
    PlayClickSound(IsMusic);
    if (CheckSales()) ShowSalesOffer(true);
}

void Home::VolumeClick() {
    engine::Audio& audio = engine::Audio::getInstance();
    const char* picture = nullptr;
    if (IsMusic) {
        // Switching off makes no click.
        IsMusic = false;
        SaveMusic(false);
        picture = "VolumeOffBt.png";
        audio.pauseBackgroundMusic();
    } else {
        PlayClickSound(true);
        IsMusic = true;
        SaveMusic(true);
        picture = "VolumeOnBt.png";
        audio.resumeBackgroundMusic();
        // Created with music off, the menu started no track: start it now.
        if (!audio.isBackgroundMusicPlaying()) audio.playBackgroundMusic(kMenuMusic, true);
    }
    if (BtVolume != nullptr) {
        BtVolume->setNormalImageFile(picture);
        BtVolume->setSelectedImageFile(picture);
        BtVolume->setDisabledImageFile(picture);
    }
}

void Home::YoutubeClick() {
    PlayClickSound(IsMusic);
    AdmobHelper::OpenYouTube();
}
