/*
 * Builds the screen shown after a battle and handles both ways off it. init copies the stored
 * settings, loads the records, creates the nodes and then calls the reward routine for the mode,
 * which pays the battle and starts the timed sequence, so the nodes must exist before that call.
 * Close and the back key each work out a route and hand it to Leave, which passes
 * SettleBeforeLeaving along as the step that may still refuse the exit. Buttons are switched
 * through Holds, while the back key has to ask Holds itself.
 */
#include "results/VictoryMap.h"

#include "common/AdGiftLabel.h"
#include "common/BannerAd.h"
#include "common/DesignSize.h"
#include "common/ScreenFrame.h"
#include "common/ScreenScene.h"
#include "common/SettingsKeys.h"
#include "common/StoredTutorial.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"

namespace {

// Above the random box's sprites at 450 and 500, so its button in this menu stays on top, and
// below the message box at 999 and 1000.
constexpr int kMenuZOrder = 600;

Screen ScreenOf(ResultExit exit) {
    switch (exit) {
        case ResultExit::StoryMap:
            return Screen::StoryMap;
        case ResultExit::FreeMap:
            return Screen::FreeMap;
        case ResultExit::ArenaMap:
            return Screen::ArenaMap;
        case ResultExit::TeamMap:
            return Screen::TeamMap;
        case ResultExit::Home:
            break;
    }
    // Home shares this return with any value outside the enumerators.
    return Screen::Home;
}

}  // namespace

engine::Scene* VictoryMap::createScene() {
    return CreateScreenScene<VictoryMap>();
}

VictoryMap::~VictoryMap() = default;

bool VictoryMap::init() {
    if (!engine::Layer::init()) return false;
    const VictorySettings settings = LoadVictorySettings();
    IsMusic = settings.IsMusic;
    TutorialStep = settings.TutorialStep;
    Gems = settings.Gems;
    Honors = settings.Honors;
    LastHero = settings.LastHero;
    ModeGame = settings.ModeGame;
    WinStar = settings.WinStar;
    LastTeamMap = settings.LastTeamMap;
    engine::log("Gems =====%d", Gems);

    // Has to come before CreateText, which reads the names and levels in Hero, and before the
    // reward routines, which read Records.
    LoadDataHero();
    if (IsMusic) engine::Audio::getInstance().playBackgroundMusic("BgSound.mp3", true);

    const DesignSize frame = DesignSize::Current();
    BgScene = engine::Sprite::create("BgMapScene.png");
    BgScene->setPosition(frame.Point(667, 384));
    BgScene->setScale(frame.ScaleX(1), frame.ScaleY(1));
    addChild(BgScene, 0);

    CreateText();
    CreateMenu();
    // Adds its button to MenuVictory, so CreateMenu has to run first.
    CreateRandomItem();
    CreateMessage();

    if (ModeGame <= ModeFree) {
        ChangeDataStory();
    } else if (ModeGame == ModeSurvival) {
        ChangeDataSurvival();
    } else if (ModeGame == ModeArena) {
        ChangeDataArena();
    } else if (ModeGame == ModeTeam) {
        ChangeDataTeam();
    } else {
        ChangeDataBoss();
    }

    // Built for this step alone; SetTutorial tests BgBlackTutorial for null in the other cases.
    if (TutorialStep == MainTutorialStep::BattleDone) BuildTutorialOverlay();
    ClickAdv = settings.ClickAdv;
    CheckBannerAd(ReadMainTutorial(engine::SettingsStore::getInstance()), ClickAdv);
    LbClickAdv = AdGiftLabel(this, ClickAdv);
    return true;
}

void VictoryMap::LoadDataHero() {
    // The leading :: picks the free function; the plain name would find this member.
    Records = ::LoadDataHero(ModeGame, LastHero);
    for (int slot = 0; slot < 4; ++slot) Hero[static_cast<size_t>(slot)] = Records.SlotHero(slot);
    MapId = Records.MapId;
    MapIndex = ModeGame == ModeArena  ? Records.Arena.Index
               : ModeGame == ModeTeam ? Records.TeamMap.Index
                                      : Records.Map.Index;
}

