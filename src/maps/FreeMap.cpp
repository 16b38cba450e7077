/*
 * Builds the free-mode map screen, ties its buttons to their handlers and leaves for home. init
 * copies the settings and map rows, finds the chapter of the last map played, and makes the dots,
 * portraits and star strips at scale 0. SetMapSaga runs last, when the nodes it may need exist.
 * Holds starts the chapter arrows and the detail buttons hidden, and Leaving is shared by the
 * close button and the back key.
 */
#include "maps/FreeMap.h"

#include "common/BackRoutes.h"
#include "common/BannerAd.h"
#include "common/DesignSize.h"
#include "common/ScreenFrame.h"
#include "common/ScreenScene.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "maps/FreeMapStore.h"

engine::Scene* FreeMap::createScene() {
    return CreateScreenScene<FreeMap>();
}

FreeMap::~FreeMap() = default;

bool FreeMap::init() {
    if (!engine::Layer::init()) return false;
    const FreeMapSettings settings = LoadFreeMapSettings();
    IsMusic = settings.IsMusic;
    TutorialStep = settings.TutorialStep;
    LastFreeMap = settings.LastFreeMap;
    ListDataMapSaga.clear();
    ListDataMap = LoadFreeMapRows().maps;

    const DesignSize frame = DesignSize::Current();
    BgMapScene = engine::Sprite::create("BgMapScene.png");
    BgMapScene->setPosition(frame.Point(667, 384));
    frame.SetScale(BgMapScene, 1);
    addChild(BgMapScene, 0);

    BgChapter = engine::ProgressTimer::create(engine::Sprite::create("nen1.png"));
    // A bar with its midpoint at the left edge and a change rate along x only, so the picture is
    // uncovered from left to right.
    BgChapter->setType(engine::ProgressTimer::Type::BAR);
    BgChapter->setMidpoint(engine::Vec2(0, 0));
    BgChapter->setBarChangeRate(engine::Vec2(1, 0));
    BgChapter->setPercentage(0);
    BgChapter->setPosition(frame.Point(667, 394));
    frame.SetScale(BgChapter, 1, 0.97f);
    addChild(BgChapter, 0);

    BgBlackTitle = engine::Sprite::create("BgBlack.png");
    BgBlackTitle->setPosition(frame.Point(667, 654));
    frame.SetScale(BgBlackTitle, 1, 1.5f);
    BgBlackTitle->setOpacity(0);
    addChild(BgBlackTitle, 0);

    LbChapter = engine::Label::createWithBMFont("fonts/PinkFont.fnt", "Chapter I", engine::TextHAlignment::LEFT);
    LbChapter->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    LbChapter->setPosition(frame.Point(667, 654));
    frame.SetScale(LbChapter, 1.1f);
    LbChapter->setOpacity(0);
    addChild(LbChapter, 0);

    // A map outside the eight chapters opens chapter I.
    MapSaga = ChapterKeyForMap(LastFreeMap);
    const FreeChapter& chapter = FreeChapterOf(MapSaga);
    BgChapter->setSprite(engine::Sprite::create(chapter.Picture));
    LbChapter->setString(chapter.Title);

    // After the same 0.2 second delay the picture takes 1 second to uncover and the title's dark
    // strip 0.5 to reach opacity 200, so the strip is done first.
    BgChapter->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.2f), engine::ProgressFromTo::create(1.0f, 0, 100)));
    BgBlackTitle->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.2f), engine::FadeTo::create(0.5f, 200)));

    SelectMapAdd = engine::Sprite::create("SelectMapAdd.png");
    SelectMapAdd->setPosition(frame.Point(667, 384));
    frame.SetScale(SelectMapAdd, 0.9f);
    SelectMapAdd->setVisible(false);
    addChild(SelectMapAdd, 100);

    // CreateMenu and CreateText come before SetMapSaga because a chapter moves and grows the dots,
    // portraits and strips they make.
    CreateMenu();
    CreateText();
    CreateMessage();
    CreateMapDetail();
    SetMapSaga();

    ClickAdv = settings.ClickAdv;
    CheckBannerAd(TutorialStep, ClickAdv);
    return true;
}

void FreeMap::onEnter() {
    engine::Layer::onEnter();
    // The check keeps a second onEnter from adding another listener. onExit resets the pointer, so
    // entering again registers a new one.
    if (!KeyListener) KeyListener = BackKeyHandler(this, [this] { FollowBack(BackRule::ToHome, Leaving); });
}

void FreeMap::onExit() {
    ListDataMap.clear();
    ListDataMapSaga.clear();
    if (KeyListener) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(KeyListener.get());
    KeyListener = nullptr;
    LeaveScreen(this);
    engine::Layer::onExit();
}

