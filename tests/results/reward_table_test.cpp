#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "common/SettingsKeys.h"
#include "results/VictoryRules.h"
#include "support/SeededTables.h"

// The result screen's rewards on every seeded row: each story and free map in
// each mode and outcome, with its three rolls in every mix; each team map by
// its stars, each arena difficulty by the stages cleared and each boss, with
// the draws either all missing or all hitting. Honors, experience, drops, gems
// and stars are worked out here from the rows and the reward rules, not taken
// from the code.
namespace {

using RewardTables = SeededTables;

// A draw that answers by the range asked: `answers` maps an upper end to the
// value drawn (when it lies in the range), every other range draws its lower
// end. The upper ends asked are kept.
struct RangeDraw {
    std::vector<std::pair<int, int>> answers;
    std::multiset<int> asked;
    RandomDraw draw() {
        return [this](int lo, int hi) {
            asked.insert(hi);
            for (const auto& [upper, value] : answers)
                if (upper == hi && value >= lo && value <= hi) return value;
            return lo;
        };
    }
};

struct Chapter {
    const char* background;
    int odds;
    const char* storyGrade;
    const char* freeGrade;
};
const Chapter kChapters[] = {
    {"nen1.png", 2, "White", "Green"}, {"nen4.png", 3, "Green", "Gold"},  {"nen5.png", 3, "White", "Green"},
    {"nen3.png", 4, "Green", "Gold"},  {"nen6.png", 5, "White", "Green"}, {"nen2.png", 6, "Green", "Gold"},
    {"nen1.png", 7, "White", "Green"}, {"nen4.png", 8, "Green", "Gold"},
};

// Which of a story reward's three rolls hit: the first drop, the second drop
// (rolled only after a first) and the gem. Each roll is its own draw, so any
// mix can come up.
struct Rolls {
    const char* name;
    bool first, second, gem;
};
// The team battle rolls both of its drops over the same odds, so a draw by
// range gives both or neither; its gem is rolled apart.
const Rolls kTeamRolls[] = {
    {"all miss", false, false, false},
    {"drops only", true, true, false},
    {"gem only", false, false, true},
    {"all hit", true, true, true},
};
const Rolls kRolls[] = {
    {"all miss", false, false, false},    {"first only", true, false, false}, {"both drops", true, true, false},
    {"first and gem", true, false, true}, {"gem only", false, true, true},    {"all hit", true, true, true},
};

std::string Picture(const std::string& grade, const std::string& type, int star) {
    return grade + type + std::to_string(star) + "Sao.png";
}

TEST_F(RewardTables, EveryStoryAndFreeMapRowInEveryModeAndOutcome) {
    for (size_t i = 0; i < maps.size(); ++i) {
        const DataMap& map = maps[i];
        const Chapter& chapter = kChapters[i / 15];
        const bool lastOfChapter = i % 15 == 14;
        for (const int mode : {ModeStory, ModeStoryTwo, ModeStoryTimed, ModeStoryTwoTimed, ModeFree}) {
            const bool free = mode == ModeFree;
            const bool twoHeroes = mode == ModeStoryTwo || mode == ModeStoryTwoTimed;
            for (const int stars : {0, 1, 2, 3}) {
                for (const Rolls rolls : kRolls) {
                    SCOPED_TRACE(testing::Message() << "map " << map.ID << ", mode " << mode << ", " << stars
                                                    << " stars, rolls " << rolls.name);
                    const bool won = stars > 0;
                    int odds = chapter.odds;
                    if (won && free) odds += stars == 1 ? 3 : stars == 2 ? 2 : 1;
                    RangeDraw draws;
                    if (won) {
                        if (rolls.first) draws.answers.push_back({odds, 1});
                        if (rolls.second) draws.answers.push_back({odds + 2, 1});
                        if (rolls.gem) draws.answers.push_back({odds + 5, 7});
                    } else if (rolls.gem) {
                        draws.answers = {{odds + 3, 7}};
                    }
                    const BattleReward r =
                        StoryReward(mode, stars, map.ID, FoughtRow<DataMap>{map, i}, maps, draws.draw());
                    EXPECT_EQ(r.Background, chapter.background);
                    EXPECT_EQ(r.DropOdds, odds);
                    const float exp = won ? float(map.MapExp) : float(map.MapExp / 3);
                    EXPECT_FLOAT_EQ(r.ExpReward[0], exp);
                    EXPECT_FLOAT_EQ(r.ExpReward[1], twoHeroes ? exp : 0.0f);
                    int honors = map.MoneyDrop;
                    if (!won)
                        honors = map.MoneyDrop / 2;
                    else if (free)
                        honors = static_cast<int>(float(map.MoneyDrop) * (stars == 1   ? 0.5f
                                                                          : stars == 2 ? 0.75f
                                                                                       : 1.0f));
                    EXPECT_EQ(r.MoneyReward, honors);
                    // The gem is rolled whatever the drops gave; a loss rolls it
                    // over odds + 3, which reaches 7 only from the fourth chapter.
                    const bool gem = rolls.gem && (won || odds + 3 >= 7);
                    EXPECT_EQ(r.GemReward, gem ? 2 : 0);
                    EXPECT_EQ(r.IsGemReward, gem);
                    EXPECT_EQ(r.IsHonorGemReward, gem);
                    EXPECT_EQ(r.Title, won ? "" : "LoseText.png");
                    EXPECT_EQ(r.MapStar, won && free ? std::optional<int>(stars) : std::nullopt);
                    const bool first = won && rolls.first;
                    const bool second = first && rolls.second;
                    if (won) {
                        // The second drop is rolled only after a first one; on a
                        // chapter's last map it also draws its slot (0..5).
                        std::multiset<int> asked = {odds, odds + 5};
                        if (first) asked.insert(odds + 2);
                        if (second && lastOfChapter) asked.insert(5);
                        EXPECT_EQ(draws.asked, asked);
                    }
                    EXPECT_EQ(r.IsItemDrop, second);
                    if (!second) {
                        EXPECT_EQ(r.DropPicture2, "");
                    }
                    if (!first) {
                        EXPECT_EQ(r.DropPicture1, "");
                        EXPECT_TRUE(r.Items.empty());
                        EXPECT_FALSE(r.IsRandomItem);
                        continue;
                    }
                    const std::string grade = free ? chapter.freeGrade : chapter.storyGrade;
                    if (lastOfChapter) {
                        EXPECT_EQ(r.DropPicture1, "RandomItem" + std::to_string(map.ItemDropLv) + "Sao.png");
                        EXPECT_EQ(r.ItemStar, map.ItemDropLv);
                        EXPECT_TRUE(r.IsRandomItem);
                        // The box's item comes later; the second drop's slot there is
                        // the implementer's: a White item of its star.
                        ASSERT_EQ(r.Items.size(), second ? 1u : 0u);
                        if (!second) continue;
                        EXPECT_EQ(r.Items[0].Grade, "White");
                        EXPECT_EQ(r.Items[0].Star, map.ItemDropLv);
                        EXPECT_EQ(r.DropPicture2, Picture("White", r.Items[0].Type, map.ItemDropLv));
                    } else {
                        EXPECT_EQ(r.DropPicture1, Picture(grade, map.ItemTypeDrop, map.ItemDropLv));
                        EXPECT_FALSE(r.IsRandomItem);
                        std::vector<ItemDrop> items = {{map.ItemTypeDrop, map.ItemDropLv, grade}};
                        if (second) {
                            EXPECT_EQ(r.DropPicture2, Picture("White", map.ItemTypeDrop, map.ItemDropLv));
                            items.push_back({map.ItemTypeDrop, map.ItemDropLv, "White"});
                        }
                        EXPECT_EQ(r.Items, items);
                    }
                }
            }
        }
    }
}

// A free win keeps stars already stored that are not fewer.
TEST_F(RewardTables, AFreeWinStoresOnlyMoreStars) {
    for (size_t i = 0; i < maps.size(); ++i) {
        DataMap map = maps[i];
        map.MapStar = 2;
        RangeDraw none;
        for (const auto& [stars, stored] :
             {std::pair{1, std::optional<int>()}, {2, std::optional<int>()}, {3, std::optional<int>(3)}})
            EXPECT_EQ(StoryReward(ModeFree, stars, map.ID, FoughtRow<DataMap>{map, i}, maps, none.draw()).MapStar,
                      stored)
                << "map " << map.ID << ", " << stars << " stars";
    }
}

TEST_F(RewardTables, EveryTeamMapRowByItsStars) {
    const char* kBackgrounds[] = {"nen1.png", "nen4.png", "nen5.png", "nen3.png",
                                  "nen6.png", "nen2.png", "nen1.png", "nen4.png"};
    for (size_t i = 0; i < teamMaps.size(); ++i) {
        const DataMapTeam& row = teamMaps[i];
        for (const int stars : {0, 1, 2, 3}) {
            for (const Rolls rolls : kTeamRolls) {
                SCOPED_TRACE(testing::Message() << "team map " << row.ID << " (mode map " << row.ModeMap << "), "
                                                << stars << " stars, rolls " << rolls.name);
                const bool won = stars > 0;
                int odds = 3 + static_cast<int>(i / 8);
                float exp = 0;
                if (won) {
                    exp = stars == 1   ? float(row.ExpDrop / 3)
                          : stars == 2 ? float(row.ExpDrop / 2)
                                       : float(row.ExpDrop);
                    odds += stars == 1 ? 3 : stars == 2 ? 2 : 1;
                    odds += row.ModeMap == 2 ? 2 : row.ModeMap == 1 ? 1 : 0;
                }
                RangeDraw draws;
                if (rolls.first) draws.answers = {{odds, 1}, {odds + 1, 2}};
                if (rolls.gem) draws.answers.push_back({odds + 2, 7});
                const BattleReward r =
                    TeamReward(stars, row.ID, FoughtRow<DataMapTeam>{row, i}, teamMaps, draws.draw());
                EXPECT_EQ(r.MoneyReward, 0);
                for (const float slot : r.ExpReward) EXPECT_FLOAT_EQ(slot, exp);
                if (!won) {
                    EXPECT_EQ(r.Title, "LoseText.png");
                    EXPECT_TRUE(r.Items.empty());
                    EXPECT_EQ(r.GemReward, 0);
                    EXPECT_EQ(r.TeamStar, std::nullopt);
                    continue;
                }
                EXPECT_EQ(r.Background, kBackgrounds[i / 8]);
                EXPECT_EQ(r.DropOdds, odds);
                EXPECT_EQ(r.TeamStar, std::optional<int>(stars));
                // The gem is rolled whatever the drops gave, over odds + 2.
                const bool gem = rolls.gem && odds + 2 >= 7;
                EXPECT_EQ(r.GemReward, gem ? 2 : 0);
                EXPECT_EQ(r.IsGemReward, gem);
                EXPECT_FALSE(r.IsHonorGemReward);
                if (!rolls.first) {
                    EXPECT_TRUE(r.Items.empty());
                    EXPECT_EQ(r.DropPicture1, "");
                    EXPECT_FALSE(r.IsItemDrop);
                    EXPECT_EQ(draws.asked, (std::multiset<int>{odds, odds + 2}));
                    continue;
                }
                const std::string grade = row.ModeMap == 2 ? "Pink" : row.ModeMap == 1 ? "Gold" : "Green";
                EXPECT_EQ(r.DropPicture1, Picture(grade, row.ItemDrop, row.ItemDropLv));
                EXPECT_EQ(r.DropPicture2, Picture("Gold", row.ItemDrop, row.ItemDropLv));
                EXPECT_TRUE(r.IsItemDrop);
                EXPECT_EQ(r.Items, (std::vector<ItemDrop>{{row.ItemDrop, row.ItemDropLv, grade},
                                                          {row.ItemDrop, row.ItemDropLv, "Gold"}}));
            }
        }
    }
}

// Honors add MoneysDrop x (1 + 0.1 i) for every stage past the first; the
// odds are 3, 2, 1 by difficulty plus 5, 4 or 3 by the stages cleared.
TEST_F(RewardTables, EveryArenaRowByTheStagesCleared) {
    const int kOdds[] = {3, 2, 1};
    for (size_t a = 0; a < arenas.size(); ++a) {
        const DataArena& row = arenas[a];
        for (int s = -1; s <= 7; ++s) {
            SCOPED_TRACE(testing::Message() << row.MapLv << ", winStar " << s);
            const int n = s + 1;
            double honors = row.MoneysDrop;
            for (int i = 1; i < n; ++i) honors = std::trunc(honors + row.MoneysDrop * (1.0 + 0.1 * i));
            RangeDraw draws;
            const BattleReward r = ArenaReward(s, FoughtRow<DataArena>{row, a}, draws.draw());
            EXPECT_FLOAT_EQ(r.ExpReward[0], 0.0f);
            if (n <= 0) {
                EXPECT_EQ(r.MoneyReward, 0);
                EXPECT_EQ(r.Title, "LoseText.png");
                EXPECT_EQ(draws.asked, (std::multiset<int>{kOdds[a] + 5}));
                continue;
            }
            EXPECT_EQ(r.MoneyReward, static_cast<int>(honors));
            if (n != 6) {
                const int m = kOdds[a] + (n <= 3 ? 5 : n <= 5 ? 4 : 3);
                EXPECT_EQ(draws.asked, (std::multiset<int>{m, m}));
            }
            EXPECT_EQ(r.Raise.has_value(), n > 7 && row.MapsStar <= 4);
        }
    }
}

TEST(BossRewards, EveryBossPaysItsHonorsAndExperienceWhateverTheDraws) {
    struct Boss {
        int mode;
        const char* background;
        int honors, exp;
        const char* unique;
    };
    const Boss kBosses[] = {{9, "nen1.png", 500, 750, "KiMeter"},   {10, "nen4.png", 650, 1000, "Glimsor"},
                            {11, "nen3.png", 800, 1250, "Earring"}, {12, "nen5.png", 950, 1500, "Boot"},
                            {13, "nen6.png", 1200, 1750, "Glove"},  {14, "nen1.png", 1350, 2000, "Armor"}};
    for (const Boss& boss : kBosses) {
        for (const bool hits : {false, true}) {
            SCOPED_TRACE(testing::Message() << "mode " << boss.mode << (hits ? ", unique drop" : ""));
            RangeDraw draws;
            if (hits) draws.answers = {{100, 50}, {15, 7}};
            const BattleReward r = BossReward(boss.mode, 1, draws.draw());
            EXPECT_EQ(r.Background, boss.background);
            EXPECT_EQ(r.MoneyReward, boss.honors);
            EXPECT_FLOAT_EQ(r.ExpReward[0], float(boss.exp));
            EXPECT_FLOAT_EQ(r.ExpReward[1], float(boss.exp));
            EXPECT_EQ(r.GemReward, hits ? 2 : 0);
            const std::vector<ItemDrop> items =
                hits ? std::vector<ItemDrop>{{boss.unique, 6, "Unique"}} : std::vector<ItemDrop>{};
            EXPECT_EQ(r.Items, items);
            EXPECT_EQ(r.DropPicture1, hits ? std::string("Unique") + boss.unique + ".png" : "");
            const BattleReward lost = BossReward(boss.mode, 0, draws.draw());
            EXPECT_EQ(lost.MoneyReward, 0);
            EXPECT_FLOAT_EQ(lost.ExpReward[0], 0.0f);
            EXPECT_EQ(lost.Title, "Defeat.png");
            EXPECT_TRUE(lost.HideHonor);
        }
    }
}

}  // namespace
