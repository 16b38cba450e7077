/*
 * Builds the home menu and keeps the helpers its other methods lean on. init copies the stored
 * settings, map rows and heroes into members, creates the nodes in a fixed order, then hands
 * control to EffectMove when ModeGame is ModeNone or to ShowMap otherwise. Holds is the shared
 * state: buttons are registered there by CreateMenu, then shut and freed by named holders, so
 * overlapping animations, pop-ups and the lesson do not undo each other. Leaving is shared with
 * the doors and the back key.
 */
#include "home/Home.h"

#include "common/AdGiftLabel.h"
#include "common/AdmobHelper.h"
#include "common/BackRoutes.h"
#include "common/BannerAd.h"
#include "common/ScreenFrame.h"
#include "common/ScreenScene.h"
#include "common/SettingsKeys.h"
#include "common/TimeStamp.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/TypewriterLabel.h"
#include "home/HomeNodes.h"
#include "home/HomeRules.h"
#include "home/HomeStore.h"

using namespace home;

engine::Scene* Home::createScene() {
    return CreateScreenScene<Home>();
}

engine::Scene* Home::createScene(bool mainFace) {
    return CreateScreenScene<Home>(mainFace);
}

// The flag is set before init runs because init reads it to choose the face; set afterwards it
// would change nothing. A failed allocation returns null instead of throwing.
Home* Home::create(bool mainFace) {
    auto* menu = new (std::nothrow) Home();
    if (menu == nullptr) return nullptr;
    menu->OpensOnMainFace = mainFace;
    return engine::detail::finishCreate(menu, menu->init());
}

Home::~Home() = default;

bool Home::init() {
    if (!engine::Layer::init()) return false;
    HomeLoad load = LoadHome();
    IsMusic = load.isMusic;
    TutorialStep = load.tutorial;
    Gems = load.gems;
    Vote = load.vote;
    Bonus.SetDaysLeft(load.rewardDays);
    // With OpensOnMainFace a stored story mode, for example, is ignored for this visit: ModeGame
    // becomes ModeNone and init ends in EffectMove, not ShowMap. The stored value itself is not
    // changed here.
    ModeGame = OpensOnMainFace ? ModeNone : load.modeGame;
    ClickAdv = load.clickAdv;
    NowTime = CurrentTime();
    if (IsMusic) engine::Audio::getInstance().playBackgroundMusic(kMenuMusic, true);
    // A battle tutorial left unfinished resumes at the hero button (the
    // battle's own steps after Battle are never stored).
    if (TutorialStep == MainTutorialStep::Battle) TutorialStep = MainTutorialStep::BattleDone;
    DataMaps = std::move(load.maps);
    AllHeroes = std::move(load.heroes);
    Sales.SetHeroLevel(load.maxHeroLv);
    // Has to follow the copy of load.clickAdv and come before CheckBannerAd and AdGiftLabel, which
    // both take the count as it stands after this reset.
    if (CheckAds()) ClickAdv = 0;

    // The background starts at three times its size and 200 below the centre, then settles to the
    // centre at scale 1 in 0.7 s, whichever face opens.
    BackGround = AddSpriteAtOffset(this, "BgSceen.png", 0, -200, 3, 3, 0);
    Run(BackGround, engine::Spawn::create(MoveOffset(0.7f, 0, 0), ScaleToDesign(0.7f, 1)));
    Reason = BoxReason::Question;

    // CreateMenu comes first: CreateReward passes MenuButtons(), a list of the button pointers as
    // they are at that moment, and they are null until the menu is built.
    CreateMenu();
    CreateText();
    CreateReward();
    CreateMessage();
    CreateSale();

    if (IsHomeLessonShown(TutorialStep)) {
        // Until the lesson points at its button only the mode panel's close
        // acts, once the panel stands (ShowMap gives it back): on the main
        // face it shrinks away unseen. The video-channel button is not the
        // lesson's and keeps its own state.
        Holds.HoldAllExcept(kLessonHold, {BtClose, BtYoutube});
        Holds.Hold(kPanelHold, {BtClose});
        Tutorial.Build(
            this, TutorialHandLayout{
                      {0, -250}, 1.0f, "MapBt.png", {0, 50}, 1.0f, {20, 20}, "WellCome! Tap Here To Begin Battle."});
    }

    if (ModeGame == ModeNone) {
        EffectMove();
    } else {
        ShowMap();
    }
    CheckBannerAd(LoadTutorialSetting(), ClickAdv, BannerShowingTest::Skip);
    LbClickAd = AdGiftLabel(this, ClickAdv);
    return true;
}

