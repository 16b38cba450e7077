/*
 * Checks the rules for skills without running a screen: what an upgrade adds and costs, payment,
 * the ki check, the chains of forms, paging, row texts and states, and which skills get opened.
 * Tests either feed hand-made values and short lists to the rule functions or use the rows of a
 * new game, which the fixture reads into memory before closing the database. Throughout, Unlock
 * "No" marks an open skill and "Yes" a locked one. Level 10 is the top level, and many rules turn
 * on whether the skill before has reached it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/SkillUnlocks.h"
#include "heroes/ExpSceneRules.h"
#include "heroes/SkillRules.h"
#include "results/VictoryRules.h"
#include "tests/data/DatabaseFixture.h"
#include "tests/data/SkillRow.h"

namespace {

// Makes one of Tavik's skills, open unless "Yes" is passed. The other fields keep what SkillRow
// gives them, so a test that depends on AtkAdd, KiCost or UpgradeCost sets it itself.
DataSkill Skill(int id, const std::string& name, int mode, int lv, const char* unlock = "No") {
    DataSkill skill = SkillRow(id, "Tavik", mode, lv, unlock);
    skill.SkillName = name;
    return skill;
}

// The skill rows a new game stores.
class SeededSkills : public DatabaseTest {
  protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (HasFatalFailure()) return;
        openSeeded();
        // Asked a second time because openSeeded can fail fatally as well, and the rows cannot be
        // read from a database that did not open.
        if (HasFatalFailure()) return;
        skills = db()->GetDataSkill().rows;
        db()->CloseDB();
    }
    static std::vector<int> idsOf(const std::vector<DataSkill>& list) {
        std::vector<int> ids;
        for (const DataSkill& skill : list) ids.push_back(skill.ID);
        return ids;
    }
    std::vector<DataSkill> skills;
};

TEST(SkillTables, PowerPriceAndKiByModeAndLevel) {
    struct Case {
        int mode;
        int power;
        int money;
        int mana[7];  // upgrades from levels 0..6
    };
    // Modes 1 to 3 add ki with each upgrade up to level 4 and nothing from level 5 on; modes 4 to
    // 9 add none. Modes 0 and 10 lie just outside the range and give 0 throughout.
    const Case cases[] = {
        {1, 10, 100, {50, 50, 100, 150, 200, 0, 0}},
        {2, 15, 200, {100, 100, 150, 200, 250, 0, 0}},
        {3, 20, 300, {150, 150, 200, 250, 300, 0, 0}},
        {4, 2, 100, {0, 0, 0, 0, 0, 0, 0}},
        {5, 3, 100, {0, 0, 0, 0, 0, 0, 0}},
        {6, 4, 200, {0, 0, 0, 0, 0, 0, 0}},
        {7, 5, 300, {0, 0, 0, 0, 0, 0, 0}},
        {8, 7, 400, {0, 0, 0, 0, 0, 0, 0}},
        {9, 9, 500, {0, 0, 0, 0, 0, 0, 0}},
        {0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},
        {10, 0, 0, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SetPowerUpgrade(c.mode), c.power) << c.mode;
        EXPECT_EQ(SetMoneyUpgrade(c.mode, 7), c.money) << c.mode;
        for (int level = 0; level < 7; ++level) EXPECT_EQ(SetNewManaCost(c.mode, level), c.mana[level]) << c.mode;
    }
    // A level below the first entry gives 0, as levels 5 and 6 do.
    EXPECT_EQ(SetNewManaCost(1, -1), 0);
}

TEST_F(SeededSkills, TaviksFirstAttackPaidWithHonorsToLevelTen) {
    const std::vector<DataSkill> tavik = SkillsOfHero(skills, "Tavik");
    ASSERT_FALSE(tavik.empty());
    DataSkill attack = tavik.front();
    ASSERT_EQ(attack.ID, 24);
    struct Step {
        int lv;
        float atk;
        int ki;
        int cost;
    };
    // Each step adds the values of mode 1: 10 attack, 100 to the price, and the ki of the level
    // being left. From 100 ki at level 1 that is + 50, + 100, + 150 and + 200, which makes 600 at
    // level 5, where it stays.
    const Step expected[] = {{2, 135, 150, 200}, {3, 145, 250, 300}, {4, 155, 400, 400},
                             {5, 165, 600, 500}, {6, 175, 600, 600}, {7, 185, 600, 700},
                             {8, 195, 600, 800}, {9, 205, 600, 900}, {10, 215, 600, 1000}};
    for (const Step& step : expected) {
        // Each result feeds the next step, so an error made early shows in the later rows too.
        // Passing the skill's own UpgradeCost is the honors path.
        attack = UpgradedSkill(attack, attack.UpgradeCost);
        EXPECT_EQ(attack.SkillLv, step.lv);
        EXPECT_FLOAT_EQ(attack.AtkAdd, step.atk) << step.lv;
        EXPECT_EQ(attack.KiCost, step.ki) << step.lv;
        EXPECT_EQ(attack.UpgradeCost, step.cost) << step.lv;
    }
    // The power-up and the forms never change their ki cost.
    for (int mode = 4; mode <= 9; ++mode) {
        DataSkill other = Skill(1, "x", mode, 1);
        other.KiCost = 0;
        EXPECT_EQ(UpgradedSkill(other, 100).KiCost, 0) << mode;
    }
}

TEST(SkillPayment, HonorsAndGemsPricesAndEnoughIsEnough) {
    // An UpgradeCost of 1234: 123 gems, and the gems path hands 1230 on.
    EXPECT_EQ(GemPrice(1234), 123);
    EXPECT_EQ(GemPaymentPrice(GemPrice(1234)), 1230);
    DataSkill attack = Skill(1, "a", 1, 5);
    attack.UpgradeCost = 1234;
    // The next price is built on the amount paid and not on the stored cost: 1234 + 100 is 1334,
    // while the gems path below gives 1230 + 100, or 1330.
    EXPECT_EQ(UpgradedSkill(attack, 1234).UpgradeCost, 1334);
    EXPECT_EQ(UpgradedSkill(attack, GemPaymentPrice(GemPrice(1234))).UpgradeCost, 1330);
    // Multiples of ten lead to the same next price on both paths.
    EXPECT_EQ(UpgradedSkill(attack, GemPaymentPrice(GemPrice(500))).UpgradeCost,
              UpgradedSkill(attack, 500).UpgradeCost);

    struct Case {
        int held;
        int price;
        bool pays;
    };
    // An equal balance pays, and a price of 0 is payable with nothing.
    const Case cases[] = {{99, 100, false}, {100, 100, true}, {101, 100, true}, {0, 0, true}, {399, 400, false}};
    for (const Case& c : cases) EXPECT_EQ(CanPay(c.held, c.price), c.pays) << c.held << " for " << c.price;
}

TEST(SkillKi, LackAndUpgradedCost) {
    struct Case {
        int mode;
        int lv;
        int kiCost;
        float heroKi;
        int lacking;
    };
    // The need is the stored cost plus the ki the upgrade adds, and the hero's ki is cut to a
    // whole number before the two are compared. At level 0 that is 100 + 50 = 150 against 149, so
    // 1 is lacking; at level 4 it is 100 + 200 = 300.
    const Case cases[] = {
        {1, 4, 100, 250.7f, 50},                          // needs 300: 300 - 250, the message's 250 + 50
        {1, 0, 100, 149.5f, 1},                           // needs 150: half a point short is still short
        {1, 4, 100, 299.9f, 1},  {1, 4, 100, 300.0f, 0},  // exactly the need passes
        {1, 4, 100, 300.5f, 0},  {1, 5, 600, 599.0f, 1},  // from level 5 on no ki is added
        {5, 1, 0, 0.0f, 0},                               // a form compares its stored cost only
        {4, 1, 50, 10.0f, 40},
    };
    for (const Case& c : cases) {
        DataSkill skill = Skill(1, "s", c.mode, c.lv);
        skill.KiCost = c.kiCost;
        EXPECT_EQ(CheckEnoughKi(skill, c.heroKi), c.lacking) << c.mode << "/" << c.lv;
    }
    DataSkill skill = Skill(1, "s", 1, 4);
    skill.KiCost = 100;
    EXPECT_EQ(UpgradedKiCost(skill), 300);  // the full cost the message names
}

TEST(SkillChains, BothFamiliesNeedTheFormBeforeAtLevelTen) {
    struct Case {
        const char* name;
        const char* before;  // "" for none
    };
    // The first form of a family has no predecessor. Neither has KethariVyx6: it lies past the
    // last form, so its number is not simply lowered by one.
    const Case chain[] = {{"KethariVyx1", ""},
                          {"KethariVyx2", "KethariVyx1"},
                          {"KethariVyx3", "KethariVyx2"},
                          {"KethariVyx4", "KethariVyx3"},
                          {"KethariVyx5", "KethariVyx4"},
                          {"KethariGs1", ""},
                          {"KethariGs2", "KethariGs1"},
                          {"KethariGs3", "KethariGs2"},
                          {"KethariVyx6", ""},
                          {"Zanthera", ""}};
    for (const Case& c : chain) EXPECT_EQ(PredecessorForm(c.name).value_or(""), c.before) << c.name;

    for (const char* family : {"KethariVyx", "KethariGs"}) {
        const int forms = std::string(family) == "KethariVyx" ? 5 : 3;
        for (int form = 2; form <= forms; ++form) {
            std::vector<DataSkill> list;
            // Form k sits at position k - 1 and takes mode 4 + k, so the form before the tested
            // one is at index - 1.
            for (int k = 1; k <= forms; ++k) list.push_back(Skill(k, family + std::to_string(k), 4 + k, 10));
            const size_t index = static_cast<size_t>(form - 1);
            EXPECT_TRUE(CheckMaxSkill(list, index)) << family << form;
            // One level short of the top is enough to fail the check.
            list[index - 1].SkillLv = 9;
            EXPECT_FALSE(CheckMaxSkill(list, index)) << family << form;
            list.erase(list.begin() + static_cast<long>(index) - 1);  // no predecessor listed
            // Erasing the predecessor moved the tested form down one place, hence index - 1. With
            // no form to ask about, the check passes.
            EXPECT_TRUE(CheckMaxSkill(list, index - 1)) << family << form;
        }
    }
    EXPECT_TRUE(CheckMaxSkill({Skill(1, "KethariVyx1", 5, 1)}, 0));
    // Index 0 is already out of range for an empty list; the check has to answer true without
    // reading an entry.
    EXPECT_TRUE(CheckMaxSkill({}, 0));
}

TEST_F(SeededSkills, DisplayOrderAndPagesForSevenAndNineSkills) {
    struct Case {
        const char* hero;
        std::vector<int> ids;
        int lastStart;
    };
    // Open skills come first and locked ones after them, each group in stored order: 27 is open in
    // a new game and so stands ahead of 25 and 26. The last page starts three before the end, at 9
    // - 3 = 6 and 7 - 3 = 4.
    const Case cases[] = {
        {"Tavik", {24, 27, 25, 26, 28, 29, 30, 31, 32}, 6},
        {"Rellan", {8, 11, 9, 10, 12, 13, 14}, 4},
        {"Nobody", {}, 0},
    };
    for (const Case& c : cases) {
        const std::vector<DataSkill> list = SkillsOfHero(skills, c.hero);
        EXPECT_EQ(idsOf(list), c.ids) << c.hero;
        EXPECT_EQ(LastPageStart(list.size()), c.lastStart) << c.hero;
    }
    // Another Unlock text is left out; a short list pages from 0.
    std::vector<DataSkill> odd = {Skill(1, "a", 1, 1, "Yes"), Skill(2, "b", 2, 1, "Maybe"), Skill(3, "c", 3, 1)};
    EXPECT_EQ(idsOf(SkillsOfHero(odd, "Tavik")), (std::vector<int>{3, 1}));
    EXPECT_EQ(LastPageStart(2), 0);

    struct Row {
        size_t size;
        int offset;
        int row;
        std::optional<size_t> index;
    };
    // The index is offset plus row, so 6 + 2 = 8 is the last of nine. There is no index past the
    // end of the list, for a negative offset, or for row 3, because a page has rows 0 to 2 even
    // when the list goes on.
    const Row rows[] = {{9, 6, 2, 8},
                        {9, 6, 0, 6},
                        {7, 4, 2, 6},
                        {2, 0, 1, 1},
                        {2, 0, 2, std::nullopt},
                        {0, 0, 0, std::nullopt},
                        {9, 0, 3, std::nullopt},
                        {9, -1, 0, std::nullopt}};
    for (const Row& r : rows) EXPECT_EQ(RowIndex(r.size, r.offset, r.row), r.index) << r.size << "/" << r.offset;
}

TEST(SkillRows, TextsAndPlatesByMode) {
    struct Case {
        int mode;
        float atk;
        RowTexts texts;
    };
    // The percentage is cut and not rounded: 165.9 reads "165%". Mode 0 falls back to the text of
    // an attack but has no ki line.
    const Case cases[] = {
        {1, 125, {"Dealing 125%Power", "Use 35% Ki Per Shot"}},
        {2, 165.9f, {"Dealing 165%Power", "Use 50% Ki Per Shot"}},
        {3, 265, {"Dealing 265%Power", "Use 70% Ki Per Shot"}},
        {4, 15, {"Recover 15% Ki", "Donot Use Ki"}},
        {5, 135, {"Boot 135% All Stat", "Use 100% Ki To Transform"}},
        {9, 355, {"Boot 355% All Stat", "Use 100% Ki To Transform"}},
        {0, 7, {"Dealing 7%Power", std::nullopt}},
    };
    for (const Case& c : cases) {
        DataSkill skill = Skill(1, "s", c.mode, 1);
        skill.AtkAdd = c.atk;
        EXPECT_EQ(SkillRowTexts(skill), c.texts) << c.mode;
    }
    EXPECT_EQ(GetBgImageSelect(Skill(1, "s", 1, 1, "No")), "SkillSelectGreen.png");
    EXPECT_EQ(GetBgImageSelect(Skill(1, "s", 1, 1, "Yes")), "SkillSelected.png");
}

TEST(SkillRows, UpgradeFullLockAndTheEarlyOffer) {
    // Position 0 is below the top level, 1 is at it, 2 is a locked attack, and 3 to 7 are the five
    // forms, of which just the third is open and at level 10.
    std::vector<DataSkill> list = {
        Skill(1, "Zanthera", 1, 9),           Skill(2, "Elsar Ken", 4, 10),         Skill(3, "Sombrix", 2, 1, "Yes"),
        Skill(4, "KethariVyx1", 5, 1, "Yes"), Skill(5, "KethariVyx2", 6, 1, "Yes"), Skill(6, "KethariVyx3", 7, 10),
        Skill(7, "KethariVyx4", 8, 1, "Yes"), Skill(8, "KethariVyx5", 9, 1, "Yes"),
    };
    EXPECT_EQ(RowStateOf(list, 0, 0).Control, RowControl::Upgrade);
    EXPECT_EQ(RowStateOf(list, 1, 1).Control, RowControl::Full);
    const RowState locked = RowStateOf(list, 2, 2);
    EXPECT_EQ(locked.Control, RowControl::Lock);
    // The lock texts depend on what is missing: an attack waits for the skill before it, the first
    // form for hero level 10, and the second form for both a hero level and the form before.
    EXPECT_EQ(locked.LockedTexts, (RowTexts{"Skill Is Locked", "Max Skill Zanthera To Unlock"}));
    EXPECT_EQ(RowStateOf(list, 3, 0).LockedTexts, (RowTexts{"Skill Is Locked", "Required Hero Lv.10 To Unlock"}));
    EXPECT_EQ(RowStateOf(list, 4, 1).LockedTexts,
              (RowTexts{"Required Hero Lv.20 To Unlock", "Max Skill KethariVyx1 To Unlock"}));

    // The fourth form is offered in rows 2 and 3 once the third is at level 10.
    for (int row : {1, 2}) {
        const RowState offer = RowStateOf(list, 6, row);
        EXPECT_EQ(offer.Control, RowControl::BuyEarly) << row;
        EXPECT_TRUE(offer.BuyVyx4);
    }
    // The same form in the first row shows a plain lock, since the offer is made in rows 2 and 3.
    EXPECT_EQ(RowStateOf(list, 6, 0).Control, RowControl::Lock);
    EXPECT_EQ(RowStateOf(list, 7, 2).Control, RowControl::Lock);  // the fourth is not at 10
    list[6].SkillLv = 10;
    const RowState fifth = RowStateOf(list, 7, 2);
    EXPECT_EQ(fifth.Control, RowControl::BuyEarly);
    // Both offers use the same control; BuyVyx4 tells the caller whether the fourth or the fifth
    // form is on sale.
    EXPECT_FALSE(fifth.BuyVyx4);
    list[5].SkillLv = 9;
    // The fourth form's offer goes as soon as the third is below level 10, whatever its own level
    // is.
    EXPECT_EQ(RowStateOf(list, 6, 1).Control, RowControl::Lock);
}

// The three screens that open skills, over the same hero.
TEST(SkillUnlocks, TheThreeScreensSideBySide) {
    const std::vector<DataSkill> list = {
        Skill(1, "Zanthera", 1, 10),           Skill(2, "Elsar Ken", 4, 10),
        Skill(3, "Sombrix", 2, 1, "Yes"),      Skill(4, "Super Zanthe", 3, 1, "Yes"),
        Skill(5, "KethariVyx1", 5, 10, "Yes"), Skill(6, "KethariVyx2", 6, 10, "Yes"),
        Skill(7, "KethariVyx3", 7, 10, "Yes"), Skill(8, "KethariVyx4", 8, 10, "Yes"),
        Skill(9, "KethariVyx5", 9, 1, "Yes"),
    };
    // Result screen and training open the forms by the hero's level alone
    // (the skill before at level 10): the first form at 10.
    struct LevelCase {
        int heroLv;
        std::vector<size_t> rows;
    };
    // Hero levels 10, 20 and 30 open one more form each, at positions 4, 5 and 6. The fourth form
    // at position 7 and the attack at position 2 are not returned, although the skill before each
    // of them is at level 10.
    const LevelCase byLevel[] = {{9, {}}, {10, {4}}, {20, {4, 5}}, {30, {4, 5, 6}}};
    for (const LevelCase& c : byLevel) {
        EXPECT_EQ(ResultScreenSkillUnlocks(list, "Tavik", c.heroLv), c.rows) << c.heroLv;
        EXPECT_EQ(DueSkills(list, "Tavik", c.heroLv), c.rows) << c.heroLv;
        // Two of the functions answer with positions in the list and the other two with skill IDs.
        // Here an ID is its position plus one, so mixing them up would show.
        std::vector<int> ids;
        for (size_t row : c.rows) ids.push_back(list[row].ID);
        EXPECT_EQ(TrainingSkillUnlocks(list, "Tavik", c.heroLv), ids) << c.heroLv;
        EXPECT_EQ(SkillUnlocks(list, "Tavik", c.heroLv), ids) << c.heroLv;
    }

    // The skills screen acts when a skill reaches level 10, by its mode, and
    // never opens the first form.
    struct ModeCase {
        int mode;
        int heroLv;
        MaxSkillResult result;
    };
    // The number in the result is the ID of the skill concerned, or 0 when the hero's level is too
    // low. Modes 5 and 6 need hero levels 20 and 30, so 19 and 29 are one short; modes 7 and 8
    // announce the next form already at hero level 1.
    const ModeCase byMode[] = {
        {1, 1, {MaxSkillOutcome::UnlockNext, 3}},
        {2, 1, {MaxSkillOutcome::UnlockNext, 4}},
        {3, 1, {}},   // the power-up is open from the start
        {4, 50, {}},  // the first form is not opened here
        {5, 19, {MaxSkillOutcome::NeedHeroLv, 0}},
        {5, 20, {MaxSkillOutcome::UnlockNext, 6}},
        {6, 29, {MaxSkillOutcome::NeedHeroLv, 0}},
        {6, 30, {MaxSkillOutcome::UnlockNext, 7}},
        {7, 1, {MaxSkillOutcome::AnnounceNext, 8}},
        {8, 1, {MaxSkillOutcome::AnnounceNext, 9}},
        {9, 50, {}},
    };
    for (const ModeCase& c : byMode) EXPECT_EQ(SkillScreenMaxSkill(list, c.mode, c.heroLv), c.result) << c.mode;

    // An already open next skill: no message; a hero without the mode-8 skill: no announcement.
    std::vector<DataSkill> opened = list;
    opened[2].Unlock = "No";
    EXPECT_EQ(SkillScreenMaxSkill(opened, 1, 1), MaxSkillResult{});
    std::vector<DataSkill> seven(list.begin(), list.begin() + 7);
    EXPECT_EQ(SkillScreenMaxSkill(seven, 7, 50), MaxSkillResult{});
}

}  // namespace
