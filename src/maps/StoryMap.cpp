/*
 * Builds the chapter screen once in init and then reacts to taps. init loads the stored state,
 * picks the chapter, creates the nodes and only then fills them, since LoadMapBySaga, ChangeSaga
 * and ChangeDetailMap need what came before. SagaName selects the rows kept in ListDataMapSaga,
 * and IndexMap points into those rows; the panels and Fight work from that pair. A map tap changes
 * IndexMap and opens the card, while an arrow tap closes the card first and changes SagaName
 * afterwards. Two guards keep input apart: leaving_ covers the way out of the screen, and Holds
 * shuts buttons separately for each reason.
 */
#include "maps/StoryMap.h"

#include <algorithm>

#include "common/BackRoutes.h"
#include "common/BannerAd.h"
#include "common/DesignNodes.h"
#include "common/ScreenFrame.h"
#include "common/ScreenScene.h"
#include "common/TutorialHand.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "maps/MapCard.h"
#include "maps/MapNotSaved.h"
#include "maps/StoryMapRules.h"
#include "maps/StoryMapStore.h"

using namespace design_nodes;

namespace {
// Pictures and captions are indexed by button position 0..7 and shared by all chapters, so
// position 6 shows the semi-boss picture and position 7 the boss picture in whichever chapter is
// open.
constexpr const char* kMapPictures[kStoryMapsShown] = {"MapGuard.png",    "MapGuard.png",    "MapGuard.png",
                                                       "MapGuard.png",    "MapWarriors.png", "MapWarriors.png",
                                                       "MapSemiBoss.png", "MapBoss.png"};
constexpr const char* kMapCaptions[kStoryMapsShown] = {"Map I", "Map II", "Map III", "Map IV",
                                                       "Map V", "Map VI", "Map VII", "Map VIII"};
constexpr char kSelectHint[] = "You Can Select Map Unlocked.";
constexpr char kFightHint[] = "Tap Fight To Battle With Select Map.";
// The build's delayed opening of the panels, which a chapter switch cancels.
constexpr int kFirstOpenTag = 14101;
}  // namespace

engine::Scene* StoryMap::createScene() {
    return CreateScreenScene<StoryMap>();
}

bool StoryMap::init() {
    if (!engine::Layer::init()) return false;
    StoryMapLoad load = LoadStoryMap();
    IsMusic = load.isMusic;
    TutorialStep = load.tutorialStep;
    LastStoryMap = load.lastStoryMap;
    ModeGame = load.modeGame;
    ListDataMap = std::move(load.maps);

    BgMapScene = AddSprite(this, "BgMapScene.png", 667, 384, 1, 1, 0);
    BgBlackTitle = AddSprite(this, "BgBlack.png", 667, 664, 1, 1.3f, 10);
    BgBlackTitle->setOpacity(200);
    LbChapter = AddLabel(this, "fonts/PinkFont.fnt", "Chapter I", 667, 664, 1, 0.9f, kCentre, 10);
    BgChapter = AddSprite(this, "nen1.png", 667, 396, 1, 0.97f, 0);
    // An ID outside every chapter, or a map list that does not hold the
    // chapter's maps, opens the first chapter.
    int chapterIndex = ChapterIndexForMap(LastStoryMap);
    // A LastStoryMap of 20 gives index 1; if that saga has only 7 shown rows, index 0 is taken
    // instead. The first chapter is not checked in turn, so ListDataMapSaga can still hold fewer
    // than eight rows and later code tests its size.
    if (ChapterMaps(ListDataMap, StoryChapters()[static_cast<size_t>(chapterIndex)].saga).size() <
        static_cast<size_t>(kStoryMapsShown)) {
        chapterIndex = 0;
    }
    const StoryChapter& chapter = StoryChapters()[static_cast<size_t>(chapterIndex)];
    // Must be set before CreateMenu, which hides the left arrow by it, and before LoadMapBySaga,
    // which filters the rows by it.
    SagaName = chapter.saga;
    LbChapter->setString(chapter.title);
    BgChapter->setTexture(chapter.background);

    CreateMenu();
    CreateText();
    CreateMessage();
    // The order matters: LoadMapBySaga fills ListDataMapSaga and IndexMap, ChangeSaga takes the
    // locks and the boss shadow from that list, and ChangeDetailMap writes the panel texts before
    // the delayed opening shows them.
    LoadMapBySaga();
    ChangeSaga();
    ChangeDetailMap(IndexMap);
    engine::Action* firstOpen = engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                         engine::CallFunc::create([this] { ShowDetailMap(true); }));
    firstOpen->setTag(kFirstOpenTag);
    runAction(firstOpen);
    if (IndexMap >= 0 && IndexMap < kStoryMapsShown) PlaceAtPoint(MapSelect, MapButtonX(IndexMap), kMapButtonY);

    if (HasStoryTutorial(TutorialStep)) {
        // Comes after the menus are built, so the buttons to be shut already exist. The right
        // arrow stays hidden during the lesson, because ShowNextChapterArrow is called only in the
        // other branch.
        Holds.HoldAllExcept(kLessonHold, {FightBt});
        BuildTutorial();
        SetTutorial();
    } else {
        ShowNextChapterArrow();
    }
    ClickAdv = load.clickAdv;
    CheckBannerAd(TutorialStep, ClickAdv);
    return true;
}