void Home::onEnter() {
    engine::Layer::onEnter();
    KeyListener = BackKeyHandler(this, [this] { FollowBack(BackRule::EndGame, Leaving); });
}

// The listener is taken off the dispatcher before the reference is dropped, since its callback
// captures this screen. The null check covers an exit without a listener, and onEnter makes a new
// one on the next entry.
void Home::onExit() {
    if (KeyListener) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(KeyListener.get());
    KeyListener = nullptr;
    LeaveScreen(this);
    engine::Layer::onExit();
}

// Every button starts transparent, and its row gives the place and scale it waits at. The eight
// with scale 0 stay at nothing until EffectMove or ShowMap grows them; the side buttons wait at x
// 800 or -800 and slide to 585 or -585 in the entrance. A changed resting place must be changed in
// those methods too.
void Home::CreateMenu() {
    MenuHome = AddMenu(this, 0);
    struct ButtonRow {
        engine::MenuItemImage* Home::*member;
        const char* picture;
        void (Home::*handler)();
        float scale;
        float dx, dy;
    };
    const ButtonRow rows[] = {
        {&Home::BtMap, "MapBt.png", &Home::MapClick, 0, 0, 50},
        {&Home::BtCustom, "CustomBt.png", &Home::CustomClick, 0, 250, -120},
        {&Home::BtBoss, "BossBt.png", &Home::BossClick, 0, -250, -120},
        {&Home::BtStory, "StoryBt.png", &Home::StoryBtClick, 0, -400, 110},
        {&Home::BtFree, "FreeBt.png", &Home::FreeBtClick, 0, -200, -100},
        {&Home::BtArena, "ArenaBt.png", &Home::ArenaBtClick, 0, 0, 110},
        {&Home::BtSurvival, "SurvivalBt.png", &Home::SurvivalBtClick, 0, 200, -100},
        {&Home::BtTeam, "TeamBt.png", &Home::TeamBtClick, 0, 400, 110},
        {&Home::BtCharacter, "CharacterBt.png", &Home::CharacterClick, 1, 800, 180},
        {&Home::BtInventory, "InventoryBt.png", &Home::InventoryClick, 1, 800, 0},
        {&Home::BtShop, "ShopBt.png", &Home::ShopClick, 1, 800, -180},
        {&Home::BtReward, "RewardBt.png", &Home::RewardClick, 1, -800, 180},
        {&Home::BtHightScore, "HightScoreBt.png", &Home::HightScoreClick, 1, -800, 0},
        {&Home::BtVolume, "VolumeOnBt.png", &Home::VolumeClick, 1, -800, -180},
        {&Home::BtClose, "CloseBt.png", &Home::CloseClick, 0.8f, 625, 345},
        {&Home::BtYoutube, "QuenboBt.png", &Home::YoutubeClick, 1, 585, 330},
    };
    for (const ButtonRow& row : rows) {
        // The handler is copied into the callback, because row refers to a local table that is
        // gone when the button is pressed.
        engine::MenuItemImage* button = ImageButton(row.picture, [this, handler = row.handler] { (this->*handler)(); });
        this->*row.member = button;
        Scale(button, row.scale, row.scale);
        PlaceAtOffset(button, row.dx, row.dy);
        button->setOpacity(0);
        Holds.Own(button);
        MenuHome->addChild(button, 0);
    }
    // The central buttons wait for the end of an entrance; the video channel
    // for the ninth story map, shown by the entrance.
    Holds.Hold(kEntranceHold, {BtMap, BtCustom, BtBoss});
    Holds.Own(BtYoutube, false);

    PulseYoutube = AddSpriteAtOffset(this, "QuenboBt.png", 585, 330, 1, 1, 0);
    PulseYoutube->setVisible(false);
    PulseYoutube->setOpacity(0);
    // Each round first snaps back to scale 1 and full opacity in 0.001 s, then swells to 1.3 while
    // fading out over 1.2 s. Without the snap the second round would have nothing left to grow or
    // fade.
    PulseYoutube->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::Spawn::create(ScaleToDesign(0.001f, 1), engine::FadeIn::create(0.001f)),
                                 engine::Spawn::create(ScaleToDesign(1.2f, 1.3f), engine::FadeOut::create(1.2f)))));
}