void FreeMap::CreateMenu() {
    const DesignSize frame = DesignSize::Current();
    auto add = [&](engine::Menu* menu, const char* picture, void (FreeMap::*handler)(), engine::Vec2 at, float sx,
                   float sy) {
        // The click comes long after this function has returned, so the handler is captured by
        // value and not by reference.
        engine::MenuItemImage* button = ImageButton(picture, [this, handler] { (this->*handler)(); });
        frame.SetScale(button, sx, sy);
        button->setPosition(frame.Offset(at.x, at.y));
        menu->addChild(button);
        return button;
    };
    auto hide = [this](engine::MenuItemImage* button) { Holds.Show(button, false); };

    MenuMap = engine::Menu::create();
    addChild(MenuMap, 0);
    MenuMap->setPosition(0, 0);
    CloseBt = add(MenuMap, "CloseBt.png", &FreeMap::CloseClick, {625, 345}, 0.75f, 0.75f);
    // Never seen where they are made: every chapter moves them before it grows them in.
    const ChapterPath& path = *FreeChapterOf("Chap I").Path;
    // Entry k serves MapBt[k], but the handlers count from 1: MapBt[0] runs Map1Click, which calls
    // MapClick(1). The two tables must stay in the order of the button arrays.
    static constexpr void (FreeMap::*kMapClicks[kMainMaps])() = {
        &FreeMap::Map1Click, &FreeMap::Map2Click, &FreeMap::Map3Click, &FreeMap::Map4Click,
        &FreeMap::Map5Click, &FreeMap::Map6Click, &FreeMap::Map7Click, &FreeMap::Map8Click};
    static constexpr void (FreeMap::*kAddClicks[kExtraMaps])() = {
        &FreeMap::Map1AddClick, &FreeMap::Map2AddClick, &FreeMap::Map3AddClick, &FreeMap::Map4AddClick,
        &FreeMap::Map5AddClick, &FreeMap::Map6AddClick, &FreeMap::Map7AddClick};
    for (size_t k = 0; k < MapBt.size(); ++k) MapBt[k] = add(MenuMap, "LockDot.png", kMapClicks[k], path.Main[k], 0, 0);
    for (size_t j = 0; j < MapAddBt.size(); ++j) {
        MapAddBt[j] = add(MenuMap, "GrayDot.png", kAddClicks[j], path.Extra[j], 0, 0);
    }
    // Dot 5 alone is made two to the left of its chapter I place.
    MapAddBt[4]->setPosition(frame.Offset(path.Extra[4].x - 2, path.Extra[4].y));
    MapBackBt = add(MenuMap, "MapBackBt.png", &FreeMap::TapLeftClick, {-540, 270}, 1, 1);
    MapNextBt = add(MenuMap, "MapNextBt.png", &FreeMap::TapRightClick, {540, 270}, 1, 1);
    hide(MapBackBt);
    hide(MapNextBt);

    MenuDetail = engine::Menu::create();
    // Order 300 draws the pop-up's buttons above the map menu at 0 and the selection mark at 100.
    addChild(MenuDetail, 300);
    MenuDetail->setPosition(0, 0);
    CloseDetailBt = add(MenuDetail, "CloseBt.png", &FreeMap::CloseDetailClick, {150, 200}, 0.7f, 0.7f);
    MapFightBt = add(MenuDetail, "MapFightBt.png", &FreeMap::FightClick, {0, -258}, 0.7f, 0.65f);
    hide(CloseDetailBt);
    hide(MapFightBt);
}

void FreeMap::CreateText() {
    const DesignSize frame = DesignSize::Current();
    const ChapterPath& path = *FreeChapterOf("Chap I").Path;
    auto add = [&](const char* picture, engine::Vec2 at) {
        engine::Sprite* sprite = engine::Sprite::create(picture);
        sprite->setPosition(frame.Offset(at.x, at.y));
        sprite->setScale(0);
        addChild(sprite);
        return sprite;
    };
    // Made 120 above their buttons (the fifth 124); the chapter layouts raise
    // them by their own amount.
    static constexpr std::array<float, kMainMaps> kRiseWhenMade = {120, 120, 120, 120, 124, 120, 120, 120};
    // Portrait k belongs to main dot k and must keep its index. With the fifth dot at height y,
    // its portrait is made at y + 124, the others at y + 120.
    for (size_t k = 0; k < AvatarMap.size(); ++k) {
        AvatarMap[k] = add("UnknowAvatar.png", path.Main[k] + engine::Vec2(0, kRiseWhenMade[k]));
    }
    // The star strips hang kStarsBelow under the same dots, also at scale 0 until a chapter grows
    // them in.
    for (size_t k = 0; k < StarMap.size(); ++k) {
        StarMap[k] = add("Map0Star.png", path.Main[k] - engine::Vec2(0, kStarsBelow));
    }
}

void FreeMap::CloseClick() {
    // Tested before the click sound, so a tap after an exit has begun stays silent and does
    // nothing.
    if (Leaving.Taken()) return;
    PlayClickSound(IsMusic);
    Leave(Screen::Home);
}

void FreeMap::Leave(const Route& route) {
    LeaveOnce(Leaving, route);
}
