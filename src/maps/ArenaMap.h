#pragma once

#include <array>
#include <vector>

#include "common/ActOnce.h"
#include "common/ButtonHolds.h"
#include "common/MessageBox.h"
#include "common/Screens.h"
#include "data/DataArena.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "maps/ArenaMapRules.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Scene;
class Sprite;
}  // namespace engine

// The arena's three difficulties, Normal, Extreme and Legend, as cards that
// slide in with their opponents and stars. A difficulty whose earned stars
// are ahead of its shown ones plays the star-up effect and records the new
// count once the effect is over. A card stores its difficulty and opens its
// pop-up, whose fight button leads to hero selection. A list of fewer than
// three rows shows the cards it has rows for; the others open nothing.
// Rules are in ArenaMapRules, the settings and the database in ArenaMapStore.
class ArenaMap : public engine::Layer {
  public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(ArenaMap)

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void CreateMenu();
    void CreateText();
    void CreateMessage();
    void CreateMapDetail();

    void ChangeDetailMap(int index);
    void ChangeStarDetail(int count);
    void ShowDetailMap(bool show);
    // The x, in visible coordinates, of star slot 1..5 of a card.
    float GetEffectPostion(int slot) const;

    void CloseClick();
    void NormalClick();
    void ExtremeClick();
    void LegendClick();
    void FightClick();
    void CloseDetailClick();

    engine::Menu* MenuMap = nullptr;
    engine::MenuItemImage* CloseBt = nullptr;
    engine::MenuItemImage* NormalBt = nullptr;
    engine::MenuItemImage* ExtremeBt = nullptr;
    engine::MenuItemImage* LegendBt = nullptr;
    engine::Sprite* BgMapScene = nullptr;
    engine::Sprite* BgScene = nullptr;  // carries the entrance sequence
    std::vector<DataArena> ListDataArena;
    engine::RefPtr<engine::EventListenerKeyboard> KeyListener;
    int Tutorial = 0;
    bool IsMusic = false;
    int LastArenaMap = 0;
    int ClickAdv = 0;
    engine::Label* LbClickAdv = nullptr;

    // Element k of each card array is place or star k + 1 (EnemyNormal[0] is
    // the first opponent of the Normal card).
    std::array<engine::Sprite*, kArenaEnemiesPerCard> EnemyNormal{};
    std::array<engine::Sprite*, kArenaEnemiesPerCard> EnemyExtreme{};
    std::array<engine::Sprite*, kArenaEnemiesPerCard> EnemyLegend{};
    std::array<engine::Sprite*, kArenaStarSlots> StarNormal{};
    std::array<engine::Sprite*, kArenaStarSlots> StarExtreme{};
    std::array<engine::Sprite*, kArenaStarSlots> StarLegend{};

    engine::MenuItemImage* FightBt = nullptr;
    std::array<engine::Sprite*, kArenaStarSlots> StarDetail{};
    engine::Sprite* StarEffect = nullptr;  // the large star of the star-up
    engine::Sprite* BgDetail = nullptr;
    engine::Sprite* BgBorder = nullptr;
    engine::Sprite* EnemyDetail = nullptr;
    engine::Sprite* StarBgDetail = nullptr;
    engine::Sprite* ItemDrop = nullptr;
    engine::Sprite* HonorIcon = nullptr;
    engine::Label* LbMapLv = nullptr;
    engine::Label* LbItemDrop = nullptr;
    engine::Label* LbMoney = nullptr;
    engine::Label* LbMission = nullptr;
    engine::MenuItemImage* CloseDetailBt = nullptr;
    engine::Menu* MenuDetail = nullptr;

    // Tells the player that a choice or a star could not be stored.
    MessageBox Notice;
    engine::Sprite* BgBlack = nullptr;       // dims the screen during a star-up
    engine::Sprite* BgBlackLevel = nullptr;  // the band over the rising row

  protected:
    ArenaMap() = default;

  private:
    // The star-up decision and the entrance sequence on BgScene.
    void StartEntrance();
    void EntranceStep();
    void EnemyStep();
    void StarUpStep(float landingX, float landingY);
    void CommitStep();
    // The end of the entrance's locked stretch.
    void UnlockStep();
    void CardClick(int index);
    void LeaveTo(const Route& route);
    // Tells the player that a choice or a star could not be stored.
    void ShowNotSavedNotice();
    void NoticeOkClick();
    const std::array<engine::Sprite*, kArenaStarSlots>& StarsOf(int row) const;
    const std::array<engine::Sprite*, kArenaEnemiesPerCard>& EnemiesOf(int row) const;
    ActOnce leaving_;
    // The cards and Close, which the entrance, the pop-up and the notice hold.
    ButtonHolds::Buttons ScreenButtons() const;

  public:
    // Who keeps the screen's buttons shut. Holders: "entrance" (the cards
    // and Close, from the entrance step to the unlock step), "pop-up" (the
    // cards and Close, from the pop-up's opening to the start of its
    // closing) and "notice" (the cards, Close and the pop-up's Fight and
    // close, from the not-saved notice's opening to the end of its closing).
    ButtonHolds Holds;
    static constexpr ButtonHolds::Holder kEntranceHold{"entrance"};
    static constexpr ButtonHolds::Holder kPopupHold{"pop-up"};
    static constexpr ButtonHolds::Holder kNoticeHold{"notice"};
};
