/*
 * Checks the training arithmetic on plain records, with no screen or database. PreviewOf turns a
 * hero into an ExpPreview, PreviewInsert and PreviewRemove move it through the levels and return
 * how many were crossed, and MixedHero carries the result back to a hero. PreviewInsert takes
 * everything added since the hero, PreviewRemove only the amount taken out now. The same
 * experience is also run through the result screen's curve, and SkillUnlocks is asked which skills
 * a level opens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/LevelCurves.h"
#include "heroes/ExpSceneRules.h"
#include "results/VictoryRules.h"
#include "tests/data/SkillRow.h"

namespace {

// The span comes before the total here, while ExpPreview lists level, experience, total, span.
DataHero Hero(int lv, float exp, float up, float total) {
    DataHero hero;
    hero.HeroName = "Drasko";
    hero.HeroLv = lv;
    hero.HeroExp = exp;
    hero.HeroUpExp = up;
    hero.HeroTotalExp = total;
    return hero;
}

const DataHero kNewHero = Hero(1, 0, 100, 100);

TEST(TrainingPreview, InsertionsClimbWhileStrictlyAboveTheTotal) {
    struct Case {
        const char* what;
        DataHero hero;
        int expAdd;
        ExpPreview expected;
        int gained;
        float percent;
    };
    // Five Beans give 1100, which passes 100, 300, 550 and 850 and stops below 1200, so 250 of
    // level 5's span of 350 is filled. In the last case level 11 spans 600 + 770 and level 12
    // spans 600 + 840; growing from 1370 instead would give 2210.
    const Case cases[] = {
        {"one Bean", kNewHero, 220, {2, 220, 300, 200}, 1, 60},
        {"five Beans at once", kNewHero, 1100, {5, 1100, 1200, 350}, 4, 250.0f / 350 * 100},
        {"exactly the total stays", kNewHero, 100, {1, 100, 100, 100}, 0, 100},
        {"level 100 to 101 to 102",
         Hero(100, 50000, 1000, 50000),
         101,
         {102, 50101, 52200, 2100},
         2,
         1.0f / 2100 * 100},
        {"S fixed within a preview", Hero(10, 0, 600, 0), 2000, {12, 2000, 2810, 1440}, 2, 630.0f / 1440 * 100},
    };
    for (const Case& c : cases) {
        ExpPreview preview = PreviewOf(c.hero);
        EXPECT_EQ(PreviewInsert(preview, c.hero, c.expAdd), c.gained) << c.what;
        EXPECT_EQ(preview, c.expected) << c.what;
        EXPECT_NEAR(PreviewPercent(preview), c.percent, 1e-3) << c.what;
    }
}

TEST(TrainingPreview, FiveSingleItemsEndWhereFiveAtOnceDo) {
    ExpPreview preview = PreviewOf(kNewHero);
    int gained = 0;
    // The sums 220, 440, 660, 880 and 1100 gain 1, 1, 1, 1 and 0 levels.
    for (int slots = 1; slots <= 5; ++slots) gained += PreviewInsert(preview, kNewHero, 220 * slots);
    EXPECT_EQ(gained, 4);
    EXPECT_EQ(preview, (ExpPreview{5, 1100, 1200, 350}));
}

TEST(TrainingPreview, RemovalsFallBackToTheLevelTheyCanPayFor) {
    ExpPreview preview = PreviewOf(kNewHero);
    // Level 3 runs from 300 to 550. Coming down to exactly 300 keeps level 3, while inserting 300
    // from the start stops at level 2, so the direction matters at a boundary.
    PreviewInsert(preview, kNewHero, 520);
    ASSERT_EQ(preview, (ExpPreview{3, 520, 550, 250}));

    // Taking the progress to exactly 0 stays in the level, at 0 %.
    EXPECT_EQ(PreviewRemove(preview, kNewHero, 220), 0);
    EXPECT_EQ(preview, (ExpPreview{3, 300, 550, 250}));
    EXPECT_FLOAT_EQ(PreviewPercent(preview), 0);

    // One more unit drops a level: its span is the curve's again.
    EXPECT_EQ(PreviewRemove(preview, kNewHero, 1), 1);
    EXPECT_EQ(preview, (ExpPreview{2, 299, 300, 200}));

    // The rest brings back the hero, with its own span.
    EXPECT_EQ(PreviewRemove(preview, kNewHero, 299), 1);
    EXPECT_EQ(preview, PreviewOf(kNewHero));
}

TEST(TrainingPreview, StopsWhereTheNextSpanWouldLeaveTheFloatRange) {
    // The experience is already above the total, but level 102 would span 2.1 times 3e38, past the
    // float limit of about 3.4e38, so no level is gained.
    const DataHero huge = Hero(101, 3.1e38f, 3e38f, 3e38f);
    ExpPreview preview = PreviewOf(huge);
    EXPECT_EQ(PreviewInsert(preview, huge, 1000), 0);
    EXPECT_EQ(preview.Lv, 101);
    EXPECT_TRUE(std::isfinite(preview.TotalExp));
    EXPECT_TRUE(std::isfinite(PreviewPercent(preview)));

    const DataHero flat = Hero(3, 10, 0, 10);
    EXPECT_FLOAT_EQ(PreviewPercent(PreviewOf(flat)), 0) << "a span of 0 shows 0 %";
}

TEST(TrainingPreview, GrowthAndTheMixedHero) {
    DataHero hero = kNewHero;
    hero.Atk = 100;
    hero.AtkGrow = 10;
    hero.CritGrow = 0.5f;
    hero.Def = 5;
    hero.DefGrow = 2;
    hero.Hp = 1000;
    hero.HpGrow = 70;
    hero.Ki = 500;
    hero.KiGrow = 45;
    AddGrowth(hero, 3);  // three levels: three times each growth
    EXPECT_FLOAT_EQ(hero.Atk, 130);
    EXPECT_FLOAT_EQ(hero.Def, 11);
    EXPECT_FLOAT_EQ(hero.Hp, 1210);
    EXPECT_FLOAT_EQ(hero.Ki, 635);
    EXPECT_FLOAT_EQ(hero.Crit, 1.5f);
    AddGrowth(hero, -3);
    EXPECT_FLOAT_EQ(hero.Atk, 100);
    EXPECT_FLOAT_EQ(hero.Ki, 500);

    // MixedHero takes over level and experience but adds no stats: Atk stays 100 at level 2, and
    // growth has to come from AddGrowth.
    const DataHero mixed = MixedHero(hero, ExpPreview{2, 220, 300, 200});
    EXPECT_EQ(mixed.HeroLv, 2);
    EXPECT_FLOAT_EQ(mixed.HeroExp, 220);
    EXPECT_FLOAT_EQ(mixed.HeroUpExp, 200);
    EXPECT_FLOAT_EQ(mixed.HeroTotalExp, 300);
    EXPECT_FLOAT_EQ(mixed.Atk, 100);
}

// The two curves differ on purpose; these records show where.
TEST(LevelCurves, TrainingAndResultCurvesAtTheSameRecords) {
    struct Case {
        float size;
        int level;
        float result;    // GetHeroLv: the next size on leaving `level`
        float training;  // TrainingLevelSpan: the span of `level`
    };
    const Case cases[] = {
        {100, 0, 100, 100},    {100, 1, 150, 100},    {100, 2, 200, 200},   {100, 11, 870, 870},
        {150, 20, 1550, 1550}, {100, 21, 2200, 2200}, {100, 101, 100, 100}, {100, 102, 210, 210},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(GetHeroLv(c.size, c.level), c.result) << c.level;
        EXPECT_FLOAT_EQ(TrainingLevelSpan(c.size, c.level), c.training) << c.level;
    }

    // From a new hero: level 3 starts at 250 on the result screen, at 300 in training.
    DataHero won = kNewHero;
    // Leaving level 1 makes the next span 150, so level 3 begins at 100 + 150. In training level 2
    // spans 200 and ends at 300.
    ApplyExperience(won, 250);
    EXPECT_EQ(won.HeroLv, 3);
    ExpPreview trained = PreviewOf(kNewHero);
    PreviewInsert(trained, kNewHero, 250);
    EXPECT_EQ(trained.Lv, 2);
    // The 301 replaces the 250 inserted before; added to it, 551 would reach level 4.
    PreviewInsert(trained, kNewHero, 301);
    EXPECT_EQ(trained.Lv, 3);

    // Reaching the total exactly: a level on the result screen, none in training.
    DataHero exact = kNewHero;
    ApplyExperience(exact, 100);
    EXPECT_EQ(exact.HeroLv, 2);
    ExpPreview still = PreviewOf(kNewHero);
    PreviewInsert(still, kNewHero, 100);
    EXPECT_EQ(still.Lv, 1);
}

TEST(TrainingMix, SkillUnlocksNeedTheLevelAndTheSkillBefore) {
    const std::vector<DataSkill> skills = {
        SkillRow(1, "Drasko", 6, 0),  // no row before it: never unlocked
        SkillRow(2, "Drasko", 4, 10, "No"), SkillRow(3, "Drasko", 5, 10), SkillRow(4, "Drasko", 6, 3),
        SkillRow(5, "Drasko", 7, 0),        SkillRow(6, "Tavik", 5, 0),   SkillRow(7, "Tavik", 6, 0, "No"),
    };
    struct Case {
        int level;
        std::vector<int> ids;
    };
    // Modes 5, 6 and 7 wait for hero levels 10, 20 and 30. Row 5 stays locked even at 30 because
    // row 4 is only at level 3, and rows already open are not listed.
    const Case cases[] = {{9, {}}, {10, {3}}, {20, {3, 4}}, {30, {3, 4}}};
    for (const Case& c : cases) EXPECT_EQ(SkillUnlocks(skills, "Drasko", c.level), c.ids) << c.level;

    std::vector<DataSkill> raised = skills;
    raised[3].SkillLv = 10;  // the mode 6 skill at level 10 lets mode 7 open at 30
    EXPECT_EQ(SkillUnlocks(raised, "Drasko", 30), (std::vector<int>{3, 4, 5}));
    // Row 6 opens though the row before it is at level 0: mode 5 needs only the hero's level.
    EXPECT_EQ(SkillUnlocks(raised, "Tavik", 30), (std::vector<int>{6}));
}

}  // namespace
