#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/ActOnce.h"
#include "common/ButtonHolds.h"
#include "common/MessageBox.h"
#include "common/MoneyHeader.h"
#include "common/Screens.h"
#include "data/DataExp.h"
#include "data/DataHero.h"
#include "data/DataItem.h"
#include "data/DataMap.h"
#include "data/DataSkill.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "shop/ShopRules.h"

enum class ShopPurchaseStatus;

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Scene;
class Sprite;
}  // namespace engine

// The shop: five tabs (gems, packs, honors, experience items, item boxes)
// over a grid of eight cards, a detail panel with the buy button, a message
// box with Ok alone, the random item box and the view of the drawn item. The
// gem tab shows no cards: gems are earned in play. Every purchase is written
// (settings and "db.db") before its message shows; an item box is drawn and
// stored when it is bought, and its animation only shows it. Rules are in
// ShopRules (the drawn item's level text and stat rows in the shared
// ItemDisplay), reads and writes in ShopStore.
class ShopScene : public engine::Layer {
  public:
    // `tab`: 1 gems, 2 honors, 3 experience items, 4 item boxes, 5 packs;
    // any other value the gem tab.
    static engine::Scene* createScene(int tab);
    static ShopScene* create(int startMode = 1);

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Building.
    void CreateMenu();
    void CreateText();
    void CreateItemDetail();
    void CreateRandomItem();
    void CreateMessage();

    // Selection state and the grid.
    void ShowTabs(bool shown);
    void ResetImageBt();
    void ResetShop();
    void GemShopShow();
    void HonorShopShow();
    void ExpShopShow();
    void ItemShopShow();
    void PackShopShow();

    // Buttons.
    void GemShopClick();
    void PackShopClick();
    void HonorShopClick();
    void ExpShopClick();
    void ItemShopClick();
    void Item1Click();
    void Item2Click();
    void Item3Click();
    void Item4Click();
    void Item5Click();
    void Item6Click();
    void Item7Click();
    void Item8Click();
    void CloseClick();
    void BuyClick();
    void OkClick();
    void CloseDetailClick();
    void RandomItemClick();

    // Pop-ups.
    void ShowItemDetail(bool show);
    void ChangeDataDetail();
    void ShowMessage(bool show);
    void ShowRandomItem(bool show);
    void ShowItem(bool show);
    void SetShowItemText(bool atk, bool def, bool hp, bool ki, bool crit);
    void SetPostionText(float atk, float def, float hp, float ki, float crit);

    // The start mode this screen was made with.
    int ShopShows = 1;

    bool IsMusic = false;
    int Gems = 0;
    int Honors = 0;
    int ClickAdv = 0;
    std::vector<DataHero> ListDataHero;
    std::vector<DataSkill> ListDataSkill;
    std::vector<DataMap> ListDataMap;
    std::vector<DataExp> ListDataExp;

    // The tab open, and the card chosen on it (0..7; none before a tap).
    ShopTab Tab = ShopTab::Gem;
    std::optional<int> Card;
    bool IsGemShop() const { return Tab == ShopTab::Gem; }
    bool IsHonorShop() const { return Tab == ShopTab::Honor; }
    bool IsExpShop() const { return Tab == ShopTab::Exp; }
    bool IsItemShop() const { return Tab == ShopTab::Item; }
    bool IsPackShop() const { return Tab == ShopTab::Pack; }
    bool IsItem(int card) const { return Card == card; }
    bool IsGodLocked1 = false;
    bool IsGodLocked2 = false;
    bool IsShowItem = false;
    // How the last purchase ended, for the box that tells it. Nothing was
    // taken unless Bought; only the shortages, Bought and WriteFailed (the
    // store refused the write) open the box.
    enum class Outcome {
        None,
        NotEnoughGems,
        NotEnoughHonors,
        Bought,
        WriteFailed,
        CountAtTop,  // the experience item's count is at its highest: the rules do not sell it
        NoSuchCard,  // no card, or one the open tab does not have, was chosen: nothing to buy
    };
    Outcome LastOutcome = Outcome::None;
    bool IsBuySuccess() const { return LastOutcome == Outcome::Bought; }
    bool IsBuyRandomItem = false;

    // The selected card.
    int ItemNumber = 0;
    int ItemTotal = 0;
    int ItemPrice = 0;
    ShopCurrency ItemCurrency = ShopCurrency::Gems;
    std::string ItemImage;
    std::array<int, 8> CardValues{};
    DataItem LastDrawnItem;

    engine::Sprite* BgScene = nullptr;
    engine::Sprite* BgSelectHero = nullptr;
    engine::Sprite* BarShopMenu = nullptr;
    engine::Label* LbClickAdv = nullptr;
    engine::RefPtr<engine::EventListenerKeyboard> KeyListener;

