// The sheet table on every row: each playable hero in each of its six form
// slots, each boss form, and each fixed row in every form, against the rows
// of the fighters' asset tables as written out by hand. A fault in one row
// (a beam style, a voice, a prefix) fails that row by name.

#include <gtest/gtest.h>

#include <string>

#include "fighter/FighterTables.h"

using namespace fighter;

namespace {

constexpr const char* kNoSheet = "Hero.plist";

// One row as the table gives it; a null text or a 0 style is not given.
struct FormRow {
    const char* name;
    const char* form;
    const char* sheet;
    const char* prefix;
    const char* sound;
    const char* battleName;
    int beam1, ball, beam3;
    bool beamsFirst;
};

// The playable heroes (a form they lack keeps the voice and the balls, and
// gets no sheet, prefix or beam), then the bosses whose look changes with the
// form but whose name stays.
const FormRow kFormRows[] = {
    {"Tavik", "Class1", "Tavik.plist", "tavik", "Tavik", nullptr, 3, 3, 3, true},
    {"Tavik", "Class2", "TavikS2.plist", "tavikVX2", "Tavik", "TavikVyx1", 3, 3, 3, true},
    {"Tavik", "Class3", "TavikS2.plist", "tavikVX2", "Tavik", "TavikVyx2", 3, 3, 3, true},
    {"Tavik", "Class4", "TavikS3.plist", "tavikVX3", "Tavik", "TavikVyx3", 3, 3, 3, true},
    {"Tavik", "Class5", "tavikVX4.plist", "tavikVX4", "Tavik", "TavikVyx4", 7, 3, 7, true},
    {"Tavik", "Class6", "tavikVX5.plist", "tavikVX5", "Tavik", "TavikVyx5", 7, 3, 7, true},
    {"TavikGod", "Class1", "tavikGS1.plist", "tavikGS1", "Tavik", nullptr, 1, 1, 1, true},
    {"TavikGod", "Class2", "tavikGS2.plist", "tavikGS2", "Tavik", "TavikGs1", 1, 1, 1, true},
    {"TavikGod", "Class3", "tavikGS2.plist", "tavikGS2", "Tavik", "TavikGs2", 1, 1, 1, true},
    {"TavikGod", "Class4", "tavikGS3.plist", "tavikGS3", "Tavik", "TavikGs3", 5, 1, 5, true},
    {"TavikGod", "Class5", kNoSheet, nullptr, "Tavik", nullptr, 0, 1, 0, true},
    {"TavikGod", "Class6", kNoSheet, nullptr, "Tavik", nullptr, 0, 1, 0, true},
    {"Drasko", "Class1", "Drask.plist", "drask", "Drasko", nullptr, 4, 4, 4, true},
    {"Drasko", "Class2", "DraskS2.plist", "draskVX2", "Drasko", "DraskoVyx1", 4, 4, 4, true},
    {"Drasko", "Class3", "DraskS2.plist", "draskVX2", "Drasko", "DraskoVyx2", 4, 4, 4, true},
    {"Drasko", "Class4", "DraskS3.plist", "draskVX3", "Drasko", "DraskoVyx3", 4, 4, 4, true},
    {"Drasko", "Class5", "draskoVX4.plist", "draskoVX4", "Drasko", "DraskoVyx4", 8, 4, 8, true},
    {"Drasko", "Class6", "draskoVX5.plist", "draskoVX5", "Drasko", "DraskoVyx5", 8, 4, 8, true},
    {"DraskoGod", "Class1", "draskGS1.plist", "draskGS1", "Drasko", nullptr, 2, 2, 2, true},
    {"DraskoGod", "Class2", "draskGS2.plist", "draskGS2", "Drasko", "DraskoGs1", 2, 2, 2, true},
    {"DraskoGod", "Class3", "draskGS2.plist", "draskGS2", "Drasko", "DraskoGs2", 2, 2, 2, true},
    {"DraskoGod", "Class4", "draskGS3.plist", "draskGS3", "Drasko", "DraskoGs3", 6, 2, 6, true},
    {"DraskoGod", "Class5", kNoSheet, nullptr, "Drasko", nullptr, 0, 2, 0, true},
    {"DraskoGod", "Class6", kNoSheet, nullptr, "Drasko", nullptr, 0, 2, 0, true},
    {"Rellan", "Class1", "Rellan.plist", "rellan", "Rellan", nullptr, 1, 1, 1, true},
    {"Rellan", "Class2", "RellanS2.plist", "rellanVX2", "Rellan", "RellanVyx1", 1, 1, 1, true},
    {"Rellan", "Class3", "RellanS2.plist", "rellanVX2", "Rellan", "RellanVyx2", 1, 1, 1, true},
    {"Rellan", "Class4", "RellanS3.plist", "rellanVX3", "Rellan", "RellanVyx3", 1, 1, 5, true},
    {"Rellan", "Class5", kNoSheet, nullptr, "Rellan", nullptr, 0, 1, 0, true},
    {"Rellan", "Class6", kNoSheet, nullptr, "Rellan", nullptr, 0, 1, 0, true},
    {"Nexo", "Class1", "Nexo.plist", "nexo", "Nexo", nullptr, 3, 3, 3, true},
    {"Nexo", "Class2", "NexoS2.plist", "S2nexo", "Nexo", "NexoVyx1", 3, 3, 3, true},
    {"Nexo", "Class3", "NexoS2.plist", "S2nexo", "Nexo", "NexoVyx2", 3, 3, 3, true},
    {"Nexo", "Class4", "NexoS3.plist", "S3nexo", "Nexo", "NexoVyx3", 7, 3, 7, true},
    {"Nexo", "Class5", kNoSheet, nullptr, "Nexo", nullptr, 0, 3, 0, true},
    {"Nexo", "Class6", kNoSheet, nullptr, "Nexo", nullptr, 0, 3, 0, true},
    {"Sevrin", "Class1", "sevrinsS1.plist", "sevrinsS1", "Sevrin", nullptr, 4, 4, 4, true},
    {"Sevrin", "Class2", "sevrinsS2.plist", "sevrinsS2", "Sevrin", "SevrinVyx1", 4, 4, 4, true},
    {"Sevrin", "Class3", "sevrinsS2.plist", "sevrinsS2", "Sevrin", "SevrinVyx2", 4, 4, 4, true},
    {"Sevrin", "Class4", "sevrinsS3.plist", "sevrinsS3", "Sevrin", "SevrinVyx3", 8, 4, 8, true},
    {"Sevrin", "Class5", kNoSheet, nullptr, "Sevrin", nullptr, 0, 4, 0, true},
    {"Sevrin", "Class6", kNoSheet, nullptr, "Sevrin", nullptr, 0, 4, 0, true},
    {"Pimrel", "Class1", "pimrelS1.plist", "S1pimrel", "Pimrel", nullptr, 3, 3, 3, true},
    {"Pimrel", "Class2", "Pimrel.plist", "pimrel", "Pimrel", "PimrelVyx1", 3, 3, 3, true},
    {"Pimrel", "Class3", "Pimrel.plist", "pimrel", "Pimrel", "PimrelVyx2", 3, 3, 3, true},
    {"Pimrel", "Class4", "pimrelS3.plist", "S3pimrel", "Pimrel", "PimrelVyx3", 7, 3, 7, true},
    {"Pimrel", "Class5", kNoSheet, nullptr, "Pimrel", nullptr, 0, 3, 0, true},
    {"Pimrel", "Class6", kNoSheet, nullptr, "Pimrel", nullptr, 0, 3, 0, true},
    {"Hulgar", "Class1", "hulgar.plist", "S1hulgar", "Hulgar", nullptr, 2, 2, 2, true},
    {"Hulgar", "Class2", "hulgarS2.plist", "S2hulgar", "Hulgar", "HulgarVyx1", 2, 2, 2, true},
    {"Hulgar", "Class3", "hulgarS2.plist", "S2hulgar", "Hulgar", "HulgarVyx2", 2, 2, 2, true},
    {"Hulgar", "Class4", "hulgarS3.plist", "S3hulgar", "Hulgar", "HulgarVyx3", 6, 2, 6, true},
    {"Hulgar", "Class5", kNoSheet, nullptr, "Hulgar", nullptr, 0, 2, 0, true},
    {"Hulgar", "Class6", kNoSheet, nullptr, "Hulgar", nullptr, 0, 2, 0, true},
    {"Zorrik", "Class1", "zorrintaS1.plist", "S1zorrinta", "Zorrik", nullptr, 1, 1, 1, true},
    {"Zorrik", "Class2", "Zorrinta.plist", "zorrinta", "Zorrik", "ZorrikVyx1", 1, 1, 1, true},
    {"Zorrik", "Class3", "Zorrinta.plist", "zorrinta", "Zorrik", "ZorrikVyx2", 1, 1, 1, true},
    {"Zorrik", "Class4", "zorrintaS3.plist", "S3zorrinta", "Zorrik", "ZorrikVyx3", 1, 1, 5, true},
    {"Zorrik", "Class5", kNoSheet, nullptr, "Zorrik", nullptr, 0, 1, 0, true},
    {"Zorrik", "Class6", kNoSheet, nullptr, "Zorrik", nullptr, 0, 1, 0, true},
    {"Kaltor", "Class1", "kaltorS1.plist", "S1kaltor", "Kaltor", nullptr, 4, 4, 4, true},
    {"Kaltor", "Class2", "Kaltor.plist", "kaltor", "Kaltor", "KaltorVyx1", 4, 4, 4, true},
    {"Kaltor", "Class3", "Kaltor.plist", "kaltor", "Kaltor", "KaltorVyx2", 4, 4, 4, true},
    {"Kaltor", "Class4", "kaltorS3.plist", "S3kaltor", "Kaltor", "KaltorVyx3", 4, 4, 8, true},
    {"Kaltor", "Class5", kNoSheet, nullptr, "Kaltor", nullptr, 0, 4, 0, true},
    {"Kaltor", "Class6", kNoSheet, nullptr, "Kaltor", nullptr, 0, 4, 0, true},
    {"Vorix2", "Class1", "vorix2.plist", "vorix2", "Vorix2", nullptr, 3, 3, 3, false},
    {"Vorix2", "Class2", "Vorix.plist", "vorix", "Vorix", nullptr, 3, 3, 3, false},
    {"Vorix2", "Class3", "goVorix.plist", "govorix", "Vorix", nullptr, 3, 3, 3, false},
    {"EvilGumo", "Class1", "Gumocom.plist", "gumocom", "EvilGumo", nullptr, 4, 4, 4, false},
    {"EvilGumo", "Class2", "Fatgumo.plist", "fatgumo", "VorthGumo", nullptr, 2, 2, 6, false},
    {"EvilGumo", "Class3", "kidgumo.plist", "kidgumo", "KidGumo", nullptr, 2, 2, 6, false},
};

struct FixedRow {
    const char* name;
    const char* sheet;
    const char* prefix;
    const char* sound;
    int beam1, ball, beam3;
};

// The rows that no form changes: the custom hero, the enemies and the battle
// names of the hero forms. "PimrelVyx1", "PimrelVyx2" and "DraskoGs1" load
// the sheet whose frames their prefixes name.
const FixedRow kFixedRows[] = {
    {"Hero", "Hero.plist", "Hero", "Tornel", 4, 4, 4},
    {"Tornel", "tornel.plist", "tornel", "Tornel", 4, 4, 4},
    {"TavikVyx1", "TavikS2.plist", "tavikVX2", "Tavik", 3, 3, 3},
    {"TavikVyx2", "TavikS2.plist", "tavikVX2", "Tavik", 3, 3, 3},
    {"TavikVyx3", "TavikS3.plist", "tavikVX3", "Tavik", 3, 3, 3},
    {"TavikVyx4", "tavikVX4.plist", "tavikVX4", "Tavik", 7, 3, 7},
    {"TavikVyx5", "tavikVX5.plist", "tavikVX5", "Tavik", 7, 3, 7},
    {"RellanVyx1", "RellanS2.plist", "rellanVX2", "Rellan", 1, 1, 1},
    {"RellanVyx2", "RellanS2.plist", "rellanVX2", "Rellan", 1, 1, 1},
    {"RellanVyx3", "RellanS3.plist", "rellanVX3", "Rellan", 1, 1, 5},
    {"DraskoVyx1", "DraskS2.plist", "draskVX2", "Drasko", 4, 4, 4},
    {"DraskoVyx2", "DraskS2.plist", "draskVX2", "Drasko", 4, 4, 4},
    {"DraskoVyx3", "DraskS3.plist", "draskVX3", "Drasko", 4, 4, 4},
    {"DraskoVyx4", "draskoVX4.plist", "draskoVX4", "Drasko", 8, 4, 8},
    {"DraskoVyx5", "draskoVX5.plist", "draskoVX5", "Drasko", 8, 4, 8},
    {"PimrelVyx1", "Pimrel.plist", "pimrel", "Pimrel", 3, 3, 3},
    {"PimrelVyx2", "Pimrel.plist", "pimrel", "Pimrel", 3, 3, 3},
    {"PimrelVyx3", "pimrelS3.plist", "S3pimrel", "Pimrel", 7, 3, 7},
    {"NexoVyx1", "NexoS2.plist", "S2nexo", "Nexo", 3, 3, 3},
    {"NexoVyx2", "NexoS2.plist", "S2nexo", "Nexo", 3, 3, 3},
    {"NexoVyx3", "NexoS3.plist", "S3nexo", "Nexo", 7, 3, 7},
    {"SevrinVyx1", "sevrinsS2.plist", "sevrinsS2", "Sevrin", 4, 4, 4},
    {"SevrinVyx2", "sevrinsS2.plist", "sevrinsS2", "Sevrin", 4, 4, 4},
    {"SevrinVyx3", "sevrinsS3.plist", "sevrinsS3", "Sevrin", 8, 4, 8},
    {"HulgarVyx1", "hulgarS2.plist", "S2hulgar", "Hulgar", 2, 2, 2},
    {"HulgarVyx2", "hulgarS2.plist", "S2hulgar", "Hulgar", 2, 2, 2},
    {"HulgarVyx3", "hulgarS3.plist", "S3hulgar", "Hulgar", 6, 2, 6},
    {"KaltorVyx1", "Kaltor.plist", "kaltor", "Kaltor", 4, 4, 4},
    {"KaltorVyx2", "Kaltor.plist", "kaltor", "Kaltor", 4, 4, 4},
    {"KaltorVyx3", "kaltorS3.plist", "S3kaltor", "Kaltor", 4, 4, 8},
    {"ZorrikVyx1", "Zorrinta.plist", "zorrinta", "Zorrik", 1, 1, 1},
    {"ZorrikVyx2", "Zorrinta.plist", "zorrinta", "Zorrik", 1, 1, 1},
    {"ZorrikVyx3", "zorrintaS3.plist", "S3zorrinta", "Zorrik", 1, 1, 5},
    {"DraskoGs1", "draskGS2.plist", "draskGS2", "Drasko", 2, 2, 2},
    {"DraskoGs2", "draskGS2.plist", "draskGS2", "Drasko", 2, 2, 2},
    {"DraskoGs3", "draskGS3.plist", "draskGS3", "Drasko", 6, 2, 6},
    {"TavikGs1", "tavikGS1.plist", "tavikGS1", "Tavik", 1, 1, 1},
    {"TavikGs2", "tavikGS2.plist", "tavikGS2", "Tavik", 1, 1, 1},
    {"TavikGs3", "tavikGS3.plist", "tavikGS3", "Tavik", 5, 1, 5},
    {"GoCryv", "goCrydo.plist", "gocrydo", "Cryvane", 2, 2, 2},
    {"GoVorix", "goVorix.plist", "govorix", "Vorix", 3, 3, 3},
    {"GoGumo", "goGumo.plist", "gogumo", "KidGumo", 1, 1, 1},
    {"Lissar", "lissar.plist", "lissar", "Lissar", 4, 4, 4},
    {"Fenfen", "fenfen.plist", "fenfen", "Fenfen", 3, 3, 3},
    {"Tubbo", "tubbo.plist", "tubbo", "Tubbo", 4, 4, 4},
    {"Sweltar", "Sweltar.plist", "sweltar", "Sweltar", 4, 4, 4},
    {"Redki", "redko.plist", "redko", "Redko", 3, 3, 3},
    {"Brukko", "Brukko.plist", "brukko", "Brukko", 3, 3, 7},
    {"Hornaks", "Hornak.plist", "hornak", "Hornaks", 2, 2, 2},
    {"Velnor", "Orlith.plist", "orlith", "Orlith", 4, 4, 4},
    {"Cryvane", "Crydo.plist", "crydo", "Cryvane", 2, 2, 6},
    {"DrHalden", "Dr.plist", "dr", "DrHalden", 4, 4, 4},
    {"RovakC", "Kong.plist", "kong", "RovakC", 4, 4, 4},
    {"RovakB", "Pic.plist", "pic", "RovakB", 4, 4, 4},
    {"RovakA", "Poc.plist", "poc", "RovakA", 4, 4, 4},
    {"Vorix", "Vorix.plist", "vorix", "Vorix", 3, 3, 3},
    {"Orlith", "Orlith.plist", "orlith", "Orlith", 4, 4, 4},
    {"Mordak", "Mordak.plist", "mordak", "Mordak", 1, 1, 1},
    {"ElsarShin", "Elsar.plist", "elsar", "Ulvo", 4, 4, 4},
    {"Pimo", "Pimo.plist", "pimo", "Pimo", 3, 3, 3},
    {"Sevrins", "Sevrins.plist", "sevrins", "Sevrins", 4, 4, 4},
    {"VDrasko", "draskoM.plist", "draskoM", "VorthDrasko", 6, 2, 6},
    {"VorthGumo", "Fatgumo.plist", "fatgumo", "VorthGumo", 2, 2, 6},
    {"GumoPimrel", "gumpim.plist", "gumopimre", "GumoPimrel", 3, 3, 7},
    {"GumoRellan", "gumrel.plist", "gumorellan", "GumoRellan", 1, 1, 5},
    {"SuperGumo", "Supergumo.plist", "supergumo", "SuperGumo", 5, 1, 5},
    {"KidGumo", "kidgumo.plist", "kidgumo", "KidGumo", 2, 2, 6},
    {"Tarvold", "tarvold.plist", "tarvold", "Tarvold", 8, 4, 8},
    {"KingDrasko", "king.plist", "king", "KingDrasko", 8, 4, 8},
    {"Wendrel", "wendrel.plist", "wendrel", "Wendrel", 6, 2, 6},
    {"Kestor", "kestor.plist", "kestor", "Kestor", 3, 3, 7},
};

std::string Given(const std::optional<std::string>& text) {
    return text.value_or("(none)");
}
std::string Given(const char* text) {
    return text == nullptr ? "(none)" : text;
}
int Given(const std::optional<int>& style) {
    return style.value_or(0);
}

void ExpectRow(const SheetChoice& choice, const char* sheet, const char* prefix, const char* sound,
               const char* battleName, int beam1, int ball, int beam3, bool beamsFirst) {
    EXPECT_EQ(choice.sheet, sheet);
    EXPECT_EQ(Given(choice.framePrefix), Given(prefix));
    EXPECT_EQ(Given(choice.soundPrefix), Given(sound));
    EXPECT_EQ(Given(choice.battleName), Given(battleName));
    EXPECT_EQ(Given(choice.beam1), beam1) << "beam 1 style";
    EXPECT_EQ(Given(choice.ball), ball) << "ball style";
    EXPECT_EQ(Given(choice.beam3), beam3) << "beam 3 style";
    EXPECT_EQ(choice.beamsFirst, beamsFirst) << "order of the set-ups";
}

TEST(SheetTableRows, EveryHeroAndBossFormGivesItsRow) {
    for (const FormRow& row : kFormRows) {
        SCOPED_TRACE(std::string(row.name) + " " + row.form);
        ExpectRow(LookUpSheet(row.name, row.form), row.sheet, row.prefix, row.sound, row.battleName, row.beam1,
                  row.ball, row.beam3, row.beamsFirst);
    }
}

TEST(SheetTableRows, EveryFixedRowIsTheSameInEveryForm) {
    for (const FixedRow& row : kFixedRows) {
        for (const char* form : {"Class1", "Class2", "Class3", "Class4", "Class5", "Class6", ""}) {
            SCOPED_TRACE(std::string(row.name) + " in \"" + form + "\"");
            ExpectRow(LookUpSheet(row.name, form), row.sheet, row.prefix, row.sound, nullptr, row.beam1, row.ball,
                      row.beam3, false);
        }
    }
}

}  // namespace
