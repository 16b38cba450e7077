// The fighter's data tables: sheet choice per hero and form, technique
// frames, charge points, edge moves, difficulty decks, finishers and bars.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "fighter/FighterTables.h"

using namespace fighter;

namespace {

// Checks the lookups that turn a fighter's name, form, map or bar value into sheets, frames,
// offsets, moves and flags. Nearly all tests have one shape: a local table of inputs and expected
// results, and a loop that makes one lookup per row. Lookups that can fail return an optional, and
// the tests also try keys outside the table to see it come back empty. Some tests check a rule
// over a whole range instead, which catches a slip in a row that no example names.
struct SheetCase {
    const char* name;
    const char* form;
    const char* sheet;
    const char* prefix;      // "" when the table gives none
    const char* sound;       // "" when the table gives none
    const char* battle;      // "" when the name stays
    int beam1, ball, beam3;  // 0 when not built
};

// A name and a form together choose the row. A form n above 1 may also give a new battle name that
// counts from one less: Tavik in Class3 becomes TavikVyx2, in Class6 TavikVyx5.
TEST(SheetTable, ChoosesSheetPrefixVoiceBattleNameAndStyles) {
    // Strong forms use a beam style 4 above the ball's: Tavik in Class6 has ball 3 and beams 3 + 4
    // = 7. For Rellan in Class4 only beam 3 is raised, from 1 to 5, and beam 1 stays.
    const SheetCase cases[] = {
        {"Tavik", "Class1", "Tavik.plist", "tavik", "Tavik", "", 3, 3, 3},
        {"Tavik", "Class2", "TavikS2.plist", "tavikVX2", "Tavik", "TavikVyx1", 3, 3, 3},
        {"Tavik", "Class3", "TavikS2.plist", "tavikVX2", "Tavik", "TavikVyx2", 3, 3, 3},
        {"Tavik", "Class6", "tavikVX5.plist", "tavikVX5", "Tavik", "TavikVyx5", 7, 3, 7},
        {"Rellan", "Class4", "RellanS3.plist", "rellanVX3", "Rellan", "RellanVyx3", 1, 1, 5},
        {"Zorrik", "Class4", "zorrintaS3.plist", "S3zorrinta", "Zorrik", "ZorrikVyx3", 1, 1, 5},
        {"Kaltor", "Class4", "kaltorS3.plist", "S3kaltor", "Kaltor", "KaltorVyx3", 4, 4, 8},
        // A form outside the hero's row: voice and balls, no sheet or beams.
        {"Rellan", "Class5", "Hero.plist", "", "Rellan", "", 0, 1, 0},
        {"TavikGod", "Class6", "Hero.plist", "", "Tavik", "", 0, 1, 0},
        {"Hero", "Class1", "Hero.plist", "Hero", "Tornel", "", 4, 4, 4},
        {"Hero", "Class5", "Hero.plist", "Hero", "Tornel", "", 4, 4, 4},
        {"Velnor", "Class1", "Orlith.plist", "orlith", "Orlith", "", 4, 4, 4},
        {"GoGumo", "Class1", "goGumo.plist", "gogumo", "KidGumo", "", 1, 1, 1},
        {"ElsarShin", "Class2", "Elsar.plist", "elsar", "Ulvo", "", 4, 4, 4},
        // A hero form used as a map enemy gets the sheet of the form that carries its name.
        {"TavikVyx3", "Class1", "TavikS3.plist", "tavikVX3", "Tavik", "", 3, 3, 3},
        // ... except these four, which have sheets of their own.
        {"Pimrel", "Class2", "Pimrel.plist", "pimrel", "Pimrel", "PimrelVyx1", 3, 3, 3},
        {"PimrelVyx1", "Class1", "Pimrel.plist", "pimrel", "Pimrel", "", 3, 3, 3},
        {"PimrelVyx2", "Class3", "Pimrel.plist", "pimrel", "Pimrel", "", 3, 3, 3},
        {"DraskoGod", "Class2", "draskGS2.plist", "draskGS2", "Drasko", "DraskoGs1", 2, 2, 2},
        {"DraskoGs1", "Class1", "draskGS2.plist", "draskGS2", "Drasko", "", 2, 2, 2},
        {"TavikGod", "Class2", "tavikGS2.plist", "tavikGS2", "Tavik", "TavikGs1", 1, 1, 1},
        {"TavikGs1", "Class1", "tavikGS1.plist", "tavikGS1", "Tavik", "", 1, 1, 1},
        {"Vorix2", "Class2", "Vorix.plist", "vorix", "Vorix", "", 3, 3, 3},
        {"Vorix2", "Class4", "Hero.plist", "", "", "", 3, 3, 3},
        {"EvilGumo", "Class2", "Fatgumo.plist", "fatgumo", "VorthGumo", "", 2, 2, 6},
        {"EvilGumo", "Class4", "Hero.plist", "", "", "", 0, 0, 0},
        {"VDrasko", "Class1", "draskoM.plist", "draskoM", "VorthDrasko", "", 6, 2, 6},
        {"Nobody", "Class1", "Hero.plist", "", "", "", 0, 0, 0},
    };
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.form);
        const SheetChoice choice = LookUpSheet(c.name, c.form);
        EXPECT_EQ(choice.sheet, c.sheet);
        EXPECT_EQ(choice.framePrefix.value_or(""), c.prefix);
        EXPECT_EQ(choice.soundPrefix.value_or(""), c.sound);
        EXPECT_EQ(choice.battleName.value_or(""), c.battle);
        EXPECT_EQ(choice.beam1.value_or(0), c.beam1);
        EXPECT_EQ(choice.ball.value_or(0), c.ball);
        EXPECT_EQ(choice.beam3.value_or(0), c.beam3);
    }
}

