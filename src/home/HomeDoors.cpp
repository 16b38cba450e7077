// The doors (custom hero, boss, character, inventory, shop) and the switches
// (sales offer, music, video channel) of the main face.
#include "common/AdmobHelper.h"
#include "common/ScreenFrame.h"
#include "common/SettingsKeys.h"
#include "engine/Audio.h"
#include "home/Home.h"
#include "home/HomeNodes.h"
#include "home/HomeRules.h"
#include "home/HomeStore.h"

using namespace home;

bool Home::LeaveFor(const Route& route) {
    Holds.HoldAll(kLeavingHold);
    engine::Scene* next = MakeScreen(route);
    if (next == nullptr) StayAfterAll();
    ReplaceScene(next);
    return next != nullptr;
}

void Home::StayAfterAll() {
    Leaving.Release();
    Holds.Release(kLeavingHold);
}

void Home::CustomClick() {
    if (!Leaving.Take()) return;
    PlayClickSound(IsMusic);
    LeaveFor(Screen::Customisation);
}

void Home::BossClick() {
    if (!Leaving.Take()) return;
    PlayClickSound(IsMusic);
    if (!SaveForNextScreen(DoorSettings::Mode(ModeBoss1), "the boss mode")) return;
    ModeGame = ModeBoss1;
    LeaveFor(Screen::BossMap);
}

void Home::CharacterClick() {
    if (!Leaving.Take()) return;
    PlayClickSound(IsMusic);
    const int tutorial = TutorialStep == TutorialBattleDone ? TutorialHeroButton : TutorialStep;
    DoorSettings settings = DoorSettings::Mode(ModeNone);
    settings.isCharacter = true;
    if (tutorial != TutorialStep) settings.tutorial = tutorial;
    if (!SaveForNextScreen(settings, "the way to the hero screens")) return;
    TutorialStep = tutorial;
    ModeGame = ModeNone;
    LeaveFor(Screen::HeroSelection);
}

void Home::InventoryClick() {
    if (!Leaving.Take()) return;
    PlayClickSound(IsMusic);
    DoorSettings settings;
    settings.isCharacter = false;
    if (!SaveForNextScreen(settings, "the way back from the inventory")) return;
    LeaveFor(Screen::Inventory);
}

void Home::ShopClick() {
    if (!Leaving.Take()) return;
    PlayClickSound(IsMusic);
    LeaveFor(Route::Shop(kShopGemTab));
}

void Home::HightScoreClick() {
    PlayClickSound(IsMusic);
    if (CheckSales()) ShowSalesOffer(true);
}

void Home::VolumeClick() {
    engine::Audio& audio = engine::Audio::getInstance();
    const char* picture = nullptr;
    if (IsMusic) {
        // Switching off makes no click. A switch that could not be stored stays as it was.
        if (!SaveMusic(false)) {
            ShowNotSaved();
            return;
        }
        IsMusic = false;
        picture = "VolumeOffBt.png";
        audio.pauseBackgroundMusic();
    } else {
        PlayClickSound(true);
        if (!SaveMusic(true)) {
            ShowNotSaved();
            return;
        }
        IsMusic = true;
        picture = "VolumeOnBt.png";
        audio.resumeBackgroundMusic();
        // Created with music off, the menu started no track: start it now.
        if (!audio.isBackgroundMusicPlaying()) audio.playBackgroundMusic(kMenuMusic, true);
    }
    SetButtonPicture(BtVolume, picture);
}

void Home::YoutubeClick() {
    PlayClickSound(IsMusic);
    AdmobHelper::OpenYouTube();
}
