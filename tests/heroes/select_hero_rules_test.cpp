/*
 * Checks the rules behind hero selection by calling them directly, without building the screen.
 * The first two tests take their hero and map rows from the SeedRows fixture and change them with
 * own() or by hand; the others pass literal tables whose rows carry both the input and the
 * expected result. In these rows the flags read backwards: "No" in Unlock marks an owned hero, and
 * "No" in MapUnlock marks an opened map. An empty slot is spelled "Unknow". Failure messages name
 * the table row, because one loop covers many cases.
 */
#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "common/BossFights.h"
#include "heroes/SelectHeroRules.h"
#include "tests/heroes/SeedRows.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

using HeroRules = SeedRows;

// The order SortHeroes gives while nobody is owned. Positions count in the sort test: index 5 is
// Sevrin, and once some heroes are owned the others must still follow each other in this order.
const std::vector<std::string> kSeedOrder = {"Hero",   "Rellan", "Drasko", "Tavik",  "Pimrel",    "Sevrin",
                                             "Hulgar", "Nexo",   "Zorrik", "Kaltor", "DraskoGod", "TavikGod"};

// SortHeroes puts owned heroes in front and keeps the list order within both groups.
// CurrentIndexOf then looks up a name in that sorted list, so its result is a position after
// sorting and not the row of the hero in the table.
TEST_F(HeroRules, SortPutsOwnedHeroesFirstAndFindsTheLastHero) {
    EXPECT_THAT(namesOf(SortHeroes(heroes)), ElementsAreArray(kSeedOrder)) << "a new game owns nobody";
    EXPECT_EQ(CurrentIndexOf(SortHeroes(heroes), "Hero"), 0);

    // Named in the reverse of their list order on purpose: the result below starts with Drasko and
    // then TavikGod, so the order of the owned group comes from the list and not from the order of
    // purchase.
    own({"TavikGod", "Drasko"});
    heroes[5].Unlock = "Maybe";  // Sevrin: neither owned nor locked
    // A flag that is neither "No" nor "Yes" puts a hero in neither group, so Sevrin drops out and
    // 11 of the 12 names remain. Code that indexes the sorted list must use its own size, not the
    // size of the table.
    const std::vector<DataHero> sorted = SortHeroes(heroes);
    EXPECT_THAT(namesOf(sorted), ElementsAre("Drasko", "TavikGod", "Hero", "Rellan", "Tavik", "Pimrel", "Hulgar",
                                             "Nexo", "Zorrik", "Kaltor", "DraskoGod"));
    struct Case {
        const char* last;
        int fallback;
        int index;
    };
    // With two owned heroes in front, TavikGod is at 1, Hero at 2 and DraskoGod at 10, the last of
    // 11. Sevrin was left out and the empty name matches nobody, so both return the fallback: 0
    // for the first, 4 for the second.
    const Case cases[] = {{"TavikGod", 0, 1}, {"Hero", 0, 2}, {"DraskoGod", 0, 10}, {"Sevrin", 0, 0}, {"", 4, 4}};
    for (const Case& c : cases) EXPECT_EQ(CurrentIndexOf(sorted, c.last, c.fallback), c.index) << c.last;
}

