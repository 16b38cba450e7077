#pragma once

#include <string>
#include <vector>

#include "common/ActOnce.h"
#include "common/ButtonHolds.h"
#include "common/MessageBox.h"
#include "common/Screens.h"
#include "common/TutorialHand.h"
#include "data/DataMap.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class MenuItemImage;
class ProgressTimer;
class Scene;
class Sprite;
class TypewriterLabel;
}  // namespace engine

// The story chapters, one at a time: eight map buttons with their locks, the
// chapter boss under a shadow that shrinks as its maps open, and the quest
// and reward panels of the selected map over the fight button. Fight stores
// the map's quest as the game mode and the map's ID, and opens hero
// selection. A chapter out of range or a map list too short shows the first
// chapter with what it has. Rules are in StoryMapRules.
class StoryMap : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(StoryMap)

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void CreateMenu();
    void CreateText();
    void CreateMessage();
    void LoadMapBySaga();
    void ChangeSaga();
    void ChangeBossImage(std::string saga);
    void ChangeTitleMap();
    // Shows the next-chapter arrow, able to act, when this chapter's last
    // row is open; hides it otherwise.
    void ShowNextChapterArrow();
    void EnableRightTap() { ShowNextChapterArrow(); }
    void ChangeDetailMap(int index);
    void ShowDetailMap(bool show);
    void SetTutorial();

    void Map1Click();
    void Map2Click();
    void Map3Click();
    void Map4Click();
    void Map5Click();
    void Map6Click();
    void Map7Click();
    void Map8Click();
    void FightClick();
    void TapLeftClick();
    void TapRightClick();
    void CloseClick();

    engine::Sprite* BgChapter = nullptr;
    engine::Sprite* BgProMap = nullptr;
    engine::Sprite* BgInfoMap1 = nullptr;
    engine::Sprite* BgInfoMap2 = nullptr;
    engine::Sprite* BossImage = nullptr;
    engine::Sprite* MapSelect = nullptr;
    engine::Sprite* BgBlackTitle = nullptr;
    engine::Label* LbChapter = nullptr;
    engine::ProgressTimer* BossShadow = nullptr;
    engine::Label* LbMission = nullptr;
    engine::Label* LbQuest1 = nullptr;
    engine::Label* LbQuest2 = nullptr;
    engine::Label* LbItemDrop = nullptr;
    engine::Sprite* ItemDropImage = nullptr;
    engine::Sprite* StarBar = nullptr;
    engine::Sprite* ExpBarText = nullptr;
    engine::Label* LbMoney = nullptr;
    engine::Label* LbExp = nullptr;
    engine::Menu* MenuMap = nullptr;
    engine::MenuItemImage* CloseBt = nullptr;
    engine::MenuItemImage* FightBt = nullptr;
    engine::Sprite* FightBtEffect = nullptr;
    engine::MenuItemImage* TapLeft = nullptr;
    engine::MenuItemImage* TapRight = nullptr;
    engine::Menu* MenuFight = nullptr;
    TutorialHand Tutorial;  // built only while the story lesson runs; its nodes are the four below
    engine::Sprite* BgBlackTut = nullptr;
    engine::Sprite* BgBlackHint = nullptr;
    engine::Sprite* HandTut = nullptr;
    engine::TypewriterLabel* LbTutorial = nullptr;
    engine::RefPtr<engine::EventListenerKeyboard> KeyListener;
    engine::Sprite* BgMapScene = nullptr;
    // Tells the player that the fight could not be stored.
    MessageBox Notice;
    std::vector<engine::Sprite*> ListMapLock;
    std::vector<engine::MenuItemImage*> ListMapButton;
    std::vector<DataMap> ListDataMap;
    std::vector<DataMap> ListDataMapSaga;
    int TutorialStep = 0;
    int LastStoryMap = 0;
    int IndexMap = 0;
    int ModeGame = 0;
    bool IsMusic = false;
    std::string SagaName;
    int ClickAdv = 0;

  protected:
    StoryMap() = default;

  private:
    // Who keeps the screen's buttons shut. A map's own state is its lock;
    // holders: "lesson" (every button but Fight, for the whole visit while
    // the story lesson runs), "switch" (the maps and both arrows, from an
    // arrow tap until the new chapter is laid out) and "notice" (Fight, the
    // maps and the arrows, which would change what the not-saved notice is
    // about, from its opening to the end of its closing) and "card" (Fight,
    // from the card's closing call until a card has grown again).
    ButtonHolds Holds;
    static constexpr ButtonHolds::Holder kLessonHold = kTutorialHandHold;
    static constexpr ButtonHolds::Holder kSwitchHold{"switch"};
    static constexpr ButtonHolds::Holder kNoticeHold{"notice"};
    static constexpr ButtonHolds::Holder kCardHold{"card"};
    // The eleven nodes of the two info panels.
    std::vector<engine::Node*> PanelNodes() const;
    void BuildTutorial();
    void MapClick(int index);
    void StepChapter(int by);
    void LeaveTo(const Route& route);
    ActOnce leaving_;
    void NoticeOkClick();
};
