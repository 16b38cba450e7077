/*
 * Builds a paged screen of map cards and keeps its fixed set of nodes in step with the current
 * page. The data is loaded once in init and the nodes are made once; after that a page turn only
 * changes PageMap and lets ChangeData bind the same nodes to other rows. The card lists run in
 * parallel, index k naming one card in all of them, and a row's offered flag shares the row's
 * index. The button and the back key leave by the same path, which stores the mode before the
 * screen is given up.
 */
#include "maps/TeamMap.h"

#include <algorithm>

#include "common/BannerAd.h"
#include "common/DesignNodes.h"
#include "common/DesignSize.h"
#include "common/ScreenFrame.h"
#include "common/ScreenScene.h"
#include "common/SettingsKeys.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "maps/TeamMapRules.h"
#include "maps/TeamMapStore.h"

using namespace design_nodes;

namespace {
// The fight buttons' design y, card 1 to card 4 of a column.
constexpr float kFightY[4] = {594, 444, 304, 154};
// The two columns stand 580 apart, the same step as kColumnStep in CreateText. Change one without
// the other and the right-hand buttons no longer line up with their cards.
constexpr float kLeftColumnFightX = 587;
constexpr float kRightColumnFightX = 1167;
}  // namespace

engine::Scene* TeamMap::createScene() {
    return CreateScreenScene<TeamMap>();
}

bool TeamMap::init() {
    if (!engine::Layer::init()) return false;
    TeamMapLoad load = LoadTeamMap();
    IsMusic = load.isMusic;
    Tutorial = load.tutorial;
    Honors = load.honors;
    LastTeamMap = load.lastTeamMap;
    ModeGame = load.modeGame;
    // Rows and offered flags move over as a pair; sorting or filtering one alone would tie a fee's
    // flag to the wrong map.
    ListDataMapTeam = std::move(load.rows);
    ListOffered = std::move(load.offered);

    AddSprite(this, "BgMapScene.png", 667, 384);
    AddLabel(this, "fonts/GoldFont.fnt", "Select Map", 667, 736, 0.9f, 0.8f);
    // A map outside the list's pages opens the first page.
    PageMap = TeamPageOfMap(LastTeamMap);
    // With 20 rows the last page is 2, so a stored map 30, which lies on page 3, falls back to
    // page 0.
    if (PageMap > TeamLastPage(ListDataMapTeam.size())) PageMap = 0;

    CreateMenu();
    CreateText();
    CreateMessage();
    // Must follow CreateMenu and CreateText: it indexes the lists they fill and uses the arrows,
    // which are null until CreateMenu has run.
    ChangeData();

    ClickAdv = LoadClickAdv();
    CheckBannerAd(Tutorial, ClickAdv);
    return true;
}

void TeamMap::onEnter() {
    engine::Layer::onEnter();
    KeyListener = BackKeyHandler(this, [this] {
        // A refusal is told before the screen can be left: the back key
        // waits for the notice's Ok, as Close does under the box.
        if (Reason == BoxReason::NotSaved && Message.IsOpen()) return;
        BackToHeroSelection();
    });
}

void TeamMap::onExit() {
    // The lists are filled on the way through init only, so ChangeData must not run once they are
    // emptied here: CardNodes would index past their ends.
    ListDataMapTeam.clear();
    ListOffered.clear();
    for (auto* list :
         {&ListItemDrop, &ListIconMap, &ListStarMap, &ListImageMap, &ListExpText, &ListHonorIcon, &ListLockMap}) {
        list->clear();
    }
    ListFightBt.clear();
    ListLbExp.clear();
    ListLbMoney.clear();
    ListLbLock.clear();
    LeaveScreen(this);
    engine::Layer::onExit();
}

void TeamMap::CreateMenu() {
    MenuMap = AddMenu(this, 20);
    CloseBt = AddButton(MenuMap, "CloseBt.png", 1292, 729, 0.75f, 0.75f, [this] { CloseClick(); });
    // The order matters: entry k serves card k, and the handler there passes that same k on to
    // FightClick.
    void (TeamMap::*handlers[kTeamCardsPerPage])() = {
        &TeamMap::Map1FightClick, &TeamMap::Map2FightClick, &TeamMap::Map3FightClick, &TeamMap::Map4FightClick,
        &TeamMap::Map5FightClick, &TeamMap::Map6FightClick, &TeamMap::Map7FightClick, &TeamMap::Map8FightClick};
    for (int card = 0; card < kTeamCardsPerPage; ++card) {
        // Cards run down the left column, then down the right: card 5 gets x 1167 and kFightY[1],
        // which is 444.
        const float x = card < 4 ? kLeftColumnFightX : kRightColumnFightX;
        auto handler = handlers[card];
        engine::MenuItemImage* fight =
            AddButton(MenuMap, "MapTeamFight.png", x, kFightY[card % 4], 1, 1, [this, handler] { (this->*handler)(); });
        // Hidden until ChangeData knows whether the row behind the card is offered.
        Holds.Show(fight, false);
        ListFightBt.push_back(fight);
    }
    // The arrows stand 20 above the centre in units of the width.
    const DesignSize frame = DesignSize::Current();
    const float arrowY = frame.Point(0, 384).y + frame.ScaleX(20);
    TapLeftBt = AddButton(MenuMap, "TapLeft.png", 47, 384, 1.1f, 1, [this] { TapLeftClick(); });
    TapLeftBt->setPositionY(arrowY);
    TapRightBt = AddButton(MenuMap, "TapRight.png", 1287, 384, 1.1f, 1, [this] { TapRightClick(); });
    TapRightBt->setPositionY(arrowY);
    Holds.Own({CloseBt, TapLeftBt, TapRightBt}, true);
}

