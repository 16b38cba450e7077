/*
 * Checks the rules that turn a finished battle into rewards, level gains, unlocks, new skills and
 * an exit screen. Chance is passed in as a draw function, so a test can hand a DrawScript the
 * rolls it wants and then compare ranges(), the bounds the rule asked for, which pins both the
 * odds and the order of the rolls. The reward functions get the fought row together with its index
 * in the list and return a BattleReward, whose optional members tell what is to be stored, such as
 * stars, unlocks or an arena raise. Some checks replace scripted rolls with exact chances over the
 * possible draws, and one samples the seeded engine generator.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/SettingsKeys.h"
#include "engine/Random.h"
#include "results/DrawScript.h"
#include "results/VictoryMap.h"
#include "results/VictoryRules.h"
#include "tests/data/SkillRow.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Range = std::pair<int, int>;

// 120 map rows laid out like the game's chapters: in each chapter of 15 the
// even positions are the extra stages "Add"; every row but the first locked.
std::vector<DataMap> ChapterMaps() {
    std::vector<DataMap> maps(120);
    for (int i = 0; i < 120; ++i) {
        DataMap& map = maps[static_cast<size_t>(i)];
        map.ID = i + 1;
        // The count restarts in each chapter because 15 is odd: id 2 (i = 1) is an extra stage,
        // while id 16 (i = 15, 15 % 15 = 0) is a normal stage although its id is even.
        map.MapName = (i % 15) % 2 == 1 ? "Add" : "Stage";
        // "No" means the row is open and "Yes" that it is still locked; story and free mode keep
        // separate locks.
        map.MapUnlock = map.FreeUnlock = i == 0 ? "No" : "Yes";
        // Ids 15, 30 and so on up to 120 name no equipment slot, so a drop there becomes the
        // random box or needs a drawn slot.
        map.ItemTypeDrop = (i + 1) % 15 == 0 ? "Random" : "Glimsor";
    }
    return maps;
}

// Ids start at 1 and indexes at 0, hence the subtraction. The id must lie within the list, as
// nothing checks it here. The record is a copy, so a test can change it without touching the list.
FoughtRow<DataMap> Fought(const std::vector<DataMap>& maps, int id) {
    return {maps[static_cast<size_t>(id - 1)], static_cast<size_t>(id - 1)};
}

TEST(VictoryRules, ChapterAndTeamBrackets) {
    struct Case {
        int id;
        const char* background;
        int odds;
        const char* story;
        const char* free;
    };
    // The ids sit on chapter edges, where an off-by-one would show: 15 still belongs to chapter 1
    // and 16 opens chapter 2. Grades alternate by chapter, White and Green in the odd ones, Green
    // and Gold in the even ones.
    const Case chapters[] = {
        {1, "nen1.png", 2, "White", "Green"},  {15, "nen1.png", 2, "White", "Green"},
        {16, "nen4.png", 3, "Green", "Gold"},  {30, "nen4.png", 3, "Green", "Gold"},
        {31, "nen5.png", 3, "White", "Green"}, {46, "nen3.png", 4, "Green", "Gold"},
        {61, "nen6.png", 5, "White", "Green"}, {76, "nen2.png", 6, "Green", "Gold"},
        {91, "nen1.png", 7, "White", "Green"}, {105, "nen1.png", 7, "White", "Green"},
        {106, "nen4.png", 8, "Green", "Gold"}, {120, "nen4.png", 8, "Green", "Gold"},
    };
    for (const Case& c : chapters) {
        const auto bracket = StoryBracketOf(c.id);
        // This has to stop the test, since the lines below dereference the optional.
        ASSERT_TRUE(bracket) << c.id;
        EXPECT_STREQ(bracket->Background, c.background) << c.id;
        EXPECT_EQ(bracket->DropOdds, c.odds) << c.id;
        EXPECT_STREQ(bracket->StoryGrade, c.story) << c.id;
        EXPECT_STREQ(bracket->FreeGrade, c.free) << c.id;
    }
    EXPECT_FALSE(StoryBracketOf(0));
    EXPECT_FALSE(StoryBracketOf(121));

    // Team brackets are 8 maps wide and a multiple of 8 closes its bracket: 8 gives odds 3 and 9
    // gives 4, up to 64 with 10. Unlike the story brackets, these accept id 0.
    const std::tuple<int, const char*, int> teams[] = {
        {0, "nen1.png", 3},  {8, "nen1.png", 3},  {9, "nen4.png", 4},  {16, "nen4.png", 4}, {17, "nen5.png", 5},
        {32, "nen3.png", 6}, {40, "nen6.png", 7}, {48, "nen2.png", 8}, {56, "nen1.png", 9}, {64, "nen4.png", 10},
    };
    for (const auto& [id, background, odds] : teams) {
        const auto bracket = TeamBracketOf(id);
        ASSERT_TRUE(bracket) << id;
        EXPECT_STREQ(bracket->Background, background) << id;
        EXPECT_EQ(bracket->DropOdds, odds) << id;
    }
    EXPECT_FALSE(TeamBracketOf(65));

    for (int id : {15, 30, 45, 60, 75, 90, 105, 120}) EXPECT_TRUE(IsChapterLastMap(id)) << id;
    // 0 and 135 are multiples of 15 but lie outside the 120 maps, so divisibility alone is not
    // enough.
    for (int id : {0, 1, 14, 16, 135}) EXPECT_FALSE(IsChapterLastMap(id)) << id;
}

TEST(VictoryRules, LevelsOfANewHeroBeginAtTheirTotals) {
    // From a new hero the levels begin at these amounts.
    LevelState state{100, 100, 1};
    // TotalExp is the experience at which the current level ends, and it moves up by the size of
    // the next level. The sizes start at 100 and grow by 50, 100, 150 and so on: 100, 150, 250,
    // 400, which gives ends of 100, 250, 500 and 900.
    std::vector<float> starts = {state.TotalExp};
    while (state.Lv < 11) {
        // A refused step leaves the level unchanged, so without a stopping assertion this loop
        // would never end.
        ASSERT_TRUE(AdvanceLevel(state));
        starts.push_back(state.TotalExp);
    }
    EXPECT_THAT(starts, ElementsAre(100, 250, 500, 900, 1500, 2350, 3500, 5000, 6900, 9250, 12100));
}

TEST(VictoryRules, LevelsStopWhereTheNeedLeavesTheFloatRange) {
    // A level of no size never ends: no level is gained from it.
    LevelState empty{0, 0, 102};
    EXPECT_FALSE(AdvanceLevel(empty));
    EXPECT_EQ(empty.Lv, 102);

    // Doubling sizes above level 101 run out of floats: the loop stops there.
    DataHero hero;
    // From level 102 on a level is 2.1 times the size of the one before (100, 210, 441), so the
    // largest float of experience would push the totals to infinity if nothing stopped the climb.
    hero.HeroLv = 102;
    hero.HeroUpExp = 100;
    hero.HeroTotalExp = 100;
    const int gained = ApplyExperience(hero, std::numeric_limits<float>::max());
    EXPECT_GT(gained, 0);
    EXPECT_TRUE(std::isfinite(hero.HeroUpExp));
    EXPECT_TRUE(std::isfinite(hero.HeroTotalExp));
    // LevelProgress divides by this size, so it has to stay above zero as well as finite.
    EXPECT_GT(hero.HeroUpExp, 0.0f);
    EXPECT_TRUE(std::isfinite(LevelProgress(hero)));
    EXPECT_TRUE(std::isfinite(hero.Atk));
}

TEST(VictoryRules, ExperienceLevelsUpAndGrowsStats) {
    // Experience figures are the state before the battle, followed by the gain and the state
    // expected after it.
    struct Case {
        const char* name;
        int level;
        float exp, upExp, totalExp, gain;
        int endLevel;
        float endUpExp, endTotalExp;
    };
    // One gain can cross several levels. A new hero with 600 passes the ends at 100, 250 and 500
    // and stops below 900, so the level is 4 with size 400. Reaching an end exactly counts as
    // passing it: 100 gives level 2, 99 does not. Leaving level 101 resets the size to 100, and a
    // gain of 0 is enough there because the experience already equals the end.
    const Case cases[] = {
        {"new hero +600", 1, 0, 100, 100, 600, 4, 400, 900},
        {"lands on the next level", 1, 0, 100, 100, 100, 2, 150, 250},
        {"one short", 1, 0, 100, 100, 99, 1, 100, 100},
        {"leaves level 100", 100, 500000, 69400, 500050, 100, 101, 139400, 639450},
        {"leaves level 101", 101, 570150, 70100, 570150, 0, 102, 100, 570250},
        {"leaves 101 and 102", 101, 570150, 70100, 570150, 100, 103, 210, 570460},
        {"leaves 102 and 103", 102, 570250, 100, 570250, 210, 104, 441, 570901},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataHero hero;
        hero.HeroLv = c.level;
        hero.HeroExp = c.exp;
        hero.HeroUpExp = c.upExp;
        hero.HeroTotalExp = c.totalExp;
        // The copy keeps the starting stats and growth rates, so the checks below can expect one
        // growth step for each level gained.
        const DataHero before = hero;
        const int gained = ApplyExperience(hero, c.gain);
        EXPECT_EQ(hero.HeroLv, c.endLevel);
        EXPECT_EQ(gained, c.endLevel - c.level);
        EXPECT_FLOAT_EQ(hero.HeroExp, c.exp + c.gain);
        EXPECT_FLOAT_EQ(hero.HeroUpExp, c.endUpExp);
        EXPECT_FLOAT_EQ(hero.HeroTotalExp, c.endTotalExp);
        const float n = static_cast<float>(gained);
        EXPECT_FLOAT_EQ(hero.Atk, before.Atk + n * before.AtkGrow);
        EXPECT_FLOAT_EQ(hero.Def, before.Def + n * before.DefGrow);
        EXPECT_FLOAT_EQ(hero.Hp, before.Hp + n * before.HpGrow);
        EXPECT_FLOAT_EQ(hero.Ki, before.Ki + n * before.KiGrow);
        EXPECT_FLOAT_EQ(hero.Crit, before.Crit + n * before.CritGrow);
        // Invariant after the call: experience lies from the start of the current level, which is
        // total minus size, up to but not including its end.
        EXPECT_LE(hero.HeroTotalExp - hero.HeroUpExp, hero.HeroExp);
        EXPECT_LT(hero.HeroExp, hero.HeroTotalExp);
    }
}

TEST(VictoryRules, LevelProgressAndNumberTexts) {
    // The arguments are experience, end of level and size of level. For 600, 900, 400 the level
    // starts at 500, so 100 of 400 is done and the result is 25 percent.
    EXPECT_FLOAT_EQ(LevelProgress(250, 500, 250), 0);
    EXPECT_FLOAT_EQ(LevelProgress(500, 500, 250), 100);
    EXPECT_FLOAT_EQ(LevelProgress(600, 900, 400), 25);
    EXPECT_FLOAT_EQ(LevelProgress(0, 0, 0), 0);  // an empty slot's record
    // A level of size 0 would mean a division by zero; this and a NaN experience give 0 instead.
    EXPECT_FLOAT_EQ(LevelProgress(5, 0, 0), 0);
    EXPECT_FLOAT_EQ(LevelProgress(std::nanf(""), 100, 100), 0);

    // Fractions below 1000 are cut, not rounded, so 999.9 shows 999. Whole multiples carry no
    // decimals. The M unit still covers 1000000000, shown as 1000M, while 2000000000 uses B, and
    // 1.5e12 gives an empty text.
    const std::pair<float, const char*> texts[] = {
        {0, "0"},           {999, "999"},          {999.9f, "999"},    {1000, "1K"},
        {1500, "1.50K"},    {2000, "2K"},          {250000, "250K"},   {1000000, "1M"},
        {1234567, "1.23M"}, {1000000000, "1000M"}, {2000000000, "2B"}, {2500000000.0f, "2.50B"},
        {1.5e12f, ""},
    };
    for (const auto& [value, text] : texts) EXPECT_EQ(VictoryMap::CoverExp(value), text) << value;
    EXPECT_EQ(ExpGainText(36.9f), "+36Exp");

    // Only a plain hero name becomes a portrait's file name.
    EXPECT_EQ(AvatarPicture("Hero"), "HeroAvatar.png");
    EXPECT_EQ(AvatarPicture("Rel_lan-2"), "Rel_lan-2Avatar.png");
    // Such names give no picture at all rather than a shortened or altered file name.
    for (const char* name : {"", "../Hero", "Hero/x", "Hero.png", "Hé", "Hero Two"})
        EXPECT_EQ(AvatarPicture(name), std::nullopt) << name;
}

TEST(VictoryRules, PercentCountStepsByGain) {
    struct Case {
        float gain;
        Range range;
        float base;
    };
    // The step is a ninth of the gain, rounded down, plus a roll whose range widens with the gain.
    // For 50 that is 5 plus a roll from 3 to 9.
    const Case cases[] = {
        {50, {3, 9}, 5},     {99, {3, 9}, 11},      {101, {9, 19}, 11},
        {999, {9, 19}, 111}, {1001, {19, 99}, 111}, {20000, {99, 999}, 2222},
    };
    for (const Case& c : cases) {
        DrawScript script;
        // No rolls are scripted here, and the draw then returns the low end of the range, so a
        // gain of 50 must give 5 + 3 = 8.
        EXPECT_FLOAT_EQ(PercentCountStep(c.gain, script.draw()), c.base + static_cast<float>(c.range.first));
        EXPECT_THAT(script.ranges(), ElementsAre(c.range)) << c.gain;
    }
    // Gains of exactly 100, 1000 and 10000 fall between the ranges: the step is the bare ninth,
    // for example 11 for 100, and nothing is rolled.
    for (float exact : {100.0f, 1000.0f, 10000.0f}) {
        DrawScript script;
        EXPECT_FLOAT_EQ(PercentCountStep(exact, script.draw()), std::floor(exact / 9));
        EXPECT_THAT(script.ranges(), IsEmpty());
    }
}

// Story and free rewards: each case scripts the rolls and checks what was
// paid and which ranges were rolled (the odds).
TEST(VictoryRules, StoryAndFreeRewards) {
    const std::vector<DataMap> maps = ChapterMaps();
    // The rolls are fed in order, and the ranges must match in order and number, so a roll added,
    // dropped or moved in the rule fails the case even when the payout stays the same.
    struct Case {
        const char* name;
        int mode, winStar, mapId;
        DataMap map;
        std::vector<int> rolls;
        std::vector<Range> ranges;
        int money;
        float exp1, exp2;
        std::string drop1, drop2;
        std::vector<ItemDrop> items;
        int gems;
        bool randomBox;
        std::string title;
    };
    DataMap lastMap = maps[14];
    lastMap.MoneyDrop = 120;
    lastMap.MapExp = 250;
    lastMap.ItemDropLv = 1;
    // 125 does not divide evenly, so the cut honors show that fractions are dropped: one star pays
    // half, 62, and two stars pay three quarters, 93.
    DataMap free16 = maps[15];
    free16.MoneyDrop = 125;
    free16.MapExp = 260;
    // A loss pays half the honors and a third of the experience, both rounded down: 55 gives 27
    // and 110 gives 36.
    DataMap lost = maps[2];
    lost.MoneyDrop = 55;
    lost.MapExp = 110;
    DataMap starred = maps[40];
    starred.ItemDropLv = 2;
    starred.ItemTypeDrop = "Boot";
    // On a win the first range ends at the chapter's odds, in free mode raised by 3, 2 or 1 for
    // one, two or three stars. The second drop is rolled only after the first hits, with an end 2
    // higher, and the gem roll ends 5 above the first. Free map 16 with one star: 3 + 3 = 6, then
    // 8, then 11. A loss rolls only for gems, at the chapter's odds plus 3. Modes 2 and 4 pay the
    // second hero the same experience.
    const Case cases[] = {
        {"map 15, 3 stars, box",
         1,
         3,
         15,
         lastMap,
         {1, 0, 0},
         {{0, 2}, {0, 4}, {0, 7}},
         120,
         250,
         0,
         "RandomItem1Sao.png",
         "",
         {},
         0,
         true,
         ""},
        {"map 15, second drop gets a slot",
         1,
         3,
         15,
         lastMap,
         {1, 1, 4, 0},
         {{0, 2}, {0, 4}, {0, 5}, {0, 7}},
         120,
         250,
         0,
         "RandomItem1Sao.png",
         "WhiteKiMeter1Sao.png",
         {{"KiMeter", 1, "White"}},
         0,
         true,
         ""},
        {"free map 16, 1 star",
         5,
         1,
         16,
         free16,
         {1, 0, 0},
         {{0, 6}, {0, 8}, {0, 11}},
         62,
         260,
         0,
         "GoldGlimsor1Sao.png",
         "",
         {{"Glimsor", 1, "Gold"}},
         0,
         false,
         ""},
        {"free map 16, 2 stars", 5, 2, 16, free16, {}, {{0, 5}, {0, 10}}, 93, 260, 0, "", "", {}, 0, false, ""},
        {"free map 16, 3 stars, gems",
         5,
         3,
         16,
         free16,
         {0, 7},
         {{0, 4}, {0, 9}},
         125,
         260,
         0,
         "",
         "",
         {},
         2,
         false,
         ""},
        {"two-hero story win", 2, 2, 16, free16, {}, {{0, 3}, {0, 8}}, 125, 260, 260, "", "", {}, 0, false, ""},
        {"two drops, second white",
         3,
         1,
         41,
         starred,
         {1, 1, 7},
         {{0, 3}, {0, 5}, {0, 8}},
         50,
         100,
         0,
         "WhiteBoot2Sao.png",
         "WhiteBoot2Sao.png",
         {{"Boot", 2, "White"}, {"Boot", 2, "White"}},
         2,
         false,
         ""},
        {"chapter 1 lost", 1, 0, 3, lost, {}, {{0, 5}}, 27, 36, 0, "", "", {}, 0, false, "LoseText.png"},
        {"two-hero story lost", 4, -1, 3, lost, {}, {{0, 5}}, 27, 36, 36, "", "", {}, 0, false, "LoseText.png"},
        {"chapter 4 lost, gems", 1, 0, 46, lost, {7}, {{0, 7}}, 27, 36, 0, "", "", {}, 2, false, "LoseText.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawScript script(c.rolls);
        // The record and the map id are given separately. The lost case on map 46 reuses the
        // record of map 3, so its pay comes from the record while its odds and background come
        // from the id.
        const FoughtRow<DataMap> fought{c.map, static_cast<size_t>(c.mapId - 1)};
        const BattleReward r = StoryReward(c.mode, c.winStar, c.mapId, fought, maps, script.draw());
        EXPECT_EQ(script.ranges(), c.ranges);
        EXPECT_EQ(r.MoneyReward, c.money);
        EXPECT_FLOAT_EQ(r.ExpReward[0], c.exp1);
        EXPECT_FLOAT_EQ(r.ExpReward[1], c.exp2);
        EXPECT_EQ(r.DropPicture1, c.drop1);
        EXPECT_EQ(r.DropPicture2, c.drop2);
        EXPECT_EQ(r.Items, c.items);
        // The flag stands for a second drop only. Free map 16 with one star drops an item in the
        // first place and still leaves it false.
        EXPECT_EQ(r.IsItemDrop, !c.drop2.empty());
        EXPECT_EQ(r.GemReward, c.gems);
        EXPECT_EQ(r.IsGemReward, c.gems > 0);
        EXPECT_EQ(r.IsHonorGemReward, c.gems > 0);
        EXPECT_EQ(r.GemText, c.gems > 0 ? "+2" : "");
        EXPECT_EQ(r.IsRandomItem, c.randomBox);
        EXPECT_EQ(r.Title, c.title);
        EXPECT_EQ(r.Background, StoryBracketOf(c.mapId)->Background);
        // Both 0 and -1 count as a loss and must open nothing.
        EXPECT_EQ(r.Unlocks.empty(), c.winStar <= 0);
        if (c.randomBox) {
            // The star is compared only when a box was won, where it comes from the map's drop
            // level.
            EXPECT_EQ(r.ItemStar, c.map.ItemDropLv);
        }
    }
}

TEST(VictoryRules, FreeStarsAndUnmatchedMaps) {
    const std::vector<DataMap> maps = ChapterMaps();
    FoughtRow<DataMap> fought = Fought(maps, 16);
    // With 2 stars stored, only a better result is returned for saving: 3 is, while the equal 2
    // and the lower 1 come back empty.
    fought.Record.MapStar = 2;
    DrawScript script;
    EXPECT_EQ(StoryReward(ModeFree, 3, 16, fought, maps, script.draw()).MapStar, 3);
    EXPECT_EQ(StoryReward(ModeFree, 2, 16, fought, maps, script.draw()).MapStar, std::nullopt);
    EXPECT_EQ(StoryReward(ModeFree, 1, 16, fought, maps, script.draw()).MapStar, std::nullopt);
    // Story battles store no stars.
    EXPECT_EQ(StoryReward(ModeStory, 3, 16, fought, maps, script.draw()).MapStar, std::nullopt);

    // A map setting that matched no row: the default record pays, nothing is
    // unlocked or starred, and an id outside 1-120 can drop nothing.
    const FoughtRow<DataMap> none{};
    const BattleReward r = StoryReward(ModeFree, 3, 500, none, maps, script.draw());
    EXPECT_THAT(r.Unlocks, IsEmpty());
    EXPECT_EQ(r.MapStar, std::nullopt);
    EXPECT_EQ(r.DropOdds, 1);
    EXPECT_EQ(r.Background, "");
    EXPECT_EQ(r.MoneyReward, DataMap{}.MoneyDrop);
}

TEST(VictoryRules, MapUnlocksCheckTheList) {
    std::vector<DataMap> maps = ChapterMaps();
    // Turns the unlocks into pairs that the matcher can compare, so a wrong id and a wrong kind of
    // lock both show.
    auto ids = [](const std::vector<MapUnlock>& unlocks) {
        std::vector<std::pair<int, MapLock>> out;
        for (const MapUnlock& u : unlocks) out.emplace_back(u.Id, u.Lock);
        return out;
    };
    using P = std::pair<int, MapLock>;
    // The function takes a zero-based index but returns ids that start at 1. Winning index 0 opens
    // the extra stage, id 2, and the next normal stage, id 3.
    EXPECT_THAT(ids(MapUnlocksAfterWin(ModeStory, maps, 0)), ElementsAre(P{2, MapLock::Story}, P{3, MapLock::Story}));
    // A chapter's last map opens the first stage of the next chapter only.
    EXPECT_THAT(ids(MapUnlocksAfterWin(ModeStoryTwo, maps, 14)), ElementsAre(P{16, MapLock::Story}));
    // The seventh stage opens its extra stage and the chapter's last map.
    EXPECT_THAT(ids(MapUnlocksAfterWin(ModeStory, maps, 12)),
                ElementsAre(P{14, MapLock::Story}, P{15, MapLock::Story}));
    // Only one row follows index 118, so the look two rows ahead has to stop at the end of the
    // list.
    EXPECT_THAT(ids(MapUnlocksAfterWin(ModeFree, maps, 118)), ElementsAre(P{120, MapLock::Free}));
    EXPECT_THAT(MapUnlocksAfterWin(ModeFree, maps, 119), IsEmpty());
    EXPECT_THAT(MapUnlocksAfterWin(ModeStory, maps, 119), IsEmpty());
    EXPECT_THAT(ids(MapUnlocksAfterWin(ModeStory, maps, 118)), ElementsAre(P{120, MapLock::Story}));
    // Unmatched map, empty list, an index past the list: nothing opens.
    EXPECT_THAT(MapUnlocksAfterWin(ModeStory, maps, std::nullopt), IsEmpty());
    EXPECT_THAT(MapUnlocksAfterWin(ModeStory, {}, 0), IsEmpty());
    EXPECT_THAT(MapUnlocksAfterWin(ModeStory, maps, 120), IsEmpty());

    // Winning again: both rows are open already.
    maps[1].MapUnlock = maps[2].MapUnlock = "No";
    EXPECT_THAT(MapUnlocksAfterWin(ModeStory, maps, 0), IsEmpty());
    // An extra stage: the next stage is open and the one after is an extra stage.
    EXPECT_THAT(MapUnlocksAfterWin(ModeStory, maps, 1), IsEmpty());
}

TEST(VictoryRules, ArenaRewardsAndRaise) {
    struct Case {
        int winStar;
        int money;
        std::vector<Range> ranges;
    };
    // Honors add up over the stages, each paying 5 more than the one before: winStar 2 gives 50 +
    // 55 + 60 = 165. A winStar of 0 therefore already pays for one stage. The odds ease from 8 to
    // 7 at winStar 3 and to 6 at winStar 6.
    const Case cases[] = {
        {0, 50, {{0, 8}, {0, 8}}},  {1, 105, {{0, 8}, {0, 8}}}, {2, 165, {{0, 8}, {0, 8}}}, {3, 230, {{0, 7}, {0, 7}}},
        {4, 300, {{0, 7}, {0, 7}}}, {5, 375, {{0, 7}, {0, 7}}}, {6, 455, {{0, 6}, {0, 6}}}, {7, 540, {{0, 6}, {0, 6}}},
    };
    // The index 0 marks the row as found in the list, which the raise at winStar 7 depends on.
    FoughtRow<DataArena> normal{DataArena{}, 0};
    for (const Case& c : cases) {
        DrawScript script;
        const BattleReward r = ArenaReward(c.winStar, normal, script.draw());
        EXPECT_EQ(r.MoneyReward, c.money) << c.winStar;
        EXPECT_EQ(script.ranges(), c.ranges) << c.winStar;
        EXPECT_EQ(r.Raise.has_value(), c.winStar == 7) << c.winStar;
        EXPECT_FLOAT_EQ(r.ExpReward[0], 0);
    }
    // This row is changed step by step below, so the later calls see the honors and difficulty set
    // before them.
    FoughtRow<DataArena> rich{DataArena{}, 0};
    rich.Record.MoneysDrop = 100;
    DrawScript any;
    EXPECT_EQ(ArenaReward(7, rich, any.draw()).MoneyReward, 1080);

    // The arena's box is the random box of star 1, as on a chapter's last map.
    DrawScript box({1, 3, 3});
    rich.Record.MapLv = "Extreme";
    BattleReward r = ArenaReward(2, rich, box.draw());
    EXPECT_EQ(box.ranges(), (std::vector<Range>{{0, 7}, {0, 7}, {0, 7}}));
    EXPECT_TRUE(r.IsRandomItem);
    EXPECT_EQ(r.DropPicture1, "RandomItem1Sao.png");
    EXPECT_EQ(r.ItemStar, 1);
    EXPECT_EQ(r.GemReward, 3);
    EXPECT_EQ(r.GemText, "+3");
    // The last roll decides the number of gems: 2 gives 2, 3 gave 3 above, and 0 and 7 both give
    // 1.
    for (const auto& [g, gems] : {std::pair{2, 2}, std::pair{0, 1}, std::pair{7, 1}}) {
        DrawScript gemRolls({0, 3, g});
        EXPECT_EQ(ArenaReward(2, rich, gemRolls.draw()).GemReward, gems) << g;
    }

    // A loss at the first stage: no honors, only the small gem roll.
    DrawScript lost({6, 6});
    rich.Record.MapLv = "Legend";
    r = ArenaReward(-1, rich, lost.draw());
    EXPECT_EQ(r.MoneyReward, 0);
    EXPECT_EQ(r.Title, "LoseText.png");
    EXPECT_EQ(lost.ranges(), (std::vector<Range>{{0, 6}, {0, 6}}));
    EXPECT_EQ(r.GemReward, 2);
    EXPECT_TRUE(r.IsHonorGemReward);

    // All seven stages on an arena row the screen did not find: no raise.
    DrawScript unmatched;
    // Without an index there is no stored row to raise, even with all stages won.
    EXPECT_FALSE(ArenaReward(7, FoughtRow<DataArena>{}, unmatched.draw()).Raise);
}

TEST(VictoryRules, ArenaRaiseByDifficulty) {
    auto arena = [](const char* name, int stars, int level, int money, int dropLv) {
        DataArena a;
        a.ID = 2;
        a.MapLv = name;
        a.MapsStar = stars;
        a.MapsLv = level;
        a.MoneysDrop = money;
        a.ItemsDropLv = dropLv;
        return a;
    };
    // The expected values run id, level, stars, drop level, honors, which is not the order the
    // helper takes them in. Stars and drop level rise by one, while difficulty sets the level
    // step: 10 for Normal, 25 for Extreme, 50 for Legend.
    EXPECT_EQ(ArenaRaiseOf(arena("Extreme", 2, 200, 300, 3)), (ArenaRaise{2, 225, 3, 4, 500}));
    // The honors step depends on the stars held before the raise: Normal adds nothing at 0 stars
    // and 200 at 4.
    EXPECT_EQ(ArenaRaiseOf(arena("Normal", 0, 5, 50, 1)), (ArenaRaise{2, 15, 1, 2, 50}));
    EXPECT_EQ(ArenaRaiseOf(arena("Normal", 4, 45, 350, 5)), (ArenaRaise{2, 55, 5, 6, 550}));
    EXPECT_EQ(ArenaRaiseOf(arena("Legend", 1, 180, 1000, 4)), (ArenaRaise{2, 230, 2, 5, 1150}));
    // An unknown difficulty still gains a star and a drop level, but its level and honors stay as
    // they were.
    EXPECT_EQ(ArenaRaiseOf(arena("Other", 1, 180, 1000, 4)), (ArenaRaise{2, 180, 2, 5, 1000}));
    // Five stars is the top, so no further raise is offered.
    EXPECT_EQ(ArenaRaiseOf(arena("Normal", 5, 5, 50, 1)), std::nullopt);
    // Stored values at the top of the int range stay there: no raise wraps
    // into a negative level, honors or drop level.
    EXPECT_EQ(ArenaRaiseOf(arena("Legend", 4, 2147483647, 2147483647, 2147483647)),
              (ArenaRaise{2, 2147483647, 5, 2147483647, 2147483647}));
    // These values land exactly on the limit, 2147483637 + 10 and 2147483447 + 200, so the cap
    // must not cut in one too early.
    EXPECT_EQ(ArenaRaiseOf(arena("Normal", 4, 2147483637, 2147483447, 7)),
              (ArenaRaise{2, 2147483647, 5, 8, 2147483647}));
}

TEST(VictoryRules, TeamRewards) {
    std::vector<DataMapTeam> maps(64);
    for (int i = 0; i < 64; ++i) {
        maps[static_cast<size_t>(i)].ID = i + 1;
        maps[static_cast<size_t>(i)].MapUnlock = i == 0 ? "No" : "Yes";
        maps[static_cast<size_t>(i)].ItemDrop = "Boot";
        maps[static_cast<size_t>(i)].ItemDropLv = 1;
        maps[static_cast<size_t>(i)].ExpDrop = 900;
    }
    // Row 8 is map 9. Its ModeMap of 2 adds 2 to the odds and lifts the grade to Pink, and the
    // single stored star lets a two-star win count as better.
    maps[8].ModeMap = 2;
    maps[8].MapStar = 1;

    // Team map 9 with 2 stars on a boss map: odds 4 + 2 + 2, grade "Pink".
    DrawScript rolls({1, 1, 2, 7});
    BattleReward r = TeamReward(2, 9, {maps[8], 8}, maps, rolls.draw());
    EXPECT_EQ(rolls.ranges(), (std::vector<Range>{{0, 8}, {0, 8}, {0, 9}, {0, 10}}));
    EXPECT_EQ(r.Background, "nen4.png");
    // Two stars pay half of the 900, and all four heroes get the same amount.
    EXPECT_THAT(r.ExpReward, ElementsAre(450, 450, 450, 450));
    EXPECT_EQ(r.Items, (std::vector<ItemDrop>{{"Boot", 1, "Pink"}, {"Boot", 1, "Gold"}}));
    EXPECT_EQ(r.DropPicture1, "PinkBoot1Sao.png");
    EXPECT_EQ(r.DropPicture2, "GoldBoot1Sao.png");
    EXPECT_TRUE(r.IsItemDrop);
    EXPECT_TRUE(r.IsGemReward);
    EXPECT_FALSE(r.IsHonorGemReward);
    EXPECT_EQ(r.GemReward, 2);
    EXPECT_EQ(r.MoneyReward, 0);
    EXPECT_EQ(r.TeamStar, 2);
    EXPECT_EQ(r.TeamUnlockId, 10);

    // Stars and experience by stars; grades by the map's mode.
    const std::tuple<int, int, float, int, const char*> byStars[] = {
        {1, 0, 300, 3 + 3, "Green"}, {3, 0, 900, 3 + 1, "Green"}, {3, 1, 900, 3 + 1 + 1, "Gold"}};
    for (const auto& [stars, modeMap, exp, odds, grade] : byStars) {
        DataMapTeam map = maps[0];
        map.ModeMap = modeMap;
        DrawScript hit({1});
        // The changed copy is passed as the record while the list keeps its old row, so odds and
        // grade must be read from the record.
        r = TeamReward(stars, 1, {map, 0}, maps, hit.draw());
        EXPECT_FLOAT_EQ(r.ExpReward[3], exp);
        EXPECT_EQ(hit.ranges()[0], (Range{0, odds}));
        // Using at() makes a missed drop fail the test with an exception instead of reading past
        // an empty list.
        EXPECT_EQ(r.Items.at(0).Grade, grade);
        EXPECT_EQ(r.TeamStar, stars);
    }

    // The last map is starred but opens nothing; an unmatched map neither.
    DrawScript none;
    r = TeamReward(3, 64, {maps[63], 63}, maps, none.draw());
    EXPECT_EQ(r.TeamStar, 3);
    EXPECT_EQ(r.TeamUnlockId, std::nullopt);
    r = TeamReward(3, 70, FoughtRow<DataMapTeam>{}, maps, none.draw());
    EXPECT_EQ(r.TeamStar, std::nullopt);
    EXPECT_EQ(r.TeamUnlockId, std::nullopt);
    EXPECT_EQ(r.DropOdds, 1);

    // A loss: nothing but the title.
    DrawScript lost;
    // A lost team battle rolls nothing, whereas story and arena losses still roll for gems.
    r = TeamReward(0, 9, {maps[8], 8}, maps, lost.draw());
    EXPECT_THAT(lost.ranges(), IsEmpty());
    EXPECT_EQ(r.Title, "LoseText.png");
    EXPECT_THAT(r.ExpReward, ElementsAre(0, 0, 0, 0));
    EXPECT_EQ(r.TeamStar, std::nullopt);
}

TEST(VictoryRules, BossRewards) {
    // Modes 9 to 14 each have their own unique item. Experience rises by 250 per boss, but the
    // honors do not rise evenly: the step from 950 to 1200 is 250, the others are 150.
    const std::tuple<int, const char*, int, float, const char*> bosses[] = {
        {9, "nen1.png", 500, 750, "UniqueKiMeter.png"},   {10, "nen4.png", 650, 1000, "UniqueGlimsor.png"},
        {11, "nen3.png", 800, 1250, "UniqueEarring.png"}, {12, "nen5.png", 950, 1500, "UniqueBoot.png"},
        {13, "nen6.png", 1200, 1750, "UniqueGlove.png"},  {14, "nen1.png", 1350, 2000, "UniqueArmor.png"},
    };
    for (const auto& [mode, background, honors, exp, unique] : bosses) {
        // Only the unique roll hits. The rolls after it are not scripted and miss, so the unique
        // item stays the only entry in Items.
        DrawScript uniqueRoll({50});
        const BattleReward r = BossReward(mode, 1, uniqueRoll.draw());
        EXPECT_EQ(r.Background, background);
        EXPECT_EQ(r.MoneyReward, honors);
        EXPECT_FLOAT_EQ(r.ExpReward[0], exp);
        EXPECT_FLOAT_EQ(r.ExpReward[1], exp);
        EXPECT_EQ(r.DropPicture1, unique);
        ASSERT_EQ(r.Items.size(), 1u);
        EXPECT_EQ(r.Items[0].Star, 6);
        EXPECT_EQ(r.Items[0].Grade, "Unique");
        EXPECT_EQ(r.DropOdds, 100);
    }
    // The boxes: large then small, never both; the gem roll comes last.
    DrawScript large({0, 5, 7});
    BattleReward r = BossReward(10, 2, large.draw());
    EXPECT_EQ(large.ranges(), (std::vector<Range>{{0, 100}, {0, 15}, {0, 15}}));
    EXPECT_EQ(r.BoxKind, 5);
    EXPECT_EQ(r.RandomItemPicture, "RandomItem.png");
    EXPECT_TRUE(r.IsRandomItem);
    EXPECT_EQ(r.GemReward, 2);
    // Here the large box misses too, so the small one gets its roll before the gems.
    DrawScript small({0, 0, 3});
    r = BossReward(10, 2, small.draw());
    EXPECT_EQ(small.ranges(), (std::vector<Range>{{0, 100}, {0, 15}, {0, 8}, {0, 15}}));
    EXPECT_EQ(r.BoxKind, 2);
    EXPECT_EQ(r.DropPicture1, "RandomItem3Sao.png");

    DrawScript lost;
    r = BossReward(11, 0, lost.draw());
    EXPECT_THAT(lost.ranges(), IsEmpty());
    EXPECT_EQ(r.Title, "Defeat.png");
    EXPECT_TRUE(r.HideHonor);
    EXPECT_EQ(r.MoneyReward, 0);
    EXPECT_THAT(r.ExpReward, ElementsAre(0, 0, 0, 0));

    // A mode past the last boss pays no honors, but a hit on the unique roll still gives a drop
    // picture.
    DrawScript beyond({50});
    r = BossReward(15, 1, beyond.draw());
    EXPECT_EQ(r.MoneyReward, 0);
    EXPECT_EQ(r.DropPicture1, "UniqueGlove.png");
}

TEST(VictoryRules, RandomItemGradeDrawIsNineTwelveFiveOneIn27) {
    // The 27 comes from three grade rolls of three values each, the {0, 2} ranges picked by the
    // first lambda. The four chances must add up to 27 / 27.
    const auto chances = ExactChances<std::string>(
        [](int lo, int hi) { return lo == 0 && hi == 2; },
        [](const RandomDraw& draw) { return DrawRandomItem(ModeStory, 3, 0, 0, draw).Grade; });
    EXPECT_NEAR(chances.at("White"), 9.0 / 27, 1e-12);
    EXPECT_NEAR(chances.at("Green"), 12.0 / 27, 1e-12);
    EXPECT_NEAR(chances.at("Gold"), 5.0 / 27, 1e-12);
    EXPECT_NEAR(chances.at("Pink"), 1.0 / 27, 1e-12);

    // The worked example: r1 = 2, r2 = 2, type 4 on a star-2 story box.
    DrawScript example({2, 2, 4});
    EXPECT_EQ(DrawRandomItem(ModeStory, 2, 0, 0, example.draw()), (ItemDrop{"KiMeter", 2, "Gold"}));
    for (int t = 0; t <= 5; ++t) {
        // A first roll of 0 ends the grade draw at once, so the second scripted value is already
        // the type, an index into the list below.
        DrawScript type({0, t});
        EXPECT_EQ(DrawRandomItem(ModeFree, 3, 0, 0, type.draw()).Type,
                  (std::vector<std::string>{"Armor", "Boot", "Glimsor", "Earring", "KiMeter", "Glove"})[t]);
    }
}

TEST(VictoryRules, BossStarChainAndGrade) {
    auto starChances = [](int boxKind) {
        return ExactChances<int>(
            [](int lo, int hi) { return lo >= 1 || (lo == 2 && hi == 4); },
            [boxKind](const RandomDraw& draw) { return DrawRandomItem(ModeBoss3, 1, boxKind, 100, draw).Star; });
    };
    // Each step up to star 4 is taken with chance 1/3 and the last one, to star 5, with 1/4. Star
    // 2 is 1/3 * 2/3 = 2/9, star 4 is 1/27 * 3/4 = 1/36 and star 5 is 1/27 * 1/4 = 1/108.
    const auto large = starChances(5);
    EXPECT_NEAR(large.at(1), 2.0 / 3, 1e-12);
    EXPECT_NEAR(large.at(2), 2.0 / 9, 1e-12);
    EXPECT_NEAR(large.at(3), 2.0 / 27, 1e-12);
    EXPECT_NEAR(large.at(4), 1.0 / 36, 1e-12);
    EXPECT_NEAR(large.at(5), 1.0 / 108, 1e-12);
    // The small box stops at star 3, which takes the whole remainder: 1 - 2/3 - 2/9 = 1/9.
    const auto small = starChances(2);
    EXPECT_EQ(small.size(), 3u);
    EXPECT_NEAR(small.at(3), 1.0 / 9, 1e-12);

    // The boss grade: its own three rolls, after the star.
    DrawScript pink({0, 1, 8, 0});
    EXPECT_EQ(DrawRandomItem(ModeBoss1, 1, 2, 100, pink.draw()), (ItemDrop{"Armor", 1, "Pink"}));
    EXPECT_EQ(pink.ranges(), (std::vector<Range>{{0, 2}, {1, 2}, {0, 100}, {0, 5}}));
    DrawScript green({1, 1, 0, 0, 1, 5});
    EXPECT_EQ(DrawRandomItem(ModeBoss1, 1, 2, 100, green.draw()), (ItemDrop{"Glove", 1, "Green"}));
    EXPECT_EQ(green.ranges(), (std::vector<Range>{{0, 2}, {1, 2}, {0, 100}, {0, 92}, {0, 88}, {0, 5}}));

    // With the seeded engine generator the small box never passes star 3.
    engine::seedRandom(7);
    for (int i = 0; i < 2000; ++i) EXPECT_LE(DrawRandomItem(ModeBoss2, 1, 2, 100, EngineDraw()).Star, 3);
}

TEST(VictoryRules, SkillUnlocksByLevelAndMode) {
    auto skill = [](const char* hero, int mode, int skillLv, const char* unlock) {
        return SkillRow(1, hero, mode, skillLv, unlock);
    };

    // Order matters, because a row's predecessor in the list can hold it back. Results are indexes
    // into this list.
    const std::vector<DataSkill> skills = {
        skill("Hero", 4, 1, "No"),  skill("Hero", 5, 10, "Yes"), skill("Hero", 6, 1, "Yes"),
        skill("Hero", 7, 1, "Yes"), skill("Nexo", 5, 9, "No"),   skill("Nexo", 6, 1, "Yes"),
    };
    struct Case {
        const char* hero;
        int level;
        std::vector<size_t> due;
    };
    // Modes 5, 6 and 7 come due at hero levels 10, 20 and 30, and for 6 and 7 the row before must
    // also have SkillLv 10. At level 30 Hero's row 3 stays out because row 2 is at 1, and Nexo's
    // row 5 waits because row 4 is at 9.
    const Case cases[] = {
        {"Hero", 9, {}},      {"Hero", 10, {1}}, {"Hero", 20, {1, 2}},
        {"Hero", 30, {1, 2}}, {"Nexo", 20, {}},  {"Nobody", 30, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(DueSkills(skills, c.hero, c.level), c.due) << c.hero << c.level;
    std::vector<DataSkill> upgraded = skills;
    upgraded[4].SkillLv = 10;
    EXPECT_EQ(DueSkills(upgraded, "Nexo", 20), (std::vector<size_t>{5}));
    // Raising row 2 to 10 is what releases row 3, which level 30 alone did not.
    upgraded[2].SkillLv = 10;
    EXPECT_EQ(DueSkills(upgraded, "Hero", 30), (std::vector<size_t>{1, 2, 3}));
    // The first row of the list has no row before it.
    EXPECT_THAT(DueSkills({skill("Hero", 6, 1, "Yes")}, "Hero", 50), IsEmpty());

    // One-hero story and free battles look at slot 0 only when experience was gained. Two-hero,
    // boss and team modes look at their 2 or 4 slots even at 0, and survival and arena look at
    // none even with 100.
    const std::tuple<int, float, std::vector<int>> slots[] = {
        {ModeStory, 100, {0}},          {ModeStoryTimed, 0, {}}, {ModeFree, 1, {0}},          {ModeStoryTwo, 0, {0, 1}},
        {ModeStoryTwoTimed, 0, {0, 1}}, {ModeBoss6, 0, {0, 1}},  {ModeTeam, 0, {0, 1, 2, 3}}, {ModeNone, 100, {}},
        {ModeSurvival, 100, {}},        {ModeArena, 100, {}},
    };
    for (const auto& [mode, exp, examined] : slots) EXPECT_EQ(SkillSlotsExamined(mode, exp), examined) << mode;
}

TEST(VictoryRules, ExitRoutesByModeAndTutorial) {
    struct Case {
        int mode, tutorial;
        ResultExit screen;
        bool reset;
    };
    // Tutorial steps 9 and 10 send a story battle to Home with a reset, while step 8 does not.
    // Free and arena battles keep their own map even at step 10. Modes from 9 on go Home with a
    // reset, survival goes Home without one.
    const Case cases[] = {
        {0, 0, ResultExit::StoryMap, false}, {1, 0, ResultExit::StoryMap, false},  {3, 8, ResultExit::StoryMap, false},
        {4, 9, ResultExit::Home, true},      {2, 10, ResultExit::Home, true},      {5, 10, ResultExit::FreeMap, false},
        {6, 0, ResultExit::Home, false},     {7, 10, ResultExit::ArenaMap, false}, {8, 0, ResultExit::TeamMap, false},
        {9, 0, ResultExit::Home, true},      {14, 0, ResultExit::Home, true},      {15, 0, ResultExit::Home, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExitRoute(c.mode, c.tutorial), (ResultExitRoute{c.screen, c.reset})) << c.mode << "/" << c.tutorial;
}

TEST(VictoryRules, DropsOfNoSlotGetADrawnSlot) {
    DrawScript script({2});
    EXPECT_EQ(DropSlotType("Random", script.draw()), "Glimsor");
    EXPECT_EQ(DropSlotType("Earring", script.draw()), "Earring");
    // One range after two calls shows that a type which already names a slot passes through
    // without using up a roll.
    EXPECT_EQ(script.ranges(), (std::vector<Range>{{0, 5}}));
}

}  // namespace