// Every battle name that a form writes is also an enemy name of the maps;
// such an enemy must look and fight like the form that carries the name.
TEST(SheetTable, BattleNameRowsMatchTheirForms) {
    // The base names whose forms 2 to 6 are walked below; the names they turn into are taken from
    // the table itself, not listed again.
    const char* heroes[] = {"Tavik",  "TavikGod", "Drasko", "DraskoGod", "Rellan", "Nexo",
                            "Sevrin", "Pimrel",   "Hulgar", "Zorrik",    "Kaltor"};
    // This one has a sheet of its own (checked row by row above).
    const std::set<std::string> ownLook = {"TavikGs1"};
    int battleNames = 0;
    for (const char* hero : heroes) {
        for (int form = 2; form <= 6; ++form) {
            const SheetChoice byForm = LookUpSheet(hero, "Class" + std::to_string(form));
            // Not every form has a row that renames the hero, for instance Rellan in Class5; there
            // is nothing to compare then.
            if (!byForm.battleName) continue;
            ++battleNames;
            SCOPED_TRACE(*byForm.battleName);
            // Two different forms show that a battle name gives the same result whatever form
            // comes with it.
            for (const char* anyForm : {"Class1", "Class4"}) {
                const SheetChoice byName = LookUpSheet(*byForm.battleName, anyForm);
                EXPECT_EQ(byName.soundPrefix, byForm.soundPrefix);
                EXPECT_EQ(byName.beam1, byForm.beam1);
                EXPECT_EQ(byName.ball, byForm.ball);
                EXPECT_EQ(byName.beam3, byForm.beam3);
                // A battle name must not be renamed a second time, or the fighter would move on to
                // yet another form.
                EXPECT_FALSE(byName.battleName.has_value());
                if (ownLook.count(*byForm.battleName) == 0) {
                    EXPECT_EQ(byName.sheet, byForm.sheet);
                    EXPECT_EQ(byName.framePrefix, byForm.framePrefix);
                }
            }
        }
    }
    // Without this count the test would pass even if the lookup gave no battle names at all, since
    // each pass of the loop would be skipped. A new form with a battle name has to raise it.
    EXPECT_EQ(battleNames, 37);
}

