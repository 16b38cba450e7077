#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "HurryDriver.h"
#include "common/Screens.h"
#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "engine/Random.h"
#include "engine/SettingsStore.h"
#include "support/Draws.h"
#include "support/GameDatabaseSql.h"
#include "support/QueryRows.h"
#include "support/RecordingDiff.h"
#include "support/ScreenTestSupport.h"

namespace {

using hurry::ScreenState;

engine::SettingsStore& store() {
    return engine::SettingsStore::getInstance();
}

// Settings for the screen to come, as the door that leads there stores them.
std::function<void()> Settings(std::vector<std::pair<const char*, int>> ints,
                               std::vector<std::pair<const char*, std::string>> strings = {}) {
    return [ints = std::move(ints), strings = std::move(strings)] {
        for (const auto& [key, value] : ints) store().setIntegerForKey(key, value);
        for (const auto& [key, value] : strings) store().setStringForKey(key, value);
    };
}

const char kToday[] = "12:0:0,1:6:2024";

// The seasoned player's stores hold no battle to come: a screen that hands
// one on reads the mode and hero its door stores.
std::function<void()> Mode(int mode, const char* hero = "Hero") {
    return Settings({{kUserModeGame, mode}}, {{kUserLastHero, hero}});
}

// A team of four owned heroes, and two for the two-hero fights.
std::function<void()> Team(int mode) {
    return [mode] {
        Mode(mode)();
        engine::test::RunGameSql(
            "UPDATE DataTeam SET Hero1Name = 'Hero', Hero2Name = 'Rellan', Hero3Name = 'Drasko', "
            "Hero4Name = 'Tavik'");
        engine::test::RunGameSql("UPDATE Data2Player SET Hero1Name = 'Hero', Hero2Name = 'Rellan'");
    };
}

// Both currencies at `amount` plus `more`, where `amount` is read from "db.db"
// by `sql` as the seed holds it: a player who holds exactly one price, or is
// one short of it.
std::function<void()> Holding(std::function<void()> then, std::string sql, int more = 0) {
    return [then = std::move(then), sql = std::move(sql), more] {
        if (then) then();
        Database* db = Database::sharedDB();
        ASSERT_TRUE(db->OpenDBWithFileName(kGameDatabaseFile));
        const auto rows = engine::test::QueryRows(db->Handle(), sql);
        db->CloseDB();
        ASSERT_EQ(rows.size(), 1u) << sql;
        ASSERT_TRUE(rows.front().has_value()) << sql;
        const int amount = std::stoi(*rows.front()) + more;
        store().setIntegerForKey(kUserGems, amount);
        store().setIntegerForKey(kUserHonors, amount);
    };
}

// Both currencies at `amount`: a price that the Parts give.
std::function<void()> Holding(std::function<void()> then, int amount) {
    return [then = std::move(then), amount] {
        if (then) then();
        store().setIntegerForKey(kUserGems, amount);
        store().setIntegerForKey(kUserHonors, amount);
    };
}

// `gems` and `honors` in hand: a price that the Parts give, in each currency.
std::function<void()> Paying(std::function<void()> then, int gems, int honors) {
    return [then = std::move(then), gems, honors] {
        if (then) then();
        store().setIntegerForKey(kUserGems, gems);
        store().setIntegerForKey(kUserHonors, honors);
    };
}

// Answers the draws a state needs: every draw of a whole number from `lo` to
// `hi` gives `value`, not the seed (the others are drawn from the seed); the
// next run's set-up ends them.
using engine::test::Draw;
std::function<void()> Drawing(std::function<void()> then, std::vector<Draw> draws) {
    return [then = std::move(then), draws = std::move(draws)] {
        if (then) then();
        engine::test::AnswerEveryDraw(draws);
    };
}

// A hero whose health no blow can end.
std::function<void()> Unhurt(std::function<void()> then) {
    return [then = std::move(then)] {
        then();
        engine::test::RunGameSql("UPDATE DataHero SET Hp = 90000000, HpGrow = 0 WHERE HeroName = 'Hero'");
    };
}

// The start state `then` sets up, with one statement run on "db.db" after it.
std::function<void()> WithSql(std::function<void()> then, std::string statement) {
    return [then = std::move(then), statement = std::move(statement)] {
        then();
        engine::test::RunGameSql(statement);
    };
}

// A hero that the first blow fells.
std::function<void()> Frail(std::function<void()> then) {
    return WithSql(std::move(then),
                   "UPDATE DataHero SET Hp = 1, HpGrow = 0, Def = 0, DefGrow = 0 WHERE HeroName = 'Hero'");
}

// Blows and walks that fell survival's first wave as the seed lays it out:
// twelve blows where the hero stands, four rounds of a walk left and five
// blows, a walk right and five blows, then two walks left with four blows.
std::vector<std::string> SurvivalHunt() {
    const std::vector<std::string> blows5(5, "F.png");
    std::vector<std::string> steps(12, "F.png");
    for (int round = 0; round < 4; ++round) {
        steps.push_back("drag:260,204,190,204:1.5");
        steps.insert(steps.end(), blows5.begin(), blows5.end());
        steps.push_back("drag:260,204,330,204:3");
        steps.insert(steps.end(), blows5.begin(), blows5.end());
    }
    for (int round = 0; round < 2; ++round) {
        steps.push_back("drag:260,204,190,204:2");
        steps.insert(steps.end(), 4, "F.png");
    }
    return steps;
}

// The arena's first difficulty with a star earned and not yet shown.
std::function<void()> ArenaStarDue() {
    return WithSql(Mode(ModeArena),
                   "UPDATE DataArena SET Uplv = 1 WHERE rowid = (SELECT rowid FROM DataArena ORDER BY rowid LIMIT 1)");
}

// A hero that fells every enemy at a blow.
std::function<void()> Strong(std::function<void()> then) {
    return [then = std::move(then)] {
        then();
        engine::test::RunGameSql("UPDATE DataHero SET Atk = 900000, AtkGrow = 0 WHERE HeroName = 'Hero'");
    };
}

// The first story battle, which teaches.
std::function<void()> BattleTutorial() {
    return Settings({{kUserModeGame, ModeStory}, {kUserTutorial, MainTutorialStep::Battle}}, {{kUserLastHero, "Hero"}});
}

// A story battle whose starter hero has bought its first higher form.
std::function<void()> WithAHigherForm() {
    return WithSql(Mode(ModeStory),
                   "UPDATE DataSkill SET Unlock = 'No' WHERE rowid = (SELECT rowid FROM DataSkill WHERE HeroUsed = "
                   "'Hero' ORDER BY rowid LIMIT 1 OFFSET 4)");
}

// A team battle whose starter hero has bought its first higher form.
std::function<void()> TeamWithAHigherForm() {
    return [] {
        Team(ModeTeam)();
        WithAHigherForm()();
        Mode(ModeTeam)();
    };
}

// A new player's heroes: the starter hero owned, every other locked, and
// the first seven maps open, the seventh of which puts Rellan on sale.
std::function<void()> OnlyTheStarterHero() {
    return [] {
        Mode(ModeStory)();
        engine::test::RunGameSql("UPDATE DataHero SET Unlock = 'Yes' WHERE HeroName <> 'Hero'");
        engine::test::RunGameSql("UPDATE DataMap SET MapUnlock = 'No' WHERE ID <= 7");
    };
}

// Three more copies of the starter glove: with the armour, five star-1 items to mix.
std::function<void()> FiveStarOneItems() {
    return [] {
        for (int copy = 0; copy < 3; ++copy)
            engine::test::RunGameSql(
                "INSERT INTO DataItem (ItemName, ItemStar, ItemLv, UpLv, AtkAdd, DefAdd, HpAdd, KiAdd, CritAdd, Used, "
                "ItemType, ItemImage, HeroUsed) SELECT ItemName, ItemStar, ItemLv, UpLv, AtkAdd, DefAdd, HpAdd, KiAdd, "
                "CritAdd, Used, ItemType, ItemImage, HeroUsed FROM DataItem WHERE ID = 1");
    };
}

// The pack tab with only the god pack on sale, and `gems` in hand.
std::function<void()> GodPackOnSale(int gems) {
    return [gems] {
        engine::test::RunGameSql("UPDATE DataHero SET Unlock = 'Yes' WHERE HeroName IN ('TavikGod', 'DraskoGod')");
        engine::test::RunGameSql("UPDATE DataMap SET MapUnlock = 'No' WHERE ID <= 7");
        store().setIntegerForKey(kUserGems, gems);
    };
}

using Pictures = std::vector<std::string>;

Pictures With(Pictures pictures, const Pictures& more) {
    pictures.insert(pictures.end(), more.begin(), more.end());
    return pictures;
}

// The live buttons of each screen face, in drawing order, the back key left
// out: one list a face, named where the states use it.
const Pictures kHomeMenu = {"MapBt.png",  "CustomBt.png", "BossBt.png",       "CharacterBt.png", "InventoryBt.png",
                            "ShopBt.png", "RewardBt.png", "HightScoreBt.png", "VolumeOnBt.png"};
const Pictures kModeButtons = {"StoryBt.png", "FreeBt.png", "ArenaBt.png", "SurvivalBt.png", "TeamBt.png"};
const Pictures kModePanel = With(kModeButtons, {"CloseBt.png"});
// The faces the home menu rests on: its menu (its sound switch shows either
// way), or its mode panel.
const std::vector<Pictures> kHomeFaces = {Pictures(kHomeMenu.begin(), kHomeMenu.end() - 1), kModePanel};
const Pictures kBox = {"OkBt.png", "CancelBt.png"};
const Pictures kBattle = {"F.png", "PauseBt.png"};
const Pictures kTeamMap = {"CloseBt.png", "MapTeamFight.png", "TapRight.png"};
const Pictures kArenaMap = {"CloseBt.png", "MapArena1.png", "MapArena2.png", "MapArena3.png"};
const Pictures kFreeMap = {"CloseBt.png", "SelectDot.png", "LockDot.png", "LockDot.png", "LockDot.png",  "LockDot.png",
                           "LockDot.png", "LockDot.png",   "LockDot.png", "GrayDot.png", "GrayDot.png",  "GrayDot.png",
                           "GrayDot.png", "GrayDot.png",   "GrayDot.png", "GrayDot.png", "MapNextBt.png"};
const Pictures kMoneyBars = {"MoneyBar.png", "MoneyBar.png"};
// The equipment screen: its doors, then Upgrade (two blanks while the
// upgrade's preview shows), the six slots, the grid and the chosen item's
// action.
const Pictures kEquipmentDoors = {"CloseBt.png", "ItemBt.png", "SkillBt.png", "ExpBt.png"};
const Pictures kEquipment =
    With(With(kEquipmentDoors,
              {"UpgradeBt.png", "GloveSlot.png", "ArmorSlot.png", "BootSlot.png", "GlimsorSlot.png", "EarringSlot.png",
               "KiMeterSlot.png", "WhiteGlove1Sao.png", "WhiteArmor1Sao.png", "EquipItem.png"}),
         kMoneyBars);
const Pictures kEquipmentGloveWornSlots = {"WhiteGlove1Sao.png", "ArmorSlot.png",   "BootSlot.png",
                                           "GlimsorSlot.png",    "EarringSlot.png", "KiMeterSlot.png",
                                           "WhiteArmor1Sao.png", "DropItem.png"};
const Pictures kEquipmentGloveWorn =
    With(With(With(kEquipmentDoors, {"UpgradeBt.png"}), kEquipmentGloveWornSlots), kMoneyBars);
const Pictures kEquipmentUpgrade =
    With(With(With(kEquipmentDoors, {"BlankBt.png", "BlankBt.png"}), kEquipmentGloveWornSlots), kMoneyBars);
const Pictures kSkills =
    With(With({"CloseBt.png", "TapDownBt.png", "UpgradeSkill.png"}, kMoneyBars), {"CostButton.png", "CostButton.png"});
// The customisation screen on its hair tab: the three forms, the two other
// tabs, the page's six boxes and its arrow.
const Pictures kCustomisationBody = {"Vyx1Bt.png",  "Vyx2Bt.png",  "Vyx3Bt.png",  "ShirtBt.png",
                                     "PantBt.png",  "BoxItem.png", "BoxItem.png", "BoxItem.png",
                                     "BoxItem.png", "BoxItem.png", "BoxItem.png", "TapRight.png"};
const Pictures kCustomisation = With({"CloseBt.png"}, kCustomisationBody);
const Pictures kCustomisationPiece = With(kCustomisation, {"UnlockHeroBt.png"});
const Pictures kInventoryGrid = With({"WhiteGlove1Sao.png", "WhiteArmor1Sao.png"}, kMoneyBars);
const Pictures kInventory = With({"CloseBt.png", "CraftBt.png", "MixBt.png", "GloveBt.png", "ArmorBt.png", "BootBt.png",
                                  "GlimsorBt.png", "EarringBt.png", "KiMeterBt.png", "SellBt.png", "ClearItemBt.png"},
                                 kInventoryGrid);
const Pictures kTrainingItems = {"PackBean.png", "LargeBean.png", "Lumaflask.png", "ScaleWalter.png",
                                 "EnergyExtractor.png"};
const Pictures kTraining = With(With({"CloseBt.png", "BeanExp.png"}, kTrainingItems), kMoneyBars);
const Pictures kTrainingReadyToMix =
    With(With({"CloseBt.png", "ExpSlots.png"}, kTrainingItems), With({"MixBtItem.png"}, kMoneyBars));
const Pictures kCrafting = {"CloseBt.png",         "AllItemBt.png",       "MixBt.png",
                            "SelectCraftItem.png", "SelectCraftItem.png", "BtCraftItem.png"};
const Pictures kStarOptions = {"ItemMenu2Click.png", "ItemMenu3Click.png", "ItemMenu4Click.png"};
const Pictures kMixSlots = {"ItemMixBt.png", "ItemMixBt.png", "ItemMixBt.png", "ItemMixBt.png", "ItemMixBt.png"};
const Pictures kMixing = With(With(With({"CloseBt.png", "AllItemBt.png", "CraftBt.png"}, kStarOptions),
                                   {"WhiteGlove1Sao.png", "WhiteArmor1Sao.png"}),
                              kMixSlots);
const Pictures kShopCard = {"CloseBt.png", "BuyItemBt.png", "CloseBt.png"};
// A notice with its Ok, the screen's Close live behind it.
const Pictures kCloseAndOk = {"CloseBt.png", "OkBt.png"};
const Pictures kShopCards(6, "BgItemShop.png");
// A shop tab: the four other tabs, its cards (the first in its chosen look
// once it was chosen) and Close.
const Pictures kShopTabs = {"GemShopClick.png", "PackShopClick.png", "HonorShopClick.png", "ExpShopClick.png",
                            "ItemShopClick.png"};
Pictures ShopTabFace(const char* tab, bool cards, bool chosen = false) {
    Pictures face;
    for (const std::string& other : kShopTabs)
        if (other != tab) face.push_back(other);
    if (cards) {
        if (chosen) face.push_back("BgItemShopSelect.png");
        face.insert(face.end(), chosen ? 5 : 6, "BgItemShop.png");
    }
    face.push_back("CloseBt.png");
    return face;
}
const Pictures kHeroSelectionFrames(4, "BgHeroSelect.png");
// The workshops filled on a new game's items: the craft's primary and
// material, and five star-1 items in the mix slots.
const Pictures kCraftSteps = {"WhiteGlove1Sao.png", "SelectItemBt.png", "WhiteArmor1Sao.png", "SelectItemBt.png"};
const Pictures kMixSteps = {"WhiteGlove1Sao.png", "SelectItemBt.png", "WhiteGlove1Sao.png", "SelectItemBt.png",
                            "WhiteGlove1Sao.png", "SelectItemBt.png", "WhiteGlove1Sao.png", "SelectItemBt.png",
                            "WhiteArmor1Sao.png", "SelectItemBt.png"};

// Buttons whose tap starts a long stretch of its own (a whole battle's fight)
// are still hurried over; nothing is left out.
std::vector<ScreenState> MakeStates();

const std::vector<ScreenState>& States() {
    static const std::vector<ScreenState> states = MakeStates();
    return states;
}

// The states around the screens' paying, rewarding, growing and closing
// animations, each paying state also with exact prices and refusing stores.
std::vector<ScreenState> NewStates(const std::function<void()>& home) {
    const auto story = [](int map, int stars) {
        return Settings({{kUserModeGame, ModeStory}, {kUserWinStar, stars}, {kUserLastStoryMap, map}},
                        {{kUserLastHero, "Hero"}});
    };
    std::vector<ScreenState> states = {
        // The result screen: the random box of a chapter's last map, the
        // arena's and a boss fight's, a loss and the team battle's.
        // Map 15 ends the first chapter (odds 2): the box is a 1 in 0..2.
        ScreenState("ResultRandomBoxOfAChapterEnd", Screen::Result)
            .With(Drawing(story(15, 3), {{0, 2, 1}}))
            .At(3.3f)
            .Expecting({"RandomItem.png"}),
        ScreenState("ResultRandomBoxRolling", Screen::Result)
            .With(Drawing(story(15, 3), {{0, 2, 1}}))
            .At(3.3f)
            .Tapping({"RandomItem.png"}, 1.0f)
            .OnlyTheBackKey(),
        ScreenState("ResultRandomBoxOfTheArena", Screen::Result)
            // Three stages won of the first arena (Normal, odds 3): the box is a 1 in 0..7.
            .With(Drawing(Settings({{kUserModeGame, ModeArena}, {kUserWinStar, 3}, {kUserLastArenaMap, 1}},
                                   {{kUserLastHero, "Hero"}}),
                          {{0, 7, 1}}))
            .At(3.3f)
            .Expecting({"RandomItem.png"}),
        ScreenState("ResultRandomBoxOfABoss", Screen::Result)
            // No unique item (0, not 50, in 0..100), then the random box (5 in 0..15).
            .With(Drawing(Settings({{kUserModeGame, ModeBoss1}, {kUserWinStar, 3}}, {{kUserLastHero, "Hero"}}),
                          {{0, 100, 0}, {0, 15, 5}}))
            .At(3.3f)
            .Expecting({"RandomItem.png"}),
        ScreenState("ResultOfALoss", Screen::Result).With(story(1, 0)).At(2.0f).Expecting({"CloseBt.png"}),
        ScreenState("ResultOfTheTeamBattle", Screen::Result)
            .With([] {
                Team(ModeTeam)();
                Settings({{kUserWinStar, 3}, {kUserLastTeamMap, 1}})();
            })
            .At(2.0f)
            .Expecting({"CloseBt.png"}),
        // The shop: an item box bought, open, drawing, its drawn item shown; a pack bought.
        ScreenState("ShopItemBoxOpen", Route::Shop(ShopTab::Item))
            .At(1.0f)
            .Tapping({"BgItemShop.png", "BuyItemBt.png", "OkBt.png"}, 0.5f)
            .Expecting({"RandomItem.png"}),
        ScreenState("ShopItemBoxDrawing", Route::Shop(ShopTab::Item))
            .At(1.0f)
            .Tapping({"BgItemShop.png", "BuyItemBt.png", "OkBt.png", "RandomItem.png"}, 0.5f)
            .ThenWait(1.0f)
            .OnlyTheBackKey(),
        ScreenState("ShopItemBoxDrawnItemShown", Route::Shop(ShopTab::Item))
            .At(1.0f)
            .Tapping({"BgItemShop.png", "BuyItemBt.png", "OkBt.png", "RandomItem.png"}, 0.5f)
            .ThenWait(5.9f)
            .Expecting({"CloseBt.png", "CloseBt.png"}),
        // The god pack (1500 gems) is on sale while both god heroes are locked
        // and the seventh map is open.
        ScreenState("ShopPackBought", Route::Shop(ShopTab::Pack))
            .With(GodPackOnSale(50000))
            .At(1.0f)
            .Tapping({"BgItemShop.png", "BuyItemBt.png"}, 0.5f)
            .Expecting(kCloseAndOk),
        ScreenState("ShopItemBoxBought", Route::Shop(ShopTab::Item))
            .At(1.0f)
            .Tapping({"BgItemShop.png", "BuyItemBt.png"}, 0.5f)
            .Expecting(kCloseAndOk),
        // A box closing: the sale box 0.05 s after its Ok.
        ScreenState("InventorySaleBoxShrinking", Screen::Inventory)
            .At(2.0f)
            .Tapping({"WhiteGlove1Sao.png", "SellBt.png", "OkBt.png"}, 0.5f)
            .ThenWait(0.05f)
            .Expecting({"CloseBt.png", "CraftBt.png", "MixBt.png", "GloveBt.png", "ArmorBt.png", "BootBt.png",
                        "GlimsorBt.png", "EarringBt.png", "KiMeterBt.png", "SellBt.png", "ClearItemBt.png",
                        "WhiteArmor1Sao.png", "MoneyBar.png", "MoneyBar.png"}),
        // The battles: the pause panel growing, the technique menus, the
        // transition after a battle.
        ScreenState("StoryBattlePauseGrowing", Screen::Battle)
            .With(Mode(ModeStory))
            .RealTime()
            .At(4.0f)
            .Tapping({"PauseBt.png"}, 0.1f)
            .Expecting({"F.png"}),
        // The skills price box; crafting running.
        ScreenState("SkillsPriceBox", Screen::Skills)
            .With(Mode(ModeNone))
            .At(2.0f)
            .Tapping({"UpgradeSkill.png"}, 0.5f)
            .Expecting(kSkills),
        ScreenState("CraftingRunning", Screen::Crafting)
            .At(2.0f)
            .Tapping(With(kCraftSteps, {"BtCraftItem.png"}), 0.5f)
            .OnlyTheBackKey(),
        // The technique menu: the battle's skill button shows once a ki
        // charge passes a third of the bar.
        ScreenState("StoryBattleTechniqueMenu", Screen::Battle)
            .With(Mode(ModeStory))
            .RealTime()
            .At(4.0f)
            .Tapping({"sprite:E.png:3.0", "sprite:S.png"}, 0.5f)
            // The custom hero's second and third techniques are locked: the
            // menu offers the first; attack and pause stay.
            .Expecting({"F.png", "PauseBt.png", "Spec1.png"}),
        // An arena stage change: the first enemy felled at a blow, its stage's
        // points showing before the next enemy is brought in.
        ScreenState("ArenaStageChange", Screen::Battle)
            .With(Strong(Settings({{kUserModeGame, ModeArena}, {kUserLastArenaMap, 1}}, {{kUserLastHero, "Hero"}})))
            .RealTime()
            .At(2.5f)
            .Tapping({"drag:260,204,330,204:3", "F.png", "F.png", "F.png", "F.png", "F.png", "F.png"}, 0.4f)
            .ThenWait(1.5f)
            .Expecting(kBattle),
        // A story battle's round change: the first round's enemies felled at
        // a blow, the go-on arrow blinking while the game waits for the hero
        // to walk on. The skill button and menus are gone; attack and pause stay.
        ScreenState("StoryBattleRoundChange", Screen::Battle)
            .With(Strong(Settings({{kUserModeGame, ModeStory}, {kUserLastStoryMap, 1}}, {{kUserLastHero, "Hero"}})))
            .RealTime()
            .At(2.5f)
            .Tapping({"drag:260,204,330,204:3",
                      "F.png",
                      "F.png",
                      "F.png",
                      "F.png",
                      "F.png",
                      "F.png",
                      "F.png",
                      "F.png",
                      "F.png",
                      "F.png",
                      "F.png",
                      "F.png",
                      "F.png",
                      "F.png",
                      "F.png",
                      "F.png",
                      "F.png",
                      "F.png",
                      "F.png",
                      "F.png"},
                     0.4f)
            .ThenWait(4.0f)
            .Expecting(kBattle),
        // The win plate: the free battle's one enemy felled, the victory
        // banner running before the transition screen; pad and action
        // buttons are gone.
        ScreenState("FreeBattleWinPlate", Screen::Battle)
            .With(Strong(Mode(ModeFree)))
            .RealTime()
            .At(2.5f)
            .Tapping({"drag:260,204,330,204:3", "F.png", "F.png", "F.png", "F.png", "F.png", "F.png"}, 0.4f)
            .ThenWait(3.0f)
            .OnlyTheBackKey(),
        // The lost plate of a story battle: a hero of one life point has
        // fallen, the banner runs before the transition screen.
        ScreenState("StoryBattleLostPlate", Screen::Battle)
            .With(Frail(Settings({{kUserModeGame, ModeStory}, {kUserLastStoryMap, 1}}, {{kUserLastHero, "Hero"}})))
            .RealTime()
            .At(18.5f)
            .OnlyTheBackKey(),
        // Mixing running: five star-1 items in the slots, mixed.
        ScreenState("MixingRunning", Screen::Mixing)
            .With(FiveStarOneItems())
            .At(2.0f)
            .Tapping(With(kMixSteps, {"MixBtItem.png"}), 0.5f)
            .OnlyTheBackKey(),
        ScreenState("TransitionAfterABattle", Route::Transition(true)).With(story(1, 3)).At(3.0f).OnlyTheBackKey(),
        // Item box 1 costs 500 honors.
        ScreenState("ShopItemBoxBoughtAtItsPrice", Route::Shop(ShopTab::Item))
            .With(Holding(nullptr, 500))
            .At(1.0f)
            .Tapping({"BgItemShop.png", "BuyItemBt.png"}, 0.5f)
            .Expecting(kCloseAndOk),
        // Training with the last bean in a slot: a second mix has none to use.
        ScreenState("TrainingReadyToMixTheLastBean", Screen::Training)
            .With(WithSql(Mode(ModeNone), "UPDATE DataExp SET Number = 1 WHERE ExpName = 'Bean'"))
            .At(2.0f)
            .Tapping({"BeanExp.png", "SelectItemBt.png"}, 0.5f)
            .Expecting(kTrainingReadyToMix),
        // The team battle's technique menu: each hero's first turn charges
        // its ki full, and on the first hero's next turn (the ninth of the
        // round) the skill button pops the techniques out. The starter hero
        // has bought its second and third techniques: at full ki all three
        // are offered. A player's turn waits for the player, so each wait
        // only has to outlast the enemies' turns between. The fighters' idle
        // loops and the buttons' glows run on (a press restarts the glows):
        // one frame later they stand in another phase, so what is drawn is
        // not compared.
        ScreenState("TeamBattleTechniqueMenu", Screen::TeamBattle)
            .With(WithSql(Team(ModeTeam),
                          "UPDATE DataSkill SET Unlock = 'No' WHERE HeroUsed = 'Hero' AND SkillName IN ('Morbulon', "
                          "'Energy Blast')"))
            .At(5.0f)
            .RealTime()
            .Tapping({"E.png", "E.png", "E.png", "E.png", "S.png"}, 16.0f)
            .ThenWait(0.5f)
            .Expecting({"F.png", "E.png", "Spec1.png", "Spec2.png", "Spec3.png", "PauseBt.png"}),
    };
    // The battles' panels and changes, the boss fee, the maps' page turns
    // and the result of every mode.
    const std::vector<ScreenState> more = {
        // The pause panel shrinking 0.05 s after its Resume (drawn before the
        // Pause button, with the same picture).
        ScreenState("StoryBattlePauseShrinking", Screen::Battle)
            .With(Mode(ModeStory))
            .RealTime()
            .At(4.0f)
            .Tapping({"PauseBt.png", "PauseBt.png"}, 0.5f)
            .ThenWait(0.05f)
            // Shrinking, the panel holds its buttons; attack and pause come back.
            .Expecting(kBattle),
        // The transformation offer: the starter hero's first higher form
        // bought (its fifth skill row), the ki charged full, then the ki
        // button tapped: the form's button pops out by the ki button.
        ScreenState("StoryBattleTransformationOffer", Screen::Battle)
            .With(WithAHigherForm())
            .RealTime()
            .At(4.0f)
            .Tapping({"sprite:E.png:4.0", "sprite:E.png"}, 0.5f)
            .Expecting({"F.png", "Trans1.png", "PauseBt.png"}),
        // And the transformation running, 0.3 s after the form's button.
        ScreenState("StoryBattleTransforming", Screen::Battle)
            .With(WithAHigherForm())
            .RealTime()
            .At(4.0f)
            .Tapping({"sprite:E.png:4.0", "sprite:E.png", "Trans1.png"}, 0.5f)
            .ThenWait(0.3f)
            .Expecting(kBattle),
        // The first battle's lessons after the move: each Skip goes on to the
        // next lesson, whose try phase offers attack and Skip; the ki lesson's
        // full bar opens the skill lesson.
        ScreenState("StoryBattleTutorialAttackLesson", Screen::Battle)
            .With(BattleTutorial())
            .RealTime()
            .At(6.0f)
            .Tapping({"SkipBt.png"}, 10.0f)
            .Expecting({"F.png", "SkipBt.png"}),
        ScreenState("StoryBattleTutorialComboLesson", Screen::Battle)
            .With(BattleTutorial())
            .RealTime()
            .At(6.0f)
            .Tapping({"SkipBt.png", "SkipBt.png"}, 10.0f)
            .Expecting({"F.png", "SkipBt.png"}),
        ScreenState("StoryBattleTutorialKiLesson", Screen::Battle)
            .With(BattleTutorial())
            .RealTime()
            .At(6.0f)
            .Tapping({"SkipBt.png", "SkipBt.png", "SkipBt.png"}, 10.0f)
            .ThenWait(15.0f)
            .Expecting({"F.png", "SkipBt.png"}),
        ScreenState("StoryBattleTutorialSkillLesson", Screen::Battle)
            .With(BattleTutorial())
            .RealTime()
            .At(6.0f)
            .Tapping({"SkipBt.png", "SkipBt.png", "SkipBt.png", "sprite:E.png:4.0"}, 15.0f)
            .ThenWait(13.0f)
            .Expecting({"F.png", "SkipBt.png"}),
        // A two-hero fight's hero change running, 0.1 s after its button.
        ScreenState("TwoHeroBossHeroChange", Screen::Battle)
            .With(Team(ModeBoss2))
            .RealTime()
            .At(4.0f)
            .Tapping({"ChangeBt.png"}, 0.1f)
            // While the heroes change, attack and the change are held.
            .Expecting({"PauseBt.png"}),
        // The story map's next chapter, open once the first chapter's last map
        // is: the chapter switch 0.1 s after the arrow.
        ScreenState("StoryMapChapterSwitch", Screen::StoryMap)
            .With(WithSql(Mode(ModeStory), "UPDATE DataMap SET MapUnlock = 'No' WHERE ID <= 16"))
            .At(2.0f)
            .Tapping({"TapRight.png"}, 0.1f)
            // The arrows are held while the chapter changes.
            .Expecting({"CloseBt.png"}),
        ScreenState("TeamMapPageTurn", Screen::TeamMap)
            .With(Mode(ModeTeam))
            .At(2.0f)
            .Tapping({"TapRight.png"}, 0.1f)
            .Expecting({"CloseBt.png", "TapLeft.png", "TapRight.png"}),
        // The new-skill box: the starter hero at level 10 wins a story map,
        // its first higher form opens, and the box tells of it once the
        // result's counts end.
        ScreenState("ResultNewSkillBox", Screen::Result)
            .With(WithSql(story(1, 3), "UPDATE DataHero SET HeroLv = 10 WHERE HeroName = 'Hero'"))
            .At(4.0f)
            .Expecting(kCloseAndOk),
        // The results of the other modes: a free win, survival, an arena
        // loss, a two-hero boss won.
        ScreenState("ResultOfAFreeWin", Screen::Result)
            .With(Settings({{kUserModeGame, ModeFree}, {kUserWinStar, 3}, {kUserLastFreeMap, 1}},
                           {{kUserLastHero, "Hero"}}))
            .At(2.0f)
            .Expecting({"CloseBt.png"}),
        ScreenState("ResultOfSurvival", Screen::Result)
            .With(Settings({{kUserModeGame, ModeSurvival}, {kUserWinStar, 3}}, {{kUserLastHero, "Hero"}}))
            .At(2.0f)
            .Expecting({"CloseBt.png"}),
        ScreenState("ResultOfAnArenaLoss", Screen::Result)
            .With(Settings({{kUserModeGame, ModeArena}, {kUserWinStar, 0}, {kUserLastArenaMap, 1}},
                           {{kUserLastHero, "Hero"}}))
            .At(2.0f)
            .Expecting({"CloseBt.png"}),
        ScreenState("ResultOfATwoHeroBossWin", Screen::Result)
            .With([] {
                Team(ModeBoss2)();
                Settings({{kUserWinStar, 3}})();
            })
            .At(2.0f)
            .Expecting({"CloseBt.png"}),
    };
    for (const ScreenState& state : more) states.push_back(state);
    // The changes a battle makes on its own, an arena's new star and the
    // daily bonus's pop-up.
    const std::vector<ScreenState> changes = {
        // Survival's first wave felled by a hero no enemy can hurt: the eight
        // are hunted down on both sides, and 0.5 s into the "Round 2" banner
        // (the next wave made, its run-in 2 s later) the field is read.
        ScreenState("SurvivalBattleWaveChange", Screen::Battle)
            .With(Unhurt(Strong(Mode(ModeSurvival))))
            .RealTime()
            .At(2.5f)
            .Tapping(SurvivalHunt(), 0.4f)
            .ThenWait(4.5f)
            .Expecting(kBattle),
        // A two-hero boss fight whose starter hero falls to the boss's first
        // blows (at 6.25 s): 0.1 s into the change the battle makes itself,
        // the partner running in, attack and the change are held.
        ScreenState("TwoHeroBossFallenHeroSwap", Screen::Battle)
            .With(Frail(Team(ModeBoss2)))
            .RealTime()
            .At(6.35f)
            .Expecting({"PauseBt.png"}),
        // The team battle's transformation: the starter hero has bought its
        // first higher form; on its turn with the ki full (as for the
        // techniques) the ki button offers the form, and the form's button
        // changes the fighter; read 0.5 s after the offer and 0.3 s into the change.
        ScreenState("TeamBattleTransformationOffer", Screen::TeamBattle)
            .With(TeamWithAHigherForm())
            .At(5.0f)
            .RealTime()
            .Tapping({"E.png", "E.png", "E.png", "E.png", "E.png"}, 16.0f)
            .ThenWait(0.5f)
            // Offered: the three main buttons and the top form's button.
            .Expecting({"F.png", "Trans1.png", "Trans1.png", "S.png", "PauseBt.png"}),
        ScreenState("TeamBattleTransforming", Screen::TeamBattle)
            .With(TeamWithAHigherForm())
            .At(5.0f)
            .RealTime()
            .Tapping({"E.png", "E.png", "E.png", "E.png", "E.png", "Trans1.png"}, 16.0f)
            .ThenWait(0.3f)
            // The action buttons are folded and hidden until 1.0 s.
            .Expecting({"PauseBt.png"}),
        // The daily bonus collected: the panel gone, the gem pop-up growing
        // (its Ok comes at the end of the growth), then grown.
        ScreenState("HomeDailyBonusCollecting", Screen::Home)
            .With(Settings({{kUserReward, 1}}, {{kUserDayOffer, kToday}}))
            .At(5.0f)
            .Tapping({"Collect.png"}, 0.15f)
            .OnlyTheBackKey()
            .Expecting({}),
        ScreenState("HomeDailyBonusCollected", Screen::Home)
            .With(Settings({{kUserReward, 1}}, {{kUserDayOffer, kToday}}))
            .At(5.0f)
            .Tapping({"Collect.png"}, 0.5f)
            .Expecting({"OkBt.png"}),
        // The arena's Normal card has earned its first star: the star flies
        // onto its slot from 2.9 s, over the dimmed screen, with the cards and
        // Close held from the entrance until 4.1 s; the star is recorded at 5.5 s.
        ScreenState("ArenaMapStarUp", Screen::ArenaMap).With(ArenaStarDue()).At(3.2f).OnlyTheBackKey().Expecting({}),
        ScreenState("ArenaMapAfterItsStarUp", Screen::ArenaMap).With(ArenaStarDue()).At(4.6f).Expecting(kArenaMap),
    };
    for (const ScreenState& state : changes) states.push_back(state);
    // Around the end of an animation, three frames before to three after.
    const ScreenState around[] = {
        // The home menu's entrance ends at 2.7 s: a gift notice or the sales
        // offer answered from 2.55 s on shrinks across it, and the doors the
        // entrance held must answer after.
        ScreenState("HomeGiftNoticeAcrossTheEntranceEnd", Screen::Home)
            .With(home)
            .At(1.6f)
            .Tapping({"RewardBt.png"}, 1.0f)
            .Expecting({"OkBt.png"}),
        ScreenState("HomeSalesOfferAcrossTheEntranceEnd", Screen::Home)
            .With(Settings({{kUserReward, 0}, {kUserSalesOffer, 1}}, {{kUserDayOffer, kToday}}))
            .At(1.7f)
            .Tapping({"HightScoreBt.png"}, 0.9f)
            .Expecting({"MapNextBt.png", "OkBt.png", "CancelBt.png"}),
        // The growing boxes' growth ends: the mode panel's 0.8 s (its close
        // comes live then), the sale box's 0.2 s (its Ok and Cancel come at
        // the end of the growth; the grid and the currency plates stay live
        // under it), a shop card's 0.15 s.
        ScreenState("HomeModePanelAtItsEnd", Screen::Home)
            .With(home)
            .Tapping({"MapBt.png"}, 0.8f)
            .Expecting(kModePanel),
        ScreenState("InventorySaleBoxAtItsGrowthEnd", Screen::Inventory)
            .At(2.0f)
            .Tapping({"WhiteGlove1Sao.png", "SellBt.png"}, 0.5f)
            .ThenWait(0.2f)
            .Expecting(With(kInventoryGrid, kBox)),
        // The sale box answered by Cancel shrinks over 0.1 s: its Ok and
        // Cancel are held from the tap, the grid and plates live under it.
        ScreenState("InventorySaleBoxAtItsShrinkEnd", Screen::Inventory)
            .At(2.0f)
            .Tapping({"WhiteGlove1Sao.png", "SellBt.png", "CancelBt.png"}, 0.5f)
            .ThenWait(0.1f)
            .Expecting(kInventory),
        ScreenState("ShopHonorCardAtItsGrowthEnd", Route::Shop(ShopTab::Honor))
            .At(1.0f)
            .Tapping({"BgItemShop.png"}, 0.15f)
            .Expecting(kShopCard),
    };
    // What is live before each end: only what the growing box leaves live
    // (the shop card's panel holds the cards and tabs from the tap, its Buy
    // and close come at the end of the widening).
    const std::map<std::string, std::vector<std::string>> beforeTheEnd = {
        {"HomeModePanelAtItsEnd", {"StoryBt.png", "FreeBt.png", "ArenaBt.png", "SurvivalBt.png", "TeamBt.png"}},
        {"InventorySaleBoxAtItsGrowthEnd",
         {"WhiteGlove1Sao.png", "WhiteArmor1Sao.png", "MoneyBar.png", "MoneyBar.png"}},
        {"ShopHonorCardAtItsGrowthEnd", {"CloseBt.png"}},
    };
    for (const ScreenState& state : around) {
        for (int frames = -3; frames <= 3; ++frames) {
            if (frames == 0) continue;
            ScreenState shifted = state.Shifted(frames);
            if (const auto before = beforeTheEnd.find(state.name); before != beforeTheEnd.end() && frames < 0)
                shifted.Expecting(before->second);
            states.push_back(std::move(shifted));
        }
    }
    for (const ScreenState& state : around) states.push_back(state);
    return states;
}

// The shop's experience item bought and its box answered, a pack refused by
// full stores, and the workshops' results: the craft's success and failure
// and the mix's made item, each shown and then the screen the sequence
// gives back.
std::vector<ScreenState> ItemScreenStates() {
    // The two star-1 items of a new game in the workshop: a White primary
    // and a White material of the same star at level 1 craft at 50 %, whose
    // roll draws 0 to 3 and succeeds on 0.
    const Pictures craft = With(kCraftSteps, {"BtCraftItem.png"});
    // Five White star-1 items mix at 35 %: the roll draws 0 to 4 and succeeds
    // on 0; the new item's grade is Green on a 1 of 0 to 2, its type a Glove
    // on a 5 of 0 to 5.
    const Pictures mix = With(kMixSteps, {"MixBtItem.png"});
    const std::vector<Draw> mixMade = {{0, 4, 0}, {0, 2, 1}, {0, 5, 5}};
    // The roll answered by `draw`, read `wait` after the craft's tap.
    const auto crafted = [craft](const char* name, int draw, float wait) {
        return ScreenState(name, Screen::Crafting)
            .With(Drawing(nullptr, {{0, 3, draw}}))
            .At(2.0f)
            .Tapping(craft, 0.5f)
            .ThenWait(wait);
    };
    const auto mixed = [mix, mixMade](const char* name, float wait) {
        return ScreenState(name, Screen::Mixing)
            .With(Drawing(FiveStarOneItems(), mixMade))
            .At(2.0f)
            .Tapping(mix, 0.5f)
            .ThenWait(wait);
    };
    return {
        // The first experience card (Bean, 3 gems) bought: the box growing,
        // grown, and answered by its Ok, the tabs and cards back once it has
        // shrunk (0.15 s).
        ScreenState("ShopExpBoughtBoxGrowing", Route::Shop(ShopTab::Exp))
            .At(1.0f)
            .Tapping({"BgItemShop.png", "BuyItemBt.png"}, 0.5f)
            .ThenWait(0.1f)
            .Expecting({"CloseBt.png"}),
        ScreenState("ShopExpBought", Route::Shop(ShopTab::Exp))
            .At(1.0f)
            .Tapping({"BgItemShop.png", "BuyItemBt.png"}, 0.5f)
            .Expecting(kCloseAndOk),
        ScreenState("ShopExpBoughtAnswered", Route::Shop(ShopTab::Exp))
            .At(1.0f)
            .Tapping({"BgItemShop.png", "BuyItemBt.png", "OkBt.png"}, 0.5f)
            .ThenWait(0.2f)
            // The bought card stays the chosen one.
            .Expecting(ShopTabFace("ExpShopClick.png", true, true)),
        // The god pack bought while both stores refuse: told, nothing paid
        // and no hero unlocked.
        ScreenState("ShopPackRefused", Route::Shop(ShopTab::Pack))
            .With(GodPackOnSale(50000))
            .At(1.0f)
            .Tapping({"BgItemShop.png", "BuyItemBt.png"}, 0.5f)
            .RefusedAtTheLastTap()
            .Expecting(kCloseAndOk),
        // The craft's outcome shows from 3.25 s after the tap: read just
        // before it, and its sequence gives the screen back at 6.75 s.
        crafted("CraftingSucceeded", 0, 3.2f).SettlingFor(3.0f).OnlyTheBackKey(),
        crafted("CraftingFailed", 1, 3.2f).SettlingFor(3.0f).OnlyTheBackKey(),
        crafted("CraftingAfterASuccess", 0, 6.8f)
            .Expecting({"CloseBt.png", "AllItemBt.png", "MixBt.png", "SelectCraftItem.png", "SelectCraftItem.png",
                        "BtCraftItem.png", "GreenGlove1Sao.png", "SelectItemBt.png"}),
        crafted("CraftingAfterAFailure", 1, 6.8f).Expecting(kCrafting),
        // The mix's outcome shows from 4.4 s after the tap, the made item
        // growing in the middle slot; its sequence gives the screen back at 5.9 s.
        mixed("MixingMadeAnItem", 4.35f).SettlingFor(2.2f).OnlyTheBackKey(),
        mixed("MixingAfterItMade", 5.95f)
            .Expecting({"CloseBt.png", "AllItemBt.png", "CraftBt.png", "ItemMenu1Click.png", "ItemMenu3Click.png",
                        "ItemMenu4Click.png", "GreenGlove2Sao.png", "ItemMixBt.png", "ItemMixBt.png", "ItemMixBt.png",
                        "ItemMixBt.png", "ItemMixBt.png", "SelectItemBt.png"}),
    };
}

// The team panel of the hero selection, equipping and taking off, wearing
// each kind of outfit piece, and a training mix that opens a transformation.
// Each state that stores also runs with both stores refusing.
std::vector<ScreenState> HeroScreenStates() {
    // The team mode with slots 1 to `filled` holding Hero, Rellan, Drasko and
    // Tavik in turn, the others empty, and `shown` the hero last used.
    const auto team = [](int filled, const char* shown) {
        return [filled, shown] {
            Mode(ModeTeam, shown)();
            const char* heroes[] = {"Hero", "Rellan", "Drasko", "Tavik"};
            for (int slot = 0; slot < 4; ++slot)
                engine::test::RunGameSql("UPDATE DataTeam SET Hero" + std::to_string(slot + 1) + "Name = '" +
                                         (slot < filled ? heroes[slot] : "Unknow") + "'");
        };
    };
    // The starter hero one point short of level 10, where its first higher
    // form opens, with a bean and a pack of beans in store.
    const auto nearLevelTen = [] {
        Mode(ModeNone)();
        engine::test::RunGameSql("UPDATE DataExp SET Number = 1 WHERE ExpImage IN ('BeanExp.png', 'PackBean.png')");
        engine::test::RunGameSql(
            "UPDATE DataHero SET HeroLv = 9, HeroExp = 999, HeroUpExp = 100, HeroTotalExp = 1000 WHERE HeroName = "
            "'Hero'");
    };
    // The customisation screen on the tab of `kind` (hair, the one it opens
    // on, "ShirtBt.png" or "PantBt.png"), the boxes tapped there: the forms,
    // the two other tabs, the six boxes of the page, the page arrow and the
    // chosen box's `action` are live. Each tap wears or takes off, and stores.
    const auto dressing = [](const char* name, const std::string& kind, std::vector<std::string> taps,
                             const char* action) {
        std::vector<std::string> live = {"CloseBt.png", "Vyx1Bt.png", "Vyx2Bt.png", "Vyx3Bt.png"};
        for (const char* tab : {"HairBt.png", "ShirtBt.png", "PantBt.png"})
            if (tab != kind) live.push_back(tab);
        live.insert(live.end(), 6, "BoxItem.png");
        live.push_back("TapRight.png");
        live.push_back(action);
        if (kind != "HairBt.png") taps.insert(taps.begin(), kind);
        return ScreenState(name, Screen::Customisation)
            .With(Mode(ModeNone))
            .At(2.0f)
            .Tapping(std::move(taps), 0.5f)
            .Storing()
            .Expecting(std::move(live));
    };
    const auto equipment = [](const Pictures& grid) {
        return With(With(With(kEquipmentDoors, {"UpgradeBt.png", "GloveSlot.png", "ArmorSlot.png", "BootSlot.png",
                                                "GlimsorSlot.png", "EarringSlot.png", "KiMeterSlot.png"}),
                         grid),
                    kMoneyBars);
    };
    const auto selection = [](const Pictures& page, const Pictures& frames) {
        return With(With(With({"CloseBt.png"}, page), kMoneyBars), frames);
    };
    std::vector<ScreenState> states = {
        // The team panel: the four slots empty and every frame live, Select
        // offered for the hero last used.
        ScreenState("HeroSelectionTeamSlotsEmpty", Screen::HeroSelection)
            .With(team(0, "Hero"))
            .At(2.3f)
            .Storing()
            .Expecting(selection({"SelectedHero.png", "TapRight.png"}, kHeroSelectionFrames)),
        // An empty third slot picked: the frames of the empty slots are held,
        // the picked one with them, and the small remove sign stands on it.
        ScreenState("HeroSelectionTeamEmptySlotPicked", Screen::HeroSelection)
            .With(team(0, "Hero"))
            .At(2.0f)
            .Tapping({"BgHeroSelect.png#2"}, 0.5f)
            .Storing()
            .Expecting(selection({"SelectedHero.png", "TapRight.png"}, {"RemoveBt.png"})),
        // Filling: Hero and Rellan put in the first two slots, Drasko shown.
        ScreenState("HeroSelectionTeamFilling", Screen::HeroSelection)
            .With(team(0, "Hero"))
            .At(2.3f)
            .Tapping({"SelectedHero.png", "TapRight.png", "SelectedHero.png", "TapRight.png"}, 0.5f)
            .Storing()
            .Expecting(selection({"SelectedHero.png", "TapLeft.png", "TapRight.png"}, kHeroSelectionFrames)),
        // Three slots full and Tavik shown: his Select fills the last and brings Fight.
        ScreenState("HeroSelectionTeamLastSlot", Screen::HeroSelection)
            .With(team(3, "Tavik"))
            .At(2.3f)
            .Storing()
            .Expecting(selection({"SelectedHero.png", "TapLeft.png", "TapRight.png"}, kHeroSelectionFrames)),
        // The four slots full: Fight leads on to the team maps.
        ScreenState("HeroSelectionTeamFull", Screen::HeroSelection)
            .With(team(4, "Hero"))
            .At(2.3f)
            .HoldingAFinger()
            .Expecting(selection({"FightBt.png", "TapRight.png"}, kHeroSelectionFrames)),
        // Rellan taken out of the second slot by its remove sign: its frame is
        // held, Fight is gone, and the hero shown, in the first slot, is offered Remove.
        ScreenState("HeroSelectionTeamHeroRemoved", Screen::HeroSelection)
            .With(team(4, "Hero"))
            .At(2.3f)
            .Tapping({"BgHeroSelect.png#1", "RemoveBt.png"}, 0.5f)
            .Storing()
            .Expecting(selection({"TapRight.png"},
                                 {"BgHeroSelect.png", "BgHeroSelect.png", "BgHeroSelect.png", "RemoveBt.png"})),
        // The equipment: the armour chosen in the grid, Equip on its box (the
        // box itself held); then the glove put on and taken off again, the
        // glove back in the grid and neither Equip nor Remove showing.
        ScreenState("EquipmentArmourChosen", Screen::Equipment)
            .With(Mode(ModeNone))
            .At(2.0f)
            .Tapping({"WhiteArmor1Sao.png"}, 0.5f)
            .Storing()
            .Expecting(equipment({"WhiteGlove1Sao.png", "EquipItem.png"})),
        ScreenState("EquipmentTakenOff", Screen::Equipment)
            .With(Mode(ModeNone))
            .At(2.0f)
            .Tapping({"EquipItem.png", "DropItem.png"}, 0.5f)
            .Expecting(equipment({"WhiteGlove1Sao.png", "WhiteArmor1Sao.png"})),
        // The outfit: a shirt chosen and worn, a hair piece worn, and the
        // trousers the base form wears from the start, taken off.
        dressing("CustomisationShirtChosen", "ShirtBt.png", {"BoxItem.png"}, "EquipItemEdit.png"),
        dressing("CustomisationShirtWorn", "ShirtBt.png", {"BoxItem.png", "EquipItemEdit.png"}, "DropItemEdit.png"),
        dressing("CustomisationHairWorn", "HairBt.png", {"BoxItem.png", "EquipItemEdit.png"}, "DropItemEdit.png"),
        dressing("CustomisationPantsWorn", "PantBt.png", {"BoxItem.png"}, "DropItemEdit.png"),
        dressing("CustomisationPantsTakenOff", "PantBt.png", {"BoxItem.png", "DropItemEdit.png"}, "EquipItemEdit.png"),
        // Training: a bean and a pack of beans in the slots take the hero
        // from level 9 to 11; the mix stores it and opens the first higher form.
        ScreenState("TrainingReadyToMixPastLevelTen", Screen::Training)
            .With(nearLevelTen)
            .At(2.0f)
            .Tapping({"BeanExp.png", "SelectItemBt.png", "PackBean.png", "SelectItemBt.png"}, 0.5f)
            .Storing()
            .Expecting({"CloseBt.png", "ExpSlots.png", "ExpSlots.png", "BeanExp.png", "PackBean.png", "LargeBean.png",
                        "Lumaflask.png", "ScaleWalter.png", "EnergyExtractor.png", "MixBtItem.png", "MoneyBar.png",
                        "MoneyBar.png"}),
        ScreenState("TrainingMixingPastLevelTen", Screen::Training)
            .With(nearLevelTen)
            .At(2.0f)
            .Tapping({"BeanExp.png", "SelectItemBt.png", "PackBean.png", "SelectItemBt.png", "MixBtItem.png"}, 0.4f)
            .Expecting({"CloseBt.png", "MoneyBar.png", "MoneyBar.png"}),
    };
    const size_t count = states.size();
    for (size_t i = 0; i < count; ++i)
        if (states[i].storing) states.push_back(states[i].Refusing());
    return states;
}

// The boxes' growth and shrink ends, three frames before to three after:
// what a growing box holds until it has grown, what a shrinking one holds
// from its closing tap, and what comes live again once it is gone.
std::vector<ScreenState> BoxEndStates() {
    struct End {
        ScreenState atTheEnd;
        // What is live before the end; nothing: only the back key.
        std::vector<std::string> before;
        // What is live after the end, where it differs from the end's frame.
        std::optional<std::vector<std::string>> after = std::nullopt;
    };
    const auto storyWon = WithSql(
        Settings({{kUserModeGame, ModeStory}, {kUserWinStar, 3}, {kUserLastStoryMap, 1}}, {{kUserLastHero, "Hero"}}),
        "UPDATE DataHero SET HeroLv = 10 WHERE HeroName = 'Hero'");
    const auto chapterEnd = Drawing(
        Settings({{kUserModeGame, ModeStory}, {kUserWinStar, 3}, {kUserLastStoryMap, 15}}, {{kUserLastHero, "Hero"}}),
        {{0, 2, 1}});
    // A shortage box opened by `taps` over a screen where `under` stays live:
    // it grows over `growth` and then offers Ok and Cancel; Cancel shrinks it
    // over `shrink` and leaves `back` live.
    // Where `growing` is given, it is live while the box grows instead.
    const auto shortage = [](const std::string& name, Screen screen, std::function<void()> setUp, const Pictures& taps,
                             float growth, float shrink, const Pictures& under, const Pictures& back,
                             std::optional<Pictures> growing = std::nullopt) {
        return std::array<End, 2>{End{ScreenState(name + "AtItsGrowthEnd", screen)
                                          .With(setUp)
                                          .At(2.0f)
                                          .Tapping(taps, 0.5f)
                                          .ThenWait(growth)
                                          .Expecting(With(under, kBox)),
                                      growing.value_or(under)},
                                  End{ScreenState(name + "AtItsShrinkEnd", screen)
                                          .With(setUp)
                                          .At(2.0f)
                                          .Tapping(With(taps, {"CancelBt.png"}), 0.5f)
                                          .ThenWait(shrink)
                                          .Expecting(back),
                                      back}};
    };
    // The honors tab once its first card was chosen: that card shows its chosen look.
    const Pictures shopHonorTab = ShopTabFace("HonorShopClick.png", true, true);
    const Pictures shopItemTab = ShopTabFace("ItemShopClick.png", true, true);
    const auto noBean = WithSql(Mode(ModeNone), "UPDATE DataExp SET Number = 0 WHERE ExpName = 'Bean'");
    const Pictures training =
        With(With({"CloseBt.png"}, Pictures(5, "ExpSlots.png")), With(kTrainingItems, kMoneyBars));
    const Pictures craft = With(kCraftSteps, {"BtCraftItem.png"});
    const Pictures mix = With(kMixSteps, {"MixBtItem.png"});
    const Pictures mixing =
        With(With(With({"CloseBt.png", "AllItemBt.png", "CraftBt.png"}, kStarOptions), kMixSlots), {"MixBtItem.png"});
    const End ends[] = {
        // The team map's fee box grows over 0.3 s with the map's buttons off,
        // then shows Ok and Cancel; Cancel shrinks it over 0.15 s, and only
        // its end gives the map's buttons back.
        {ScreenState("TeamMapFeeBoxAtItsGrowthEnd", Screen::TeamMap)
             .With(Mode(ModeTeam))
             .At(2.0f)
             .Tapping({"MapTeamFight.png"}, 0.3f)
             .Expecting(kBox),
         {}},
        {ScreenState("TeamMapFeeBoxAtItsShrinkEnd", Screen::TeamMap)
             .With(Mode(ModeTeam))
             .At(2.0f)
             .Tapping({"MapTeamFight.png", "CancelBt.png"}, 0.5f)
             .ThenWait(0.15f)
             .Expecting(kTeamMap),
         {}},
        // The result's random box: its panel unfolds over 0.15 s from the
        // sequence's end at 3.0 s, Close held, and only then offers the box;
        // after the draw it folds over 0.15 s with Close given back at once.
        {ScreenState("ResultRandomBoxAtItsUnfoldEnd", Screen::Result)
             .With(chapterEnd)
             .At(3.15f)
             .Expecting({"RandomItem.png"}),
         {}},
        {ScreenState("ResultRandomBoxAtItsFoldEnd", Screen::Result)
             .With(chapterEnd)
             .At(3.3f)
             .Tapping({"RandomItem.png"}, 4.75f)
             .Expecting({"CloseBt.png"}),
         {"CloseBt.png"}},
        // The new-skill box grows over 0.3 s from 3.0 s, then offers Ok;
        // Ok shrinks it over 0.15 s. Close answers throughout.
        {ScreenState("ResultNewSkillBoxAtItsGrowthEnd", Screen::Result).With(storyWon).At(3.3f).Expecting(kCloseAndOk),
         {"CloseBt.png"}},
        {ScreenState("ResultNewSkillBoxAtItsShrinkEnd", Screen::Result)
             .With(storyWon)
             .At(4.0f)
             .Tapping({"OkBt.png"}, 0.15f)
             .Expecting({"CloseBt.png"}),
         {"CloseBt.png"}},
        // A shop card's close, and the drawn item's, narrow it over 0.15 s
        // with its buttons held and the tabs and cards given back from the tap.
        {ScreenState("ShopHonorCardAtItsShrinkEnd", Route::Shop(ShopTab::Honor))
             .At(1.0f)
             .Tapping({"BgItemShop.png", "CloseBt.png#1"}, 0.5f)
             .ThenWait(0.15f)
             .Expecting(shopHonorTab),
         shopHonorTab},
        {ScreenState("ShopDrawnItemAtItsShrinkEnd", Route::Shop(ShopTab::Item))
             .At(1.0f)
             // Every step waits as long as the draw takes to show its item.
             .Tapping({"BgItemShop.png", "BuyItemBt.png", "OkBt.png", "RandomItem.png", "CloseBt.png#1"}, 5.9f)
             .ThenWait(0.15f)
             .Expecting(shopItemTab),
         shopItemTab},
        // The shop's item box, opened by the purchase notice's Ok, unfolds
        // over 0.15 s with the shop held, Close too, then offers the box.
        {ScreenState("ShopItemBoxAtItsUnfoldEnd", Route::Shop(ShopTab::Item))
             .At(1.0f)
             .Tapping({"BgItemShop.png", "BuyItemBt.png", "OkBt.png"}, 0.5f)
             .ThenWait(0.15f)
             .Expecting({"RandomItem.png"}),
         {}},
        // The shop's purchase notice grows over 0.3 s, then offers Ok; Ok
        // gives the shop back and shrinks it over 0.15 s.
        {ScreenState("ShopPurchaseNoticeAtItsGrowthEnd", Route::Shop(ShopTab::Honor))
             .At(1.0f)
             .Tapping({"BgItemShop.png", "BuyItemBt.png"}, 0.5f)
             .ThenWait(0.3f)
             .Expecting(kCloseAndOk),
         {"CloseBt.png"}},
        {ScreenState("ShopPurchaseNoticeAtItsShrinkEnd", Route::Shop(ShopTab::Honor))
             .At(1.0f)
             .Tapping({"BgItemShop.png", "BuyItemBt.png", "OkBt.png"}, 0.5f)
             .ThenWait(0.15f)
             .Expecting(shopHonorTab),
         shopHonorTab},
        // The home menu's rate request: Cancel gives the menu back in its
        // call and shrinks the box over 0.15 s.
        {ScreenState("HomeRateRequestAtItsShrinkEnd", Screen::Home)
             .With(Settings({{kUserReward, 0}, {kUserVote, 1}}, {{kUserDayOffer, kToday}}))
             .Tapping({"CancelBt.png"}, 0.15f)
             .Expecting(kHomeMenu),
         kHomeMenu},
        // Hero selection's shortage (Rellan, 1800 honors, with 1799): the box
        // holds the screen from the tap and grows over 0.3 s.
        {ScreenState("HeroSelectionShortageBoxAtItsGrowthEnd", Screen::HeroSelection)
             .With(Paying(OnlyTheStarterHero(), 149, 1799))
             .At(2.0f)
             .Tapping({"TapRight.png", "UnlockHero.png", "CostButton.png#1"}, 0.6f)
             .ThenWait(0.3f)
             .Expecting(kBox),
         {}},
        // Training's out-of-stock box (no bean left): the item's tap holds the
        // screen but the items out of stock (the bean held by its own tap) and
        // grows the box over 0.3 s; Cancel shrinks it over 0.15 s and gives
        // the screen back in its call, the slots on, the bean still off.
        {ScreenState("TrainingOutOfStockBoxAtItsGrowthEnd", Screen::Training)
             .With(noBean)
             .At(2.0f)
             .Tapping({"BeanExp.png"}, 0.3f)
             .Expecting(With(kTrainingItems, {"OkBt.png", "CancelBt.png"})),
         kTrainingItems},
        {ScreenState("TrainingOutOfStockBoxAtItsShrinkEnd", Screen::Training)
             .With(noBean)
             .At(2.0f)
             .Tapping({"BeanExp.png", "CancelBt.png"}, 0.5f)
             .ThenWait(0.15f)
             .Expecting(training),
         training},
        // The free map's lock message: a locked dot's tap holds the dots and
        // grows the box over 0.3 s; Ok shrinks it over 0.15 s.
        {ScreenState("FreeMapLockMessageAtItsGrowthEnd", Screen::FreeMap)
             .With(Mode(ModeFree))
             .SettlingFor(2.5f)
             .At(2.0f)
             .Tapping({"LockDot.png"}, 0.3f)
             .Expecting({"CloseBt.png", "MapNextBt.png", "OkBt.png"}),
         {"CloseBt.png", "MapNextBt.png"}},
        {ScreenState("FreeMapLockMessageAtItsShrinkEnd", Screen::FreeMap)
             .With(Mode(ModeFree))
             .SettlingFor(2.5f)
             .At(2.0f)
             .Tapping({"LockDot.png", "OkBt.png"}, 0.5f)
             .ThenWait(0.15f)
             .Expecting(kFreeMap),
         kFreeMap},
        // The arena's card: the pop-up grows over 0.2 s with the cards and
        // Close held, then shows its Close and Fight, Fight still flat and
        // widening over 0.12 s (out of a finger's reach at the end's frame);
        // its close gives the cards back in its call and shrinks it over 0.2 s.
        {ScreenState("ArenaMapCardAtItsGrowthEnd", Screen::ArenaMap)
             .With(Mode(ModeArena))
             .At(4.0f)
             .Tapping({"MapArena1.png"}, 0.2f)
             .Expecting({"CloseBt.png"}),
         {},
         std::vector<std::string>{"CloseBt.png", "MapFightBt.png"}},
        {ScreenState("ArenaMapCardAtItsShrinkEnd", Screen::ArenaMap)
             .With(Mode(ModeArena))
             .At(4.0f)
             .Tapping({"MapArena1.png", "CloseBt.png#1"}, 0.5f)
             .ThenWait(0.2f)
             .Expecting(kArenaMap),
         kArenaMap},
        // The daily bonus's gem pop-up grows over 0.3 s from Collect, then
        // offers its Ok, which closes it at once and gives the menu back.
        {ScreenState("HomeDailyBonusGemsAtTheirGrowthEnd", Screen::Home)
             .With(Settings({{kUserReward, 1}}, {{kUserDayOffer, kToday}}))
             .At(5.0f)
             .Tapping({"Collect.png"}, 0.3f)
             .Expecting({"OkBt.png"}),
         {}},
    };
    const std::array<End, 2> shortages[] = {
        // The skills screen's honors shortage (99 for a price of 100): its box
        // grows over 0.3 s, then shows Ok and Cancel; Cancel shrinks it over
        // 0.15 s. The screen's buttons keep their state under it.
        shortage("SkillsShortageBox", Screen::Skills, Paying(Mode(ModeNone), 9, 99),
                 {"UpgradeSkill.png", "CostButton.png#1"}, 0.3f, 0.15f, kSkills, kSkills),
        // The equipment screen's honors shortage (111 for the glove's 112):
        // the payment closes the preview and opens the box, which grows over
        // 0.3 s and shrinks over 0.15 s over the screen's live buttons.
        shortage("EquipmentShortageBox", Screen::Equipment, Paying(Mode(ModeNone), 10, 111),
                 {"EquipItem.png", "UpgradeBt.png", "BlankBt.png#1"}, 0.3f, 0.15f, kEquipmentGloveWorn,
                 kEquipmentGloveWorn),
        // The customisation screen's shortage ("Blue Gold", 800 honors, with
        // 799): its box pops in over 0.2 s with Close still working, and
        // holds Close from the end of its pop-in; Cancel gives Close back at
        // once and pops the box out over 0.1 s.
        shortage("CustomisationShortageBox", Screen::Customisation, Paying(Mode(ModeNone), 0, 799),
                 {"BoxItem.png#1", "UnlockHeroBt.png"}, 0.2f, 0.1f, kCustomisationBody, kCustomisation, kCustomisation),
        // The workshop's honors shortage (none held): crafting's and mixing's
        // boxes hold the screen from the tap (but mixing's star options),
        // grow over 0.2 s, and Cancel gives the screen back in its call and
        // shrinks them over 0.1 s.
        shortage("CraftingShortageBox", Screen::Crafting, Paying(nullptr, 0, 0), craft, 0.2f, 0.1f, {}, kCrafting),
        shortage("MixingShortageBox", Screen::Mixing, Paying(FiveStarOneItems(), 0, 0), mix, 0.2f, 0.1f, kStarOptions,
                 mixing),
    };
    std::vector<End> all(std::begin(ends), std::end(ends));
    for (const std::array<End, 2>& pair : shortages) all.insert(all.end(), pair.begin(), pair.end());
    std::vector<ScreenState> states;
    for (const End& end : all) {
        for (int frames = -3; frames <= 3; ++frames) {
            ScreenState shifted = frames == 0 ? end.atTheEnd : end.atTheEnd.Shifted(frames);
            if (frames < 0) {
                shifted.Expecting(end.before);
                if (end.before.empty()) shifted.OnlyTheBackKey();
            }
            if (frames > 0 && end.after) shifted.Expecting(*end.after);
            states.push_back(std::move(shifted));
        }
    }
    return states;
}

// What a purse holds for a price: exactly the price, or `less` short of it.
using Purse = std::function<std::function<void()>(int less)>;

// `gems` and `honors` in hand, each one fewer when short; a price in one
// currency holds none of the other either way.
Purse Price(std::function<void()> then, int gems, int honors) {
    return [then = std::move(then), gems, honors](int less) {
        return Paying(then, gems > 0 ? gems - less : 0, honors > 0 ? honors - less : 0);
    };
}

// The state with exactly its price in hand, named `name` + `atItsPrice`,
// where the button showing `paying` pays, and one short of it, named `name` +
// "OneShort", where it does not ("": no button of the state pays).
std::array<ScreenState, 2> PricePair(const std::string& name, const ScreenState& state, const Purse& purse,
                                     const char* paying, const char* atItsPrice = "AtItsPrice") {
    std::array<ScreenState, 2> pair = {state, state};
    pair[0].name = name + atItsPrice;
    pair[0].With(purse(0)).PaidBy(paying);
    pair[1].name = name + "OneShort";
    pair[1].With(purse(1)).PaidBy(paying, true);
    return pair;
}

// The prices of the Parts, each in hand and one short: the shop's cards, an
// item's upgrade, an outfit piece, a skill, a hero for sale, the team map's
// and the boss's fees, and the workshops' craft and mix.
std::vector<ScreenState> PriceStates() {
    const auto card = [](ShopTab tab) {
        return ScreenState("", Route::Shop(tab)).At(1.0f).Tapping({"BgItemShop.png"}, 0.5f).Expecting(kShopCard);
    };
    const auto piece = [](const char* box) {
        return ScreenState("", Screen::Customisation)
            .At(2.0f)
            .Tapping({box}, 0.5f)
            .LiveWhileItsBoxOpens("CloseBt.png")
            .Expecting(kCustomisationPiece);
    };
    const std::array<ScreenState, 2> pairs[] = {
        // Honors card 1 costs 50 gems; item box 1 costs 500 honors; the god
        // pack 1500 gems, on sale while both god heroes are locked and the
        // seventh map is open.
        PricePair("ShopHonorCard", card(ShopTab::Honor), Price(nullptr, 50, 50), "BuyItemBt.png"),
        PricePair("ShopItemCard", card(ShopTab::Item), Price(nullptr, 500, 500), "BuyItemBt.png"),
        PricePair(
            "ShopPackCard", card(ShopTab::Pack), [](int less) { return GodPackOnSale(1500 - less); }, "BuyItemBt.png"),
        // The item upgrade: the glove chosen at the start (star 1, White,
        // level 1) costs 10 x 1.25 x 1.0 x 1 + 100 = 112 honors, or 11 gems.
        PricePair("EquipmentUpgrade",
                  ScreenState("", Screen::Equipment)
                      .At(2.0f)
                      .Tapping({"EquipItem.png", "UpgradeBt.png"}, 0.5f)
                      .Expecting(kEquipmentUpgrade),
                  Price(Mode(ModeNone), 11, 112), "BlankBt.png"),
        // An outfit piece: "Blue Gold" (the second hair box) is 800 honors,
        // "Vyx4 Hair" (the fifth) 80 gems.
        PricePair("CustomisationHonorPiece", piece("BoxItem.png#1"), Price(Mode(ModeNone), 0, 800), "UnlockHeroBt.png"),
        PricePair("CustomisationGemPiece", piece("BoxItem.png#4"), Price(Mode(ModeNone), 80, 0), "UnlockHeroBt.png"),
        // The first skill row, "Ki Blast" at level 1: 100 honors, or 10 gems.
        PricePair("SkillsPriceBox",
                  ScreenState("", Screen::Skills).At(2.0f).Tapping({"UpgradeSkill.png"}, 0.5f).Expecting(kSkills),
                  Price(Mode(ModeNone), 10, 100), "CostButton.png"),
        // A hero for sale: the starter hero owned, every other locked, and
        // the map that puts Rellan on sale open. Rellan costs 150 gems or
        // 1800 honors.
        PricePair(
            "HeroSelectionUnlock",
            ScreenState("", Screen::HeroSelection)
                .At(2.0f)
                .Tapping({"TapRight.png", "UnlockHero.png"}, 0.6f)
                .Expecting(With({"CloseBt.png", "TapLeft.png", "TapRight.png", "CostButton.png", "CostButton.png"},
                                kMoneyBars)),
            Price(OnlyTheStarterHero(), 150, 1800), "CostButton.png"),
        // The team map's fee is its row's; the first boss's is 1500 honors,
        // paid by Fight once Select has filled the slot (a tap further).
        PricePair(
            "TeamMapFeeBox",
            ScreenState("", Screen::TeamMap).At(2.0f).Tapping({"MapTeamFight.png"}, 0.5f).Expecting(kBox),
            [](int less) {
                return Holding(Mode(ModeTeam), "SELECT Money FROM DataMapTeam ORDER BY rowid LIMIT 1", -less);
            },
            "OkBt.png", "AtTheFee"),
        PricePair("HeroSelectionBossFee",
                  ScreenState("", Screen::HeroSelection)
                      .At(2.5f)
                      .Expecting(With({"CloseBt.png", "SelectedHero.png", "TapRight.png"}, kMoneyBars)),
                  Price(Mode(ModeBoss1), 0, 1500), ""),
        // The workshops ready to pay: the glove and the armour (White, star 1,
        // level 1) craft for 140 honors; five White star-1 items mix, on
        // the first star option, for 100.
        PricePair("CraftingReadyToCraft",
                  ScreenState("", Screen::Crafting).At(2.0f).Tapping(kCraftSteps, 0.5f).Expecting(kCrafting),
                  Price(nullptr, 0, 140), "BtCraftItem.png"),
        PricePair("MixingReadyToMix",
                  ScreenState("", Screen::Mixing)
                      .At(2.0f)
                      .Tapping(kMixSteps, 0.5f)
                      .Expecting(With(With({"CloseBt.png", "AllItemBt.png", "CraftBt.png"}, kStarOptions),
                                      With(kMixSlots, {"MixBtItem.png"}))),
                  Price(FiveStarOneItems(), 0, 100), "MixBtItem.png"),
    };
    std::vector<ScreenState> states;
    for (const std::array<ScreenState, 2>& pair : pairs) states.insert(states.end(), pair.begin(), pair.end());
    return states;
}

// The states the hunts at awkward instants found unheld: the team map's box
// reopening after its Ok (after a shortage, and after a refused fee), the
// boss map's shortage box, and a battle whose outcome cannot be stored.
std::vector<ScreenState> ReopeningAndRefusedStates() {
    const auto fee = [](int less) {
        return Holding(Mode(ModeTeam), "SELECT Money FROM DataMapTeam ORDER BY rowid LIMIT 1", -less);
    };
    return {
        // The fee box's Ok closes it and reopens it 0.3 s later as the
        // shortage; 0.2 s in, the map is live, and an arrow turns the page
        // the box was about. A refused fee is told in the open box at once:
        // 0.2 s in, its Ok is all that answers.
        ScreenState("TeamMapReopeningAfterAShortOk", Screen::TeamMap)
            .With(fee(1))
            .At(2.0f)
            .Tapping({"MapTeamFight.png", "OkBt.png"}, 0.5f)
            .ThenWait(0.2f)
            .TurningThePageWith({"TapRight.png", "TapLeft.png"})
            .Expecting(kTeamMap),
        ScreenState("TeamMapReopeningAfterARefusedOk", Screen::TeamMap)
            .With(fee(0))
            .At(2.0f)
            .Tapping({"MapTeamFight.png", "OkBt.png"}, 0.5f)
            .ThenWait(0.2f)
            .RefusedAtTheLastTap(true)
            .TurningThePageWith({"TapRight.png", "TapLeft.png"})
            .Expecting({"OkBt.png"}),
        // The first boss's fee is 1500 honors: with one fewer, Fight opens
        // the map's own shortage box.
        ScreenState("BossMapShortageBox", Screen::BossMap)
            .With(Paying(Mode(ModeBoss1), 0, 1499))
            .At(2.0f)
            .Tapping({"FightBt.png"}, 0.5f)
            .Expecting(kCloseAndOk),
        // The free battle won (its one enemy felled at a blow) with both
        // stores refusing from its start on: the win cannot be stored, and
        // the game goes home with the not-saved notice, to the menu's main
        // face, where the visit's sales offer comes.
        ScreenState("FreeBattleWonWithTheStoresFull", Screen::Battle)
            .With(Strong(Mode(ModeFree)))
            .RealTime()
            .At(2.5f)
            .Tapping({"refuse", "drag:260,204,330,204:3", "F.png", "F.png", "F.png", "F.png", "F.png", "F.png"}, 0.4f)
            .ThenWait(20.0f)
            .RefusedAtTheLastTap()
            .ThenLiveOneOf(kHomeFaces)
            .Expecting({"MapNextBt.png", "OkBt.png", "CancelBt.png"}),
    };
}

// The names in MakeStates' sets of rows that name no row: a renamed row
// must not drop out of its set without a word.
std::vector<std::string>& UnknownRows() {
    static std::vector<std::string> unknown;
    return unknown;
}

// The faces each screen rests on once its boxes are answered, whatever the
// taps chose: one of them must answer in full. Only what stays on every
// page, tab and selection is named (a grid's items, a page's arrows and the
// chosen tab change with the taps).
const std::map<Screen, std::vector<Pictures>>& RestingFaces() {
    static const std::map<Screen, std::vector<Pictures>> faces = [] {
        std::vector<Pictures> shop;
        for (const std::string& tab : kShopTabs) shop.push_back(ShopTabFace(tab.c_str(), false));
        // The customisation screen: the forms but the one chosen, the tabs
        // but the one open, and a box of the page.
        std::vector<Pictures> customisation;
        const Pictures forms = {"Vyx1Bt.png", "Vyx2Bt.png", "Vyx3Bt.png"};
        const Pictures tabs = {"HairBt.png", "ShirtBt.png", "PantBt.png"};
        for (size_t chosen = 0; chosen <= forms.size(); ++chosen) {
            for (size_t open = 0; open < tabs.size(); ++open) {
                Pictures face = {"CloseBt.png"};
                for (size_t f = 0; f < forms.size(); ++f)
                    if (f != chosen) face.push_back(forms[f]);
                for (size_t t = 0; t < tabs.size(); ++t)
                    if (t != open) face.push_back(tabs[t]);
                face.push_back("BoxItem.png");
                customisation.push_back(std::move(face));
            }
        }
        return std::map<Screen, std::vector<Pictures>>{
            {Screen::Home, kHomeFaces},
            {Screen::StoryMap, {{"CloseBt.png", "FightBt.png"}}},
            {Screen::BossMap, {{"CloseBt.png", "FightBt.png"}}},
            {Screen::FreeMap, {{"CloseBt.png", "MapNextBt.png"}, {"CloseBt.png", "MapBackBt.png"}}},
            {Screen::ArenaMap, {kArenaMap}},
            // The team map's first page, or a later one (its cards may be locked).
            {Screen::TeamMap, {{"CloseBt.png", "MapTeamFight.png"}, {"CloseBt.png", "TapLeft.png"}}},
            {Screen::HeroSelection, {With({"CloseBt.png"}, kMoneyBars)}},
            {Screen::Equipment, {With(kEquipmentDoors, kMoneyBars)}},
            {Screen::Training,
             {With(With({"CloseBt.png"}, Pictures(kTrainingItems.begin() + 1, kTrainingItems.end())), kMoneyBars)}},
            {Screen::Skills, {With({"CloseBt.png", "TapDownBt.png"}, kMoneyBars)}},
            {Screen::Customisation, customisation},
            {Screen::Inventory,
             {With({"CloseBt.png", "CraftBt.png", "MixBt.png", "SellBt.png", "ClearItemBt.png"}, kMoneyBars)}},
            // The workshops' doors and commit (a filled slot shows its item).
            {Screen::Crafting, {{"CloseBt.png", "AllItemBt.png", "MixBt.png", "BtCraftItem.png"}}},
            {Screen::Mixing, {{"CloseBt.png", "AllItemBt.png", "CraftBt.png"}}},
            {Screen::Shop, shop},
            // A battle's pause button (its attack comes and goes with the fight).
            {Screen::Battle, {{"PauseBt.png"}}},
            {Screen::TeamBattle, {{"PauseBt.png"}}},
            {Screen::Result, {{"CloseBt.png"}}},
        };
    }();
    return faces;
}

std::vector<ScreenState> MakeStates() {
    const auto home = Settings({{kUserReward, 0}}, {{kUserDayOffer, kToday}});
    std::vector<ScreenState> states = {
        // The home menu: after its entrance, in it, with the mode panel open
        // and growing, with the daily bonus, the sales offer and the rate
        // request showing, and on a new game's first tutorial step.
        // The first screen, over a played game: its bar runs, then the home menu.
        ScreenState("FirstScreen", Screen::Loading).At(1.0f).OnlyTheBackKey(),
        ScreenState("HomeAfterItsEntrance", Screen::Home).With(home).Expecting(kHomeMenu),
        ScreenState("HomeDuringItsEntrance", Screen::Home).With(home).At(1.2f).OnlyTheBackKey(),
        ScreenState("HomeModePanel", Screen::Home).With(home).Tapping({"MapBt.png"}).Expecting(kModePanel),
        // The face's buttons do not answer while they slide away (0.4 s); the
        // mode buttons grow from 0.3 s to 0.7 s.
        ScreenState("HomeModePanelGrowing", Screen::Home)
            .With(home)
            .Tapping({"MapBt.png"}, 0.45f)
            .Expecting(kModeButtons),
        ScreenState("HomeDailyBonus", Screen::Home)
            .With(Settings({{kUserReward, 1}}, {{kUserDayOffer, kToday}}))
            .At(5.0f)
            .Expecting({"Collect.png"}),
        ScreenState("HomeSalesOffer", Screen::Home)
            .With(Settings({{kUserReward, 0}, {kUserSalesOffer, 1}}))
            .Expecting({"MapNextBt.png", "OkBt.png", "CancelBt.png"}),
        ScreenState("HomeRateRequest", Screen::Home)
            .With(Settings({{kUserReward, 0}, {kUserVote, 1}}, {{kUserDayOffer, kToday}}))
            .Expecting(kBox),
        ScreenState("HomeFirstTutorialStep", Screen::Home)
            .With(Settings({{kUserReward, 0}, {kUserTutorial, MainTutorialStep::HomeStory}}, {{kUserDayOffer, kToday}}))
            .At(6.0f)
            .Expecting({"MapBt.png"}),
        // The maps, after their entrances and with their boxes open.
        ScreenState("StoryMap", Screen::StoryMap)
            .With(Mode(ModeStory))
            .At(2.0f)
            .Expecting({"CloseBt.png", "MapGuard.png", "FightBt.png"}),
        ScreenState("StoryMapEntrance", Screen::StoryMap)
            .With(Mode(ModeStory))
            .At(0.3f)
            .Expecting({"CloseBt.png", "MapGuard.png"}),
        ScreenState("BossMap", Screen::BossMap)
            .With(Mode(ModeBoss1))
            .At(2.0f)
            .Expecting({"CloseBt.png", "TapRight.png", "FightBt.png"}),
        ScreenState("BossMapPageSwitch", Screen::BossMap)
            .With(Mode(ModeBoss1))
            .At(2.0f)
            .Tapping({"TapRight.png"}, 0.1f)
            .Expecting({"CloseBt.png"}),
        ScreenState("BossMapLockedPage", Screen::BossMap)
            .With(WithSql(Mode(ModeBoss1), "UPDATE DataMap SET MapUnlock = 'No' WHERE ID = 31"))
            .At(2.0f)
            .Tapping({"FightBt.png"}, 0.1f)
            .Expecting({"CloseBt.png"}),
        ScreenState("FreeMap", Screen::FreeMap).With(Mode(ModeFree)).SettlingFor(2.5f).At(2.0f).Expecting(kFreeMap),
        ScreenState("FreeMapLockMessage", Screen::FreeMap)
            .With(Mode(ModeFree))
            .SettlingFor(2.5f)
            .At(2.0f)
            .Tapping({"LockDot.png"}, 0.5f)
            .Expecting({"CloseBt.png", "MapNextBt.png", "OkBt.png"}),
        ScreenState("FreeMapChapterSwitch", Screen::FreeMap)
            .With(Mode(ModeFree))
            .SettlingFor(2.5f)
            .At(2.0f)
            .Tapping({"MapNextBt.png"}, 0.1f)
            .Expecting({"CloseBt.png"}),
        ScreenState("FreeMapDetail", Screen::FreeMap)
            .With(Mode(ModeFree))
            .SettlingFor(2.5f)
            .At(2.0f)
            .Tapping({"SelectDot.png"}, 0.5f)
            .Expecting({"CloseBt.png", "MapNextBt.png", "CloseBt.png", "MapFightBt.png"}),
        ScreenState("ArenaMap", Screen::ArenaMap).With(Mode(ModeArena)).At(4.0f).Expecting(kArenaMap),
        ScreenState("ArenaMapEntrance", Screen::ArenaMap).With(Mode(ModeArena)).At(0.2f).Expecting({"CloseBt.png"}),
        ScreenState("ArenaMapCard", Screen::ArenaMap)
            .With(Mode(ModeArena))
            .At(4.0f)
            .Tapping({"MapArena1.png"}, 0.5f)
            .Expecting({"CloseBt.png", "MapFightBt.png"}),
        ScreenState("TeamMap", Screen::TeamMap).With(Mode(ModeTeam)).At(2.0f).Expecting(kTeamMap),
        ScreenState("TeamMapFeeBox", Screen::TeamMap)
            .With(Mode(ModeTeam))
            .At(2.0f)
            .Tapping({"MapTeamFight.png"}, 0.5f)
            .Expecting(kBox),
        ScreenState("TeamMapShortOfHonors", Screen::TeamMap)
            .With([] {
                Mode(ModeTeam)();
                store().setIntegerForKey(kUserHonors, 100);
            })
            .At(2.0f)
            .Tapping({"MapTeamFight.png"}, 0.5f)
            .Expecting(kBox),
        // Hero selection in each mode that changes it, with slots filled.
        ScreenState("HeroSelectionInTheTutorial", Screen::HeroSelection)
            .With(Settings({{kUserModeGame, ModeStory}, {kUserTutorial, MainTutorialStep::FightPressed}}))
            .At(3.3f)
            .Expecting({"SelectedHero.png"}),
        ScreenState("HeroSelectionForTheHeroScreens", Screen::HeroSelection)
            .With(Mode(ModeNone))
            .At(2.0f)
            .Expecting({"CloseBt.png", "TapRight.png", "MoneyBar.png", "MoneyBar.png"}),
        ScreenState("HeroSelectionForAStoryBattle", Screen::HeroSelection)
            .With(Mode(ModeStory))
            .At(2.0f)
            .Expecting({"CloseBt.png", "TapRight.png", "MoneyBar.png", "MoneyBar.png"}),
        ScreenState("HeroSelectionForATwoHeroBoss", Screen::HeroSelection)
            .With(Mode(ModeBoss2))
            .At(2.0f)
            .Expecting({"CloseBt.png", "TapRight.png", "MoneyBar.png", "MoneyBar.png"}),
        ScreenState("HeroSelectionTwoHeroBossOneSlotFilled", Screen::HeroSelection)
            .With(Mode(ModeBoss2))
            .At(2.3f)
            .Tapping({"SelectedHero.png"}, 0.5f)
            .Expecting(
                {"CloseBt.png", "TapRight.png", "MoneyBar.png", "MoneyBar.png", "BgHeroSelect.png", "RemoveBt.png"}),
        ScreenState("HeroSelectionForATeam", Screen::HeroSelection)
            .With(Mode(ModeTeam))
            .At(2.0f)
            .Expecting({"CloseBt.png", "TapRight.png", "MoneyBar.png", "MoneyBar.png", "BgHeroSelect.png",
                        "BgHeroSelect.png", "BgHeroSelect.png", "BgHeroSelect.png"}),
        ScreenState("HeroSelectionWholeTeam", Screen::HeroSelection)
            .With(Team(ModeTeam))
            .At(2.0f)
            .Expecting({"CloseBt.png", "TapRight.png", "MoneyBar.png", "MoneyBar.png", "BgHeroSelect.png",
                        "BgHeroSelect.png", "BgHeroSelect.png", "BgHeroSelect.png"}),
        ScreenState("HeroSelectionWholeTeamSlotChosen", Screen::HeroSelection)
            .With(Team(ModeTeam))
            .At(2.0f)
            .Tapping({"BgHeroSelect.png"}, 0.5f)
            .Expecting({"CloseBt.png", "FightBt.png", "TapRight.png", "MoneyBar.png", "MoneyBar.png",
                        "BgHeroSelect.png", "BgHeroSelect.png", "BgHeroSelect.png", "RemoveBt.png"}),
        ScreenState("HeroSelectionWholeTwoHeroBossSlotChosen", Screen::HeroSelection)
            .With(Team(ModeBoss2))
            .At(2.0f)
            .Tapping({"BgHeroSelect.png"}, 0.5f)
            .Expecting({"CloseBt.png", "FightBt.png", "TapRight.png", "MoneyBar.png", "MoneyBar.png",
                        "BgHeroSelect.png", "RemoveBt.png"}),
        ScreenState("HeroSelectionWholeTwoHeroBoss", Screen::HeroSelection)
            .With(Team(ModeBoss2))
            .At(2.0f)
            .Expecting({"CloseBt.png", "TapRight.png", "MoneyBar.png", "MoneyBar.png", "BgHeroSelect.png",
                        "BgHeroSelect.png"}),
        // The hero screens, with an item or a slot chosen.
        ScreenState("Equipment", Screen::Equipment).With(Mode(ModeNone)).At(2.0f).Expecting(kEquipment),
        ScreenState("EquipmentItemChosen", Screen::Equipment)
            .With(Mode(ModeNone))
            .At(2.0f)
            .Tapping({"EquipItem.png"}, 0.5f)
            .Expecting(kEquipmentGloveWorn),
        ScreenState("EquipmentTutorial", Screen::Equipment)
            .With(Settings({{kUserModeGame, ModeNone}, {kUserTutorial, MainTutorialStep::Equipment}},
                           {{kUserLastHero, "Hero"}}))
            .At(5.0f)
            .Expecting({"WhiteGlove1Sao.png"}),
        ScreenState("EquipmentUpgrade", Screen::Equipment)
            .With(Mode(ModeNone))
            .At(2.0f)
            .Tapping({"EquipItem.png", "UpgradeBt.png"}, 0.5f)
            .Expecting(kEquipmentUpgrade),
        // One step right of the starter hero stands Rellan, locked and on sale.
        ScreenState("HeroSelectionLockedHero", Screen::HeroSelection)
            .With(OnlyTheStarterHero())
            .At(2.0f)
            .Tapping({"TapRight.png"}, 0.6f)
            .Expecting(
                {"CloseBt.png", "UnlockHero.png", "TapLeft.png", "TapRight.png", "MoneyBar.png", "MoneyBar.png"}),
        ScreenState("TrainingTutorial", Screen::Training)
            .With(Settings({{kUserModeGame, ModeNone}, {kUserTutExp, 1}}, {{kUserLastHero, "Hero"}}))
            .At(3.0f)
            .Expecting({"BeanExp.png"}),
        ScreenState("SkillsTutorial", Screen::Skills)
            .With(Settings({{kUserModeGame, ModeNone}, {kUserTutSkill, 1}}, {{kUserLastHero, "Hero"}}))
            .At(3.0f)
            .Expecting({"UpgradeSkill.png"}),
        ScreenState("EquipmentTutorialEquipping", Screen::Equipment)
            .With(Settings({{kUserModeGame, ModeNone}, {kUserTutorial, MainTutorialStep::Equipment}},
                           {{kUserLastHero, "Hero"}}))
            .At(5.0f)
            .Tapping({"WhiteGlove1Sao.png"}, 1.0f)
            .Expecting({"EquipItem.png"}),
        ScreenState("Training", Screen::Training).With(Mode(ModeNone)).At(2.0f).Expecting(kTraining),
        ScreenState("TrainingItemChosen", Screen::Training)
            .With(Mode(ModeNone))
            .At(2.0f)
            .Tapping({"BeanExp.png"}, 0.5f)
            .Expecting(With(With({"CloseBt.png"}, kTrainingItems), With(kMoneyBars, {"SelectItemBt.png"}))),
        ScreenState("TrainingReadyToMix", Screen::Training)
            .With(Mode(ModeNone))
            .At(2.0f)
            .Tapping({"BeanExp.png", "SelectItemBt.png"}, 0.5f)
            .Expecting(kTrainingReadyToMix),
        ScreenState("TrainingMixing", Screen::Training)
            .With(Mode(ModeNone))
            .At(2.0f)
            .Tapping({"BeanExp.png", "SelectItemBt.png", "MixBtItem.png"}, 0.4f)
            .Expecting({"CloseBt.png", "MoneyBar.png", "MoneyBar.png"}),
        ScreenState("Skills", Screen::Skills)
            .With(Mode(ModeNone))
            .At(2.0f)
            .Expecting({"CloseBt.png", "TapDownBt.png", "UpgradeSkill.png", "UpgradeSkill.png", "MoneyBar.png",
                        "MoneyBar.png"}),
        ScreenState("Customisation", Screen::Customisation).With(Mode(ModeNone)).At(2.0f).Expecting(kCustomisation),
        ScreenState("CustomisationBoxChosen", Screen::Customisation)
            .With(Mode(ModeNone))
            .At(2.0f)
            .Tapping({"BoxItem.png"}, 0.5f)
            .Expecting(With(kCustomisation, {"EquipItemEdit.png"})),
        // The item screens, with an item chosen.
        ScreenState("Inventory", Screen::Inventory).At(2.0f).Expecting(kInventory),
        ScreenState("InventoryItemChosen", Screen::Inventory)
            .At(2.0f)
            .Tapping({"WhiteGlove1Sao.png"}, 0.5f)
            .Expecting(kInventory),
        ScreenState("InventorySaleBox", Screen::Inventory)
            .At(2.0f)
            .Tapping({"WhiteGlove1Sao.png", "SellBt.png"}, 0.5f)
            .Expecting(With(kInventoryGrid, kBox)),
        ScreenState("InventorySaleBoxGrowing", Screen::Inventory)
            .At(2.0f)
            .Tapping({"WhiteGlove1Sao.png", "SellBt.png"}, 0.1f)
            .Expecting(kInventoryGrid),
        ScreenState("InventoryFromTheHeroScreens", Screen::Inventory)
            .With(Settings({{kUserIsCharacter, 1}}, {{kUserLastHero, "Hero"}}))
            .At(2.0f)
            .Expecting(kInventory),
        ScreenState("InventoryTutorial", Screen::Inventory)
            .With(Settings({{kUserTutItem, 1}}))
            .At(3.0f)
            .Expecting(kInventoryGrid),
        ScreenState("CraftingTutorial", Screen::Crafting)
            .With(Settings({{kUserTutCraftItem, 1}}))
            .At(3.0f)
            .OnlyTheBackKey(),
        ScreenState("MixingTutorial", Screen::Mixing)
            .With(Settings({{kUserTutMixItem, 1}}))
            .At(3.0f)
            .Expecting({"ItemMenu2Click.png", "ItemMenu3Click.png", "ItemMenu4Click.png"}),
        ScreenState("Crafting", Screen::Crafting)
            .At(2.0f)
            .Expecting(With(kCrafting, {"WhiteGlove1Sao.png", "WhiteArmor1Sao.png"})),
        ScreenState("CraftingItemChosen", Screen::Crafting)
            .At(2.0f)
            .Tapping({"WhiteGlove1Sao.png"}, 0.5f)
            .Expecting(With(kCrafting, {"WhiteGlove1Sao.png", "WhiteArmor1Sao.png", "SelectItemBt.png"})),
        ScreenState("Mixing", Screen::Mixing).At(2.0f).Expecting(kMixing),
        ScreenState("MixingItemChosen", Screen::Mixing)
            .At(2.0f)
            .Tapping({"WhiteGlove1Sao.png"}, 0.5f)
            .Expecting(With(kMixing, {"SelectItemBt.png"})),
        // The shop on each tab, and with a card's detail open.
        ScreenState("ShopGemTab", Route::Shop(ShopTab::Gem)).At(1.0f).Expecting(ShopTabFace("GemShopClick.png", false)),
        ScreenState("ShopHonorTab", Route::Shop(ShopTab::Honor))
            .At(1.0f)
            .Expecting(ShopTabFace("HonorShopClick.png", true)),
        ScreenState("ShopHonorCard", Route::Shop(ShopTab::Honor))
            .At(1.0f)
            .Tapping({"BgItemShop.png"}, 0.5f)
            .Expecting(kShopCard),
        ScreenState("ShopHonorCardGrowing", Route::Shop(ShopTab::Honor))
            .At(1.0f)
            .Tapping({"BgItemShop.png"}, 0.1f)
            .Expecting({"CloseBt.png"}),
        ScreenState("ShopHonorBought", Route::Shop(ShopTab::Honor))
            .At(1.0f)
            .Tapping({"BgItemShop.png", "BuyItemBt.png"}, 0.5f)
            .Expecting(kCloseAndOk),
        ScreenState("ShopExpTab", Route::Shop(ShopTab::Exp)).At(1.0f).Expecting(ShopTabFace("ExpShopClick.png", true)),
        ScreenState("ShopExpCard", Route::Shop(ShopTab::Exp))
            .At(1.0f)
            .Tapping({"BgItemShop.png"}, 0.5f)
            .Expecting(kShopCard),
        ScreenState("ShopPackTab", Route::Shop(ShopTab::Gem))
            .At(1.0f)
            .Tapping({"PackShopClick.png"}, 0.5f)
            .Expecting(ShopTabFace("PackShopClick.png", false)),
        ScreenState("ShopItemTab", Route::Shop(ShopTab::Gem))
            .At(1.0f)
            .Tapping({"ItemShopClick.png"}, 0.5f)
            .Expecting(ShopTabFace("ItemShopClick.png", true)),
        ScreenState("ShopItemCard", Route::Shop(ShopTab::Gem))
            .At(1.0f)
            .Tapping({"ItemShopClick.png", "BgItemShop.png"}, 0.5f)
            .Expecting(kShopCard),
        // The battles and what lies around them.
        ScreenState("TransitionBeforeABattle", Route::Transition(false))
            .With(Mode(ModeStory))
            .At(3.0f)
            .OnlyTheBackKey(),
        ScreenState("StoryBattle", Screen::Battle).With(Mode(ModeStory)).RealTime().At(4.0f).Expecting(kBattle),
        ScreenState("StoryBattleIntro", Screen::Battle).With(Mode(ModeStory)).RealTime().At(1.0f).OnlyTheBackKey(),
        ScreenState("StoryBattleTutorial", Screen::Battle)
            .With(BattleTutorial())
            .RealTime()
            .At(6.0f)
            .Expecting({"SkipBt.png"}),
        ScreenState("FreeBattle", Screen::Battle).With(Mode(ModeFree)).RealTime().At(4.0f).Expecting(kBattle),
        ScreenState("SurvivalBattle", Screen::Battle).With(Mode(ModeSurvival)).RealTime().At(4.0f).Expecting(kBattle),
        ScreenState("ArenaBattle", Screen::Battle).With(Mode(ModeArena)).RealTime().At(4.0f).Expecting(kBattle),
        ScreenState("StoryBattlePaused", Screen::Battle)
            .With(Mode(ModeStory))
            .RealTime()
            .At(4.0f)
            .Tapping({"PauseBt.png"}, 0.5f)
            .Expecting({"F.png", "PauseBt.png", "ReplayBt.png", "HomeBt.png"}),
        ScreenState("TwoHeroBossBattle", Screen::Battle)
            .With(Team(ModeBoss2))
            .RealTime()
            .At(4.0f)
            .Expecting({"F.png", "PauseBt.png", "ChangeBt.png"}),
        ScreenState("TeamBattle", Screen::TeamBattle)
            .With(Team(ModeTeam))
            .At(5.0f)
            .Expecting({"F.png", "E.png", "S.png", "PauseBt.png"}),
        ScreenState("TeamBattlePaused", Screen::TeamBattle)
            .With(Team(ModeTeam))
            .At(5.0f)
            .Tapping({"PauseBt.png"}, 0.5f)
            .Expecting({"PauseBt.png", "ReplayBt.png", "HomeBt.png"}),
        ScreenState("ResultOfAStoryWin", Screen::Result)
            .With(Settings({{kUserModeGame, ModeStory}, {kUserWinStar, 3}, {kUserLastStoryMap, 1}}))
            .At(2.0f)
            .Expecting({"CloseBt.png"}),
        ScreenState("ResultOfAStoryWinAtOnce", Screen::Result)
            .With(Settings({{kUserModeGame, ModeStory}, {kUserWinStar, 3}, {kUserLastStoryMap, 1}}))
            .At(0.5f)
            .Expecting({"CloseBt.png"}),
        ScreenState("ResultOfAStoryWinLater", Screen::Result)
            .With(Settings({{kUserModeGame, ModeStory}, {kUserWinStar, 3}, {kUserLastStoryMap, 1}}))
            .At(8.0f)
            .Expecting({"CloseBt.png"}),
    };
    for (ScreenState& state : NewStates(home)) states.push_back(std::move(state));
    for (ScreenState& state : ItemScreenStates()) states.push_back(std::move(state));
    for (ScreenState& state : HeroScreenStates()) states.push_back(std::move(state));
    for (ScreenState& state : BoxEndStates()) states.push_back(std::move(state));
    for (ScreenState& state : PriceStates()) states.push_back(std::move(state));
    for (ScreenState& state : ReopeningAndRefusedStates()) states.push_back(std::move(state));
    // Every state whose taps pay or store also runs with both stores refusing.
    const std::set<std::string> storing = {"HomeDailyBonus",
                                           "HomeSalesOffer",
                                           "TeamMapFeeBox",
                                           "TeamMapFeeBoxAtTheFee",
                                           "EquipmentItemChosen",
                                           "EquipmentUpgrade",
                                           "TrainingReadyToMix",
                                           "Skills",
                                           "SkillsPriceBox",
                                           "CustomisationBoxChosen",
                                           "InventorySaleBox",
                                           "CraftingItemChosen",
                                           "MixingItemChosen",
                                           "ShopHonorCard",
                                           "ShopHonorCardAtItsPrice",
                                           "ShopExpCard",
                                           "ShopItemCard",
                                           "ShopItemCardAtItsPrice",
                                           "ShopPackCardAtItsPrice",
                                           "EquipmentUpgradeAtItsPrice",
                                           "CustomisationHonorPieceAtItsPrice",
                                           "CustomisationGemPieceAtItsPrice",
                                           "SkillsPriceBoxAtItsPrice",
                                           "TrainingReadyToMixTheLastBean",
                                           "HeroSelectionUnlockAtItsPrice",
                                           "HeroSelectionBossFeeAtItsPrice",
                                           "ArenaMapAfterItsStarUp",
                                           "ResultOfATwoHeroBossWin",
                                           "CraftingReadyToCraftAtItsPrice",
                                           "MixingReadyToMixAtItsPrice"};
    // States that paid or stored on the way (a purchase made, a result's
    // rewards stored as its screen is made) and whose taps store nothing
    // more: three fingers hurry them, with no twin refusing.
    const std::set<std::string> paidOnTheWay = {
        "ShopItemBoxBought",         "ShopItemBoxOpen",       "HeroSelectionLockedHero", "ResultOfAStoryWin",
        "ResultOfAStoryWinAtOnce",   "ResultOfALoss",         "ResultOfTheTeamBattle",   "ResultNewSkillBox",
        "ResultOfAFreeWin",          "ResultOfSurvival",      "ResultOfAnArenaLoss",     "ResultRandomBoxOfAChapterEnd",
        "ResultRandomBoxOfTheArena", "ResultRandomBoxOfABoss"};
    // A finger held on each button while a box opens or closes over it, a
    // door leaves, a payment's animation runs or the state's own animation
    // ends; and the battles' pad held while another finger taps.
    const std::set<std::string> held = {"HomeModePanel",
                                        "HomeDailyBonus",
                                        "HomeSalesOffer",
                                        "HomeModePanelAtItsEnd",
                                        "StoryMap",
                                        "BossMapLockedPage",
                                        "FreeMapDetail",
                                        "ArenaMapCard",
                                        "TeamMapFeeBox",
                                        "TeamMapFeeBoxAtTheFee",
                                        "HeroSelectionLockedHero",
                                        "HeroSelectionWholeTeamSlotChosen",
                                        "EquipmentUpgrade",
                                        "TrainingReadyToMix",
                                        "SkillsPriceBox",
                                        "CustomisationBoxChosen",
                                        "InventorySaleBox",
                                        "CraftingItemChosen",
                                        "MixingItemChosen",
                                        "ShopHonorCard",
                                        "ShopItemBoxBought",
                                        "ShopItemBoxOpen",
                                        "ShopPackBought",
                                        "ResultOfAStoryWin",
                                        "ResultRandomBoxOfAChapterEnd",
                                        "TeamBattlePaused",
                                        "HomeGiftNoticeAcrossTheEntranceEnd",
                                        "ShopHonorCardAtItsGrowthEnd"};
    const std::set<std::string> padHeld = {"StoryBattle",
                                           "FreeBattle",
                                           "SurvivalBattle",
                                           "ArenaBattle",
                                           "TwoHeroBossBattle",
                                           "ArenaStageChange",
                                           "StoryBattleRoundChange",
                                           "TwoHeroBossHeroChange",
                                           "SurvivalBattleWaveChange",
                                           "TwoHeroBossFallenHeroSwap"};
    for (ScreenState& state : states) {
        if (state.name.starts_with("CustomisationShortageBox")) state.LiveWhileItsBoxOpens("CloseBt.png");
        if (held.contains(state.name)) state.HoldingAFinger();
        if (padHeld.contains(state.name)) state.WithThePadHeld().WithTheKiHeld();
        if (storing.contains(state.name) || paidOnTheWay.contains(state.name)) state.Storing();
    }
    // The screen answers again once the run's boxes are answered: the
    // buttons of its resting face, whatever the taps chose. Not in a lesson,
    // whose steps move on by themselves.
    for (ScreenState& state : states) {
        if (!state.thenLive.empty() || state.name.find("Tutorial") != std::string::npos) continue;
        if (const auto face = RestingFaces().find(state.route.screen); face != RestingFaces().end())
            state.ThenLiveOneOf(face->second);
    }
    // The doors that store on their way out (a mode, a map, a team, the
    // pause panel's Home), the boss map's Fight among them: each also runs
    // with both stores refusing, and leaves only once it has told.
    const std::set<std::string> doors = {"HomeModePanel",
                                         "BossMap",
                                         "HeroSelectionWholeTeam",
                                         "HeroSelectionWholeTeamSlotChosen",
                                         "HeroSelectionWholeTwoHeroBoss",
                                         "HeroSelectionWholeTwoHeroBossSlotChosen",
                                         "StoryBattlePaused"};
    UnknownRows() = {};
    for (const std::set<std::string>* named : {&storing, &paidOnTheWay, &held, &padHeld, &doors}) {
        for (const std::string& name : *named)
            if (std::ranges::none_of(states, [&](const ScreenState& state) { return state.name == name; }))
                UnknownRows().push_back(name);
    }
    const size_t count = states.size();
    for (size_t i = 0; i < count; ++i) {
        if (storing.contains(states[i].name) || doors.contains(states[i].name)) states.push_back(states[i].Refusing());
    }
    return states;
}

// Every name in the sets of rows (storing, paid on the way, held, pad held,
// doors) is a row of the table.
TEST(HurryTable, EveryNamedRowIsARow) {
    States();
    EXPECT_EQ(UnknownRows(), std::vector<std::string>{});
}

class HurriedPlayer : public QuietEngineTest, public ::testing::WithParamInterface<ScreenState> {};

// Refusing states whose back key goes on, as its screen's own rule says,
// where a panel holds Close: the arena's back key goes home over its detail
// pop-up, which card 1 opens though its write is refused (the difficulty it
// writes is the one stored, so nothing is lost and no notice is due). Their
// back-key faults are kept apart, and must still be met.
const std::set<std::string>& BackKeyGoesOnUnderAHeldClose() {
    static const std::set<std::string> rows = {"ArenaMapAfterItsStarUpWithTheStoresFull"};
    return rows;
}

TEST_P(HurriedPlayer, TwoTapsInOneFrameDoNoMoreThanOneFrameApart) {
    hurry::Hunter hunter(writableDir());
    if (std::getenv("HURRY_LIST") != nullptr) {
        std::string listing;
        for (const std::string& line : hunter.describe(GetParam())) listing += line + "\n";
        GTEST_SKIP() << listing;
    }
    hurry::HuntReport report = hunter.hunt(GetParam());
    if (BackKeyGoesOnUnderAHeldClose().contains(GetParam().name)) {
        const auto backKey = [](const std::string& fault) {
            return fault.find("the back key leaves") != std::string::npos;
        };
        EXPECT_TRUE(std::ranges::any_of(report.faults, backKey))
            << "its back key now waits with Close: take the row out of BackKeyGoesOnUnderAHeldClose";
        std::erase_if(report.faults, backKey);
    }
    std::string faults;
    for (const std::string& fault : report.faults) faults += "\n  " + fault;
    if (GetParam().expected) {
        // A state that could not be reached says why.
        ASSERT_EQ(report.live, *GetParam().expected)
            << "the live buttons are not those the state's screen makes live" << faults;
    }
    if (GetParam().onlyTheBackKey)
        EXPECT_EQ(report.buttons, 1) << "the state shows buttons now: hurry over them too";
    else
        EXPECT_GT(report.buttons, 1) << "the state shows no buttons to hurry over";
    EXPECT_TRUE(report.faults.empty()) << report.faults.size() << " faults over " << report.pairs << " pairs of "
                                       << report.buttons << " buttons:" << faults;
}

INSTANTIATE_TEST_SUITE_P(Screens, HurriedPlayer, ::testing::ValuesIn(States()),
                         [](const ::testing::TestParamInfo<ScreenState>& info) { return info.param.name; });

// The calm run of each state that is not a real-time fight (whose field
// moves on every frame): what it shows, sounds and stores while nobody taps,
// against the recording kept in calm/ (make golden CALM=<state> writes one; read a
// new one against the screen's rules before keeping it). A state with the
// stores refusing calms down as its twin does, and is not recorded again;
// one reached through a refusal is recorded, telling of it.
std::vector<ScreenState> CalmStates() {
    std::vector<ScreenState> calm;
    for (const ScreenState& state : States())
        if (!state.realTime && (!state.refusing || state.refusedAtTheLastTap)) calm.push_back(state);
    return calm;
}

class CalmRun : public QuietEngineTest, public ::testing::WithParamInterface<ScreenState> {};

TEST_P(CalmRun, IsTheOneKept) {
    const std::filesystem::path file =
        std::filesystem::path(VANTOREL_SOURCE_DIR) / "tests" / "hurry" / "calm" / (GetParam().name + ".rec");
    hurry::Hunter hunter(writableDir());
    const std::vector<std::string> made = hunter.recordCalm(GetParam());
    if (const engine::test::Rewrite rewrite = engine::test::RewriteAsked(); rewrite.asked) {
        ASSERT_EQ(rewrite.refused, "");
        const std::string wrote = engine::test::WriteRecording(file, made);
        ASSERT_TRUE(wrote.starts_with("rewrote")) << wrote;
        GTEST_SKIP() << wrote;
    }
    ASSERT_TRUE(std::filesystem::exists(file)) << file.filename() << " is missing: make golden CALM=<state> makes it";
    EXPECT_EQ(engine::test::FirstDifference(engine::test::Lines(engine::test::ReadFile(file)), made), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, CalmRun, ::testing::ValuesIn(CalmStates()),
                         [](const ::testing::TestParamInfo<ScreenState>& info) { return info.param.name; });

}  // namespace
