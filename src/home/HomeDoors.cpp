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

// Handles the presses that leave the main face or switch something on it. A door returns silently
// once Leaving is taken; otherwise it clicks and calls LeaveOnce, whose optional callback stores
// what the next screen reads and keeps the menu by answering false. Members such as ModeGame
// change only after that save succeeded, so they do not run ahead of the settings. The switches
// stay on this screen and do not take Leaving.
void Home::CustomClick() {
    if (Leaving.Taken()) return;
    PlayClickSound(IsMusic);
    LeaveOnce(Leaving, Screen::Customisation);
}

void Home::BossClick() {
    if (Leaving.Taken()) return;
    PlayClickSound(IsMusic);
    LeaveOnce(Leaving, Screen::BossMap, [this] {
        if (!SaveForNextScreen(DoorSettings::Mode(ModeBoss1), "the boss mode")) return false;
        ModeGame = ModeBoss1;
        return true;
    });
}

void Home::CharacterClick() {
    if (Leaving.Taken()) return;
    PlayClickSound(IsMusic);
    LeaveOnce(Leaving, Screen::HeroSelection, [this] {
        // Only BattleDone advances, to HeroButton; at other steps settings.tutorial stays unset
        // and just the mode and isCharacter are handed over.
        const int tutorial = TutorialStep == MainTutorialStep::BattleDone ? MainTutorialStep::HeroButton : TutorialStep;
        DoorSettings settings = DoorSettings::Mode(ModeNone);
        settings.isCharacter = true;
        if (tutorial != TutorialStep) settings.tutorial = tutorial;
        if (!SaveForNextScreen(settings, "the way to the hero screens")) return false;
        TutorialStep = tutorial;
        ModeGame = ModeNone;
        return true;
    });
}

void Home::InventoryClick() {
    if (Leaving.Taken()) return;
    PlayClickSound(IsMusic);
    LeaveOnce(Leaving, Screen::Inventory, [this] {
        // Starts from empty settings, not DoorSettings::Mode, so no mode is set here and ModeGame
        // keeps its value.
        DoorSettings settings;
        settings.isCharacter = false;
        return SaveForNextScreen(settings, "the way back from the inventory");
    });
}

void Home::ShopClick() {
    if (Leaving.Taken()) return;
    PlayClickSound(IsMusic);
    LeaveOnce(Leaving, Route::Shop(ShopTab::Gem));
}

void Home::HightScoreClick() {
    PlayClickSound(IsMusic);
    OfferSalesIfDue();
}

// Each branch saves first and returns early on failure, leaving IsMusic, the track and the picture
// untouched. The click when switching on is passed true because IsMusic is still false then.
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