TEST_F(HeroRules, StoryGateHoldsBackALockedHeroUntilItsRowOpens) {
    struct Case {
        const char* name;
        std::optional<int> gate;
    };
    // The gate is a zero-based index into the map rows, so it is one less than the row's ID when
    // IDs count from 1: index 8, the gate of Drasko and Tavik, is the row with ID 9. Hero and an
    // unknown name have no gate.
    const Case gates[] = {{"Hero", std::nullopt},  {"Rellan", 6},  {"Drasko", 8},     {"Tavik", 8},
                          {"Pimrel", 10},          {"Sevrin", 10}, {"Hulgar", 12},    {"Nexo", 12},
                          {"Zorrik", 14},          {"Kaltor", 14}, {"DraskoGod", 16}, {"TavikGod", 16},
                          {"Nobody", std::nullopt}};
    for (const Case& c : gates) {
        EXPECT_EQ(HeroGateRow(c.name), c.gate) << c.name;
        // Without a gate there is no index to read, and the steps below dereference the optional,
        // so the loop must go on to the next hero here.
        if (!c.gate) {
            EXPECT_FALSE(CheckLockHeroByMap(heroes, maps, c.name)) << c.name << " has no gate";
            continue;
        }
        // A fresh copy for each hero. Gates opened here would otherwise stay open for later
        // heroes, and heroes that share a gate, such as Drasko and Tavik, would then fail the
        // check that the gate starts locked.
        std::vector<DataMap> rows = maps;
        EXPECT_TRUE(CheckLockHeroByMap(heroes, rows, c.name)) << c.name << ": seed gate locked";
        EXPECT_EQ(ImageHero(heroes, rows, c.name), "UnknowSelect.png") << c.name;
        rows[static_cast<size_t>(*c.gate)].MapUnlock = "No";
        EXPECT_FALSE(CheckLockHeroByMap(heroes, rows, c.name)) << c.name << ": gate open";
        EXPECT_EQ(ImageHero(heroes, rows, c.name), std::string(c.name) + "Select.png") << c.name;
        // Now the neighbour is open and the gate closed again. For Rellan that is row 5 open and
        // row 6 closed: a lookup that is off by one would let him through, and the earlier checks
        // alone would not show it.
        rows[static_cast<size_t>(*c.gate) - 1].MapUnlock = "No";
        rows[static_cast<size_t>(*c.gate)].MapUnlock = "Yes";
        EXPECT_TRUE(CheckLockHeroByMap(heroes, rows, c.name)) << c.name << ": the row before is not the gate";
    }
    own({"Rellan"});
    EXPECT_FALSE(CheckLockHeroByMap(heroes, maps, "Rellan")) << "an owned hero is never held back";
    EXPECT_EQ(ImageHero(heroes, maps, "Rellan"), "RellanSelect.png");
    EXPECT_EQ(ImageHero(heroes, maps, "Hero"), "HeroSelect.png");

    // Seven rows have the indexes 0 to 6, so the row Drasko needs, index 8, does not exist. A gate
    // beyond the end counts as closed instead of being read, and an empty map list closes the gate
    // of TavikGod too.
    const std::vector<DataMap> shortList(maps.begin(), maps.begin() + 7);
    EXPECT_FALSE(CheckLockHeroByMap(heroes, shortList, "Rellan")) << "owned";
    EXPECT_TRUE(CheckLockHeroByMap(heroes, shortList, "Drasko")) << "a missing gate row stays closed";
    EXPECT_TRUE(CheckLockHeroByMap(heroes, {}, "TavikGod"));
}

TEST(HeroPrices, EveryHeroOfTheRosterHasItsPrice) {
    struct Case {
        const char* name;
        int gems;
        int honors;
        bool both;
    };
    // The last column tells whether honors are accepted at all. For Drasko, Tavik, DraskoGod and
    // TavikGod the honors price is 0 because honors are not offered, so a caller must look at
    // honorsOffered before using that number; otherwise the hero would look free.
    const Case cases[] = {
        {"Hero", 100, 1000, true},   {"Rellan", 150, 1800, true},  {"Drasko", 300, 0, false},
        {"Tavik", 350, 0, false},    {"Pimrel", 200, 3200, true},  {"Sevrin", 250, 3700, true},
        {"Hulgar", 400, 4500, true}, {"Nexo", 450, 5500, true},    {"Zorrik", 600, 6500, true},
        {"Kaltor", 700, 7500, true}, {"DraskoGod", 800, 0, false}, {"TavikGod", 900, 0, false},
    };
    for (const Case& c : cases) {
        const std::optional<UnlockPrice> price = UnlockPriceOf(c.name);
        // Stops the test here on an empty result, because the lines below read through the
        // optional.
        ASSERT_TRUE(price) << c.name;
        EXPECT_EQ(price->gems, c.gems) << c.name;
        EXPECT_EQ(price->honors, c.honors) << c.name;
        EXPECT_EQ(price->honorsOffered, c.both) << c.name;
    }
    EXPECT_FALSE(UnlockPriceOf("hero")) << "names are exact";
    EXPECT_FALSE(UnlockPriceOf(""));
}

