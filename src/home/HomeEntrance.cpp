// The entrance animation and the mode panel.
#include "common/ScreenFrame.h"
#include "common/SettingsKeys.h"
#include "home/Home.h"
#include "home/HomeNodes.h"
#include "home/HomeRules.h"
#include "home/HomeStore.h"

using namespace home;

namespace {
struct Slide {
    engine::MenuItemImage* Home::*button;
    float fade;
    float move;
    float dx, dy;
};
const Slide kSideButtons[] = {
    {&Home::BtCharacter, 0.5f, 0.3f, 585, 180}, {&Home::BtInventory, 0.7f, 0.5f, 585, 0},
    {&Home::BtShop, 0.9f, 0.7f, 585, -180},     {&Home::BtReward, 0.5f, 0.3f, -585, 180},
    {&Home::BtHightScore, 0.7f, 0.5f, -585, 0}, {&Home::BtVolume, 0.9f, 0.7f, -585, -180},
};
}  // namespace

void Home::EffectMove() {
    struct Centre {
        engine::MenuItemImage* button;
        float dx, dy;
    };
    const Centre centre[] = {{BtMap, 0, 50}, {BtCustom, 250, -120}, {BtBoss, -250, -120}};
    Holds.Hold(kEntranceHold, {BtMap, BtCustom, BtBoss});
    for (const Centre& c : centre) {
        Scale(c.button, 0, 0);
        PlaceAtOffset(c.button, c.dx, c.dy);
    }
    for (engine::MenuItemImage* button : {BtStory, BtFree, BtArena, BtSurvival, BtTeam, BtClose}) {
        Run(button, Fade(0.2f, 0));
        Run(button, ScaleToDesign(0.2f, 0));
    }
    for (engine::Sprite* caption : {ImgStoryText, ImgFreeText, ImgArenaText, ImgSurvivalText, ImgTeamText}) {
        Run(caption, Fade(0.1f, 0));
        Run(caption, ScaleToDesign(0.1f, 1, 0));
    }
    for (const Centre& c : centre) {
        Run(c.button, Fade(1.2f, 255));
        Run(c.button, ScaleToDesign(0.8f, 1));
    }

    auto phaseThree = [this] {
        SetVisible(ImgGift, true);
        // A pop-up the player opened meanwhile keeps the central buttons
        // until its closing starts; the lesson keeps all but its target.
        Holds.Release(kEntranceHold);
        // A door already taken keeps the end of the entrance from opening
        // anything; a pop-up still open puts the visit's checks off until it
        // has closed.
        if (Leaving.Taken()) return;
        if (IsHomeLessonShown(TutorialStep)) {
            SetTutorial();
        } else if (IsPopupOpen()) {
            ChecksPutOff = true;
        } else {
            ShowBonus();
        }
    };
    auto phaseTwo = [this, phaseThree] {
        if (IsStoryOpen()) {
            Run(BtYoutube, After(0.5f, Fade(0.5f, 255)));
            Holds.Own(BtYoutube, true);
            SetVisible(PulseYoutube, true);
            Run(PulseYoutube, After(1.0f, Fade(1.5f, 255)));
        }
        for (const Slide& slide : kSideButtons) {
            engine::MenuItemImage* button = this->*slide.button;
            Run(button, Fade(slide.fade, 255));
            Run(button, MoveOffset(slide.move, slide.dx, slide.dy));
        }
        const std::pair<engine::Sprite*, float> pulses[] = {{PulseMap, 1.0f}, {PulseCustom, 1.35f}, {PulseBoss, 1.7f}};
        for (const auto& [pulse, pause] : pulses) {
            Run(pulse, Fade(0.7f, 255));
            Run(pulse, engine::RepeatForever::create(engine::Sequence::create(
                           engine::DelayTime::create(pause), ScaleToDesign(0.3f, 1.1f), ScaleToDesign(0.4f, 1))));
        }
        Run(ImgGift, engine::Sequence::create(Fade(1.5f, 255), engine::CallFunc::create(phaseThree)));
    };
    runAction(engine::Sequence::create(engine::DelayTime::create(1.2f), engine::CallFunc::create(phaseTwo)));
}