void StoryMap::onEnter() {
    engine::Layer::onEnter();
    KeyListener = BackKeyHandler(this, [this] { FollowBack(BackRule::ToHome, leaving_); });
}

// The button and lock vectors hold plain pointers to child nodes, so clearing them frees no node.
// With ListDataMapSaga empty, the range checks in ChangeDetailMap, ShowDetailMap and FightClick
// turn a late call away.
void StoryMap::onExit() {
    ListMapLock.clear();
    ListMapButton.clear();
    ListDataMap.clear();
    ListDataMapSaga.clear();
    LeaveScreen(this);
    engine::Layer::onExit();
}

void StoryMap::LeaveTo(const Route& route) {
    LeaveOnce(leaving_, route);
}

void StoryMap::CreateMenu() {
    MenuMap = AddMenu(this, 20);
    CloseBt = AddButton(MenuMap, "CloseBt.png", 1292, 729, 0.75f, 0.75f, [this] { CloseClick(); });
    TapLeft = AddButton(MenuMap, "TapLeft.png", 57, 514, 1, 1, [this] { TapLeftClick(); });
    TapRight = AddButton(MenuMap, "TapRight.png", 1277, 514, 1, 1, [this] { TapRightClick(); });
    Holds.Own({CloseBt, TapLeft, TapRight}, true);
    if (SagaName == StoryChapters().front().saga) Holds.Show(TapLeft, false);
    // Starts hidden in every chapter; ShowNextChapterArrow decides later, once the rows can be
    // checked.
    Holds.Show(TapRight, false);
    // Entry k is the handler of button k, and each handler passes its zero-based position on: the
    // third button runs Map3Click, which calls MapClick(2). The order here must follow
    // kMapPictures.
    static constexpr void (StoryMap::*kMapClicks[kStoryMapsShown])() = {
        &StoryMap::Map1Click, &StoryMap::Map2Click, &StoryMap::Map3Click, &StoryMap::Map4Click,
        &StoryMap::Map5Click, &StoryMap::Map6Click, &StoryMap::Map7Click, &StoryMap::Map8Click};
    for (int k = 0; k < kStoryMapsShown; ++k) {
        auto handler = kMapClicks[k];
        engine::MenuItemImage* button = AddButton(MenuMap, kMapPictures[k], MapButtonX(k), kMapButtonY, 1, 1,
                                                  [this, handler] { (this->*handler)(); });
        // Starts shut; ChangeSaga gives the button its real state from the map's lock.
        Holds.Own(button, false);
        ListMapButton.push_back(button);
    }
}

// Every node of the card has to be listed here, because this list is what hides the card at build
// time and again after closing. A node left out would stay visible at scale 0.
std::vector<engine::Node*> StoryMap::PanelNodes() const {
    return {BgInfoMap1,    BgInfoMap2, LbMission, LbQuest1, LbQuest2,  LbItemDrop,
            ItemDropImage, LbMoney,    StarBar,   LbExp,    ExpBarText};
}