// Indexes without a bounds check, so it needs the lists filled by CreateText and a card from 0 to
// 7.
std::vector<engine::Node*> TeamMap::CardNodes(int card) const {
    const size_t k = static_cast<size_t>(card);
    return {ListImageMap[k], ListIconMap[k], ListItemDrop[k],  ListExpText[k], ListLbExp[k],
            ListStarMap[k],  ListLbMoney[k], ListHonorIcon[k], ListLockMap[k], ListLbLock[k]};
}

// Each card looks up its row afresh. With 20 rows on page 2, cards 0 to 3 show rows 16 to 19 and
// cards 4 to 7 are blanked, which also wipes what the previous page left on them.
void TeamMap::ChangeData() {
    for (int card = 0; card < kTeamCardsPerPage; ++card) {
        const size_t k = static_cast<size_t>(card);
        const size_t index = TeamRowIndex(PageMap, card);
        if (index >= ListDataMapTeam.size()) {
            // No row behind the card: it stays empty.
            for (engine::Node* node : CardNodes(card)) node->setVisible(false);
            Holds.Show(ListFightBt[k], false);
            continue;
        }
        const DataMapTeam& row = ListDataMapTeam[index];
        for (engine::Sprite* sprite : {ListImageMap[k], ListIconMap[k], ListStarMap[k]}) sprite->setVisible(true);
        ListImageMap[k]->setTexture(GetMapImage(row));
        ListIconMap[k]->setTexture(GetIconImage(row));
        ListStarMap[k]->setTexture(GetStarImage(row));
        const bool locked = IsTeamMapLocked(row);
        for (engine::Node* node : std::initializer_list<engine::Node*>{ListItemDrop[k], ListExpText[k], ListLbExp[k]}) {
            node->setVisible(!locked);
        }
        // A fee that cannot be charged is neither shown nor asked for.
        const bool offered = !locked && IsOffered(index);
        ListHonorIcon[k]->setVisible(offered);
        ListLbMoney[k]->setVisible(offered);
        Holds.Show(ListFightBt[k], offered);
        ListLbLock[k]->setVisible(locked);
        ListLockMap[k]->setVisible(locked);
        // The labels of a locked card may still hold the previous page's numbers; they were hidden
        // above, so they need no new text.
        if (locked) continue;
        if (const std::string item = GetItemDropImage(row); !item.empty()) ListItemDrop[k]->setTexture(item);
        ListLbExp[k]->setString(std::to_string(row.ExpDrop));
        ListLbMoney[k]->setString(std::to_string(row.Money));
    }
    const int lastPage = TeamLastPage(ListDataMapTeam.size());
    // An arrow shows only when there is a page on its side; with a single page both are hidden.
    Holds.Show(TapLeftBt, PageMap > 0);
    Holds.Show(TapRightBt, PageMap < lastPage);
}

// An index past the end counts as not offered, so a row without a flag cannot be fought.
bool TeamMap::IsOffered(size_t index) const {
    return index < ListOffered.size() && ListOffered[index];
}

void TeamMap::StepPage(int by) {
    if (leaving_.Taken()) return;
    PlayClickSound(IsMusic);
    // A box still to come back belonged to the page that goes.
    CancelReopening();
    // The clamp keeps the page in range even if a step arrives at an end: page 0 with -1 stays 0.
    PageMap = std::clamp(PageMap + by, 0, TeamLastPage(ListDataMapTeam.size()));
    ChangeData();
}

void TeamMap::TapLeftClick() {
    StepPage(-1);
}

void TeamMap::TapRightClick() {
    StepPage(+1);
}

void TeamMap::CloseClick() {
    PlayClickSound(IsMusic);
    BackToHeroSelection();
}

void TeamMap::BackToHeroSelection() {
    LeaveOnce(leaving_, Screen::HeroSelection, [this] {
        // Hero selection reads the mode when it is made.
        if (!ApplyTeamMode(ModeTeam)) {
            Reason = BoxReason::NotSaved;
            ShowMessage(true);
            return false;
        }
        ModeGame = ModeTeam;
        return true;
    });
}
