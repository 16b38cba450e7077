/*
 * Checks the shop's rules as plain functions: which tab opens, what the cards cost, which rows a
 * pack unlocks, how payments and credits behave at the limits of an int, and how the item boxes
 * draw. Tests that need game rows take them from the ShopSeedRows fixture and mark some as owned,
 * in copies or in the fixture's own lists. The draw functions get a ScriptedDraw in place of a
 * random source, so their odds can be counted exactly by running a full set of scripts.
 */
#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <vector>

#include "common/ItemDisplay.h"
#include "common/ItemPrice.h"
#include "shop/ShopRules.h"
#include "tests/shop/ShopSeedRows.h"

namespace {

using ::testing::ElementsAre;

// A draw that answers from a script of offsets into each asked range.
class ScriptedDraw {
  public:
    explicit ScriptedDraw(std::vector<int> offsets) : offsets_(std::move(offsets)) {}
    // Once the script is used up the offset is 0, so further draws return their lowest value. The
    // offset is not held against hi: a script has to fit the ranges asked for, since offset 2 in
    // the range 1 to 2 would return 3.
    int operator()(int lo, int hi) {
        ranges.push_back({lo, hi});
        const int offset = next_ < offsets_.size() ? offsets_[next_++] : 0;
        return lo + offset;
    }
    // The ranges in the order they were asked for. Tests pass the draw through std::ref so that
    // they can read this list afterwards; a copy would fill its own list and keep its own place in
    // the script.
    std::vector<std::pair<int, int>> ranges;