// The panel nodes are created at scale 0 and OpenCard grows them to their design scale. The boss
// pictures, quest lines, item and amounts given here are placeholders that ChangeBossImage and
// ChangeDetailMap replace during init.
void StoryMap::CreateText() {
    BossImage = AddSprite(this, "BossMaGumo.png", 667, 524, 2, 2, 0);
    BossShadow = AddShadowBar(this, "MaGumoShadow.png", 667, 524, 2, 2, 0);
    BgProMap = AddSprite(this, "BgProMap.png", 667, 212, 1, 1, 10);
    BgInfoMap1 = AddSprite(this, "BgInfoMap.png", 317, 484, 0, 0, 10);
    BgInfoMap2 = AddSprite(this, "BgInfoMap.png", 1017, 484, 0, 0, 10);
    LbMission = AddLabel(this, "fonts/GoldFont.fnt", "Mission", 317, 589, 0, 0, kCentre, 10);
    LbQuest1 = AddLabel(this, "fonts/WhiteFont.fnt", "Mission", 317, 504, 0, 0, kCentre, 10);
    LbQuest2 = AddLabel(this, "fonts/WhiteFont.fnt", "Mission", 317, 424, 0, 0, kCentre, 10);
    LbItemDrop = AddLabel(this, "fonts/GoldFont.fnt", "Item Drop", 1017, 589, 0, 0, kCentre, 10);
    ItemDropImage = AddSprite(this, "WhiteGlove1Sao.png", 1017, 459, 0, 0, 10);
    LbMoney = AddLabel(this, "fonts/GoldFont.fnt", "300", 1037, 537, 0, 0, kMiddleRight, 10);
    StarBar = AddSprite(this, "StarBar.png", 1062, 537, 0, 0, 10);
    LbExp = AddLabel(this, "fonts/PinkFont.fnt", "300", 1037, 377, 0, 0, kMiddleRight, 10);
    ExpBarText = AddSprite(this, "ExpBarText.png", 1062, 377, 0, 0, 10);
    // ShowDetailMap takes a visible BgInfoMap1 as an open card, so the panels must start hidden or
    // the first opening would return at once.
    for (engine::Node* node : PanelNodes()) node->setVisible(false);
    MapSelect = AddSprite(this, "MapSelect.png", MapButtonX(0), kMapButtonY, 1, 1, 100);
    for (int k = 0; k < kStoryMapsShown; ++k) {
        ListMapLock.push_back(AddSprite(this, "MapLock.png", MapButtonX(k), kMapButtonY, 1, 1, 100));
    }
    FightBtEffect = AddSprite(this, "FightBt.png", 667, 464, 1, 1, 120);
    FightBtEffect->setOpacity(0);
    FightBtEffect->setVisible(false);
    // Both loops last one second and stay in step: the glow fades in while it scales to 1 and
    // fades out while it grows to 1.15 by 1.3. They run from the start; the rest of the screen
    // only switches the glow's visibility.
    FightBtEffect->runAction(engine::RepeatForever::create(
        engine::Sequence::create(ScaleToDesign(0.5f, 1, 1), ScaleToDesign(0.5f, 1.15f, 1.3f))));
    FightBtEffect->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeIn::create(0.5f), engine::FadeOut::create(0.5f))));
    for (int k = 0; k < kStoryMapsShown; ++k) {
        AddLabel(this, "fonts/GoldFont.fnt", kMapCaptions[k], MapButtonX(k), 134, 0.65f, 0.6f, kCentre, 20);
    }
}

void StoryMap::CreateMessage() {
    // Fight has a menu of its own at z 110, above the tutorial dim at 100, while the map menu at
    // 20 lies below it.
    MenuFight = AddMenu(this, 110);
    FightBt = AddButton(MenuFight, "FightBt.png", 667, 464, 1, 1, [this] { FightClick(); });
    Holds.Show(FightBt, false);
    // Above the fight glow and the tutorial.
    MessageBoxStyle style = MapScreenMessageStyle();
    style.dimZ = style.panelZ = 200;
    style.menuZ = 210;
    BuildOkBox(Notice, this, style, [this] { NoticeOkClick(); });
    // The maps and the arrows would change the map the notice is about.
    ButtonHolds::Buttons behind(ListMapButton.begin(), ListMapButton.end());
    // Needs ListMapButton filled, so CreateMenu has to run first. CloseBt is not in the list, so
    // this hold does not shut it.
    behind.insert(behind.end(), {FightBt, TapLeft, TapRight});
    Notice.HoldWhileOpen(BoxHold{&Holds, kNoticeHold, false, behind});
}