TEST(HeroPage, ActionFollowsOwnershipGateAndSlots) {
    const std::vector<std::string> none;
    const std::vector<std::string> twoFree = {"Unknow", "Unknow"};
    const std::vector<std::string> twoOne = {"Unknow", "Rellan"};
    const std::vector<std::string> twoFull = {"Hero", "Rellan"};
    const std::vector<std::string> teamThree = {"Hero", "Rellan", "Unknow", "Tavik"};
    const std::vector<std::string> teamFull = {"Hero", "Rellan", "Drasko", "Tavik"};
    struct Case {
        int mode;
        bool owned;
        bool held;
        const std::vector<std::string>* slots;
        const char* name;
        PageAction action;
    };
    // An unowned hero gets Locked when a gate holds him back and Unlock when none does, whatever
    // the slots contain. For an owned hero the slots decide: a full panel gives Fight, his own
    // name in a panel with room gives Remove, and the rest is Select. An empty slot list, as in
    // modes 0, 1 and 7, counts as a page without a panel and gives Select.
    const Case cases[] = {
        {0, true, false, &none, "Hero", PageAction::Select},
        {1, true, false, &none, "Hero", PageAction::Select},
        {7, true, true, &none, "Hero", PageAction::Select},  // an owned hero never shows "Locked"
        {1, false, false, &none, "Hero", PageAction::Unlock},
        {5, false, true, &none, "Rellan", PageAction::Locked},
        {2, true, false, &twoFree, "Hero", PageAction::Select},
        {4, true, false, &twoOne, "Rellan", PageAction::Remove},
        {9, true, false, &twoOne, "Hero", PageAction::Select},
        {14, true, false, &twoFull, "Drasko", PageAction::Fight},  // full panel: fight for every owned hero
        {10, false, false, &twoFull, "Drasko", PageAction::Unlock},
        {12, false, true, &twoFull, "Drasko", PageAction::Locked},
        {8, true, false, &teamThree, "Tavik", PageAction::Remove},
        {8, true, false, &teamThree, "Nexo", PageAction::Select},
        {8, true, false, &teamFull, "Nexo", PageAction::Fight},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChoosePageAction(c.mode, c.owned, c.held, *c.slots, c.name), c.action)
            << "mode " << c.mode << " " << c.name;
    }
}

TEST(HeroPage, StripShowsFiveCardsAroundTheHeroAndNeverPastTheList) {
    using Cards = std::array<std::optional<int>, 5>;
    const auto n = std::nullopt;
    struct Case {
        int index;
        int count;
        Cards cards;
        std::optional<int> outfitCard;
        bool hideLeft;
        bool hideRight;
    };
    // Card k shows list position index - 2 + k, and positions outside the list stay empty. Index 1
    // of 12 gives -1, 0, 1, 2, 3, so the first card is empty. The outfit belongs to list position
    // 0 and therefore sits on card 2 - index, which exists up to index 2. An arrow hides at its
    // own end of the list, and an empty list hides both.
    const Case cases[] = {
        {0, 12, {n, n, 0, 1, 2}, 2, true, false},    {1, 12, {n, 0, 1, 2, 3}, 1, false, false},
        {2, 12, {0, 1, 2, 3, 4}, 0, false, false},   {5, 12, {3, 4, 5, 6, 7}, n, false, false},
        {9, 12, {7, 8, 9, 10, 11}, n, false, false}, {10, 12, {8, 9, 10, 11, n}, n, false, false},
        {11, 12, {9, 10, 11, n, n}, n, false, true}, {1, 3, {n, 0, 1, 2, n}, 1, false, false},
        {0, 1, {n, n, 0, n, n}, 2, true, true},      {0, 0, {n, n, n, n, n}, n, true, true},
    };
    for (const Case& c : cases) {
        const StripLayout layout = StripFor(c.index, c.count);
        EXPECT_EQ(layout.cards, c.cards) << c.index << " of " << c.count;
        EXPECT_EQ(layout.outfitCard, c.outfitCard) << c.index << " of " << c.count;
        EXPECT_EQ(layout.hideLeft, c.hideLeft) << c.index << " of " << c.count;
        EXPECT_EQ(layout.hideRight, c.hideRight) << c.index << " of " << c.count;
    }
    // The index is held between 0 and count - 1. With a count of 0 the result is still 0, which is
    // no valid position in an empty list, so callers have to test for emptiness themselves.
    EXPECT_EQ(ClampIndex(12, 12), 11);
    EXPECT_EQ(ClampIndex(-1, 12), 0);
    EXPECT_EQ(ClampIndex(3, 0), 0);
}