// A sweep for gaps: each listed fighter needs a row, and an unknown name must give none. The names
// stand for their families, so a hero appears with one or two of its forms.
TEST(ChargePointTable, EveryFighterOfTheSheetTablesHasChargePoints) {
    const char* names[] = {
        "Tavik",      "TavikVyx5",  "TavikGod",  "TavikGs3",   "Drasko",     "DraskoVyx5", "DraskoGod", "DraskoGs1",
        "Rellan",     "RellanVyx3", "Nexo",      "NexoVyx3",   "Sevrin",     "SevrinVyx3", "Pimrel",    "PimrelVyx3",
        "Hulgar",     "HulgarVyx3", "Zorrik",    "ZorrikVyx3", "Kaltor",     "KaltorVyx3", "Vorix2",    "EvilGumo",
        "Hero",       "Tornel",     "GoCryv",    "GoVorix",    "GoGumo",     "Lissar",     "Fenfen",    "Tubbo",
        "Sweltar",    "Redki",      "Brukko",    "Hornaks",    "Velnor",     "Cryvane",    "DrHalden",  "RovakC",
        "RovakB",     "RovakA",     "Vorix",     "Orlith",     "Mordak",     "ElsarShin",  "Pimo",      "Sevrins",
        "MDrasko",    "VDrasko",    "VorthGumo", "GumoPimrel", "GumoRellan", "SuperGumo",  "KidGumo",   "Tarvold",
        "KingDrasko", "Wendrel",    "Kestor"};
    for (const char* name : names) EXPECT_TRUE(LookUpChargePoint(name).has_value()) << name;
    EXPECT_FALSE(LookUpChargePoint("Nobody").has_value());

    // Every other hold offset is (160, 20).
    for (const char* name : names) {
        // A string_view compares the characters; comparing the const char pointers would only
        // compare addresses.
        const std::string_view n(name);
        // The prefix test passes over SevrinVyx3 as well as Sevrin. It also catches the unrelated
        // Sevrins, whose offset is checked in OffsetsByRow instead. For a name shorter than six
        // letters substr simply gives the whole name.
        if (n == "Fenfen" || n == "Hero" || n.substr(0, 6) == "Sevrin") continue;
        const ChargePoint point = *LookUpChargePoint(name);
        EXPECT_FLOAT_EQ(point.ex, 160.0f) << name;
        EXPECT_FLOAT_EQ(point.ey, 20.0f) << name;
    }
}