void StoryMap::LoadMapBySaga() {
    ListDataMapSaga = ChapterMaps(ListDataMap, SagaName);
    IndexMap = IndexOfMap(ListDataMapSaga, LastStoryMap, IndexMap);
}

void StoryMap::ChangeSaga() {
    for (int k = 0; k < kStoryMapsShown; ++k) {
        // A map the list does not hold stays locked.
        const bool held = k < static_cast<int>(ListDataMapSaga.size());
        // Despite the field's name, "Yes" means the map is locked and "No" means it is open.
        const bool locked = !held || ListDataMapSaga[static_cast<size_t>(k)].MapUnlock == "Yes";
        ListMapLock[static_cast<size_t>(k)]->setVisible(locked);
        // Sets only the button's own state; a hold such as "switch" still keeps it shut until
        // released.
        Holds.Own(ListMapButton[static_cast<size_t>(k)], !locked);
    }
    ChangeBossImage(SagaName);
}

void StoryMap::ChangeBossImage(std::string saga) {
    // An unknown saga gets the pictures of the last chapter, index 7, whereas ChangeTitleMap
    // leaves title and background alone.
    const int chapter = ChapterIndexOf(saga).value_or(static_cast<int>(StoryChapters().size()) - 1);
    const StoryChapter& pictures = StoryChapters()[static_cast<size_t>(chapter)];
    BossImage->setTexture(pictures.bossImage);
    BossShadow->setSprite(engine::Sprite::create(pictures.shadowImage));
    BossShadow->setPercentage(ShadowPercentage(ListDataMapSaga));
}

void StoryMap::ChangeTitleMap() {
    const std::optional<int> chapter = ChapterIndexOf(SagaName);
    if (!chapter) return;
    LbChapter->setString(StoryChapters()[static_cast<size_t>(*chapter)].title);
    BgChapter->setTexture(StoryChapters()[static_cast<size_t>(*chapter)].background);
}

void StoryMap::ShowNextChapterArrow() {
    const std::optional<int> chapter = ChapterIndexOf(SagaName);
    // Passes the full ListDataMap, not the chapter's rows, because the gate row is a position in
    // the whole table.
    Holds.Show(TapRight, chapter && NextChapterOpen(*chapter, ListDataMap));
}

void StoryMap::ChangeDetailMap(int index) {
    // An index outside the chapter changes nothing, so IndexMap keeps pointing at the map whose
    // details are shown.
    if (index < 0 || index >= static_cast<int>(ListDataMapSaga.size())) return;
    IndexMap = index;
    const DataMap& row = ListDataMapSaga[static_cast<size_t>(index)];
    LbExp->setString(std::to_string(row.MapExp));
    LbMoney->setString(std::to_string(row.MoneyDrop));
    ItemDropImage->setTexture(DropItemPicture(index, SagaName, row));
    if (const std::optional<QuestLines> lines = QuestLinesOf(row.Quest)) {
        LbQuest1->setString(lines->line1);
        LbQuest2->setString(lines->line2);
    }
}

