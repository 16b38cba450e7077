// The sheet table judged by what the player sees of each fighter the game
// fields: every hero in each of its forms and every enemy the seeded maps
// and the fixed enemy lists name is drawn from a sheet of its own (never the
// placeholder), from frames that sheet holds, speaks with a voice, and
// throws techniques of one colour set; a hero keeps his voice and ball in
// every form. The rows the player knows the fighters by, and the hero forms
// met as map enemies, are in fighter_tables_test.cpp.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FighterTest.h"
#include "engine/Log.h"
#include "support/QueryRows.h"

using namespace fighter;

namespace {

constexpr const char* kPlaceholderSheet = "Hero.plist";
const char* const kForms[] = {"Class1", "Class2", "Class3", "Class4", "Class5", "Class6"};

// The heroes with six forms; every other playable hero has four, the custom
// hero one look in all of them.
bool HasSixForms(const std::string& hero) {
    return hero == "Tavik" || hero == "Drasko";
}
int TopForm(const std::string& hero) {
    return HasSixForms(hero) ? 6 : 4;
}

struct Fielded {
    std::string name;
    std::string form;
};

std::string Described(const Fielded& f) {
    return f.name + " in " + f.form;
}

class FieldedSheets : public FighterTest {
  protected:
    void SetUp() override {
        FighterTest::SetUp();
        if (HasFatalFailure()) return;
        engine::setLogToStderr(false);
        SeedDatabase();
    }
    void TearDown() override {
        engine::setLogToStderr(true);
        FighterTest::TearDown();
    }

    std::vector<std::string> Column(const std::string& sql) const {
        return engine::test::QueryFileRows((std::filesystem::path(writableDir()) / "db.db").string(), sql);
    }

    // The playable heroes of the first run's database, the custom hero aside.
    std::vector<std::string> Heroes() const {
        std::vector<std::string> heroes;
        for (const std::string& name : Column("select HeroName from DataHero")) {
            if (name != "Hero") heroes.push_back(name);
        }
        return heroes;
    }

    // Every fighter a battle can field: each hero in each of its forms, the
    // custom hero in every form, each enemy of the story, free, boss and
    // team maps (the bosses in their three forms), and the enemies the team
    // battle and the survival waves name.
    std::vector<Fielded> EveryFighter() const {
        std::vector<Fielded> all;
        for (const std::string& hero : Heroes()) {
            for (int form = 1; form <= TopForm(hero); ++form) all.push_back({hero, kForms[form - 1]});
        }
        for (const char* form : kForms) all.push_back({"Hero", form});
        std::vector<std::string> enemies = Column("select MapName from DataMap");
        for (const std::string& name : Column("select MapName from DataMapTeam")) enemies.push_back(name);
        for (const char* name : {"GoCryv", "GoVorix", "GoGumo", "Tubbo", "Tornel"}) enemies.push_back(name);
        for (const std::string& name : enemies) {
            if (name == "Add") continue;  // an extra map, which fights the enemies of earlier rows
            const bool boss = name == "Vorix2" || name == "EvilGumo";
            for (int form = 1; form <= (boss ? 3 : 1); ++form) all.push_back({name, kForms[form - 1]});
        }
        return all;
    }
};

}  // namespace

// No fighter the game fields is drawn from the placeholder sheet or without
// frames, speaks without a voice, or throws techniques outside one colour
// set: a ball of style 1 to 4 and beams of that style or its strong variant.
TEST_F(FieldedSheets, EveryFighterTheGameFieldsHasItsSheetVoiceAndColours) {
    const std::vector<Fielded> all = EveryFighter();
    ASSERT_GT(all.size(), 100u);
    for (const Fielded& f : all) {
        SCOPED_TRACE(Described(f));
        const SheetChoice choice = LookUpSheet(f.name, f.form);
        if (f.name != "Hero") {
            EXPECT_NE(choice.sheet, kPlaceholderSheet);
        }
        EXPECT_TRUE(choice.framePrefix.has_value() && !choice.framePrefix->empty()) << "no frames to draw";
        EXPECT_TRUE(choice.soundPrefix.has_value() && !choice.soundPrefix->empty()) << "no voice";
        ASSERT_TRUE(choice.ball.has_value() && choice.beam1.has_value() && choice.beam3.has_value());
        const int ball = *choice.ball;
        EXPECT_GE(ball, 1);
        EXPECT_LE(ball, 4);
        for (const int beam : {*choice.beam1, *choice.beam3}) {
            EXPECT_TRUE(beam == ball || beam == ball + 4) << "beam style " << beam << " beside ball " << ball;
        }
    }
}

