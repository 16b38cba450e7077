#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/ActOnce.h"
#include "common/ButtonHolds.h"
#include "common/MessageBox.h"
#include "common/Screens.h"
#include "data/DataMap.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "maps/FreeMapRules.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Node;
class ProgressTimer;
class Scene;
class Sprite;
}  // namespace engine

// The free-mode map screen: one chapter of fifteen maps at a time (eight main
// maps with their portraits and star strips, seven extra maps between them),
// two arrows that page through the eight chapters, a lock message, and the
// detail pop-up whose Fight button stores the map and opens hero selection.
//
// Main map k (1-8) is member [k - 1] of MapBt, AvatarMap and StarMap; extra
// map j (1-7) is member [j - 1] of MapAddBt.
class FreeMap : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(FreeMap)
    ~FreeMap() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;

    // Build pieces, in their order.
    void CreateMenu();
    void CreateText();
    void CreateMessage();
    void CreateMapDetail();

    // Chapters.
    void SetMapSaga();
    void LoadMapBySaga();
    void MapCryvane();
    void MapVorix();
    void MapVorthGumo();
    void MapKidGumo();
    void MapHulgar();
    void MapVelaskar();
    void MapLegendKethari();
    void MapOrvanthe();
    void EffectMap(bool show);
    void SetDataMap();
    // Shows both chapter arrows, able to act, and hides the one that would
    // lead past the first or the last chapter.
    void ShowChapterArrows();
    void EnableTap() { ShowChapterArrows(); }
    void CheckSelectMapAdd();
    void SetPostionSelect(int row);
    std::string GetMapNameByID(int id) const;
    std::string GetImageDotMap(const std::string& lockFlag, int id) const;

    // Pop-ups.
    void ShowMessage(bool show);
    void ShowMapDetail(int row);
    void ShowDetailMap(bool show);

    // Button handlers.
    void CloseClick();
    void TapLeftClick();
    void TapRightClick();
    void Map1Click() { MapClick(1); }
    void Map2Click() { MapClick(2); }
    void Map3Click() { MapClick(3); }
    void Map4Click() { MapClick(4); }
    void Map5Click() { MapClick(5); }
    void Map6Click() { MapClick(6); }
    void Map7Click() { MapClick(7); }
    void Map8Click() { MapClick(8); }
    void Map1AddClick() { MapAddClick(1); }
    void Map2AddClick() { MapAddClick(2); }
    void Map3AddClick() { MapAddClick(3); }
    void Map4AddClick() { MapAddClick(4); }
    void Map5AddClick() { MapAddClick(5); }
    void Map6AddClick() { MapAddClick(6); }
    void Map7AddClick() { MapAddClick(7); }
    void CloseDetailClick();
    void FightClick();
    void OkClick();

    // Settings copied at build time.
    int ClickAdv = 0;
    bool IsMusic = false;
    int TutorialStep = 0;
    int LastFreeMap = 0;

    std::string MapSaga;
    std::vector<DataMap> ListDataMap;
    std::vector<DataMap> ListDataMapSaga;

    // Nodes.
    std::array<engine::MenuItemImage*, kMainMaps> MapBt{};
    std::array<engine::MenuItemImage*, kExtraMaps> MapAddBt{};
    engine::MenuItemImage* CloseDetailBt = nullptr;
    engine::MenuItemImage* CloseBt = nullptr;
    engine::MenuItemImage* MapBackBt = nullptr;
    engine::MenuItemImage* MapNextBt = nullptr;
    engine::MenuItemImage* MapFightBt = nullptr;
    engine::Menu* MenuMap = nullptr;
    engine::Menu* MenuDetail = nullptr;
    engine::Menu* MenuMessage = nullptr;
    engine::Sprite* BgBlack = nullptr;
    engine::Sprite* BgMessage = nullptr;
    engine::Sprite* Warning = nullptr;
    engine::Label* LbMessage1 = nullptr;
    engine::Label* LbMessage2 = nullptr;
    engine::MenuItemImage* OkBt = nullptr;
    engine::Sprite* SelectMapAdd = nullptr;
    engine::ProgressTimer* BgChapter = nullptr;
    std::array<engine::Sprite*, kMainMaps> AvatarMap{};
    std::array<engine::Sprite*, kMainMaps> StarMap{};
    engine::Sprite* BgDetailShop = nullptr;
    engine::Sprite* AvatarDetail = nullptr;
    engine::Sprite* BgBorder = nullptr;
    engine::Sprite* ItemDropImage = nullptr;
    engine::Label* LbItemDrop = nullptr;
    engine::Label* LbMoney = nullptr;
    engine::Sprite* StarBar = nullptr;
    engine::Label* LbExp = nullptr;
    engine::Sprite* ExpBarText = nullptr;
    engine::Sprite* BgMapScene = nullptr;
    engine::Sprite* BgBlackTitle = nullptr;
    engine::Label* LbChapter = nullptr;
    engine::RefPtr<engine::EventListenerKeyboard> KeyListener;

  protected:
    FreeMap() = default;

  private:
    void MapClick(int k);
    void MapAddClick(int j);
    void PressMap(int row, int k);
    void PageChapter(int step);
    void RunChapter(const FreeChapter& chapter);
    void LayOutChapter(const FreeChapter& chapter);
    void EndChapter();
    // The fifteen dots: what the lock message and the detail pop-up keep
    // shut (an arrow stays live under them and closes them).
    ButtonHolds::Buttons MapButtons() const;
    // The dots and both arrows: what a chapter change keeps shut.
    ButtonHolds::Buttons ChapterButtons() const;
    void ShowDetailContents(bool show);
    void Leave(const Route& route);

    // Holders: "switch" keeps the dots and the arrows shut from an arrow (or
    // the build) to the end of the chapter sequence; "notice" keeps the dots
    // shut from the lock message's Open until its Ok (or the end of a closing
    // an arrow began), "detail" from the pop-up's opening until its close.
    // The close button is never held.
    ButtonHolds Holds;
    static constexpr ButtonHolds::Holder kSwitchHold{"switch"};
    static constexpr ButtonHolds::Holder kNoticeHold{"notice"};
    static constexpr ButtonHolds::Holder kDetailHold{"detail"};
    MessageBox Message;
    ActOnce Leaving;
};