void StoryMap::ShowDetailMap(bool show) {
    if (show) {
        // Nothing to fight without the selected map's row.
        if (BgInfoMap1->isVisible() || IndexMap < 0 || IndexMap >= static_cast<int>(ListDataMapSaga.size())) return;
        const std::vector<CardGrow> grows = {
            {BgInfoMap1, 0, 0.15f, 2.5f, 1.76f},     {BgInfoMap2, 0, 0.15f, 2.5f, 1.76f},
            {LbMission, 0.1f, 0.15f, 0.85f, 0.75f},  {LbItemDrop, 0.1f, 0.15f, 0.85f, 0.75f},
            {LbQuest1, 0.15f, 0.15f, 0.75f, 0.65f},  {LbQuest2, 0.15f, 0.15f, 0.75f, 0.65f},
            {LbMoney, 0.15f, 0.15f, 0.65f, 0.6f},    {LbExp, 0.15f, 0.15f, 0.6f, 0.55f},
            {ExpBarText, 0.15f, 0.15f, 0.7f, 0.75f}, {ItemDropImage, 0.15f, 0.15f, 0.6f, 0.6f},
        };
        // StarBar finishes last: 0.15 s of waiting, 0.15 s of growing and 0.15 s more bring Fight
        // in 0.45 s after the call.
        OpenCard(grows, {StarBar, 0.15f, 0.15f, 0.8f, 0.8f}, 0.15f, [this] {
            // The hold from an earlier closing ends here and not when that closing ends, so Fight
            // cannot act before a new card has fully grown.
            Holds.Release(kCardHold);
            Holds.Show(FightBt, true);
            FightBtEffect->setVisible(true);
        });
        return;
    }
    if (!BgInfoMap1->isVisible()) return;
    // The card's Fight is about the map it shows: it does not act while the
    // card closes, though it stays in sight until the card has gone.
    Holds.Hold(kCardHold, {FightBt});
    CloseCard({LbMission, LbQuest1, LbQuest2, LbItemDrop, LbMoney, LbExp, ItemDropImage, StarBar, ExpBarText},
              {BgInfoMap1, BgInfoMap2}, [this] {
                  // Hiding the panels is what lets the next ShowDetailMap(true) pass its
                  // visibility test.
                  for (engine::Node* node : PanelNodes()) node->setVisible(false);
                  Holds.Show(FightBt, false);
                  FightBtEffect->setVisible(false);
              });
}

void StoryMap::MapClick(int index) {
    // Without the switch test, a tap in the 0.3 s before the new chapter lands would select a map
    // in the old rows.
    if (leaving_.Taken() || Holds.Holds(kSwitchHold)) return;
    PlayClickSound(IsMusic);
    PlaceAtPoint(MapSelect, MapButtonX(index), kMapButtonY);
    MapSelect->setVisible(true);
    // Comes before ShowDetailMap, which checks IndexMap. If the card is already open, only its
    // texts and item picture change.
    ChangeDetailMap(index);
    ShowDetailMap(true);
}

void StoryMap::Map1Click() {
    MapClick(0);
}
void StoryMap::Map2Click() {
    MapClick(1);
}
void StoryMap::Map3Click() {
    MapClick(2);
}
void StoryMap::Map4Click() {
    MapClick(3);
}
void StoryMap::Map5Click() {
    MapClick(4);
}
void StoryMap::Map6Click() {
    MapClick(5);
}
void StoryMap::Map7Click() {
    MapClick(6);
}
void StoryMap::Map8Click() {
    MapClick(7);
}

void StoryMap::FightClick() {
    PlayClickSound(IsMusic);
    if (leaving_.Taken() || IndexMap < 0 || IndexMap >= static_cast<int>(ListDataMapSaga.size())) return;
    // The step passed to LeaveOnce stores the fight first; returning false keeps the player on
    // this screen.
    LeaveOnce(leaving_, Screen::HeroSelection, [this] {
        const DataMap& row = ListDataMapSaga[static_cast<size_t>(IndexMap)];
        const std::optional<int> mode = FightModeOf(row.Quest);
        const int after = TutorialAfterFight(TutorialStep);
        if (!ApplyStoryFight(mode, TutorialStep, after, row.ID)) {
            // Hero selection would read the map and mode stored before: stay, and say so.
            ShowNotSaved(Notice);
            return false;
        }
        // The fields follow only after the store has accepted the fight, so after a failure they
        // still match a retry from the same state.
        if (mode) ModeGame = *mode;
        TutorialStep = after;
        return true;
    });
}

void StoryMap::NoticeOkClick() {
    PlayClickSound(IsMusic);
    Notice.Close();
}