    engine::Sprite* BgTitle = nullptr;
    engine::Label* LbTitle = nullptr;
    MoneyHeader Money;  // its counters are LbHonors and LbGems
    engine::Label* LbGems = nullptr;
    engine::Label* LbHonors = nullptr;
    std::array<engine::Sprite*, 8> CardImages{};
    std::array<engine::Sprite*, 8> CardCurrency{};
    std::array<engine::Sprite*, 6> SaleBadges{};
    std::array<engine::Sprite*, 4> ExpiredMarks{};
    std::array<engine::Label*, 8> LbCardNumbers{};
    std::array<engine::Label*, 8> LbCardPrices{};
    std::array<engine::Label*, 5> LbCardBonus{};
    std::array<engine::Label*, 6> LbCardHits{};

    engine::Sprite* BgDetail = nullptr;
    engine::Sprite* DetailImage = nullptr;
    engine::Sprite* DetailSale = nullptr;
    std::array<engine::Sprite*, 3> DetailCurrency{};
    engine::Label* LbPrice = nullptr;
    engine::Label* LbSale = nullptr;
    engine::Label* LbTotal = nullptr;
    std::array<engine::Label*, 3> LbDetailValues{};
    engine::MenuItemImage* BtBuy = nullptr;
    engine::MenuItemImage* BtCloseDetail = nullptr;
    engine::Label* LbItemType = nullptr;
    engine::Label* LbItemLevel = nullptr;
    std::array<engine::Label*, 5> LbStatNames{};
    std::array<engine::Label*, 5> LbStatValues{};

    engine::Menu* MenuItems = nullptr;
    engine::Menu* MenuShop = nullptr;
    engine::MenuItemImage* BtClose = nullptr;
    engine::MenuItemImage* BtGemShop = nullptr;
    engine::MenuItemImage* BtPackShop = nullptr;
    engine::MenuItemImage* BtHonorShop = nullptr;
    engine::MenuItemImage* BtExpShop = nullptr;
    engine::MenuItemImage* BtItemShop = nullptr;
    std::array<engine::MenuItemImage*, 8> BtItems{};

    MessageBox Message;  // its dimmer, panel, sign, lines and Ok are the members below
    engine::Sprite* BgBlackMessage = nullptr;
    engine::Sprite* BgMessage = nullptr;
    engine::Sprite* WarningIcon = nullptr;
    engine::Label* LbMessage1 = nullptr;
    engine::Label* LbMessage2 = nullptr;
    engine::MenuItemImage* BtOkMessage = nullptr;

    engine::Sprite* BgItemSuccess = nullptr;
    engine::Sprite* BgBlackRandom = nullptr;
    engine::Sprite* RandomItemImage = nullptr;
    engine::MenuItemImage* BtRandomItem = nullptr;
    engine::Label* LbItemRandom = nullptr;
    engine::Label* LbTapToRandom = nullptr;

  protected:
    ShopScene() = default;

  private:
    ShopTab CurrentTab() const { return Tab; }
    void OpenTab(ShopTab tab);
    void TabClick(ShopTab tab);
    void ItemClick(int card);
    engine::MenuItemImage* TabButton(ShopTab tab) const;
    // The five tabs and the eight cards: what the panel, the box and the draw
    // keep shut.
    ButtonHolds::Buttons TabsAndCards() const;
    void ShowCurrency();
    void ShowCard(int card, bool withNumber);
    // What the selected card's purchase does; each sets LastOutcome.
    void BuyHonors();
    void BuyExp();
    void BuyPack();
    void BuyItemBox();
    void SetOutcome(ShopPurchaseStatus status, ShopCurrency currency);
    // The chosen card when the open tab has it (one of its first `cards`);
    // otherwise the purchase is refused as NoSuchCard, and the log says so.
    std::optional<size_t> ChosenCard(int cards);
    void LeaveTo(const Route& route);
    ActOnce leaving_;

  public:
    // Holders: "panel" from a card's panel opening to the end of its shrink
    // and "box" from the message's Open to the end of its closing, each on
    // the tabs and cards (the box on the panel's buttons too); "draw" from
    // the Ok that opens the item box to the end of the drawn item's view, on
    // the tabs and cards, and "item box" on the close button while the box
    // waits for its tap. A hidden tab, a hidden card and a sold-out pack are
    // the buttons' own state.
    ButtonHolds Holds;
    static constexpr ButtonHolds::Holder kPanelHold{"panel"};
    static constexpr ButtonHolds::Holder kBoxHold = kMessageBoxHold;
    static constexpr ButtonHolds::Holder kDrawHold{"draw"};
    static constexpr ButtonHolds::Holder kItemBoxHold{"item box"};
};