// A sheet holds the frames of one prefix: whichever fighter loads it asks it
// for frames of that prefix, and frames of one prefix are always looked for
// in the same sheet. A row that paired a prefix with another sheet would
// draw that fighter from frames the sheet does not hold.
TEST_F(FieldedSheets, EachSheetIsAskedForTheFramesOfOnePrefixOnly) {
    std::map<std::string, std::set<std::string>> prefixesOf, sheetsOf;
    std::map<std::string, std::string> firstAsker;
    for (const Fielded& f : EveryFighter()) {
        if (f.name == "Hero") continue;  // his own sheet; the outfit layers draw the rest
        const SheetChoice choice = LookUpSheet(f.name, f.form);
        const std::string prefix = choice.framePrefix.value_or("");
        prefixesOf[choice.sheet].insert(prefix);
        sheetsOf[prefix].insert(choice.sheet);
        firstAsker.emplace(choice.sheet, Described(f));
    }
    for (const auto& [sheet, prefixes] : prefixesOf) {
        EXPECT_EQ(prefixes.size(), 1u) << sheet << " (first loaded for " << firstAsker[sheet] << ") is asked for "
                                       << testing::PrintToString(prefixes);
    }
    for (const auto& [prefix, sheets] : sheetsOf) {
        EXPECT_EQ(sheets.size(), 1u) << "frames \"" << prefix << "\" are looked for in "
                                     << testing::PrintToString(sheets);
    }
}

// A hero keeps his voice and his ball's colour in every form, and his name
// in the first; forms 2 and up carry a battle name of their own, forms 2
// and 3 the same look under two names; past his top form he gets nothing
// to be drawn from, but still his voice and ball.
TEST_F(FieldedSheets, AHeroKeepsHisVoiceAndBallInEveryFormAndEachFormHasItsName) {
    for (const std::string& hero : Heroes()) {
        SCOPED_TRACE(hero);
        const SheetChoice first = LookUpSheet(hero, "Class1");
        EXPECT_FALSE(first.battleName.has_value()) << "the first form keeps the hero's name";
        std::set<std::string> names;
        for (int form = 1; form <= 6; ++form) {
            SCOPED_TRACE(kForms[form - 1]);
            const SheetChoice choice = LookUpSheet(hero, kForms[form - 1]);
            EXPECT_EQ(choice.soundPrefix, first.soundPrefix);
            EXPECT_EQ(choice.ball, first.ball);
            EXPECT_TRUE(choice.beamsFirst) << "a playable hero builds his beams before his balls";
            if (form > TopForm(hero)) {
                EXPECT_EQ(choice.sheet, kPlaceholderSheet);
                EXPECT_FALSE(choice.framePrefix.has_value());
                EXPECT_FALSE(choice.beam1.has_value() || choice.beam3.has_value());
                continue;
            }
            if (form > 1) {
                ASSERT_TRUE(choice.battleName.has_value());
                EXPECT_TRUE(names.insert(*choice.battleName).second) << "a name two forms carry";
            }
        }
        const SheetChoice second = LookUpSheet(hero, "Class2"), third = LookUpSheet(hero, "Class3");
        EXPECT_EQ(second.sheet, third.sheet);
        EXPECT_EQ(second.framePrefix, third.framePrefix);
    }
}