  private:
    std::vector<int> offsets_;
    size_t next_ = 0;
};

// Every script of `depth` offsets below `width`, with its outcome counted;
// every draw of the rules has at most three values, so each script is
// equally likely when fewer are asked than given.
template <class Draw>
std::map<std::string, int> CountOutcomes(int depth, const Draw& outcome) {
    std::map<std::string, int> counts;
    // The offsets count up like a number in base 3 whose first digit moves fastest: {2, 0, 0} is
    // followed by {0, 1, 0}. Depth 3 gives 27 scripts and depth 5 gives 243.
    std::vector<int> offsets(static_cast<size_t>(depth), 0);
    while (true) {
        ++counts[outcome(offsets)];
        size_t i = 0;
        while (i < offsets.size() && ++offsets[i] == 3) offsets[i++] = 0;
        // Getting past the last digit means that all of them have wrapped to 0 and each script has
        // run once. A depth of 0 ends here after its single empty script.
        if (i == offsets.size()) break;
    }
    return counts;
}

TEST(ShopRules, StartModesOpenTheirTabsAndEveryOtherTheGemTab) {
    const std::pair<int, ShopTab> cases[] = {{1, ShopTab::Gem},  {2, ShopTab::Honor}, {3, ShopTab::Exp},
                                             {4, ShopTab::Item}, {5, ShopTab::Pack},  {0, ShopTab::Gem},
                                             {6, ShopTab::Gem},  {-3, ShopTab::Gem}};
    for (const auto& [mode, tab] : cases) EXPECT_EQ(StartTab(mode), tab) << mode;
}

TEST(ShopRules, HonorAndItemBoxCardsCarryTheirPricesAndGrants) {
    struct Case {
        int card;
        const char* image;
        int number, total, price;
    };
    // In each row the total is the number plus ten times the price, as in 100 + 10 * 50 = 600. A
    // changed price or number therefore needs its total changed as well to keep that relation.
    const Case honors[] = {{0, "HonorShop1.png", 100, 600, 50},      {1, "HonorShop2.png", 300, 1300, 100},
                           {2, "HonorShop3.png", 1000, 3500, 250},   {3, "HonorShop4.png", 2500, 7500, 500},
                           {4, "HonorShop5.png", 7500, 17500, 1000}, {5, "HonorShop6.png", 20000, 40000, 2000}};
    for (const Case& c : honors) {
        const ShopCard card = HonorShopCard(c.card);
        EXPECT_EQ(card.image, c.image);
        EXPECT_EQ(card.number, c.number) << c.card;
        EXPECT_EQ(card.total, c.total) << c.card;
        EXPECT_EQ(card.price, c.price) << c.card;
        EXPECT_EQ(card.currency, ShopCurrency::Gems);
    }
    struct Box {
        const char* image;
        int price;
        ShopCurrency currency;
        const char* levels;
    };
    const Box boxes[] = {{"RandomItem1Sao.png", 500, ShopCurrency::Honors, "Lv1-Lv2"},
                         {"RandomItem2Sao.png", 1000, ShopCurrency::Honors, "Lv2-Lv3"},
                         {"RandomItem3Sao.png", 2000, ShopCurrency::Honors, "Lv3-Lv4"},
                         {"RandomItem4Sao.png", 300, ShopCurrency::Gems, "Lv4-Lv5"},
                         {"RandomItem5Sao.png", 500, ShopCurrency::Gems, "Lv5-Unique"},
                         {"RandomItem.png", 2500, ShopCurrency::Honors, "Lv1-Lv5"}};
    for (int k = 0; k < kShopCards; ++k) {
        const ShopCard card = ItemBoxShopCard(k);
        EXPECT_EQ(card.image, boxes[k].image);
        EXPECT_EQ(card.price, boxes[k].price) << k;
        EXPECT_EQ(card.currency, boxes[k].currency) << k;
        EXPECT_EQ(card.number, 1);
        EXPECT_EQ(card.total, 1);
        // The level text is read from the kItemBoxCards table by the same index as the card. Both
        // sides are C strings, so a plain EXPECT_EQ would compare addresses instead of text.
        EXPECT_STREQ(kItemBoxCards[static_cast<size_t>(k)].levels, boxes[k].levels);
    }
}

using ShopSeedRules = ShopSeedRows;

TEST_F(ShopSeedRules, ExperienceCardsComeFromTheRowsThatExist) {
    const std::vector<ShopCard> cards = ExpShopCards(exps);
    ASSERT_EQ(cards.size(), 6u);
    const int experience[] = {220, 900, 4000, 15000, 50000, 150000};
    const int prices[] = {3, 10, 40, 120, 450, 1350};
    const char* pictures[] = {"BeanExp.png",   "PackBean.png",    "LargeBean.png",
                              "Lumaflask.png", "ScaleWalter.png", "EnergyExtractor.png"};
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(cards[k].number, experience[k]) << k;
        EXPECT_EQ(cards[k].total, 1);
        EXPECT_EQ(cards[k].price, prices[k]) << k;
        EXPECT_EQ(cards[k].image, pictures[k]);
    }
    for (const ShopCard& card : cards) EXPECT_TRUE(card.offered);
    // A row priced below 0 keeps its place and is not offered.
    std::vector<DataExp> damaged = exps;
    // The damaged row sits in the middle so that a shift would show: if it were dropped, card 3
    // would carry the picture of row 4. Cards and rows must keep the same positions.
    damaged[2].ExpPrice = -1;
    const std::vector<ShopCard> kept = ExpShopCards(damaged);
    ASSERT_EQ(kept.size(), 6u);
    for (size_t k = 0; k < 6; ++k) EXPECT_EQ(kept[k].offered, k != 2) << k;
    EXPECT_EQ(kept[3].image, "Lumaflask.png");
    // A short list shows what it holds; a longer one only six.
    EXPECT_EQ(ExpShopCards({exps[0], exps[1]}).size(), 2u);
    EXPECT_TRUE(ExpShopCards({}).empty());
    std::vector<DataExp> longer = exps;
    longer.push_back(exps[0]);
    EXPECT_EQ(ExpShopCards(longer).size(), 6u);
}

TEST_F(ShopSeedRules, PackPricesFollowWhatThePlayerOwns) {
    struct Case {
        const char* what;
        std::vector<size_t> owned;
        std::array<int, 4> prices;
    };
    // Owned heroes lower the first card by their shares: Rellan and Tavik take 90 + 210 off 2080
    // and leave 1780. Tavik's share also comes off the third card (900 - 210 = 690) and Drasko's
    // off the fourth (800 - 180 = 620). The nine shares add up to exactly 2080, so with all nine
    // owned the price would be 0, and the full price is shown instead.
    const Case cases[] = {
        {"new game", {}, {2080, 1500, 900, 800}},
        {"Rellan and Tavik", {1, 3}, {1780, 1500, 690, 800}},
        {"Drasko", {2}, {1900, 1500, 900, 620}},
        {"every share but Kaltor's", {1, 2, 3, 4, 5, 6, 7, 8}, {420, 1500, 690, 620}},
        {"all nine: back to the full price", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {2080, 1500, 690, 620}},
        {"the custom hero and the gods share nothing", {0, 10, 11}, {2080, 1500, 900, 800}},
    };
    for (const Case& c : cases) {
        std::vector<DataHero> rows = heroes;
        // "No" in Unlock means the hero is no longer locked, that is, owned.
        for (size_t n : c.owned) rows[n].Unlock = "No";
        const PackTab tab = PlanPackTab(rows, skills, maps);
        for (size_t k = 0; k < 4; ++k) EXPECT_EQ(tab.cards[k].price, c.prices[k]) << c.what << " card " << k + 1;
    }
}