// One form of each row of the charge-point table (the first and the last
// name of a row where it has several; "VDrasko" is the maps' dark Drasko).
TEST(ChargePointTable, OffsetsByRow) {
    // The four numbers are dx, dy, ex and ey in that order. Sevrin is the one here with a negative
    // ex, -160, and Hero has 156 and 18 instead of the usual 160 and 20.
    struct Case {
        const char* name;
        ChargePoint point;
    };
    const Case cases[] = {
        {"Tavik", {-15, 30, 160, 20}},      {"GoGumo", {-15, 30, 160, 20}},   {"Drasko", {-30, 20, 160, 20}},
        {"Tornel", {-30, 20, 160, 20}},     {"VDrasko", {-30, 20, 160, 20}},  {"RellanVyx3", {-8, 30, 160, 20}},
        {"Kaltor", {-20, 26, 160, 20}},     {"Sevrin", {-20, 46, -160, 34}},  {"SevrinVyx3", {-20, 46, -160, 34}},
        {"PimrelVyx1", {-20, 16, 160, 20}}, {"Pimo", {-18, 16, 160, 20}},     {"Hero", {-18, 43, 156, 18}},
        {"Zorrik", {20, 44, 160, 20}},      {"Kestor", {20, 44, 160, 20}},    {"Velnor", {24, 28, 160, 20}},
        {"GoVorix", {-14, 28, 160, 20}},    {"Vorix2", {10, 28, 160, 20}},    {"EvilGumo", {10, 16, 160, 20}},
        {"VorthGumo", {24, 24, 160, 20}},   {"GumoRellan", {8, 32, 160, 20}}, {"Sevrins", {60, 30, 160, 20}},
        {"Brukko", {40, 84, 160, 20}},      {"Redki", {-40, 50, 160, 20}},    {"Lissar", {15, 64, 160, 20}},
        {"Sweltar", {20, 60, 160, 20}},     {"Hornaks", {-20, 66, 160, 20}},  {"Cryvane", {34, 72, 160, 20}},
        {"DrHalden", {20, 50, 160, 20}},    {"RovakC", {20, 70, 160, 20}},    {"RovakB", {-24, 80, 160, 20}},
        {"RovakA", {-24, 42, 160, 20}},     {"Mordak", {20, 68, 160, 20}},    {"ElsarShin", {72, 40, 160, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ChargePoint> point = LookUpChargePoint(c.name);
        // ASSERT leaves the test on an empty result, so the dereferences below are not reached
        // without a value.
        ASSERT_TRUE(point.has_value());
        EXPECT_FLOAT_EQ(point->dx, c.point.dx);
        EXPECT_FLOAT_EQ(point->dy, c.point.dy);
        EXPECT_FLOAT_EQ(point->ex, c.point.ex);
        EXPECT_FLOAT_EQ(point->ey, c.point.ey);
    }
}

// A beam lasts 17 frames although its sheet has fewer pictures: the middle one is repeated. For
// style 1 the frames 00 to 04 take five places, 05 takes places 5 to 11, and 06 to 10 take the
// last five: 5 + 7 + 5 = 17.
TEST(TechniqueFrames, BeamsHoldTheirMiddleFrame) {
    // The stem comes from the caller and not from the sheet's number, so a wrong number shows only
    // in the separate checks of `number`.
    const auto names = [](const std::optional<BeamSheet>& sheet, const char* stem) {
        return FrameNames({stem, sheet->run, true, kBeamFrameDelay});
    };
    const std::vector<std::string> beam1 = names(Beam1Sheet(1), "zt13_");
    // Stops the test on a wrong size, because the fixed indices below need all 17 entries.
    ASSERT_EQ(beam1.size(), 17u);
    EXPECT_EQ(beam1.front(), "zt13_00.png");
    EXPECT_EQ(beam1[5], "zt13_05.png");
    EXPECT_EQ(beam1[11], "zt13_05.png");
    EXPECT_EQ(beam1[12], "zt13_06.png");
    EXPECT_EQ(beam1.back(), "zt13_10.png");
    EXPECT_EQ(Beam1Sheet(5)->number, 33);
    // In the strong style place 12 still shows 06, the held frame; in style 1 the same place shows
    // 06 as the first frame after the hold.
    EXPECT_EQ(names(Beam1Sheet(5), "zt33_")[12], "zt33_06.png");

    // The beam 3 sheet of style 8 starts at frame 01, so 06 is already reached at place 5 and 07
    // follows only at place 13.
    const std::vector<std::string> beam3 = names(Beam3Sheet(8), "ztS20_");
    ASSERT_EQ(beam3.size(), 17u);
    EXPECT_EQ(Beam3Sheet(8)->number, 20);
    EXPECT_EQ(beam3.front(), "ztS20_01.png");
    EXPECT_EQ(beam3[5], "ztS20_06.png");
    EXPECT_EQ(beam3[13], "ztS20_07.png");
    EXPECT_EQ(names(Beam3Sheet(1), "ztS13_").size(), 17u);

    // Styles 1 to 4 hold frame 05, their strong variants 5 to 8 frame 06.
    struct Edge {
        int style;
        int beam1Sheet, beam3Sheet;
        const char* beam1Held;
        const char* beam3Held;
    };
    // Styles 4 and 5 are the two sides of the change from normal to strong. Place 8 lies inside
    // the hold of both, so it tells the held frame apart.
    for (const Edge& e : {Edge{4, 10, 10, "x05.png", "x05.png"}, Edge{5, 33, 23, "x06.png", "x06.png"}}) {
        SCOPED_TRACE(e.style);
        EXPECT_EQ(Beam1Sheet(e.style)->number, e.beam1Sheet);
        EXPECT_EQ(Beam3Sheet(e.style)->number, e.beam3Sheet);
        EXPECT_EQ(names(Beam1Sheet(e.style), "x")[8], e.beam1Held);
        EXPECT_EQ(names(Beam3Sheet(e.style), "x")[8], e.beam3Held);
    }

    // The nearest values outside the styles 1 to 8, and a negative one, must give no sheet rather
    // than a wrong one.
    for (int outside : {0, 9, -1}) {
        EXPECT_FALSE(Beam1Sheet(outside).has_value());
        EXPECT_FALSE(Beam3Sheet(outside).has_value());
    }
}

// Ball styles run only from 1 to 4, as the strong variants exist for beams alone; 5 must be empty.
// The length of the small ball's loop depends on the colour: 12 frames for 3 but 11 for 1.
TEST(TechniqueFrames, BallsByColour) {
    EXPECT_EQ(FrameNames(BallFramesFor(3)->smallBall).size(), 12u);
    EXPECT_EQ(FrameNames(BallFramesFor(1)->smallBall).size(), 11u);
    EXPECT_EQ(FrameNames(BallFramesFor(1)->smallBall).back(), "zantDo_03.png");
    EXPECT_EQ(FrameNames(BallFramesFor(4)->energyBall).front(), "kkblue_00.png");
    EXPECT_EQ(FrameNames(BallFramesFor(4)->chargeBall),
              (std::vector<std::string>{"luyenZt1_00.png", "luyenZt1_01.png"}));
    EXPECT_EQ(FrameNames(BallFramesFor(1)->chargeBall).front(), "luyenZt4_00.png");
    EXPECT_FALSE(BallFramesFor(5).has_value());
}

// The rows must stand in the order of their ids, with no gap, so that an id can serve as the index
// of its row. A row inserted in the wrong place would give every animation after it the wrong
// frames.
TEST(BodyAnimationTable, RowsFollowTheirIds) {
    const auto& rows = BodyAnimationRows();
    ASSERT_EQ(rows.size(), static_cast<size_t>(kBodyAnimationCount));
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(static_cast<size_t>(rows[i].id), i);
    // The frame number is written with two digits, so frame 0 ends in 00.
    EXPECT_EQ(BodyFrameName("tavik", "idle", 0), "tavik_idle_00.png");
    EXPECT_EQ(BodyRow(BodyAnimation::TongLuc).frames.size(), 6u);
}

// The combo type chooses a set of attacks and the state a step in it. Input outside the usual
// values still gives an attack: type 1 with state 0 gives the same one as state 11, and the types
// 0 and 7 have results too.
TEST(ComboTable, AttackByTypeAndStep) {
    struct Case {
        int type, state;
        BodyAnimation attack;
    };
    const Case cases[] = {
        {1, 11, BodyAnimation::DamNgang1}, {1, 16, BodyAnimation::DamXuong},  {1, 0, BodyAnimation::DamNgang1},
        {2, 14, BodyAnimation::DaLen},     {2, 17, BodyAnimation::DaNgang1},  {3, 12, BodyAnimation::DaXuong},
        {0, 13, BodyAnimation::DamLen1},   {7, 10, BodyAnimation::DamNgang2},
    };
    for (const Case& c : cases) EXPECT_EQ(ComboAttack(c.type, c.state), c.attack) << c.type << "/" << c.state;
}

// At an edge the blocked part of a move is dropped and the free part stays. On the right edge, 5
// turns into 8 and 7 into 9, while 2, 8 and 9 pass unchanged because they do not press against it.
TEST(EdgeTable, DirectionsOnTheEdges) {
    struct Case {
        EdgePlace place;
        int direction, current, facing, expected;
    };
    // A corner blocks two sides. At RightTop, 3 keeps its free part and becomes 2, but 5, 6 and 8
    // have no free part, so the current direction stays, for example 6 with current 1 gives 1. At
    // Top and Bottom a straight push is turned along the edge by the facing: 8 at Top gives 2 for
    // facing -1 and 5 for facing 1.
    const Case cases[] = {
        {EdgePlace::RightMiddle, 5, 5, 1, 8},  {EdgePlace::RightMiddle, 7, 5, 1, 9},
        {EdgePlace::RightMiddle, 2, 5, -1, 2}, {EdgePlace::RightMiddle, 8, 5, 1, 8},
        {EdgePlace::RightMiddle, 9, 5, 1, 9},  {EdgePlace::RightTop, 5, 6, 1, 6},
        {EdgePlace::RightTop, 6, 1, 1, 1},     {EdgePlace::RightTop, 8, 3, 1, 3},
        {EdgePlace::RightTop, 3, 6, -1, 2},    {EdgePlace::RightBottom, 6, 7, 1, 8},
        {EdgePlace::LeftMiddle, 3, 2, -1, 8},  {EdgePlace::LeftMiddle, 4, 2, -1, 9},
        {EdgePlace::LeftTop, 6, 3, 1, 5},      {EdgePlace::LeftTop, 2, 3, -1, 3},
        {EdgePlace::LeftBottom, 7, 4, 1, 5},   {EdgePlace::LeftBottom, 9, 4, 1, 4},
        {EdgePlace::Top, 8, 8, -1, 2},         {EdgePlace::Top, 8, 8, 1, 5},
        {EdgePlace::Top, 6, 8, 1, 5},          {EdgePlace::Bottom, 9, 9, 1, 5},
        {EdgePlace::Bottom, 4, 9, -1, 2},      {EdgePlace::Bottom, 8, 9, 1, 8},
    };
    // The argument order is place, wanted direction, current direction, facing; the middle two are
    // both plain ints and easy to swap.
    for (const Case& c : cases) {
        EXPECT_EQ(EdgeDirection(c.place, c.direction, c.current, c.facing), c.expected)
            << static_cast<int>(c.place) << " dir " << c.direction;
    }
}

// The name gives the aiMode, from 5 for VeryEasy down to 0 for Boss, and the name together with
// width and mode gives the shares. Normal keeps aiMode 3 in the modes 3, 4 and 6, but its shares
// change from 35, 35, 20, 5, 5 to 45, 30, 15, 5, 5 in mode 6.
TEST(DifficultyTable, ColumnsByStageAndMode) {
    struct Case {
        const char* name;
        bool wide;
        int mode;
        int aiMode;
        ThinkShares shares;
    };
    // The five shares of a row add up to 100, as in 5 + 30 + 45 + 10 + 10 for Boss; keep that when
    // a row changes.
    const Case cases[] = {
        {"VeryEasy", false, 1, 5, {65, 30, 5, 0, 0}}, {"Boss", true, 9, 0, {5, 30, 45, 10, 10}},
        {"Normal", false, 3, 3, {35, 35, 20, 5, 5}},  {"Normal", false, 4, 3, {35, 35, 20, 5, 5}},
        {"Normal", false, 6, 3, {45, 30, 15, 5, 5}},  {"Hard", true, 3, 2, {20, 30, 35, 10, 5}},
        {"Easy", false, 2, 4, {55, 30, 10, 3, 2}},    {"Extreme", false, 8, 1, {25, 30, 25, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Difficulty> d = LookUpDifficulty(c.name, c.wide, c.mode);
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->aiMode, c.aiMode);
        EXPECT_EQ(d->shares, c.shares);
    }
    // Names are matched with their capitals, so "normal" finds nothing although "Normal" does.
    EXPECT_FALSE(LookUpDifficulty("normal", false, 1).has_value());
    EXPECT_FALSE(LookUpDifficulty("", true, 5).has_value());
}

// A player's finishers follow from the battle name alone, an enemy's from the team map and a draw.
// The flags say which finishers may be used, `effects` which ones get built.
TEST(FinisherTable, PlayerByBattleNameEnemyByTeamMap) {
    struct Case {
        FinisherChoice choice;
        bool f1, f2, f3;
        std::vector<int> effects;
        int shadow;
    };
    // A fighter without flags still has effect 1 in its list, as Lissar shows. For players the
    // shadow kind follows the effects: {1} gives 1, {1, 2} gives 2 and {2} gives 3. Enemies do not
    // follow that rule: map 4 has {1} with shadow kind 3, map 7 has {2} with 2.
    const Case cases[] = {
        {PlayerFinisher("Tavik"), true, false, false, {1}, 1},
        {PlayerFinisher("TavikVyx2"), true, false, true, {1}, 1},
        {PlayerFinisher("TavikVyx4"), true, true, true, {1, 2}, 2},
        {PlayerFinisher("Hero"), false, true, false, {2}, 3},
        {PlayerFinisher("DraskoGod"), false, true, false, {2}, 3},
        {PlayerFinisher("Zorrik"), true, true, false, {1, 2}, 2},
        {PlayerFinisher("DraskoGs2"), true, true, false, {1, 2}, 2},
        {PlayerFinisher("HulgarVyx2"), true, false, true, {1}, 1},
        {PlayerFinisher("SevrinVyx2"), false, true, true, {2}, 3},
        {PlayerFinisher("NexoVyx3"), false, true, true, {2}, 3},
        {PlayerFinisher("ZorrikVyx3"), true, true, true, {1, 2}, 2},
        {PlayerFinisher("Lissar"), false, false, false, {1}, 1},
        {PlayerFinisher("tavik"), false, false, false, {1}, 1},
        {EnemyFinisher(0, 0), false, false, false, {1}, 1},
        {EnemyFinisher(4, 0), true, false, false, {1}, 3},
        {EnemyFinisher(12, 0), true, false, false, {1}, 3},
        {EnemyFinisher(60, 0), true, false, false, {1}, 3},
        {EnemyFinisher(68, 0), false, false, false, {1}, 1},
        {EnemyFinisher(7, 0), false, true, false, {2}, 2},
        {EnemyFinisher(5, 0), false, false, false, {1}, 1},
        {EnemyFinisher(63, 0), false, true, false, {2}, 2},
        {EnemyFinisher(64, 0), true, true, true, {1, 2}, 2},
        {EnemyFinisher(64, 1), true, false, true, {1}, 2},
        {EnemyFinisher(8, 2), false, true, true, {2}, 2},
        {EnemyFinisher(65, 0), false, false, false, {1}, 1},
    };
    // Loops by index because the rows have no name; the index is what a failure message shows.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(c.choice.flag1, c.f1);
        EXPECT_EQ(c.choice.flag2, c.f2);
        EXPECT_EQ(c.choice.flag3, c.f3);
        EXPECT_EQ(c.choice.effects, c.effects);
        EXPECT_EQ(c.choice.shadowKind, c.shadow);
    }
    // The caller needs this to know whether a draw must be made before EnemyFinisher; on map 64
    // the draw changes the result, with 0 giving both effects and 1 only the first.
    EXPECT_TRUE(EnemyFinisherNeedsDraw(64));
    EXPECT_FALSE(EnemyFinisherNeedsDraw(63));
}

// All sixty-four team maps: in every group of eight the fourth gives the
// enemies finisher 1, the seventh finisher 2 and the eighth a draw; the
// others none.
TEST(FinisherTables, EveryTeamMapByItsPlaceInItsGroupOfEight) {
    // Covers each map from 1 to 64 with draw 0, the draw that gives both effects on the last map
    // of a group; that is why flag1 and flag2 are both expected at place 8.
    for (int map = 1; map <= 64; ++map) {
        SCOPED_TRACE("team map " + std::to_string(map));
        const FinisherChoice choice = EnemyFinisher(map, 0);
        // Maps count from 1, so 1 is taken off before the remainder and added back after it: map
        // 60 gives 59 % 8 + 1 = 4, and map 64 gives 63 % 8 + 1 = 8 instead of 0.
        const int place = (map - 1) % 8 + 1;
        EXPECT_EQ(choice.flag1, place == 4 || place == 8);
        EXPECT_EQ(choice.flag2, place == 7 || place == 8);
        EXPECT_EQ(choice.flag3, place == 8);
        EXPECT_EQ(EnemyFinisherNeedsDraw(map), place == 8);
    }
}

// The bar fades in steps as the hit points fall, and each limit belongs to the lower band: 61
// gives 255 but 60 gives 170, 31 gives 170 but 30 gives 120, 16 gives 120 but 15 gives 70. Values
// below 0 or above 100 fall into the outer bands.
TEST(BarTables, HpOpacityBandsAndKiRunTimes) {
    const std::pair<float, float> bands[] = {{61, 255}, {60, 170}, {31, 170}, {30, 120}, {16, 120},
                                             {15, 70},  {0, 70},   {-5, 70},  {150, 255}};
    for (const auto& [percent, opacity] : bands) EXPECT_FLOAT_EQ(HpBarOpacity(percent), opacity) << percent;
    // Here NaN ends in the full-opacity band, so an undefined percentage does not make the bar
    // faint.
    EXPECT_FLOAT_EQ(HpBarOpacity(std::nanf("")), 255.0f);

    // Only the exact ends have times of their own, 0.5 for an empty bar and 1.0 for a full one;
    // 99.9 already counts as in between, with 0.2.
    EXPECT_FLOAT_EQ(KiRunTime(0.0f), 0.5f);
    EXPECT_FLOAT_EQ(KiRunTime(100.0f), 1.0f);
    EXPECT_FLOAT_EQ(KiRunTime(99.9f), 0.2f);
    EXPECT_FLOAT_EQ(KiRunTime(33.0f), 0.2f);
}

// The fraction is cut off, not rounded: 3500.7 gives 3500 and 12.9 gives 12.
TEST(HpText, WholePartInsideTheIntRange) {
    EXPECT_EQ(WholeNumberText(3500.7f), "3500");
    EXPECT_EQ(WholeNumberText(12.9f), "12");
    EXPECT_EQ(WholeNumberText(0.0f), "0");
    // Converting a float outside the int range is undefined in C++, so the value must be limited
    // before the conversion: 1e20 becomes the largest 32-bit int, and NaN becomes 0.
    EXPECT_EQ(WholeNumberText(1e20f), "2147483647");
    EXPECT_EQ(WholeNumberText(std::nanf("")), "0");
}

}  // namespace