void Home::ShowMap() {
    // Usable once the panel stands, not while it grows (nor as the builder left it).
    Holds.Hold(kPanelHold, {BtClose});
    // The main face goes: none of its buttons acts while it fades and moves
    // away (0.4 s); then they stand out of reach.
    Holds.Hold(kMainFaceAwayHold, MainFaceButtons());
    runAction(engine::Sequence::create(engine::DelayTime::create(kMainFaceAwaySeconds),
                                       Holds.ReleaseAction(kMainFaceAwayHold)));
    Run(BtYoutube, Fade(0.2f, 0));
    Holds.Own(BtYoutube, false);
    SetVisible(PulseYoutube, false);
    Run(PulseYoutube, Fade(0.1f, 0));
    struct Away {
        engine::MenuItemImage* button;
        float fade;
        int opacity;
        float dx, dy;
    };
    const Away away[] = {
        {BtMap, 0.4f, 0, 0, 600},         {BtBoss, 0.4f, 0, -800, -120},    {BtCustom, 0.4f, 0, 800, -120},
        {BtCharacter, 0.2f, 0, 800, 180}, {BtInventory, 0.2f, 0, 800, 0},   {BtShop, 0.2f, 0, 800, -180},
        {BtReward, 0.2f, 0, -800, 180},   {BtHightScore, 0.2f, 0, -800, 0}, {BtVolume, 0.2f, 255, -800, -180},
    };
    for (const Away& a : away) {
        Run(a.button, Fade(a.fade, a.opacity));
        Run(a.button, MoveOffset(0.3f, a.dx, a.dy));
    }
    for (engine::Sprite* pulse : {PulseMap, PulseCustom, PulseBoss}) {
        pulse->stopAllActions();
        Run(pulse, Fade(0.1f, 0));
    }
    SetVisible(ImgGift, false);
    Run(ImgGift, Fade(0.1f, 0));
    for (engine::MenuItemImage* button : {BtStory, BtFree, BtArena, BtSurvival, BtTeam}) {
        Run(button, After(0.3f, Fade(0.5f, 255)));
        Run(button, After(0.3f, ScaleToDesign(0.4f, 1)));
    }
    Run(BtClose, After(0.3f, Fade(0.5f, 255)));
    Run(BtClose, After(0.3f, ScaleToDesign(0.4f, 0.75f)));
    for (engine::Sprite* caption : {ImgStoryText, ImgFreeText, ImgArenaText, ImgSurvivalText}) {
        Run(caption, After(0.6f, Fade(0.3f, 255)));
        Run(caption, After(0.6f, ScaleToDesign(0.2f, 1)));
    }
    Run(ImgTeamText, After(0.6f, Fade(0.3f, 255)));
    Run(ImgTeamText, engine::Sequence::create(engine::DelayTime::create(0.6f), ScaleToDesign(0.2f, 1),
                                              Holds.ReleaseAction(kPanelHold)));
}

void Home::MapClick() {
    PlayClickSound(IsMusic);
    ShowMap();
    if (!IsOpeningLesson(TutorialStep)) return;
    Run(ImgHandTut, Fade(0.1f, 0));
    auto newTarget = [this] {
        Tutorial.ShowHint("First, Select Story To Start Battle.", 1.2f);
        PointLessonAt(BtStory, 0.1f);
        Tutorial.ShowHand(0.1f, false);
        Tutorial.MoveTarget("StoryBt.png", {-400, 110}, 1.0f, {-380, 80});
        Run(ImgHandTut, Fade(0.2f, 255));
    };
    Run(TutorialButton,
        engine::Sequence::create(Fade(0.1f, 0), engine::CallFunc::create([this] { Tutorial.ClearHint(); }),
                                 engine::DelayTime::create(0.2f), engine::CallFunc::create(newTarget)));
}

void Home::ModeClick(engine::MenuItemImage* button, engine::Sprite* caption, int mode, Screen next) {
    // The screen is left 0.25 s on: nothing else of it acts meanwhile.
    if (!BeginLeaving(Leaving)) return;
    PlayClickSound(IsMusic);
    Run(button, Fade(0.2f, 0));
    Run(button, ScaleToDesign(0.2f, 8));
    Run(caption, Fade(0.2f, 0));
    Run(caption, ScaleToDesign(0.2f, 8));
    Run(button, After(0.25f, engine::CallFunc::create([this, button, caption, mode, next] {
                          FinishLeaving(Leaving, next, [&] {
                              DoorSettings settings = DoorSettings::Mode(mode);
                              if (mode == ModeStory && TutorialStep == MainTutorialStep::HomeStory)
                                  settings.tutorial = MainTutorialStep::StoryPressed;
                              if (!SaveForNextScreen(settings, "the game mode")) {
                                  // The mode was not stored: the panel comes back as it was.
                                  for (engine::Node* node :
                                       {static_cast<engine::Node*>(button), static_cast<engine::Node*>(caption)}) {
                                      node->setOpacity(255);
                                      Scale(node, 1, 1);
                                  }
                                  return false;
                              }
                              if (settings.tutorial) TutorialStep = *settings.tutorial;
                              ModeGame = mode;
                              return true;
                          });
                      })));
}

void Home::StoryBtClick() {
    ModeClick(BtStory, ImgStoryText, ModeStory, Screen::StoryMap);
}
void Home::FreeBtClick() {
    ModeClick(BtFree, ImgFreeText, ModeFree, Screen::FreeMap);
}
void Home::ArenaBtClick() {
    ModeClick(BtArena, ImgArenaText, ModeArena, Screen::ArenaMap);
}
void Home::SurvivalBtClick() {
    ModeClick(BtSurvival, ImgSurvivalText, ModeSurvival, Screen::HeroSelection);
}
void Home::TeamBtClick() {
    ModeClick(BtTeam, ImgTeamText, ModeTeam, Screen::HeroSelection);
}

void Home::CloseClick() {
    PlayClickSound(IsMusic);
    // Unstored, mode 0 would not bring the next menu back to the main face:
    // the panel stays.
    if (!SaveDoor(DoorSettings::Mode(ModeNone), "the end of the game mode")) {
        ShowNotSaved();
        return;
    }
    // Shut until the panel stands again.
    Holds.Hold(kPanelHold, {BtClose});
    // The mode buttons go with the panel: none acts while it shrinks (0.2 s);
    // then they stand at nothing.
    Holds.Hold(kModePanelAwayHold, ModeButtons());
    runAction(engine::Sequence::create(engine::DelayTime::create(kModePanelAwaySeconds),
                                       Holds.ReleaseAction(kModePanelAwayHold)));
    ModeGame = ModeNone;
    if (IsOpeningLesson(TutorialStep)) {
        // The story hint goes with the story button; the entrance's end
        // brings the welcome hint back over the map button.
        Tutorial.ClearHint();
        Run(TutorialButton, Fade(0.1f, 0));
        Run(ImgHandTut, Fade(0.1f, 0));
    }
    EffectMove();
}