// Each hero owned alone takes exactly his own share off the all-heroes pack.
TEST_F(ShopSeedRules, EachHeroOwnedAloneTakesHisShare) {
    struct Share {
        size_t position;
        const char* name;
        int share;
    };
    // The pack rules go by row position, so this table ties each position to a name and a share.
    // Positions 0, 10 and 11 take nothing off.
    const Share shares[] = {{0, "Hero", 0},     {1, "Rellan", 90},  {2, "Drasko", 180},   {3, "Tavik", 210},
                            {4, "Pimrel", 160}, {5, "Sevrin", 150}, {6, "Hulgar", 240},   {7, "Nexo", 270},
                            {8, "Zorrik", 360}, {9, "Kaltor", 420}, {10, "DraskoGod", 0}, {11, "TavikGod", 0}};
    for (const Share& s : shares) {
        std::vector<DataHero> rows = heroes;
        // Stops the test if the seeded order has changed; otherwise a share would be checked
        // against the wrong hero.
        ASSERT_EQ(rows[s.position].HeroName, s.name);
        rows[s.position].Unlock = "No";
        EXPECT_EQ(PlanPackTab(rows, skills, maps).cards[0].price, 2080 - s.share) << s.name;
    }
}

TEST_F(ShopSeedRules, SoldOutPacksAndTheStoryGate) {
    // New game: only the all-heroes pack, on sale.
    PackTab fresh = PlanPackTab(heroes, skills, maps);
    // The steps from here on build on each other: the gate, the owned heroes and the owned skills
    // stay changed in the fixture's lists, so their order matters.
    EXPECT_TRUE(fresh.cards[0].shown);
    EXPECT_FALSE(fresh.cards[0].soldOut);
    for (size_t k = 1; k < 4; ++k) EXPECT_FALSE(fresh.cards[k].shown) << k;
    EXPECT_TRUE(fresh.godLocked1);
    EXPECT_TRUE(fresh.godLocked2);

    // Opens the map at position 6, which is what the three later cards wait for.
    openPackGate();
    PackTab open = PlanPackTab(heroes, skills, maps);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_TRUE(open.cards[k].shown) << k;
        EXPECT_FALSE(open.cards[k].soldOut) << k;
    }

    // Positions 1-9 owned but the custom hero still locked: still on sale.
    ownPositions({1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_FALSE(PlanPackTab(heroes, skills, maps).cards[0].soldOut);
    ownPositions({0});
    PackTab allOwned = PlanPackTab(heroes, skills, maps);
    EXPECT_TRUE(allOwned.cards[0].soldOut);
    // With nothing left to buy the card shows 2080 again, not the 0 that the shares would leave.
    EXPECT_EQ(allOwned.cards[0].price, 2080);

    // One god owned: the god pack is sold out at its price.
    ownPositions({10});
    // godLocked1 follows position 10 and godLocked2 position 11. One owned god is enough to sell
    // out the pack, although the other is still locked.
    PackTab oneGod = PlanPackTab(heroes, skills, maps);
    EXPECT_FALSE(oneGod.godLocked1);
    EXPECT_TRUE(oneGod.godLocked2);
    EXPECT_TRUE(oneGod.cards[1].soldOut);
    EXPECT_EQ(oneGod.cards[1].price, 1500);

    // The fourth transformation skill decides the hero packs, at price 0.
    skills[30].Unlock = "No";
    skills[21].Unlock = "No";
    PackTab skillsOwned = PlanPackTab(heroes, skills, maps);
    EXPECT_TRUE(skillsOwned.cards[2].soldOut);
    EXPECT_EQ(skillsOwned.cards[2].price, 0);
    EXPECT_TRUE(skillsOwned.cards[3].soldOut);
    EXPECT_EQ(skillsOwned.cards[3].price, 0);
}

TEST_F(ShopSeedRules, ShortListsShowOnlyThePacksTheyHold) {
    // Empty lists must give hidden cards rather than a read past the end, since the rules look
    // rows up by fixed positions.
    const PackTab empty = PlanPackTab({}, {}, {});
    for (const PackCardState& card : empty.cards) {
        EXPECT_FALSE(card.shown);
        EXPECT_FALSE(card.soldOut);
    }
    openPackGate();
    // Ten heroes cover positions 0 to 9, enough for the all-heroes pack but not for the gods at 10
    // and 11. Twenty-three skills cover Drasko's rows 21 and 22 but not Tavik's at 30 and 31.
    const std::vector<DataHero> firstTen(heroes.begin(), heroes.begin() + 10);
    const std::vector<DataSkill> firstTwentyThree(skills.begin(), skills.begin() + 23);
    const PackTab shortLists = PlanPackTab(firstTen, firstTwentyThree, maps);
    EXPECT_TRUE(shortLists.cards[0].shown);
    EXPECT_FALSE(shortLists.cards[1].shown) << "no god rows";
    EXPECT_FALSE(shortLists.cards[2].shown) << "no Tavik skill rows";
    EXPECT_TRUE(shortLists.cards[3].shown);
    // Six maps end at position 5, one short of the gate map at position 6, and a missing gate
    // counts as closed.
    const std::vector<DataMap> sixMaps(maps.begin(), maps.begin() + 6);
    EXPECT_FALSE(PlanPackTab(heroes, skills, sixMaps).cards[1].shown) << "the gate map is missing";
}

TEST_F(ShopSeedRules, PackUnlocksNameTheirRows) {
    ownPositions({1, 3});
    // The all-heroes pack names only the heroes among positions 0 to 9 that are still locked, in
    // row order, so Rellan and Tavik are left out.
    const PackUnlock all = PlanPackUnlock(0, heroes, skills);
    EXPECT_THAT(all.heroNames, ElementsAre("Hero", "Drasko", "Pimrel", "Sevrin", "Hulgar", "Nexo", "Zorrik", "Kaltor"));
    EXPECT_TRUE(all.skillPositions.empty());
    // The names come in the reverse of the row order, where DraskoGod stands at 10 and TavikGod at
    // 11; ElementsAre checks the order too.
    EXPECT_THAT(PlanPackUnlock(1, heroes, skills).heroNames, ElementsAre("TavikGod", "DraskoGod"));
    // Tavik's statement runs although he is owned; only locked skills follow.
    skills[31].Unlock = "No";
    const PackUnlock tavik = PlanPackUnlock(2, heroes, skills);
    EXPECT_THAT(tavik.heroNames, ElementsAre("Tavik"));
    EXPECT_THAT(tavik.skillPositions, ElementsAre(30u));
    const PackUnlock drasko = PlanPackUnlock(3, heroes, skills);
    EXPECT_THAT(drasko.heroNames, ElementsAre("Drasko"));
    EXPECT_THAT(drasko.skillPositions, ElementsAre(21u, 22u));
    EXPECT_EQ(skills[21].SkillName, "KethariVyx4");
    EXPECT_EQ(skills[30].HeroUsed, "Tavik");
    EXPECT_TRUE(PlanPackUnlock(1, {}, {}).heroNames.empty());
}

TEST(ShopRules, PaymentsAreWholeNumbersAndCreditsStopAtTheTop) {
    struct Case {
        int held, price;
        bool paid;
        int remaining;
    };
    // The price may equal the amount held, and a refused payment leaves the amount as it was, even
    // a negative one. 16777217 is the first whole number a 32-bit float cannot hold: float
    // arithmetic would round it to 16777216 and leave 16777215 after paying 1.
    const Case cases[] = {{50, 50, true, 0},
                          {49, 50, false, 49},
                          {0, 0, true, 0},
                          {16777217, 1, true, 16777216},
                          {2147483647, 2000, true, 2147481647},
                          {-5, 3, false, -5}};
    for (const Case& c : cases) {
        const ShopPayment payment = PayShopPrice(c.held, c.price);
        EXPECT_EQ(payment.paid, c.paid) << c.held << " for " << c.price;
        EXPECT_EQ(payment.remaining, c.remaining) << c.held << " for " << c.price;
    }
    EXPECT_EQ(AddCurrency(1200, 600), 1800);
    // 2147483000 + 40000 would overflow an int, so the sum stops at the highest value; the next
    // line checks the same at the lowest.
    EXPECT_EQ(AddCurrency(2147483000, 40000), 2147483647);
    EXPECT_EQ(AddCurrency(-2147483000, -40000), -2147483648);
}

TEST(ShopRules, AnExperienceItemsCountGrowsOrThePurchaseIsRefused) {
    struct Case {
        int held;
        std::optional<int> after;
    };
    // At the top of an int there is no count left to give, so the result is empty. This differs
    // from AddCurrency(), which stops at the limit and still returns a value.
    const Case cases[] = {{0, 1}, {5, 6}, {2147483646, 2147483647}, {2147483647, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(CountAfterPurchase(c.held, 1), c.after) << c.held;
}

TEST(ShopRules, AStoredPriceBelowZeroIsNoPrice) {
    struct Case {
        int stored;
        std::optional<int> offered;
    };
    // Zero is a valid price and only negative values have none. The lowest int is written as a
    // subtraction because 2147483648 does not fit an int, so the plain literal would have a wider
    // type.
    const Case cases[] = {
        {-2147483647 - 1, std::nullopt}, {-1000, std::nullopt}, {-1, std::nullopt}, {0, 0}, {1, 1}, {1350, 1350},
        {2147483647, 2147483647}};
    for (const Case& c : cases) EXPECT_EQ(OfferedPrice(c.stored), c.offered) << c.stored;
}

TEST(ShopRules, TheGradeDrawHasItsOdds) {
    // Three draws of three values give 27 scripts, so the counts are odds out of 27. A grade
    // settled before the third draw is counted once for each value of the offsets it never used,
    // which keeps the weights right.
    const auto counts = CountOutcomes(3, [](const std::vector<int>& offsets) {
        ScriptedDraw draw(offsets);
        return DrawGrade(std::ref(draw));
    });
    EXPECT_EQ(counts, (std::map<std::string, int>{{"White", 9}, {"Green", 12}, {"Gold", 5}, {"Pink", 1}}));
    // The one script of the 27 that gives Pink. It needs all three draws, so it also shows the
    // range of each.
    ScriptedDraw pink({2, 1, 1});
    EXPECT_EQ(DrawGrade(std::ref(pink)), "Pink");
    EXPECT_THAT(pink.ranges, ElementsAre(std::pair(0, 2), std::pair(0, 2), std::pair(0, 2)));
}

TEST(ShopRules, EachBoxDrawsItsStars) {
    struct Case {
        int card;
        std::map<std::string, int> stars;  // out of 3^5 scripts
        std::pair<int, int> firstRange;
    };
    // The counts are out of 243: 162 to 81 means two chances in three for the lower star and one
    // in three for the higher. The fifth box always gives 5 stars without drawing, which the pair
    // {-1, -1} marks.
    const Case cases[] = {
        {0, {{"1", 162}, {"2", 81}}, {0, 2}}, {1, {{"2", 162}, {"3", 81}}, {1, 3}},
        {2, {{"3", 162}, {"4", 81}}, {2, 4}}, {3, {{"4", 162}, {"5", 81}}, {3, 5}},
        {4, {{"5", 243}}, {-1, -1}},
    };
    for (const Case& c : cases) {
        const auto counts = CountOutcomes(5, [&](const std::vector<int>& offsets) {
            ScriptedDraw draw(offsets);
            // Turned into text because CountOutcomes() counts under string keys.
            return std::to_string(DrawStar(c.card, std::ref(draw)));
        });
        EXPECT_EQ(counts, c.stars) << "card " << c.card + 1;
        ScriptedDraw draw({0});
        DrawStar(c.card, std::ref(draw));
        if (c.firstRange.first < 0) {
            EXPECT_TRUE(draw.ranges.empty());
        } else {
            EXPECT_EQ(draw.ranges.at(0), c.firstRange) << "card " << c.card + 1;
        }
    }
}

TEST(ShopRules, TheMixedBoxChainsItsDraws) {
    // Walk every path of the chain: two-valued steps use offsets 0..1 only.
    std::map<int, int> stars;
    // CountOutcomes() does not fit here: it would hand offset 2 to the two-valued first and last
    // draws and so leave their ranges. These widths give 2 * 3 * 3 * 3 * 2 = 108 paths.
    const int widths[] = {2, 3, 3, 3, 2};
    for (int a = 0; a < widths[0]; ++a)
        for (int b = 0; b < widths[1]; ++b)
            for (int c = 0; c < widths[2]; ++c)
                for (int d = 0; d < widths[3]; ++d)
                    for (int e = 0; e < widths[4]; ++e) {
                        ScriptedDraw draw({a, b, c, d, e});
                        ++stars[DrawStar(5, std::ref(draw))];
                    }
    // The counts add up to 108. The 72 paths for one star fit a first draw of 1 (54 paths) plus a
    // first draw of 2 followed by a 1 (18 paths). Five stars take the highest value in all five
    // draws, a single path, which the script below follows.
    EXPECT_EQ(stars, (std::map<int, int>{{1, 72}, {2, 24}, {3, 8}, {4, 3}, {5, 1}}));
    ScriptedDraw top({1, 2, 2, 2, 1});
    EXPECT_EQ(DrawStar(5, std::ref(top)), 5);
    EXPECT_THAT(top.ranges,
                ElementsAre(std::pair(1, 2), std::pair(1, 3), std::pair(2, 4), std::pair(3, 5), std::pair(4, 5)));
}

TEST(ShopRules, SlotsComeInTheDrawsOrder) {
    const char* slots[] = {"Armor", "Boot", "Glimsor", "Earring", "KiMeter", "Glove"};
    for (int s = 0; s < 6; ++s) {
        // A single draw from 0 to 5 picks the slot, so the offset is the position in this list and
        // reordering the slots would change what a draw gives.
        ScriptedDraw draw({s});
        EXPECT_EQ(DrawSlot(std::ref(draw)), slots[s]);
        EXPECT_EQ(draw.ranges.at(0), std::pair(0, 5));
    }
}

TEST(ShopRules, TheDrawnItemViewShowsTheRowsOfItsSlotAndGrade) {
    struct Case {
        const char* slot;
        const char* grade;
        std::array<bool, 5> rows;
        std::array<float, 5> offsets;
        const char* level;
    };
    constexpr bool o = true, _ = false;
    // Shown rows move up to the first places, 35 apart from -85 down, and hidden rows take the
    // places left over, both in their own order. For the White Armor only row 1 is shown: it gets
    // -85, and rows 0, 2, 3 and 4 get -120, -155, -190 and -225. The level limit depends on the
    // grade, from 10 for White to 30 for Unique.
    const Case cases[] = {
        {"Armor", "White", {_, o, _, _, _}, {-120, -85, -155, -190, -225}, "Lv.1/10"},
        {"Glove", "Gold", {o, o, _, o, _}, {-85, -120, -190, -155, -225}, "Lv.1/20"},
        {"KiMeter", "Green", {_, _, o, o, _}, {-155, -190, -85, -120, -225}, "Lv.1/15"},
        {"Glimsor", "Pink", {o, o, o, o, _}, {-85, -120, -155, -190, -225}, "Lv.1/25"},
        {"Boot", "Unique", {o, o, o, o, o}, {-85, -120, -155, -190, -225}, "Lv.1/30"},
    };
    for (const Case& c : cases) {
        const auto rows = ShownStatRows(c.slot, c.grade);
        // Has to be an ASSERT, because the lines below read the optional's value, which is
        // undefined when it is empty.
        ASSERT_TRUE(rows.has_value()) << c.slot << " " << c.grade;
        EXPECT_EQ(*rows, c.rows) << c.slot << " " << c.grade;
        EXPECT_EQ(StatRowOffsets(*rows), c.offsets) << c.slot << " " << c.grade;
        EXPECT_EQ(ItemLevelText(c.grade, 1), c.level);
    }
    // One unknown name is enough for an empty result, even when the slot or grade beside it is
    // valid.
    EXPECT_FALSE(ShownStatRows("Hat", "White").has_value());
    EXPECT_FALSE(ShownStatRows("Boot", "Silver").has_value());
    EXPECT_FALSE(ItemLevelText("Silver", 3).has_value());
}

}  // namespace