TEST(HeroPage, StatTextsCutWholeStatsAndRoundTheDecimalOnes) {
    // Attack, health and ki are cut to whole numbers, so 123.9 reads "123". Defence is rounded to
    // one decimal, 17.26 to "17.3", and crit to two. The growth 0.125 is exact in binary, a true
    // tie between 0.12 and 0.13, and is expected as "0.12".
    DataHero hero;
    hero.HeroLv = 7;
    hero.Atk = 123.9f;
    hero.AtkGrow = 10.99f;
    hero.Def = 17.26f;
    hero.DefGrow = 1.0f;
    hero.Hp = 500.7f;
    hero.HpGrow = 50.0f;
    hero.Ki = 80.99f;
    hero.KiGrow = 15.5f;
    hero.Crit = 0.0f;
    hero.CritGrow = 0.125f;
    const HeroStatTexts texts = StatTextsOf(hero);
    EXPECT_EQ(texts.level, "Lv.7");
    EXPECT_EQ(texts.atk, "123");
    EXPECT_EQ(texts.atkGrow, "10");
    EXPECT_EQ(texts.def, "17.3");
    EXPECT_EQ(texts.defGrow, "1.0");
    EXPECT_EQ(texts.hp, "500");
    EXPECT_EQ(texts.hpGrow, "50");
    EXPECT_EQ(texts.ki, "80");
    EXPECT_EQ(texts.kiGrow, "15");
    EXPECT_EQ(texts.crit, "0.00");
    EXPECT_EQ(texts.critGrow, "0.12");

    const HeroStatTexts defaults = StatTextsOf(DataHero{});
    EXPECT_EQ(defaults.level, "Lv.1");
    EXPECT_EQ(defaults.def, "17.0");

    // A damaged row: a stat far past the int range reads as its end.
    DataHero damaged;
    // Converting a float beyond the int range is undefined in C++, so the value has to be limited
    // before the conversion. In the row below, -5.7 is cut toward zero and gives -5, not -6.
    damaged.Atk = 1e20f;
    damaged.Hp = -5.7f;
    damaged.Ki = -1e30f;
    const HeroStatTexts held = StatTextsOf(damaged);
    EXPECT_EQ(held.atk, "2147483647");
    EXPECT_EQ(held.hp, "-5");
    EXPECT_EQ(held.ki, "-2147483648");
}