// The captions start with a vertical scale of 0, so ShowMap can unfold them to 1. The three pulse
// sprites share picture and place with their central buttons and must move with them if those are
// moved.
void Home::CreateText() {
    struct SpriteRow {
        engine::Sprite* Home::*member;
        const char* picture;
        float dx, dy;
        float sy;
    };
    const SpriteRow rows[] = {
        {&Home::PulseMap, "MapBt.png", 0, 50, 1},
        {&Home::PulseCustom, "CustomBt.png", 250, -120, 1},
        {&Home::PulseBoss, "BossBt.png", -250, -120, 1},
        {&Home::ImgStoryText, "StoryText.png", -400, 35, 0},
        {&Home::ImgFreeText, "FreeText.png", -200, -175, 0},
        {&Home::ImgArenaText, "ArenaText.png", 0, 35, 0},
        {&Home::ImgSurvivalText, "SurvivalText.png", 200, -175, 0},
        {&Home::ImgTeamText, "TeamText.png", 400, 35, 0},
        {&Home::ImgGift, "Gift.png", -586.5f, 195, 1},
    };
    for (const SpriteRow& row : rows) {
        engine::Sprite* sprite = AddSpriteAtOffset(this, row.picture, row.dx, row.dy, 1, row.sy, 0);
        this->*row.member = sprite;
        sprite->setOpacity(0);
    }
    ImgGift->setVisible(false);
    // This loop runs from creation, though the sprite is invisible until the entrance's third
    // phase. That phase is called from another action on the same sprite, so stopping all of
    // ImgGift's actions during the entrance would also cancel the release of the central buttons.
    ImgGift->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::Spawn::create(ScaleToDesign(0.001f, 1), engine::FadeIn::create(0.001f)),
                                 engine::Spawn::create(ScaleToDesign(1.2f, 1.5f), engine::FadeOut::create(1.2f)))));
}

bool Home::IsStoryOpen() const {
    constexpr size_t kStoryGateRow = 8;
    // The size is tested first so that index 8 is read only when it exists: eight rows answer
    // false, nine go on to the MapUnlock test.
    return DataMaps.size() > kStoryGateRow && DataMaps[kStoryGateRow].MapUnlock == "No";
}

// Read from the holds, with no flag of its own, so it turns false when a pop-up starts closing,
// while its panel may still be on screen.
bool Home::IsPopupOpen() const {
    return Holds.Holds(kBoxHold) || Holds.Holds(kOfferHold) || Holds.Holds(kBonusHold);
}

// Buttons of both faces are listed because the message box can open over either: CloseClick, for
// one, reports a failed save over the mode panel.
ButtonHolds::Buttons Home::MenuButtons() const {
    return {BtMap,   BtCustom, BtBoss,  BtCharacter, BtInventory, BtShop,  BtReward, BtHightScore,
            BtStory, BtFree,   BtArena, BtSurvival,  BtTeam,      BtClose, BtVolume};
}

ButtonHolds::Buttons Home::MainFaceButtons() const {
    return {BtMap, BtCustom, BtBoss, BtCharacter, BtInventory, BtShop, BtReward, BtHightScore, BtVolume, BtYoutube};
}

ButtonHolds::Buttons Home::ModeButtons() const {
    return {BtStory, BtFree, BtArena, BtSurvival, BtTeam};
}

void Home::OpenBox(std::function<void()> shown) {
    // The box holds the menu from its Open to its Close call: the menu acts
    // again while the panel shrinks.
    Message.HoldWhileOpen(BoxHold{&Holds, kBoxHold, false, MenuButtons(), BoxHoldSpan::OpenToClose});
    Dim.Show();
    Message.Open(std::move(shown));
}

// Both exceptions beside the target matter: BtClose lets the player go back from the mode panel
// during the lesson, and BtYoutube follows its own state. Their other holds still apply, so
// BtClose stays shut while the panel grows.
void Home::PointLessonAt(engine::MenuItem* button, float fadeSeconds) {
    Tutorial.ShowTarget(Holds, button, fadeSeconds);
    Holds.HoldAllExcept(kLessonHold, {button, BtClose, BtYoutube});
}

bool Home::CheckAds() {
    return ApplyAdDay(engine::localTime().tm_mday);
}
