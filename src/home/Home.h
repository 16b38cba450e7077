#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/ActOnce.h"
#include "common/ButtonHolds.h"
#include "common/MessageBox.h"
#include "common/ScreenFrame.h"
#include "common/Screens.h"
#include "common/TutorialHand.h"
#include "data/DataHero.h"
#include "data/DataMap.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "home/DailyBonus.h"
#include "home/HomeRules.h"
#include "home/HomeStore.h"
#include "home/PopupDim.h"
#include "home/SalesOffer.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Scene;
class Sprite;
class TypewriterLabel;
}  // namespace engine

// The home menu, the hub of the game. Two faces on one screen: the main face
// (map, custom hero and boss buttons in the middle, three side buttons on each
// edge) and the mode panel (story, free, arena, survival and team with their
// captions, and a close button). It also holds the daily bonus panel, the
// daily sales offer, the message box (rate request, ad gifts, shortages) and
// the first steps of the main tutorial. The bonus and the offer are
// components (DailyBonus, SalesOffer) that write their own nodes and state;
// the names below are references into them.
//
// Created with kUserModeGame 0 it plays its entrance (EffectMove); with any
// other mode it opens on the mode panel (ShowMap). Doors and mode buttons
// store what the next screen reads and replace the scene; the first of them
// to act takes the Leaving latch, so no second one acts before the scene is
// left. The back key ends the application.
//
// Rules: HomeRules.h; settings and database: HomeStore.h.
class Home : public engine::Layer {
  public:
    static engine::Scene* createScene();
    // With `mainFace` the menu opens on its main face whatever kUserModeGame
    // holds (Route::HomeMainFace).
    static engine::Scene* createScene(bool mainFace);
    static Home* create(bool mainFace);
    ENGINE_CREATE_FUNC(Home)
    ~Home() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Builders (called once by init, in this order).
    void CreateMenu();
    void CreateText();
    void CreateReward();
    void CreateMessage();
    void CreateSale();

    // Entrance and mode panel.
    void EffectMove();
    void ShowMap();
    void MapClick();
    void StoryBtClick();
    void FreeBtClick();
    void ArenaBtClick();
    void SurvivalBtClick();
    void TeamBtClick();
    void CloseClick();

    // Doors and switches.
    void CustomClick();
    void BossClick();
    void CharacterClick();
    void InventoryClick();
    void ShopClick();
    void HightScoreClick();
    void VolumeClick();
    void YoutubeClick();

    // Message box, bonus checks and ad gifts.
    void ShowMessage(bool show);
    void OkClick();
    void CancelClick();
    void ShowBonus();
    void RewardClick();
    bool CheckAds();

    // Menu tutorial.
    void SetTutorial();

    // Opened on the main face whatever mode is stored.
    bool OpensOnMainFace = false;

    // Settings copies.
    int TutorialStep = 0;
    int Vote = 0;
    int Gems = 0;
    int ModeGame = 0;
    // What the message box shows. Only a rate request ShowBonus opened is
    // answered by the box's Ok and Cancel: a pending request (Vote 1) that
    // was never shown is not answered by the Ok of another message.
    BoxReason Reason = BoxReason::Question;
    bool IsMusic = false;
    int ClickAdv = 0;

    engine::Label* LbClickAd = nullptr;
    engine::Sprite* BackGround = nullptr;

    // Buttons.
    engine::Menu* MenuHome = nullptr;
    engine::MenuItemImage* BtMap = nullptr;
    engine::MenuItemImage* BtCustom = nullptr;
    engine::MenuItemImage* BtBoss = nullptr;
    engine::MenuItemImage* BtStory = nullptr;
    engine::MenuItemImage* BtFree = nullptr;
    engine::MenuItemImage* BtArena = nullptr;
    engine::MenuItemImage* BtSurvival = nullptr;
    engine::MenuItemImage* BtTeam = nullptr;
    engine::MenuItemImage* BtCharacter = nullptr;
    engine::MenuItemImage* BtInventory = nullptr;
    engine::MenuItemImage* BtShop = nullptr;
    engine::MenuItemImage* BtReward = nullptr;
    engine::MenuItemImage* BtHightScore = nullptr;
    engine::MenuItemImage* BtVolume = nullptr;
    engine::MenuItemImage* BtClose = nullptr;
    engine::MenuItemImage* BtYoutube = nullptr;
    engine::Sprite* PulseYoutube = nullptr;

