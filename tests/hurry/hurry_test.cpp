#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "HurryDriver.h"
#include "common/Screens.h"
#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "engine/SettingsStore.h"
#include "support/ScreenTestSupport.h"
#include "support/GameDatabaseSql.h"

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

// Buttons whose tap starts a long stretch of its own (a whole battle's fight)
// are still hurried over; nothing here is left out but by a state's own list.
const std::vector<ScreenState>& States() {
    const auto home = Settings({{kUserReward, 0}}, {{kUserDayOffer, kToday}});
    static const std::vector<ScreenState> states = {
        // The home menu: after its entrance, in it, with the mode panel open
        // and growing, with the daily bonus, the sales offer and the rate
        // request showing, and on a new game's first tutorial step.
        // The first screen, over a played game: its bar runs, then the home menu.
        ScreenState("FirstScreen", Screen::Loading).At(1.0f).OnlyTheBackKey(),
        ScreenState("HomeAfterItsEntrance", Screen::Home).With(home),
        ScreenState("HomeDuringItsEntrance", Screen::Home).With(home).At(1.2f).OnlyTheBackKey(),
        ScreenState("HomeModePanel", Screen::Home).With(home).Tapping({"MapBt.png"}),
        ScreenState("HomeModePanelGrowing", Screen::Home).With(home).Tapping({"MapBt.png"}, 0.1f),
        ScreenState("HomeDailyBonus", Screen::Home)
            .With(Settings({{kUserReward, 1}}, {{kUserDayOffer, kToday}}))
            .At(5.0f),
        ScreenState("HomeSalesOffer", Screen::Home).With(Settings({{kUserReward, 0}, {kUserSalesOffer, 1}})),
        ScreenState("HomeRateRequest", Screen::Home)
            .With(Settings({{kUserReward, 0}, {kUserVote, 1}}, {{kUserDayOffer, kToday}})),
        ScreenState("HomeFirstTutorialStep", Screen::Home)
            .With(Settings({{kUserReward, 0}, {kUserTutorial, TutorialHomeStory}}, {{kUserDayOffer, kToday}}))
            .At(6.0f),
        // The maps, after their entrances and with their boxes open.
        ScreenState("StoryMap", Screen::StoryMap).With(Mode(ModeStory)).At(2.0f),
        ScreenState("StoryMapEntrance", Screen::StoryMap).With(Mode(ModeStory)).At(0.3f),
        ScreenState("BossMap", Screen::BossMap).With(Mode(ModeBoss1)).At(2.0f),
        ScreenState("BossMapPageSwitch", Screen::BossMap)
            .With(Mode(ModeBoss1))
            .At(2.0f)
            .Tapping({"TapRight.png"}, 0.1f),
        ScreenState("BossMapLockedPage", Screen::BossMap)
            .With([] {
                Mode(ModeBoss1)();
                engine::test::RunGameSql("UPDATE DataMap SET MapUnlock = 'No' WHERE ID = 31");
            })
            .At(2.0f)
            .Tapping({"FightBt.png"}, 0.1f),
        ScreenState("FreeMap", Screen::FreeMap).With(Mode(ModeFree)).SettlingFor(2.5f).At(2.0f),
        ScreenState("FreeMapLockMessage", Screen::FreeMap).With(Mode(ModeFree)).SettlingFor(2.5f).At(2.0f).Tapping({"LockDot.png"}, 0.5f),
        ScreenState("FreeMapChapterSwitch", Screen::FreeMap)
            .With(Mode(ModeFree)).SettlingFor(2.5f)
            .At(2.0f)
            .Tapping({"MapNextBt.png"}, 0.1f),
        ScreenState("FreeMapDetail", Screen::FreeMap).With(Mode(ModeFree)).SettlingFor(2.5f).At(2.0f).Tapping({"SelectDot.png"}, 0.5f),
        ScreenState("ArenaMap", Screen::ArenaMap).With(Mode(ModeArena)).At(4.0f),
        ScreenState("ArenaMapEntrance", Screen::ArenaMap).With(Mode(ModeArena)).At(0.2f),
        ScreenState("ArenaMapCard", Screen::ArenaMap).With(Mode(ModeArena)).At(4.0f).Tapping({"MapArena1.png"}, 0.5f),
        ScreenState("TeamMap", Screen::TeamMap).With(Mode(ModeTeam)).At(2.0f),
        ScreenState("TeamMapFeeBox", Screen::TeamMap).With(Mode(ModeTeam)).At(2.0f).Tapping({"MapTeamFight.png"}, 0.5f),
        ScreenState("TeamMapShortOfHonors", Screen::TeamMap)
            .With([] {
                Mode(ModeTeam)();
                store().setIntegerForKey(kUserHonors, 100);
            })
            .At(2.0f)
            .Tapping({"MapTeamFight.png"}, 0.5f),
        // Hero selection in each mode that changes it, with slots filled.
        ScreenState("HeroSelectionInTheTutorial", Screen::HeroSelection)
            .With(Settings({{kUserModeGame, ModeStory}, {kUserTutorial, TutorialFightPressed}}))
            .At(3.3f),
        ScreenState("HeroSelectionForTheHeroScreens", Screen::HeroSelection).With(Mode(ModeNone)).At(2.0f),
        ScreenState("HeroSelectionForAStoryBattle", Screen::HeroSelection).With(Mode(ModeStory)).At(2.0f),
        ScreenState("HeroSelectionForATwoHeroBoss", Screen::HeroSelection).With(Mode(ModeBoss2)).At(2.0f),
        ScreenState("HeroSelectionTwoHeroBossOneSlotFilled", Screen::HeroSelection)
            .With(Mode(ModeBoss2))
            .At(2.3f)
            .Tapping({"SelectedHero.png"}, 0.5f),
        ScreenState("HeroSelectionForATeam", Screen::HeroSelection).With(Mode(ModeTeam)).At(2.0f),
        ScreenState("HeroSelectionWholeTeam", Screen::HeroSelection).With(Team(ModeTeam)).At(2.0f),
        ScreenState("HeroSelectionWholeTeamSlotChosen", Screen::HeroSelection)
            .With(Team(ModeTeam))
            .At(2.0f)
            .Tapping({"BgHeroSelect.png"}, 0.5f),
        ScreenState("HeroSelectionWholeTwoHeroBossSlotChosen", Screen::HeroSelection)
            .With(Team(ModeBoss2))
            .At(2.0f)
            .Tapping({"BgHeroSelect.png"}, 0.5f),
        ScreenState("HeroSelectionWholeTwoHeroBoss", Screen::HeroSelection).With(Team(ModeBoss2)).At(2.0f),
        // The hero screens, with an item or a slot chosen.
        ScreenState("Equipment", Screen::Equipment).With(Mode(ModeNone)).At(2.0f),
        ScreenState("EquipmentItemChosen", Screen::Equipment)
            .With(Mode(ModeNone))
            .At(2.0f)
            .Tapping({"EquipItem.png"}, 0.5f),
        ScreenState("EquipmentTutorial", Screen::Equipment)
            .With(Settings({{kUserModeGame, ModeNone}, {kUserTutorial, TutorialEquipment}}, {{kUserLastHero, "Hero"}}))
            .At(5.0f),
        ScreenState("EquipmentUpgrade", Screen::Equipment)
            .With(Mode(ModeNone))
            .At(2.0f)
            .Tapping({"EquipItem.png", "UpgradeBt.png"}, 0.5f),
        ScreenState("HeroSelectionLockedHero", Screen::HeroSelection)
            .With([] {
                Mode(ModeStory)();
                engine::test::RunGameSql("UPDATE DataHero SET Unlock = 'Yes' WHERE ID = 2");
            })
            .At(2.0f)
            .Tapping({"TapRight.png"}, 0.6f),
        ScreenState("TrainingTutorial", Screen::Training)
            .With(Settings({{kUserModeGame, ModeNone}, {kUserTutExp, 1}}, {{kUserLastHero, "Hero"}}))
            .At(3.0f),
        ScreenState("SkillsTutorial", Screen::Skills)
            .With(Settings({{kUserModeGame, ModeNone}, {kUserTutSkill, 1}}, {{kUserLastHero, "Hero"}}))
            .At(3.0f),
        ScreenState("EquipmentTutorialEquipping", Screen::Equipment)
            .With(Settings({{kUserModeGame, ModeNone}, {kUserTutorial, TutorialEquipment}}, {{kUserLastHero, "Hero"}}))
            .At(5.0f)
            .Tapping({"WhiteGlove1Sao.png"}, 1.0f),
        ScreenState("Training", Screen::Training).With(Mode(ModeNone)).At(2.0f),
        ScreenState("TrainingItemChosen", Screen::Training)
            .With(Mode(ModeNone))
            .At(2.0f)
            .Tapping({"BeanExp.png"}, 0.5f),
        ScreenState("TrainingReadyToMix", Screen::Training)
            .With(Mode(ModeNone))
            .At(2.0f)
            .Tapping({"BeanExp.png", "SelectItemBt.png"}, 0.5f),
        ScreenState("TrainingMixing", Screen::Training)
            .With(Mode(ModeNone))
            .At(2.0f)
            .Tapping({"BeanExp.png", "SelectItemBt.png", "MixBtItem.png"}, 0.4f),
        ScreenState("Skills", Screen::Skills).With(Mode(ModeNone)).At(2.0f),
        ScreenState("Customisation", Screen::Customisation).With(Mode(ModeNone)).At(2.0f),
        ScreenState("CustomisationBoxChosen", Screen::Customisation)
            .With(Mode(ModeNone))
            .At(2.0f)
            .Tapping({"BoxItem.png"}, 0.5f),
        // The item screens, with an item chosen.
        ScreenState("Inventory", Screen::Inventory).At(2.0f),
        ScreenState("InventoryItemChosen", Screen::Inventory).At(2.0f).Tapping({"WhiteGlove1Sao.png"}, 0.5f),
        ScreenState("InventorySaleBox", Screen::Inventory).At(2.0f).Tapping({"WhiteGlove1Sao.png", "SellBt.png"}, 0.5f),
        ScreenState("InventorySaleBoxGrowing", Screen::Inventory)
            .At(2.0f)
            .Tapping({"WhiteGlove1Sao.png", "SellBt.png"}, 0.1f),
        ScreenState("InventoryFromTheHeroScreens", Screen::Inventory)
            .With(Settings({{kUserIsCharacter, 1}}, {{kUserLastHero, "Hero"}}))
            .At(2.0f),
        ScreenState("InventoryTutorial", Screen::Inventory).With(Settings({{kUserTutItem, 1}})).At(3.0f),
        ScreenState("CraftingTutorial", Screen::Crafting)
            .With(Settings({{kUserTutCraftItem, 1}}))
            .At(3.0f)
            .OnlyTheBackKey(),
        ScreenState("MixingTutorial", Screen::Mixing).With(Settings({{kUserTutMixItem, 1}})).At(3.0f),
        ScreenState("Crafting", Screen::Crafting).At(2.0f),
        ScreenState("CraftingItemChosen", Screen::Crafting).At(2.0f).Tapping({"WhiteGlove1Sao.png"}, 0.5f),
        ScreenState("Mixing", Screen::Mixing).At(2.0f),
        ScreenState("MixingItemChosen", Screen::Mixing).At(2.0f).Tapping({"WhiteGlove1Sao.png"}, 0.5f),
        // The shop on each tab, and with a card's detail open.
        ScreenState("ShopGemTab", Route::Shop(kShopGemTab)).At(1.0f),
        ScreenState("ShopHonorTab", Route::Shop(kShopHonorTab)).At(1.0f),
        ScreenState("ShopHonorCard", Route::Shop(kShopHonorTab)).At(1.0f).Tapping({"BgItemShop.png"}, 0.5f),
        ScreenState("ShopHonorCardGrowing", Route::Shop(kShopHonorTab)).At(1.0f).Tapping({"BgItemShop.png"}, 0.1f),
        ScreenState("ShopHonorBought", Route::Shop(kShopHonorTab))
            .At(1.0f)
            .Tapping({"BgItemShop.png", "BuyItemBt.png"}, 0.5f),
        ScreenState("ShopExpTab", Route::Shop(kShopExpTab)).At(1.0f),
        ScreenState("ShopExpCard", Route::Shop(kShopExpTab)).At(1.0f).Tapping({"BgItemShop.png"}, 0.5f),
        ScreenState("ShopPackTab", Route::Shop(kShopGemTab)).At(1.0f).Tapping({"PackShopClick.png"}, 0.5f),
        ScreenState("ShopItemTab", Route::Shop(kShopGemTab)).At(1.0f).Tapping({"ItemShopClick.png"}, 0.5f),
        ScreenState("ShopItemCard", Route::Shop(kShopGemTab))
            .At(1.0f)
            .Tapping({"ItemShopClick.png", "BgItemShop.png"}, 0.5f),
        // The battles and what lies around them.
        ScreenState("TransitionBeforeABattle", Route::Transition(false))
            .With(Mode(ModeStory))
            .At(3.0f)
            .OnlyTheBackKey(),
        ScreenState("StoryBattle", Screen::Battle).With(Mode(ModeStory)).RealTime().At(4.0f),
        ScreenState("StoryBattleIntro", Screen::Battle).With(Mode(ModeStory)).RealTime().At(1.0f).OnlyTheBackKey(),
        ScreenState("StoryBattleTutorial", Screen::Battle)
            .With(Settings({{kUserModeGame, ModeStory}, {kUserTutorial, TutorialBattle}}, {{kUserLastHero, "Hero"}}))
            .RealTime()
            .At(6.0f),
        ScreenState("FreeBattle", Screen::Battle).With(Mode(ModeFree)).RealTime().At(4.0f),
        ScreenState("SurvivalBattle", Screen::Battle).With(Mode(ModeSurvival)).RealTime().At(4.0f),
        ScreenState("ArenaBattle", Screen::Battle).With(Mode(ModeArena)).RealTime().At(4.0f),
        ScreenState("StoryBattlePaused", Screen::Battle)
            .With(Mode(ModeStory))
            .RealTime()
            .At(4.0f)
            .Tapping({"PauseBt.png"}, 0.5f),
        ScreenState("TwoHeroBossBattle", Screen::Battle).With(Team(ModeBoss2)).RealTime().At(4.0f),
        ScreenState("TeamBattle", Screen::TeamBattle).With(Team(ModeTeam)).At(5.0f),
        ScreenState("TeamBattlePaused", Screen::TeamBattle)
            .With(Team(ModeTeam))
            .At(5.0f)
            .Tapping({"PauseBt.png"}, 0.5f),
        ScreenState("ResultOfAStoryWin", Screen::Result)
            .With(Settings({{kUserModeGame, ModeStory}, {kUserWinStar, 3}, {kUserLastStoryMap, 1}}))
            .At(2.0f),
        ScreenState("ResultOfAStoryWinAtOnce", Screen::Result)
            .With(Settings({{kUserModeGame, ModeStory}, {kUserWinStar, 3}, {kUserLastStoryMap, 1}}))
            .At(0.5f),
        ScreenState("ResultOfAStoryWinLater", Screen::Result)
            .With(Settings({{kUserModeGame, ModeStory}, {kUserWinStar, 3}, {kUserLastStoryMap, 1}}))
            .At(8.0f),
    };
    return states;
}

class HurriedPlayer : public QuietEngineTest, public ::testing::WithParamInterface<ScreenState> {};

TEST_P(HurriedPlayer, TwoTapsInOneFrameDoNoMoreThanOneFrameApart) {
    hurry::Hunter hunter(writableDir());
    if (std::getenv("HURRY_LIST") != nullptr) {
        for (const std::string& line : hunter.describe(GetParam())) std::printf("%s\n", line.c_str());
        return;
    }
    const hurry::HuntReport report = hunter.hunt(GetParam());
    if (GetParam().onlyTheBackKey)
        EXPECT_EQ(report.buttons, 1) << "the state shows buttons now: hurry over them too";
    else
        EXPECT_GT(report.buttons, 1) << "the state shows no buttons to hurry over";
    std::string faults;
    for (const std::string& fault : report.faults) faults += "\n  " + fault;
    EXPECT_TRUE(report.faults.empty()) << report.faults.size() << " faults over " << report.pairs << " pairs of "
                                       << report.buttons << " buttons:" << faults;
}

INSTANTIATE_TEST_SUITE_P(Screens, HurriedPlayer, ::testing::ValuesIn(States()),
                         [](const ::testing::TestParamInfo<ScreenState>& info) { return info.param.name; });

}  // namespace