void StoryMap::StepChapter(int by) {
    // One switch at a time; until it lands no map of either chapter can be
    // chosen, and the panels of the old chapter do not come back.
    if (leaving_.Taken() || Holds.Holds(kSwitchHold)) return;
    PlayClickSound(IsMusic);
    // Both arrows stay in sight during the switch, though held; the landing step below hides the
    // one that leads nowhere.
    Holds.Show(TapLeft, true);
    Holds.Show(TapRight, true);
    ButtonHolds::Buttons held(ListMapButton.begin(), ListMapButton.end());
    held.push_back(TapLeft);
    held.push_back(TapRight);
    Holds.Hold(kSwitchHold, held);
    MapSelect->setVisible(false);
    // An arrow tapped within the first 0.5 s would otherwise be followed by the card opening in
    // the middle of the switch.
    stopActionByTag(kFirstOpenTag);
    ShowDetailMap(false);
    // CloseCard needs 0.15 s plus 0.1 s, so at 0.3 s the old card is gone before the chapter
    // changes.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.3f), engine::CallFunc::create([this, by] {
                                           const int last = static_cast<int>(StoryChapters().size()) - 1;
                                           if (const std::optional<int> chapter = ChapterIndexOf(SagaName)) {
                                               // From index 6 a step of +1 gives 7, the last
                                               // chapter, and hides the right arrow; from index 1 a
                                               // step of -1 gives 0 and hides the left one.
                                               const int next = std::clamp(*chapter + by, 0, last);
                                               SagaName = StoryChapters()[static_cast<size_t>(next)].saga;
                                               if (by < 0 && next == 0) Holds.Show(TapLeft, false);
                                               if (by > 0 && next == last) Holds.Show(TapRight, false);
                                           }
                                           ChangeTitleMap();
                                           // The rows must be reloaded before ChangeSaga reads
                                           // them, and the hold is released last, when buttons,
                                           // locks and rows belong to the same chapter.
                                           LoadMapBySaga();
                                           ChangeSaga();
                                           if (by > 0) ShowNextChapterArrow();
                                           Holds.Release(kSwitchHold);
                                       })));
}

void StoryMap::TapLeftClick() {
    StepChapter(-1);
}

void StoryMap::TapRightClick() {
    StepChapter(+1);
}

void StoryMap::CloseClick() {
    PlayClickSound(IsMusic);
    LeaveTo(Screen::Home);
}

void StoryMap::BuildTutorial() {
    TutorialHandLayout layout;
    layout.hintOffset = OverlayOffset(667, 664);
    layout.withTarget = false;  // the fight button itself is lifted above the dim
    layout.handOffset = OverlayOffset(687, 434);
    layout.hintText = kSelectHint;
    // The dim lies over the map menu at 20 but under Fight at 110 and its glow at 120; bar, hand
    // and hint at 150 lie above those, and the notice at 200 above everything here.
    layout.dimZ = 100;
    layout.barZ = 150;
    layout.handZ = 150;
    layout.hintZ = 150;
    Tutorial.Build(this, layout);
    BgBlackTut = Tutorial.Dim;
    BgBlackHint = Tutorial.Bar;
    HandTut = Tutorial.Hand;
    LbTutorial = Tutorial.Hint;
}

void StoryMap::SetTutorial() {
    if (!HasStoryTutorial(TutorialStep) || !Tutorial.IsBuilt()) return;
    auto hideFight = [this] {
        FightBt->setVisible(false);
        FightBtEffect->setVisible(false);
    };
    Tutorial.Dim->runAction(Tutorial.DimInAction(0.4f));
    // Runs as one timed chain. Fight is hidden both before and after the bar's action, because the
    // card opening started by init shows it again about 0.95 s after the build.
    Tutorial.Bar->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.51f), engine::CallFunc::create(hideFight), Tutorial.BarOutAction(),
        engine::CallFunc::create([this, hideFight] {
            hideFight();
            // The hint is placed at the same point as the chapter title, so the title has to go.
            LbChapter->setVisible(false);
            // Lifts the selection marker from 100, the dim's own level, to above it.
            MapSelect->setLocalZOrder(120);
            Tutorial.Hint->setOpacity(255);
            Tutorial.ShowHint(kSelectHint, 1.5f);
        }),
        engine::DelayTime::create(2.5f), engine::CallFunc::create([this] { Tutorial.ClearHint(); }),
        engine::DelayTime::create(0.2f), engine::CallFunc::create([this] {
            // Fight returns only with the second hint, which asks the player to tap it.
            Holds.Show(FightBt, true);
            FightBtEffect->setVisible(true);
            Tutorial.ShowHint(kFightHint, 1.5f);
            Tutorial.ShowTarget(Holds, FightBt, 0.2f);
            Tutorial.ShowHand(0.2f, true);
        })));
}