    // Decorations.
    engine::Sprite* ImgStoryText = nullptr;
    engine::Sprite* ImgFreeText = nullptr;
    engine::Sprite* ImgArenaText = nullptr;
    engine::Sprite* ImgSurvivalText = nullptr;
    engine::Sprite* ImgTeamText = nullptr;
    engine::Sprite* PulseMap = nullptr;
    engine::Sprite* PulseCustom = nullptr;
    engine::Sprite* PulseBoss = nullptr;
    engine::Sprite* ImgGift = nullptr;

    // The message box; the names below are its own nodes, not copies.
    MessageBox Message;
    engine::Menu*& MenuMessage = Message.Menu;
    engine::Sprite*& BgBlack = Message.Dim;
    engine::Sprite*& BgMessage = Message.Panel;
    engine::Sprite*& ImgWarning = Message.Sign;
    engine::Label*& LbMessage1 = Message.Line1;
    engine::Label*& LbMessage2 = Message.Line2;
    engine::MenuItemImage*& BtOk = Message.Ok;
    engine::MenuItemImage*& BtCancel = Message.Cancel;

  private:
    // The two pop-ups are reached from outside only through the names that
    // follow them, which read and do not write.
    SalesOffer Sales;
    DailyBonus Bonus;

  public:
    // The daily sales offer: its own nodes and state.
    engine::Sprite* const& BgOffer = Sales.Panel;
    engine::Sprite* const& ImgOfferGift = Sales.Gift;
    engine::Sprite* const& ImgOfferBadge = Sales.Badge;
    engine::Label* const& LbOffer1 = Sales.Line1;
    engine::Label* const& LbOffer2 = Sales.Line2;
    engine::MenuItemImage* const& BtOfferOk = Sales.Ok;
    engine::MenuItemImage* const& BtOfferCancel = Sales.Cancel;
    engine::MenuItemImage* const& BtSaleNext = Sales.Next;
    engine::MenuItemImage* const& BtSaleBack = Sales.Back;
    const std::array<engine::Sprite*, 3>& ImgSaleItem = Sales.Items;
    const std::array<engine::Label*, 3>& LbSaleCount = Sales.Counts;
    engine::Label* const& LbSaleTitle = Sales.Title;
    engine::Label* const& LbSalePrice = Sales.Price;
    engine::Sprite* const& ImgSaleGem = Sales.Gem;
    engine::Label* const& LbSalePlus1 = Sales.Plus1;
    engine::Label* const& LbSalePlus2 = Sales.Plus2;
    engine::Label* const& LbSaleOldPrice = Sales.OldPrice;
    engine::Label* const& LbSaleStrike = Sales.Strike;
    const bool& IsSalesOffer = Sales.OpenToday();
    const int& SalePage = Sales.Page();
    const int& MaxHeroLv = Sales.HeroLevel();

    // The daily bonus and its collect pop-up: its own nodes and state.
    engine::Menu* const& MenuReward = Bonus.Menu;
    engine::MenuItemImage* const& BtCollect = Bonus.Collect;
    engine::MenuItemImage* const& BtCollectOk = Bonus.CollectOk;
    engine::Sprite* const& BgReward = Bonus.Panel;
    engine::Sprite* const& ImgRewardGift = Bonus.Gift;
    engine::Label* const& LbRewardTitle = Bonus.Title;
    const std::array<engine::Label*, kBonusDays>& LbDay = Bonus.Days;
    const std::array<engine::Label*, kBonusDays>& LbDayGems = Bonus.DayGems;
    const std::array<engine::Sprite*, kBonusDays>& ImgDayBar = Bonus.DayBars;
    const std::array<engine::Sprite*, kBonusDays>& ImgDayGem = Bonus.DayGemIcons;
    const std::array<engine::Sprite*, kBonusDays - 1>& ImgCollected = Bonus.Collected;
    engine::Sprite* const& BgCollect = Bonus.GemsPanel;
    engine::Sprite* const& ImgCollectGem = Bonus.GemsIcon;
    engine::Label* const& LbCollectGems = Bonus.GemsText;
    engine::Label* const& LbRewardCount = Bonus.Count;
    engine::Label* const& LbRewardDays = Bonus.DaysLabel;
    const int& RewardDays = Bonus.DaysLeft();
    const std::array<bool, kBonusDays>& DayCanCollect = Bonus.CanCollect();