TEST(HeroSlots, SlotRuleMarksTheHerosSlotElseTheFirstEmptyOne) {
    struct Case {
        std::vector<std::string> slots;
        const char* name;
        std::optional<int> slot;
    };
    // The hero's own slot wins over an earlier empty one: with "Unknow" in front of "Hero" the
    // answer for Hero is 1, not 0. Then comes the first empty slot, and a panel full of others
    // gives no slot at all.
    const Case cases[] = {
        {{"Unknow", "Unknow"}, "Hero", 0},
        {{"Rellan", "Hero"}, "Hero", 1},
        {{"Unknow", "Hero"}, "Hero", 1},
        {{"Rellan", "Unknow"}, "Hero", 1},
        {{"Rellan", "Tavik"}, "Hero", std::nullopt},
        {{"Hero", "Rellan", "Unknow", "Unknow"}, "Tavik", 2},
        {{"Hero", "Rellan", "Drasko", "Tavik"}, "Nexo", std::nullopt},
        {{}, "Hero", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(SlotFor(c.slots, c.name), c.slot) << c.name;
    EXPECT_EQ(LowestMark({false, true, true, false}, 4), 1);
    EXPECT_EQ(LowestMark({false, false, true, false}, 2), std::nullopt) << "only the panel's slots count";
    // An empty list must not count as filled, although a plain test over all elements would say
    // so. Modes without a panel pass an empty list, and their page must offer Select and not
    // Fight.
    EXPECT_FALSE(AllSlotsFilled({}));
}

TEST(HeroSlots, RemovalEmptiesTheLowestMarkedSlotAndMarksTheNextPick) {
    using Slots = std::vector<std::string>;
    struct Case {
        const char* what;
        Slots slots;
        SlotMarks marks;
        const char* shown;
        std::optional<int> emptied;
        Slots after;
        SlotMarks marksAfter;
        bool showRemove;
    };
    // The lowest marked slot is emptied, then the marks are built anew. If the shown hero still
    // sits in a slot, that slot is marked and Remove is offered. If he was the one removed, the
    // emptied slot stays marked, and slot 1 joins it when the panel is now empty. If he sat
    // nowhere, the lowest empty slot is marked, which may differ from the one just emptied.
    const Case cases[] = {
        {"shown hero removed from slot 2: slot 2 stays marked, Select",
         {"Rellan", "Hero"},
         {false, true},
         "Hero",
         1,
         {"Rellan", "Unknow"},
         {false, true},
         false},
        {"the panel is left empty: slot 1 marked as well",
         {"Unknow", "Hero"},
         {false, true},
         "Hero",
         1,
         {"Unknow", "Unknow"},
         {true, true},
         false},
        {"slot 1 emptied while the shown hero sits in slot 2",
         {"Rellan", "Hero"},
         {true, false},
         "Hero",
         0,
         {"Unknow", "Hero"},
         {false, true},
         true},
        {"shown hero in no slot: the lowest empty slot",
         {"Unknow", "Rellan"},
         {false, true},
         "Tavik",
         1,
         {"Unknow", "Unknow"},
         {true, false},
         false},
        {"two marks: the lowest is emptied",
         {"Rellan", "Hero"},
         {true, true},
         "Hero",
         0,
         {"Unknow", "Hero"},
         {false, true},
         true},
        {"no mark: nothing emptied, re-marked",
         {"Rellan", "Hero"},
         {},
         "Hero",
         std::nullopt,
         {"Rellan", "Hero"},
         {false, true},
         true},
        {"team slot 3 picked while empty",
         {"Hero", "Rellan", "Unknow", "Tavik"},
         {false, false, true, false},
         "Nexo",
         2,
         {"Hero", "Rellan", "Unknow", "Tavik"},
         {false, false, true, false},
         false},
        {"team: last hero out",
         {"Unknow", "Unknow", "Unknow", "Tavik"},
         {false, false, false, true},
         "Tavik",
         3,
         {"Unknow", "Unknow", "Unknow", "Unknow"},
         {true, false, false, true},
         false},
    };
    for (const Case& c : cases) {
        const Removal plan = PlanRemoval(c.slots, c.marks, c.shown);
        EXPECT_EQ(plan.emptied, c.emptied) << c.what;
        EXPECT_EQ(plan.slots, c.after) << c.what;
        EXPECT_EQ(plan.marks, c.marksAfter) << c.what;
        EXPECT_EQ(plan.showRemove, c.showRemove) << c.what;
    }
}

TEST(HeroHandOff, SelectAndFightLeadOnByGameMode) {
    struct Case {
        int mode;
        SelectRoute select;
        FightRoute fight;
        int slots;
    };
    // Where Fight leads somewhere there is also a panel: two slots in modes 2, 4, 9 and 14, four
    // in mode 8. The values 15 and -1 lie outside the known modes and must lead nowhere instead of
    // falling into a neighbouring case.
    const Case cases[] = {
        {0, SelectRoute::Equipment, FightRoute::None, 0},      {1, SelectRoute::Battle, FightRoute::None, 0},
        {2, SelectRoute::TwoHeroSlot, FightRoute::Battle, 2},  {3, SelectRoute::Battle, FightRoute::None, 0},
        {4, SelectRoute::TwoHeroSlot, FightRoute::Battle, 2},  {5, SelectRoute::Battle, FightRoute::None, 0},
        {6, SelectRoute::Battle, FightRoute::None, 0},         {7, SelectRoute::Battle, FightRoute::None, 0},
        {8, SelectRoute::TeamSlot, FightRoute::TeamMaps, 4},   {9, SelectRoute::TwoHeroSlot, FightRoute::Battle, 2},
        {14, SelectRoute::TwoHeroSlot, FightRoute::Battle, 2}, {15, SelectRoute::None, FightRoute::None, 0},
        {-1, SelectRoute::None, FightRoute::None, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SelectRouteFor(c.mode), c.select) << c.mode;
        EXPECT_EQ(FightRouteFor(c.mode), c.fight) << c.mode;
        EXPECT_EQ(SlotCount(c.mode), c.slots) << c.mode;
    }
    struct Step {
        int mode;
        int before;
        int after;
    };
    // Selecting moves the tutorial on just from the step that asks for it: 11 to 12 in mode 0, and
    // 4 to 5 in modes 1 and 3. The same step in another mode stays, so step 4 in mode 5 remains 4.
    const Step steps[] = {{0, 11, 12}, {0, 12, 12}, {0, 4, 4}, {1, 4, 5},  {3, 4, 5},
                          {1, 3, 3},   {5, 4, 4},   {7, 4, 4}, {1, 11, 11}};
    for (const Step& s : steps) EXPECT_EQ(TutorialAfterSelect(s.mode, s.before), s.after) << s.mode << "/" << s.before;
}

TEST(HeroPayments, APriceIsPaidWhenCoveredOrForcedAndNeverLeavesDebt) {
    struct Case {
        int held;
        int price;
        bool forced;
        bool paid;
        int remaining;
    };
    // A payment needs held >= price, so 999 for 1000 fails and changes nothing. A forced one goes
    // through anyway but stops at 0: 10 for 100 leaves 0, not -90. With enough money, forcing
    // makes no difference. A negative balance cannot even cover a price of 0.
    const Case cases[] = {
        {1200, 1000, false, true, 200}, {1000, 1000, false, true, 0}, {999, 1000, false, false, 999},
        {10, 100, false, false, 10},    {10, 100, true, true, 0},     {1200, 1000, true, true, 200},
        {0, 0, false, true, 0},         {-5, 0, false, false, -5},    {2147483647, 100, false, true, 2147483547},
    };
    for (const Case& c : cases) {
        const Payment payment = PayPrice(c.held, c.price, c.forced);
        EXPECT_EQ(payment.paid, c.paid) << c.held << " for " << c.price;
        EXPECT_EQ(payment.remaining, c.remaining) << c.held << " for " << c.price;
    }
    // Indexed by mode. Modes 9 to 14 cost 1500 to 4000 in steps of 500, and the rest are free; the
    // 16 entries match the loop bound below.
    const int fees[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1500, 2000, 2500, 3000, 3500, 4000, 0};
    for (int mode = 0; mode < 16; ++mode) EXPECT_EQ(BossFeeForMode(mode), fees[mode]) << mode;
}

TEST(HeroTutorial, OverlayAndPhaseByStepAndMode) {
    struct Case {
        int step;
        int mode;
        bool shownLocked;
        bool overlay;
        TutorialPhase phase;
        bool lesson;
        bool forced;
    };
    // At step 3 in mode 1 the phase depends on whether the shown hero is still locked: Unlock if
    // so, SelectFirst if not. From step 4 on the lock no longer matters, as the row for step 12
    // shows.
    const Case cases[] = {
        {1, 1, true, true, TutorialPhase::Unlock, true, false},
        {3, 1, true, true, TutorialPhase::Unlock, true, true},
        {3, 1, false, true, TutorialPhase::SelectFirst, true, true},
        {4, 1, false, true, TutorialPhase::SelectSecond, false, false},
        {5, 1, false, true, TutorialPhase::SelectSecond, false, false},
        {6, 1, false, false, TutorialPhase::None, false, false},
        {10, 1, false, false, TutorialPhase::None, false, false},
        {11, 0, false, true, TutorialPhase::SelectSecond, false, false},
        {12, 7, true, true, TutorialPhase::SelectSecond, false, false},
        {3, 5, true, false, TutorialPhase::None, false, false},
        {0, 1, false, false, TutorialPhase::None, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasTutorialOverlay(c.step, c.mode), c.overlay) << c.step << "/" << c.mode;
        // The phase is compared just for rows with an overlay. In the other rows None fills the
        // column and is not checked.
        if (c.overlay) {
            EXPECT_EQ(TutorialPhaseFor(c.step, c.mode, c.shownLocked), c.phase) << c.step << "/" << c.mode;
        }
        EXPECT_EQ(IsUnlockLesson(c.step, c.mode), c.lesson) << c.step << "/" << c.mode;
        EXPECT_EQ(IsForcedPurchase(c.step, c.mode), c.forced) << c.step << "/" << c.mode;
    }
}

}  // namespace