void VictoryMap::onEnter() {
    engine::Layer::onEnter();
    // onExit clears the listener, so a screen entered again registers a new one and never holds
    // two at once.
    if (!KeyListener) KeyListener = BackKeyHandler(this, [this] { OnBackKey(); });
}

void VictoryMap::onExit() {
    if (KeyListener) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(KeyListener.get());
    KeyListener = nullptr;
    Records = VictoryRecords{};
    LeaveScreen(this);
    engine::Layer::onExit();
}

void VictoryMap::CreateMenu() {
    const DesignSize frame = DesignSize::Current();
    MenuVictory = engine::Menu::create();
    MenuVictory->setPosition(0, 0);
    addChild(MenuVictory, kMenuZOrder);
    BtClose = ImageButton("CloseBt.png", [this] { CloseClick(); });
    BtClose->setScale(frame.ScaleX(0.75f), frame.ScaleY(0.75f));
    BtClose->setPosition(frame.Point(1292, 729));
    MenuVictory->addChild(BtClose);
    Holds.Own(BtClose, true);
}

void VictoryMap::BuildTutorialOverlay() {
    const DesignSize frame = DesignSize::Current();
    // The lesson points at Close once the result has been shown.
    Holds.Hold(kHoldLesson, {BtClose});
    auto add = [&](const char* picture, float x, float y, float sx, float sy, int z, uint8_t opacity) {
        engine::Sprite* sprite = engine::Sprite::create(picture);
        sprite->setPosition(frame.Point(x, y));
        sprite->setScale(frame.ScaleX(sx), frame.ScaleY(sy));
        sprite->setOpacity(opacity);
        addChild(sprite, z);
        return sprite;
    };
    BgBlackTutorial = add("BgBlack.png", 667, 384, 1, 20, 100, 0);
    // Opaque but with a vertical scale of 0, so it can't be seen until SetTutorial stretches it.
    BgTutorialText = add("BgBlack.png", 667, 664, 1, 0, 150, 255);
    ImgTutorialFight = add("FightBt.png", 667, 464, 1, 1, 0, 0);
    ImgTutorialHand = add("HandTut.png", 687, 434, 1, 1, 1000, 0);
    LbTutorial = engine::TypewriterLabel::createWithBMFont("fonts/GoldFont.fnt", "You Can Select Map Unlocked.",
                                                           engine::TextHAlignment::CENTER,
                                                           static_cast<int>(frame.visible.width));
    LbTutorial->setPosition(frame.Point(667, 664));
    LbTutorial->setScale(frame.ScaleX(0.85f), frame.ScaleY(0.75f));
    LbTutorial->setVisible(false);
    addChild(LbTutorial, 150);
}

void VictoryMap::CloseClick() {
    if (Leaving.Taken()) return;
    PlayClickSound(IsMusic);
    Leave(ExitRoute(ModeGame, TutorialStep));
}

void VictoryMap::OnBackKey() {
    // A hold on BtClose does not reach the key, so the refused-write hold is asked for here. The
    // lesson and the random box do not stop the key.
    if (Holds.Holds(kHoldUntold)) return;
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    Leave(ExitRoute(store.getIntegerForKey(kUserModeGame), ReadMainTutorial(store)));
}

void VictoryMap::Leave(const ResultExitRoute& route) {
    LeaveOnce(Leaving, ScreenOf(route.Screen), [this, route] { return SettleBeforeLeaving(route); });
}

bool VictoryMap::SettleBeforeLeaving(const ResultExitRoute& route) {
    if (!route.ResetMode) return true;
    if (!engine::SettingsStore::getInstance().setIntegerForKey(kUserModeGame, ModeNone)) {
        engine::platformLog(engine::LogLevel::Error, "VictoryMap", "kUserModeGame was not reset to 0");
        Reason = BoxReason::NotSaved;
        ShowNotSaved();
        return false;
    }
    // Changed only after the store took the write: after a refusal a second tap on Close computes
    // the same route and tries the reset again.
    ModeGame = ModeNone;
    return true;
}