    // The tutorial overlay (Tutorial owns the mechanism; these name its nodes).
    TutorialHand Tutorial;
    engine::Sprite*& TutorialBg = Tutorial.Dim;
    engine::Sprite*& TutorialBar = Tutorial.Bar;
    engine::Sprite*& TutorialButton = Tutorial.Target;
    engine::Sprite*& ImgHandTut = Tutorial.Hand;
    engine::TypewriterLabel*& LbTutorial = Tutorial.Hint;

    // Data read at creation.
    std::vector<DataMap> DataMaps;
    std::vector<DataHero> AllHeroes;
    std::string NowTime;

    engine::RefPtr<engine::EventListenerKeyboard> KeyListener;

    // Taken by the first door or mode button that replaces the scene.
    ActOnce Leaving;

    // Who keeps the menu's buttons shut. Holders: "entrance" (the three
    // central buttons, from creation or a new entrance to its third phase),
    // "panel" (the mode panel's close, from the panel's closing or its
    // growth's start to the end of the growth), "box", "offer" and "bonus"
    // (the fifteen menu buttons, while the message box, the sales offer or
    // the daily bonus with its collect pop-up is open, up to the start of its
    // closing), "offer page" (the offer's buy and page buttons until the page
    // is filled), "lesson" (every button but the one the menu tutorial points
    // at and the panel's close), "main face away" (the main face's buttons,
    // from the mode panel's opening call until they have faded and moved out
    // of reach) and "mode panel away" (the five mode buttons, from the panel's
    // closing call until they have shrunk to nothing). Once a door acts the
    // screen's way out holds the whole screen (LeaveOnce, ScreenFrame.h).
    ButtonHolds Holds;
    static constexpr ButtonHolds::Holder kEntranceHold{"entrance"};
    static constexpr ButtonHolds::Holder kPanelHold{"panel"};
    static constexpr ButtonHolds::Holder kBoxHold = kMessageBoxHold;
    static constexpr ButtonHolds::Holder kOfferHold = SalesOffer::kHold;
    static constexpr ButtonHolds::Holder kBonusHold = DailyBonus::kHold;
    static constexpr ButtonHolds::Holder kOfferPageHold = SalesOffer::kPageHold;
    static constexpr ButtonHolds::Holder kLessonHold = kTutorialHandHold;
    static constexpr ButtonHolds::Holder kMainFaceAwayHold{"main face away"};
    static constexpr ButtonHolds::Holder kModePanelAwayHold{"mode panel away"};
    static constexpr float kMainFaceAwaySeconds = 0.4f;
    static constexpr float kModePanelAwaySeconds = 0.2f;

  protected:
    Home() = default;

  private:
    // The dim behind the pop-ups, the message box's BgBlack: its only writer.
    PopupDim Dim;
    // The ninth map row is open (false without nine rows).
    bool IsStoryOpen() const;
    // A pop-up of the menu (message box, bonus, collect pop-up, sales offer)
    // is open: it holds the menu's buttons until its closing starts.
    bool IsPopupOpen() const;
    // The end of the entrance met a pop-up the player had opened: the visit's
    // checks (ShowBonus) run once the last pop-up has closed.
    bool ChecksPutOff = false;
    void RunPutOffChecks();
    // The fifteen buttons a pop-up of the menu holds (not the video channel).
    ButtonHolds::Buttons MenuButtons() const;
    // The buttons of the main face and of the mode panel.
    ButtonHolds::Buttons MainFaceButtons() const;
    ButtonHolds::Buttons ModeButtons() const;
    // Opens the message box over the menu, which it holds (and dims) while open.
    void OpenBox(std::function<void()> shown);
    // Opens the sales offer when it is open today.
    void OfferSalesIfDue();
    // What the menu does once a sales purchase was tried.
    void SalesAnswered(const SalesPurchaseResult& result, const std::string& stamp);
    // Plays `sound` when the music is on.
    void PlayEffect(const char* sound) const;
    // The lesson points at `button`: it and the panel's close are the only
    // buttons the lesson leaves live.
    void PointLessonAt(engine::MenuItem* button, float fadeSeconds);
    void ModeClick(engine::MenuItemImage* button, engine::Sprite* caption, int mode, Screen next);
    // The gift sign of the rate request and the ad-gift messages.
    void ShowGiftSign();
    // Tells the player that a write did not land and nothing was changed:
    // both lines of the box over Ok alone.
    void ShowNotSaved();
    // Stores what a door or a mode button hands the next screen; when that
    // fails it says so and answers false, and the way out keeps the menu.
    bool SaveForNextScreen(const DoorSettings& settings, const char* what);
};
