// Stats, skills, difficulty deck and the display helpers of a fighter.

#include <gtest/gtest.h>

#include <array>

#include "FighterTest.h"
#include "support/GameDatabaseSql.h"

using namespace fighter;

namespace {

// Adds nothing of its own: it gives these tests a suite name while Make, SetMode, SeedDatabase and
// advance are reached through the base. GoogleTest builds a new fixture object for each TEST_F, so
// fixture members do not carry over from one test to the next.
class CharacterStats : public FighterTest {};

// Current HP comes out as record HP * factor + plus - minus, while the maximum is only record HP *
// factor. With a record of 1000, the third case gives 2000 + 50.5 - 100 = 1950.5 out of 2000,
// which is 97.525 percent.
TEST_F(CharacterStats, SetNewStatScalesStatsAndSettlesBothBars) {
    struct Case {
        float factor, plus, minus;
        float hp, maxHp, percent;
        // The label drops the fraction instead of rounding, so 1950.5 reads "1950".
        const char* text;
    };
    const Case cases[] = {
        {1.5f, 0.0f, 0.0f, 1500.0f, 1500.0f, 100.0f, "1500"},
        {1.0f, 0.0f, 300.0f, 700.0f, 1000.0f, 70.0f, "700"},
        {2.0f, 50.5f, 100.0f, 1950.5f, 2000.0f, 97.525f, "1950"},
    };
    for (const Case& c : cases) {
        Character* fighter = Make("Tavik");
        fighter->SetHeroHp(10.0f);  // whatever it was
        // The record is edited as a local copy, so it has to go back through setHero before
        // SetNewStat can scale the new values.
        DataHero record = fighter->getHero();
        record.Atk = 100.0f;
        record.Crit = 7.0f;
        fighter->setHero(record);
        fighter->SetNewStat(c.factor, c.plus, c.minus);
        EXPECT_FLOAT_EQ(fighter->GetHeroHp(), c.hp);
        EXPECT_FLOAT_EQ(fighter->getHero().Hp, c.maxHp);
        // Attack follows the factor alone, without plus and minus, and crit is not scaled at all.
        EXPECT_FLOAT_EQ(fighter->GetHeroPow(), 100.0f * c.factor);
        EXPECT_FLOAT_EQ(fighter->GetHeroCrit(), 7.0f);
        EXPECT_EQ(fighter->LbHp->getString(), c.text);
        // The label is checked straight after the call, but the bars are read only once this time
        // has run, when both must have reached the same percentage.
        advance(0.7f);
        EXPECT_NEAR(fighter->BarHp->getPercentage(), c.percent, 1e-3);
        EXPECT_NEAR(fighter->BarLostHp->getPercentage(), c.percent, 1e-3);
    }
}

// With a record HP of zero the maximum stays zero whatever the factor, so a plain current /
// maximum would be 0 / 0. The bar must read 0, and a NaN would fail the comparison.
TEST_F(CharacterStats, SetNewStatOnARecordWithoutHpShowsAnEmptyBar) {
    Character* fighter = Make("Tavik", "Class1", false, 0.0f);
    fighter->SetNewStat(1.5f, 0.0f, 0.0f);
    advance(0.7f);
    EXPECT_FLOAT_EQ(fighter->BarHp->getPercentage(), 0.0f);
    EXPECT_EQ(fighter->LbHp->getString(), "0");
}

TEST_F(CharacterStats, SeededHeroHasItsSkillBlockWithFirstAndKiSkillOpen) {
    SeedDatabase();
    Character* tavik = Make("Tavik");
    const std::vector<DataSkill> skills = tavik->getDataHeroSkill();
    // A fatal check, because the index checks below are chosen for a block of nine: 9 is the first
    // position past the end and -1 lies before the start. Both must answer false rather than read
    // outside the list.
    ASSERT_EQ(skills.size(), 9u);
    for (const DataSkill& skill : skills) EXPECT_EQ(skill.HeroUsed, "Tavik");
    EXPECT_TRUE(tavik->CheckUnlockSkill(0));
    EXPECT_FALSE(tavik->CheckUnlockSkill(1));
    EXPECT_TRUE(tavik->CheckUnlockSkill(3));
    EXPECT_FALSE(tavik->CheckUnlockSkill(9));
    EXPECT_FALSE(tavik->CheckUnlockSkill(-1));
    EXPECT_EQ(tavik->GetClassHero(), "Class1");
    EXPECT_EQ(Make("Rellan")->getDataHeroSkill().size(), 7u);
}

// A skill counts as open when its Unlock is "No", and an open position p from 4 upwards stands for
// form p - 2: position 5 gives Class3 and position 8 gives Class6. The highest open one wins, so
// {4, 8} gives Class6, and with none open the answer is Class1.
TEST_F(CharacterStats, GetClassHeroTakesTheHighestOpenFormSkill) {
    struct Case {
        const char* name;
        size_t rows;
        std::vector<size_t> open;
        const char* expected;
    };
    const Case cases[] = {
        {"Tavik", 9, {5}, "Class3"},     {"Tavik", 9, {4, 8}, "Class6"}, {"Tavik", 9, {}, "Class1"},
        {"Rellan", 9, {8, 7}, "Class1"},                                // four-form heroes test positions 6, 5, 4 only
        {"Rellan", 7, {4, 6}, "Class4"}, {"Rellan", 5, {4}, "Class2"},  // a short list is read only as far as it goes
        {"Tavik", 0, {}, "Class1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " rows " + std::to_string(c.rows));
        Character* fighter = Make(c.name);
        // Default-built skills count as not open, as the row with an empty open list shows, so
        // only the listed positions matter.
        std::vector<DataSkill> skills(c.rows);
        for (size_t i : c.open) skills[i].Unlock = "No";
        fighter->setDataHeroSkill(skills);
        EXPECT_EQ(fighter->GetClassHero(), c.expected);
    }
    // A transformed fighter keeps its six-form reach.
    Character* vyx = Make("Tavik", "Class3");
    std::vector<DataSkill> skills(9);
    skills[8].Unlock = "No";
    vyx->setDataHeroSkill(skills);
    EXPECT_EQ(vyx->GetClassHero(), "Class6");
}

// Turns a deck into card counts per kind, with kind k counted at index k - 1. The EXPECT checks do
// not stop the function, so the range test below them is still needed to keep a bad kind from
// indexing outside the array.
std::array<int, 5> CountKinds(const std::vector<int>& deck) {
    std::array<int, 5> counts{};
    for (int kind : deck) {
        EXPECT_GE(kind, 1);
        EXPECT_LE(kind, 5);
        if (kind >= 1 && kind <= 5) ++counts[static_cast<size_t>(kind - 1)];
    }
    return counts;
}

TEST_F(CharacterStats, SetAIFillsADeckOfOneHundredByShares) {
    struct Case {
        int mode;
        const char* name;
        int aiMode;
        std::array<int, 5> shares;
    };
    // The shares in each row add up to 100, so the finished deck holds exactly these counts in
    // whatever order the cards were drawn. Mode 9 appears only here; its Boss row equals the
    // wide-stage shares of the full table below.
    const Case cases[] = {
        {1, "VeryEasy", 5, {65, 30, 5, 0, 0}}, {9, "Boss", 0, {5, 30, 45, 10, 10}},
        {3, "Normal", 3, {35, 35, 20, 5, 5}},  {4, "Normal", 3, {35, 35, 20, 5, 5}},
        {6, "Normal", 3, {45, 30, 15, 5, 5}},  {5, "Easy", 4, {35, 30, 25, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in mode " + std::to_string(c.mode));
        SetMode(c.mode);
        Character* fighter = Make("Lissar", "Class1", true);
        // Starts from an action other than none, so that the check for AIActionNone proves SetAI
        // resets it.
        fighter->setAIControl(AIActionSkill);
        fighter->SetAI(c.name);
        EXPECT_EQ(fighter->getAIMode(), c.aiMode);
        EXPECT_EQ(fighter->getAIControl(), AIActionNone);
        ASSERT_EQ(fighter->getThink().size(), 100u);
        EXPECT_EQ(CountKinds(fighter->getThink()), c.shares);
    }
}

// Every cell of the deck table: each difficulty on the wide stage, in the
// timed story modes and in the other modes.
TEST_F(CharacterStats, SetAIFillsEveryCellOfTheDeckTable) {
    using Shares = std::array<int, 5>;
    struct Row {
        const char* name;
        int aiMode;
        Shares wide, timed, other;
    };
    const Row rows[] = {
        {"VeryEasy", 5, {40, 30, 20, 5, 5}, {55, 35, 10, 0, 0}, {65, 30, 5, 0, 0}},
        {"Easy", 4, {35, 30, 25, 5, 5}, {45, 35, 10, 5, 5}, {55, 30, 10, 3, 2}},
        {"Normal", 3, {30, 30, 30, 5, 5}, {35, 35, 20, 5, 5}, {45, 30, 15, 5, 5}},
        {"Hard", 2, {20, 30, 35, 10, 5}, {25, 35, 25, 10, 5}, {35, 30, 20, 10, 5}},
        {"Extreme", 1, {10, 30, 40, 10, 10}, {20, 35, 25, 10, 10}, {25, 30, 25, 10, 10}},
        {"Boss", 0, {5, 30, 45, 10, 10}, {10, 35, 35, 10, 10}, {15, 30, 35, 10, 10}},
    };
    struct Column {
        const char* what;
        int mode;
        // A pointer to member picks which share column of a Row applies, so one loop can cover six
        // modes with three sets of shares.
        Shares Row::*shares;
    };
    const Column columns[] = {{"the wide stage", 5, &Row::wide}, {"mode 3", 3, &Row::timed},
                              {"mode 4", 4, &Row::timed},        {"mode 1", 1, &Row::other},
                              {"mode 2", 2, &Row::other},        {"mode 6", 6, &Row::other}};
    for (const Column& column : columns) {
        SetMode(column.mode);
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + " on " + column.what);
            Character* fighter = Make("Lissar", "Class1", true);
            fighter->SetAI(row.name);
            EXPECT_EQ(fighter->getAIMode(), row.aiMode);
            ASSERT_EQ(fighter->getThink().size(), 100u);
            // The dot binds tighter than .*, so this reads column.shares first and then applies
            // that member pointer to row.
            EXPECT_EQ(CountKinds(fighter->getThink()), row.*column.shares);
        }
    }
}

TEST_F(CharacterStats, SecondSetAIReplacesTheDeckAndUnknownNamesChangeNothing) {
    Character* fighter = Make("Lissar", "Class1", true);
    fighter->SetAI("Hard");
    fighter->SetAI("Extreme");
    ASSERT_EQ(fighter->getThink().size(), 100u);
    // No mode is set in this test, and the expected counts are those of the "other" column for
    // Extreme. A deck that was appended to instead of replaced would already fail the size check
    // above.
    EXPECT_EQ(CountKinds(fighter->getThink()), (std::array<int, 5>{25, 30, 25, 10, 10}));
    const std::vector<int> deck = fighter->getThink();
    // The lower-case "normal" shows that names are matched with case. A refused name keeps mode 1
    // from "Extreme" and the same deck card for card, so it must not even be redrawn.
    for (const char* name : {"normal", "", "Legend"}) {
        fighter->SetAI(name);
        EXPECT_EQ(fighter->getAIMode(), 1);
        EXPECT_EQ(fighter->getThink(), deck);
    }
}

TEST_F(CharacterStats, InitThinkStopsAtOneHundredOrWhenTheSharesRunOut) {
    Character* fighter = Make("Lissar", "Class1", true);
    // The shares total 160, so drawing stops at 100 with some left over. How the cards split
    // between the first two kinds is not fixed, so only their sum is checked.
    fighter->InitThink(80, 80, 0, 0, 0);
    ASSERT_EQ(fighter->getThink().size(), 100u);
    const std::array<int, 5> counts = CountKinds(fighter->getThink());
    EXPECT_EQ(counts[0] + counts[1], 100);
    EXPECT_EQ(counts[2], 0);

    // Shares short of a full deck give a short deck instead of drawing for ever.
    fighter->InitThink(10, 0, 5, 0, -3);
    // The negative share counts as none, leaving 10 + 5 = 15 cards. The hundred cards of the
    // previous call must be gone, since each call starts a new deck.
    EXPECT_EQ(CountKinds(fighter->getThink()), (std::array<int, 5>{10, 0, 5, 0, 0}));
    fighter->InitThink(0, 0, 0, 0, 0);
    EXPECT_TRUE(fighter->getThink().empty());
}

// --- display ---

TEST_F(CharacterStats, ScaleFacesTheWayTheFighterLooks) {
    Character* tubbo = Make("Tubbo");
    // Facing -1 mirrors the x scale only; y stays positive, otherwise the figure would be upside
    // down.
    tubbo->setHuongHero(-1);
    tubbo->SetScaleEditHero();
    EXPECT_FLOAT_EQ(tubbo->getScaleX(), -0.83f);
    EXPECT_FLOAT_EQ(tubbo->getScaleY(), 0.83f);
    EXPECT_FLOAT_EQ(tubbo->SpriteAura->getScaleX(), -1.15f);
    EXPECT_FLOAT_EQ(tubbo->SpriteShadow->getScaleX(), -1.0f);

    SeedDatabase();
    Character* hero = Make("Hero");
    hero->setScales(0.8f);
    hero->SetScaleEditHero();
    // The fighter's own scale multiplies the value passed to setScales: 0.915 * 0.8 = 0.732.
    EXPECT_FLOAT_EQ(hero->getScaleX(), 0.915f * 0.8f);
    EXPECT_FLOAT_EQ(hero->SpritePant->getScaleX(), 0.915f * 0.8f);
    EXPECT_FLOAT_EQ(hero->SpritePant->getScaleY(), 0.915f * 0.8f);

    // Two flips bring every node back; the scale step restores the facing after odd ones.
    const float zant = hero->SpriteZant->getScaleX();
    hero->FlipHero();
    EXPECT_FLOAT_EQ(hero->getScaleX(), -0.915f * 0.8f);
    EXPECT_FLOAT_EQ(hero->SpritePant->getScaleX(), -0.915f * 0.8f);
    EXPECT_FLOAT_EQ(hero->SpriteZant->getScaleX(), -zant);
    hero->FlipHero();
    EXPECT_FLOAT_EQ(hero->getScaleX(), 0.915f * 0.8f);
    EXPECT_FLOAT_EQ(hero->SpriteZant->getScaleX(), zant);
    // This third flip leaves x negative. SetScaleEditHero then writes the sign afresh instead of
    // keeping the one it finds, so x is positive again.
    hero->FlipHero();
    hero->SetScaleEditHero();
    EXPECT_FLOAT_EQ(hero->getScaleX(), 0.915f * 0.8f);
}

TEST_F(CharacterStats, SetALLScaleCompoundsTheReachAndScalesTheSparks) {
    Character* fighter = Make("Tavik");
    fighter->setScales(0.8f);
    fighter->setHuongHero(-1);
    fighter->SetALLScale();
    // Reach is multiplied in place on every call: 160 becomes 128, then 102.4. Calling SetALLScale
    // again therefore shortens the reach further.
    EXPECT_FLOAT_EQ(fighter->getRangeAtk(), 128.0f);
    fighter->SetALLScale();
    EXPECT_FLOAT_EQ(fighter->getRangeAtk(), 102.4f);
    // Unlike the reach, the sprite scales are computed from fixed base values, so after two calls
    // they still hold a single factor of 0.8.
    EXPECT_FLOAT_EQ(fighter->SpriteHit->getScaleX(), -1.3f * 0.8f);
    EXPECT_FLOAT_EQ(fighter->SpriteZant->getScaleX(), -2.15f * 0.8f);
    EXPECT_FLOAT_EQ(fighter->SpriteZant->getScaleY(), 2.2f * 0.8f);
    EXPECT_FLOAT_EQ(fighter->SpriteZantNho->getScaleY(), 1.5f * 0.8f);
    EXPECT_FLOAT_EQ(fighter->getScaleX(), -0.8f);
}

// Depths are offsets from the order passed in. For 10 the fighter gets 11, the aura and an enemy's
// bars 12, the beams 13, and the top layer 10 + 1001 = 1011 with the hit label one above it. The
// shadow stays at 0, beneath them all.
TEST_F(CharacterStats, SetAllOrderGivesEveryNodeItsDepth) {
    Character* enemy = Make("Lissar", "Class1", true);
    enemy->SetAllOrder(10);
    EXPECT_EQ(enemy->SpriteShadow->getLocalZOrder(), 0);
    EXPECT_EQ(enemy->getLocalZOrder(), 11);
    EXPECT_EQ(enemy->SpriteFlash->getLocalZOrder(), 11);
    EXPECT_EQ(enemy->SpriteAura->getLocalZOrder(), 12);
    // The casts give the list one element type; a braced list of different sprite pointer types
    // would not compile in a range for.
    for (engine::Node* beam :
         {static_cast<engine::Node*>(enemy->SpriteZant), static_cast<engine::Node*>(enemy->SpriteZantNho),
          static_cast<engine::Node*>(enemy->SpriteCauZant), static_cast<engine::Node*>(enemy->SpriteFinish)}) {
        EXPECT_EQ(beam->getLocalZOrder(), 13);
    }
    for (engine::Node* top :
         {static_cast<engine::Node*>(enemy->SpriteDef), static_cast<engine::Node*>(enemy->SpriteHit),
          static_cast<engine::Node*>(enemy->SpriteFight), static_cast<engine::Node*>(enemy->SpriteTitleZant),
          static_cast<engine::Node*>(enemy->LbHeroSkill), static_cast<engine::Node*>(enemy->SpriteAvatar)}) {
        EXPECT_EQ(top->getLocalZOrder(), 1011);
    }
    EXPECT_EQ(enemy->LbHit->getLocalZOrder(), 1012);
    EXPECT_EQ(enemy->BarHp->getLocalZOrder(), 12);
    EXPECT_EQ(enemy->BarLostKi->getLocalZOrder(), 12);

    // Each fighter's own side decides about its bars, not the latest creation.
    enemy->BarHp->setLocalZOrder(-7);
    Character* hero = Make("Tavik");
    hero->BarHp->setLocalZOrder(-5);
    enemy->SetAllOrder(20);
    hero->SetAllOrder(20);
    EXPECT_EQ(enemy->BarHp->getLocalZOrder(), 22);
    EXPECT_EQ(hero->BarHp->getLocalZOrder(), -5);
    // The avatar is raised for the enemy side only: there it got order + 1001, here it remains at
    // 0.
    EXPECT_EQ(hero->SpriteAvatar->getLocalZOrder(), 0);

    // The free and arena modes leave the enemy's bars where the screen put them.
    SetMode(ModeFree);
    Character* free = Make("Lissar", "Class1", true);
    free->BarHp->setLocalZOrder(-3);
    free->SetAllOrder(10);
    EXPECT_EQ(free->BarHp->getLocalZOrder(), -3);
}

TEST_F(CharacterStats, SetVisiableHeroHidesTheFigureButNotTheBars) {
    SeedDatabase();
    // The row is changed before Make builds the fighter, and the checks below dereference
    // SpriteHair. The wrapper is needed because a fatal failure inside a helper returns only from
    // that helper and would let this test run on.
    ASSERT_NO_FATAL_FAILURE(engine::test::RunGameSql("UPDATE DataEditHero SET Hair = ? WHERE ID = ?", {"TocA", 1}));
    Character* hero = Make("Hero");
    // Pins down that this hero has no shirt node, so the calls below also prove that
    // SetVisiableHero copes with a null part.
    ASSERT_EQ(hero->SpriteShirt, nullptr);
    hero->SetVisiableHero(false);
    for (engine::Node* node :
         {static_cast<engine::Node*>(hero), static_cast<engine::Node*>(hero->SpriteHair),
          static_cast<engine::Node*>(hero->SpritePant), static_cast<engine::Node*>(hero->SpriteAura),
          static_cast<engine::Node*>(hero->SpriteShadow)}) {
        EXPECT_FALSE(node->isVisible());
    }
    EXPECT_TRUE(hero->BarHp->isVisible());
    EXPECT_TRUE(hero->LbHp->isVisible());
    hero->SetVisiableHero(true);
    EXPECT_TRUE(hero->isVisible());
    EXPECT_TRUE(hero->SpriteHair->isVisible());
}

TEST_F(CharacterStats, GetColorHpBandEdges) {
    Character* fighter = Make("Tavik");
    // Each upper edge belongs to the lower band: 60 already gives 170, 30 gives 120 and 15 gives
    // 70, while 61 is still at the full 255.
    const std::pair<float, float> edges[] = {{61, 255}, {60, 170}, {31, 170}, {30, 120}, {16, 120}, {15, 70}, {0, 70}};
    for (const auto& [percent, opacity] : edges) EXPECT_FLOAT_EQ(fighter->GetColorHp(percent), opacity) << percent;
}

TEST_F(CharacterStats, SetLbHeroSkillWritesTheTitle) {
    Character* fighter = Make("Tavik");
    fighter->SetLbHeroSkill("Ki Cannon");
    EXPECT_EQ(fighter->LbHeroSkill->getString(), "Ki Cannon");
}

}  // namespace
