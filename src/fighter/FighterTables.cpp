/*
 * Answers questions about a fighter's look, moves and battle set-up from constant tables.
 * LookUpSheet turns a hero name and a form into sheet, sounds, styles and sometimes a battle name,
 * and the charge points and player finishers are then keyed by battle name. Frame lists become
 * file names through ExpandRun and FrameNames. The tables never change after they are built, and
 * the references handed out point into static storage, so they stay valid while the program runs.
 * Several tables are indexed directly by an enum value or a state number, which makes their row
 * order part of their meaning.
 */
#include "fighter/FighterTables.h"

#include "common/SettingsKeys.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace fighter {

namespace {

// Needs an exact match, case included: "TavikVyx1" is not covered by a list that holds just
// "Tavik", so each battle name has to be listed itself.
bool Contains(const std::vector<std::string_view>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Pads to at least two digits but never cuts: 3 gives "03" and 123 gives "123". Sixteen bytes hold
// any 32-bit int with its sign and terminator.
std::string TwoDigits(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", number);
    return text;
}

// --- Playable heroes: the voice and the ball colour belong to the hero, the
// sheet, the frame prefix, the battle name and the beams to the form. ---

struct FormSheet {
    const char* sheet = nullptr;  // null: the hero has no such form
    // Has to match the frame names stored in the sheet beside it; a sheet changed without its
    // prefix leaves the fighter with no frames to find.
    const char* prefix = nullptr;
    const char* battleName = nullptr;  // null: the hero keeps its name
    // The filled forms use styles 1 to 8, the range Beam1Sheet and Beam3Sheet accept; the 0 of an
    // empty form lies outside it and gives no beam there.
    int beam1 = 0;
    int beam3 = 0;
};

// The position in `forms` is the form, counted as FormIndex does: forms[0] belongs to "Class1". A
// missing form is therefore an empty entry, not a left-out one.
struct HeroSheetRow {
    const char* name;
    const char* sound;
    // A colour from 1 to 4, as BallFramesFor expects, kept through all forms: Tavik's beams go
    // from 3 to 7 in "Class5" while the ball stays 3.
    int ball;
    std::array<FormSheet, 6> forms;
};

// clang-format off
const HeroSheetRow kHeroSheets[] = {
    {"Tavik", "Tavik", 3,
     {{{"Tavik.plist", "tavik", nullptr, 3, 3},
       {"TavikS2.plist", "tavikVX2", "TavikVyx1", 3, 3},
       {"TavikS2.plist", "tavikVX2", "TavikVyx2", 3, 3},
       {"TavikS3.plist", "tavikVX3", "TavikVyx3", 3, 3},
       {"tavikVX4.plist", "tavikVX4", "TavikVyx4", 7, 7},
       {"tavikVX5.plist", "tavikVX5", "TavikVyx5", 7, 7}}}},
    {"TavikGod", "Tavik", 1,
     {{{"tavikGS1.plist", "tavikGS1", nullptr, 1, 1},
       {"tavikGS2.plist", "tavikGS2", "TavikGs1", 1, 1},
       {"tavikGS2.plist", "tavikGS2", "TavikGs2", 1, 1},
       {"tavikGS3.plist", "tavikGS3", "TavikGs3", 5, 5},
       {},
       {}}}},
    {"Drasko", "Drasko", 4,
     {{{"Drask.plist", "drask", nullptr, 4, 4},
       {"DraskS2.plist", "draskVX2", "DraskoVyx1", 4, 4},
       {"DraskS2.plist", "draskVX2", "DraskoVyx2", 4, 4},
       {"DraskS3.plist", "draskVX3", "DraskoVyx3", 4, 4},
       {"draskoVX4.plist", "draskoVX4", "DraskoVyx4", 8, 8},
       {"draskoVX5.plist", "draskoVX5", "DraskoVyx5", 8, 8}}}},
    {"DraskoGod", "Drasko", 2,
     {{{"draskGS1.plist", "draskGS1", nullptr, 2, 2},
       {"draskGS2.plist", "draskGS2", "DraskoGs1", 2, 2},
       {"draskGS2.plist", "draskGS2", "DraskoGs2", 2, 2},
       {"draskGS3.plist", "draskGS3", "DraskoGs3", 6, 6},
       {},
       {}}}},
    {"Rellan", "Rellan", 1,
     {{{"Rellan.plist", "rellan", nullptr, 1, 1},
       {"RellanS2.plist", "rellanVX2", "RellanVyx1", 1, 1},
       {"RellanS2.plist", "rellanVX2", "RellanVyx2", 1, 1},
       {"RellanS3.plist", "rellanVX3", "RellanVyx3", 1, 5},
       {},
       {}}}},
    {"Nexo", "Nexo", 3,
     {{{"Nexo.plist", "nexo", nullptr, 3, 3},
       {"NexoS2.plist", "S2nexo", "NexoVyx1", 3, 3},
       {"NexoS2.plist", "S2nexo", "NexoVyx2", 3, 3},
       {"NexoS3.plist", "S3nexo", "NexoVyx3", 7, 7},
       {},
       {}}}},
    {"Sevrin", "Sevrin", 4,
     {{{"sevrinsS1.plist", "sevrinsS1", nullptr, 4, 4},
       {"sevrinsS2.plist", "sevrinsS2", "SevrinVyx1", 4, 4},
       {"sevrinsS2.plist", "sevrinsS2", "SevrinVyx2", 4, 4},
       {"sevrinsS3.plist", "sevrinsS3", "SevrinVyx3", 8, 8},
       {},
       {}}}},
    {"Pimrel", "Pimrel", 3,
     {{{"pimrelS1.plist", "S1pimrel", nullptr, 3, 3},
       {"Pimrel.plist", "pimrel", "PimrelVyx1", 3, 3},
       {"Pimrel.plist", "pimrel", "PimrelVyx2", 3, 3},
       {"pimrelS3.plist", "S3pimrel", "PimrelVyx3", 7, 7},
       {},
       {}}}},
    {"Hulgar", "Hulgar", 2,
     {{{"hulgar.plist", "S1hulgar", nullptr, 2, 2},
       {"hulgarS2.plist", "S2hulgar", "HulgarVyx1", 2, 2},
       {"hulgarS2.plist", "S2hulgar", "HulgarVyx2", 2, 2},
       {"hulgarS3.plist", "S3hulgar", "HulgarVyx3", 6, 6},
       {},
       {}}}},
    {"Zorrik", "Zorrik", 1,
     {{{"zorrintaS1.plist", "S1zorrinta", nullptr, 1, 1},
       {"Zorrinta.plist", "zorrinta", "ZorrikVyx1", 1, 1},
       {"Zorrinta.plist", "zorrinta", "ZorrikVyx2", 1, 1},
       {"zorrintaS3.plist", "S3zorrinta", "ZorrikVyx3", 1, 5},
       {},
       {}}}},
    {"Kaltor", "Kaltor", 4,
     {{{"kaltorS1.plist", "S1kaltor", nullptr, 4, 4},
       {"Kaltor.plist", "kaltor", "KaltorVyx1", 4, 4},
       {"Kaltor.plist", "kaltor", "KaltorVyx2", 4, 4},
       {"kaltorS3.plist", "S3kaltor", "KaltorVyx3", 4, 8},
       {},
       {}}}},
};
// clang-format on

// --- Fighters that change sheet and voice with the form but keep their name. ---

struct SheetRow {
    const char* name;
    const char* sheet;
    const char* prefix;
    const char* sound;
    // Rows are filled by position, with the ball between the two beams: "TavikVyx4" ends in 7, 3,
    // 7, so both beams are 7 and the ball is 3. Swapping fields here would silently mix them up.
    int beam1;
    int ball;
    int beam3;
};

// Several rows carry the same name, so a row is found by name and form together, unlike the fixed
// rows below, which ignore the form.
struct BossFormRow {
    int form;  // FormIndex
    SheetRow row;
};

// Only forms 0 to 2 are listed. "Class4" to "Class6" and an unknown form, which is -1, match no
// row and are settled after the loop in LookUpSheet.
const BossFormRow kBossForms[] = {
    {0, {"Vorix2", "vorix2.plist", "vorix2", "Vorix2", 3, 3, 3}},
    {1, {"Vorix2", "Vorix.plist", "vorix", "Vorix", 3, 3, 3}},
    {2, {"Vorix2", "goVorix.plist", "govorix", "Vorix", 3, 3, 3}},
    {0, {"EvilGumo", "Gumocom.plist", "gumocom", "EvilGumo", 4, 4, 4}},
    {1, {"EvilGumo", "Fatgumo.plist", "fatgumo", "VorthGumo", 2, 2, 6}},
    {2, {"EvilGumo", "kidgumo.plist", "kidgumo", "KidGumo", 2, 2, 6}},
};
// "Vorix2" in any other form still builds its techniques with this colour.
constexpr const char* kVorix2 = "Vorix2";
constexpr int kVorix2Style = 3;

// --- Fixed rows: the custom hero, the enemies and the battle names of the
// hero forms (used as enemy names by the maps), whatever the form. A battle
// name's row mostly takes the sheet and prefix of the form that carries the
// name; "TavikGs1" has a sheet of its own. "PimrelVyx1", "PimrelVyx2" and
// "DraskoGs1" ask for the frames of "pimrel" and "draskGS2", so they load the
// sheets that hold those frames ("pimrelS1.plist" and "draskGS1.plist" hold
// other prefixes, and the fighter would show nothing). ---

const SheetRow kFixedSheets[] = {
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

// Leaves battleName and beamsFirst at their defaults; only the hero path of LookUpSheet sets those
// two.
SheetChoice FromRow(const SheetRow& row) {
    SheetChoice choice;
    choice.sheet = row.sheet;
    choice.framePrefix = row.prefix;
    choice.soundPrefix = row.sound;
    choice.beam1 = row.beam1;
    choice.ball = row.ball;
    choice.beam3 = row.beam3;
    return choice;
}

// --- Charge-ball start offsets (dx, dy) and hold offsets (ex, ey) by battle name. ---

struct ChargePointRow {
    // The views point at string literals, which live as long as the program. A view of a temporary
    // string would dangle in the static table.
    std::vector<std::string_view> names;
    ChargePoint point;
};

// The table is built on the first call and then shared. The search stops at the first row that
// holds the name, so a name added to a second row would never be reached there.
const std::vector<ChargePointRow>& ChargePointRows() {
    static const std::vector<ChargePointRow> rows = {
        {{"Tavik", "TavikVyx1", "TavikVyx2", "TavikVyx3", "TavikVyx4", "TavikVyx5", "TavikGod", "TavikGs1", "TavikGs2",
          "TavikGs3", "Nexo", "NexoVyx1", "NexoVyx2", "NexoVyx3", "GoCryv", "GoGumo"},
         {-15, 30, 160, 20}},
        // "VDrasko", the maps' name for the dark Drasko, shares the row of
        // "MDrasko"; without it its ball would show at the layer's origin.
        {{"Drasko", "DraskoVyx1", "DraskoVyx2", "DraskoVyx3", "DraskoVyx4", "DraskoVyx5", "DraskoGod", "DraskoGs1",
          "DraskoGs2", "DraskoGs3", "MDrasko", "VDrasko", "Tornel"},
         {-30, 20, 160, 20}},
        {{"Rellan", "RellanVyx1", "RellanVyx2", "RellanVyx3"}, {-8, 30, 160, 20}},
        {{"Kaltor", "KaltorVyx1", "KaltorVyx2", "KaltorVyx3"}, {-20, 26, 160, 20}},
        {{"Sevrin", "SevrinVyx1", "SevrinVyx2", "SevrinVyx3"}, {-20, 46, -160, 34}},
        {{"Pimrel", "PimrelVyx1", "PimrelVyx2", "PimrelVyx3"}, {-20, 16, 160, 20}},
        {{"Pimo"}, {-18, 16, 160, 20}},
        {{"Hero"}, {-18, 43, 156, 18}},
        {{"Zorrik", "ZorrikVyx1", "ZorrikVyx2", "ZorrikVyx3", "Hulgar", "HulgarVyx1", "HulgarVyx2", "HulgarVyx3",
          "Tubbo", "Tarvold", "KingDrasko", "Wendrel", "Kestor"},
         {20, 44, 160, 20}},
        {{"Orlith", "Velnor"}, {24, 28, 160, 20}},
        {{"Vorix", "GoVorix"}, {-14, 28, 160, 20}},
        {{"Vorix2"}, {10, 28, 160, 20}},
        {{"EvilGumo"}, {10, 16, 160, 20}},
        {{"VorthGumo"}, {24, 24, 160, 20}},
        {{"SuperGumo", "KidGumo", "GumoPimrel", "GumoRellan"}, {8, 32, 160, 20}},
        {{"Sevrins"}, {60, 30, 160, 20}},
        {{"Brukko"}, {40, 84, 160, 20}},
        {{"Redki"}, {-40, 50, 160, 20}},
        {{"Lissar"}, {15, 64, 160, 20}},
        {{"Sweltar"}, {20, 60, 160, 20}},
        {{"Hornaks"}, {-20, 66, 160, 20}},
        {{"Cryvane"}, {34, 72, 160, 20}},
        {{"DrHalden"}, {20, 50, 160, 20}},
        {{"RovakC"}, {20, 70, 160, 20}},
        {{"RovakB"}, {-24, 80, 160, 20}},
        {{"RovakA"}, {-24, 42, 160, 20}},
        {{"Mordak"}, {20, 68, 160, 20}},
        {{"ElsarShin"}, {72, 40, 160, 20}},
        // Fenfen holds the ball at its hands like the other small fighters.
        {{"Fenfen"}, {-15, 30, 160, 20}},
    };
    return rows;
}

struct ScaleFactorRow {
    const char* name;
    float factor;
};
// Names are matched whole: "Vorix" is scaled by 1.045, while "Vorix2" and "GoVorix" keep the
// factor 1.
const ScaleFactorRow kBodyScaleFactors[] = {
    {"Hero", 0.915f}, {"Tubbo", 0.83f}, {"Orlith", 1.075f}, {"Velnor", 1.075f}, {"Vorix", 1.045f},
};

// Holds the two heroes whose six forms are all filled in kHeroSheets, under their plain names and
// their battle names. A hero that gains its fifth and sixth form needs its names here too.
const std::vector<std::string_view> kSixFormHeroes = {
    "Tavik",  "TavikVyx1",  "TavikVyx2",  "TavikVyx3",  "TavikVyx4",  "TavikVyx5",
    "Drasko", "DraskoVyx1", "DraskoVyx2", "DraskoVyx3", "DraskoVyx4", "DraskoVyx5",
};

// --- Difficulty: think-deck shares (wait, move, attack, charge, skill). ---

struct DifficultyRow {
    const char* name;
    // Runs against the difficulty: 5 for "VeryEasy" down to 0 for "Boss".
    int aiMode;
    // The five shares of a set add up to 100, as in 40 + 30 + 20 + 5 + 5. Keep that total when
    // moving weight from one action to another.
    ThinkShares wideStage;
    ThinkShares timedStory;  // modes 3 and 4
    ThinkShares other;
};
// Going down a column the wait share shrinks and the attack share never does: on a wide stage
// waiting falls from 40 to 5 and attacking grows from 20 to 45.
const DifficultyRow kDifficulties[] = {
    {"VeryEasy", 5, {40, 30, 20, 5, 5}, {55, 35, 10, 0, 0}, {65, 30, 5, 0, 0}},
    {"Easy", 4, {35, 30, 25, 5, 5}, {45, 35, 10, 5, 5}, {55, 30, 10, 3, 2}},
    {"Normal", 3, {30, 30, 30, 5, 5}, {35, 35, 20, 5, 5}, {45, 30, 15, 5, 5}},
    {"Hard", 2, {20, 30, 35, 10, 5}, {25, 35, 25, 10, 5}, {35, 30, 20, 10, 5}},
    {"Extreme", 1, {10, 30, 40, 10, 10}, {20, 35, 25, 10, 10}, {25, 30, 25, 10, 10}},
    {"Boss", 0, {5, 30, 45, 10, 10}, {10, 35, 35, 10, 10}, {15, 30, 35, 10, 10}},
};

// --- Finishers of the team battle. ---

struct PlayerFinisherRow {
    std::vector<std::string_view> names;
    FinisherChoice choice;
};
// The forms of one hero can sit in different rows: "TavikVyx1" is in the first, "TavikVyx2" in the
// fourth and "TavikVyx4" in the last. Each name appears once, so the order of the rows does not
// matter.
const std::vector<PlayerFinisherRow>& PlayerFinisherRows() {
    static const std::vector<PlayerFinisherRow> rows = {
        {{"Rellan", "Tavik", "Pimrel", "Hulgar", "TavikVyx1", "RellanVyx1", "PimrelVyx1", "HulgarVyx1", "TavikGod"},
         {true, false, false, {1}, 1}},
        {{"Sevrin", "SevrinVyx1", "Drasko", "DraskoVyx1", "Nexo", "NexoVyx1", "Hero", "DraskoGod"},
         {false, true, false, {2}, 3}},
        {{"Zorrik", "ZorrikVyx1", "ZorrikVyx2", "Kaltor", "KaltorVyx1", "KaltorVyx2", "TavikGs1", "TavikGs2",
          "DraskoGs1", "DraskoGs2"},
         {true, true, false, {1, 2}, 2}},
        {{"RellanVyx2", "RellanVyx3", "TavikVyx2", "TavikVyx3", "PimrelVyx2", "PimrelVyx3", "HulgarVyx2"},
         {true, false, true, {1}, 1}},
        {{"SevrinVyx2", "SevrinVyx3", "DraskoVyx2", "DraskoVyx3", "NexoVyx2", "NexoVyx3"}, {false, true, true, {2}, 3}},
        {{"TavikGs3", "DraskoGs3", "TavikVyx4", "DraskoVyx4", "DraskoVyx5", "TavikVyx5", "HulgarVyx3", "KaltorVyx3",
          "ZorrikVyx3"},
         {true, true, true, {1, 2}, 2}},
    };
    return rows;
}
// The answer for names and maps without a row. Only its three false flags tell it from a real
// choice: the list and the last number still hold 1, just as in the first player row.
const FinisherChoice kNoFinisher{false, false, false, {1}, 1};

// The fourth, seventh and eighth team map of every group of eight.
const std::vector<int> kFinisher1Maps = {4, 12, 20, 28, 36, 44, 52, 60};
// The three lists have no map in common, so the order in which they are tested is free. They stop
// with the group 57 to 64, which means that map 68 is in none of them.
const std::vector<int> kFinisher2Maps = {7, 15, 23, 31, 39, 47, 55, 63};
const std::vector<int> kFinisherDrawMaps = {8, 16, 24, 32, 40, 48, 56, 64};
// Here the enemy's choices end in a different number from the player's: 3 with the list {1}, where
// the player's row has 1.
const FinisherChoice kEnemyFinisher1{true, false, false, {1}, 3};
const FinisherChoice kEnemyFinisher2{false, true, false, {2}, 2};
// The draw 0, 1, 2 on the maps of the last row.
const FinisherChoice kEnemyFinisherDraws[3] = {
    {true, true, true, {1, 2}, 2},
    {true, false, true, {1}, 2},
    {false, true, true, {2}, 2},
};

bool InList(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// --- Edge moves: the new state per direction 2..9 on each edge. ---

constexpr int kSame = -1;    // the direction itself
// These markers are negative so that they cannot be mistaken for the states 2 to 9 stored in the
// same table.
constexpr int kKeep = -2;    // the state stays
constexpr int kFacing = -3;  // along the edge: 2 when facing left, else 5
// Straight up or down on a side edge's middle slides along the wall.
constexpr int kOpen = kSame;

// The row is the EdgePlace value and the column is the direction minus 2. In the middle of the
// right edge, direction 5 becomes 8 and 7 becomes 9, so a push into the wall turns into a slide
// along it. In the top right corner, direction 3 becomes 2 because the upward half is blocked, and
// 6 leaves the state as it was because both halves are.
const std::array<std::array<int, 8>, 8> kEdgeTable = {{
    // directions: 2      3      4      5      6      7      8        9
    {{kSame, kSame, kSame, 8, 8, 9, kOpen, kOpen}},        // right edge, middle
    {{kSame, 2, kSame, kKeep, kKeep, 9, kKeep, kSame}},    // right edge, top corner
    {{kSame, kSame, 2, kKeep, 8, kKeep, kSame, kKeep}},    // right edge, bottom corner
    {{8, 8, 9, kSame, kSame, kSame, kOpen, kOpen}},        // left edge, middle
    {{kKeep, kKeep, 9, kSame, 5, kSame, kKeep, kSame}},    // left edge, top corner
    {{kKeep, 8, kKeep, kSame, kSame, 5, kSame, kKeep}},    // left edge, bottom corner
    {{kSame, 2, kSame, kSame, 5, kSame, kFacing, kSame}},  // top edge
    {{kSame, kSame, 2, kSame, kSame, 5, kSame, kFacing}},  // bottom edge
}};

// Indexed by state minus 2. The first number is 1 for left and right alike, so it says only that
// the step moves sideways; the second carries a sign, 1 for up and -1 for down. Diagonals name a
// test on both axes.
const std::array<MoveStep, 8> kMoveSteps = {{
    {AxisTest::Left, AxisTest::None, 1, 0},      // 2 left
    {AxisTest::Left, AxisTest::Top, 1, 1},       // 3 left-up
    {AxisTest::Left, AxisTest::Bottom, 1, -1},   // 4 left-down
    {AxisTest::Right, AxisTest::None, 1, 0},     // 5 right
    {AxisTest::Right, AxisTest::Top, 1, 1},      // 6 right-up
    {AxisTest::Right, AxisTest::Bottom, 1, -1},  // 7 right-down
    {AxisTest::None, AxisTest::Top, 0, 1},       // 8 up
    {AxisTest::None, AxisTest::Bottom, 0, -1},   // 9 down
}};

// --- Basic attack chain: the attack per combo type and combo state 11..16. ---

using BA = BodyAnimation;
// A step is found at the combo state minus 11, so the six entries have to stay in the order of the
// states.
struct ComboRow {
    std::array<BodyAnimation, 6> steps;  // combo states 11..16
    // In each row this equals steps[0], so a state outside the chain gives the opening attack.
    BodyAnimation other;
};
const ComboRow kComboRows[3] = {
    {{BA::DamNgang1, BA::DamLen1, BA::DamNgang2, BA::DamLen2, BA::DamNgang2, BA::DamXuong}, BA::DamNgang1},  // type 1
    {{BA::DaNgang1, BA::DaNgang2, BA::DaNgang3, BA::DaLen, BA::DaNgang3, BA::DaXuong}, BA::DaNgang1},        // type 2
    {{BA::DamNgang2, BA::DaXuong, BA::DamLen1, BA::DaNgang1, BA::DaNgang2, BA::DaNgang1},
     BA::DamNgang2},  // any other type
};

}  // namespace

// ---------------------------------------------------------------------------

std::string BodyFrameName(std::string_view prefix, std::string_view word, int number) {
    // Builds prefix_word_NN.png: "tavik", "run" and 1 give "tavik_run_01.png". The prefix comes
    // without an underscore, since both separators are added here.
    std::string name(prefix);
    name += '_';
    name += word;
    name += '_';
    name += TwoDigits(number);
    name += ".png";
    return name;
}

// Adds no separator, so a stem that needs an underscore must bring it: "kkRed_" and 2 give
// "kkRed_02.png", "Def" and 2 give "Def02.png".
std::string NumberedFrameName(std::string_view stem, int number) {
    return std::string(stem) + TwoDigits(number) + ".png";
}

std::string WholeNumberText(float value) {
    // "%d" of the value cut toward zero, kept inside the int range.
    const double whole = std::trunc(static_cast<double>(value));
    // Has to come before the clamp, which lets a NaN through; converting a NaN to int is
    // undefined.
    if (std::isnan(whole)) return "0";
    // The bounds are doubles because a double holds INT_MAX exactly, while a float would round it
    // up past the int range. 12.9 gives "12", -0.5 gives "0" and 1e12 gives "2147483647".
    return std::to_string(static_cast<int>(std::clamp(whole, double(INT_MIN), double(INT_MAX))));
}

// Lists the numbers from first to last, both included, repeating the held one. First 0, last 10,
// hold 5 and holdTimes 7 give 0 to 4, seven times 5, then 6 to 10: 17 entries. A first above last
// gives an empty list.
std::vector<int> ExpandRun(const HeldRun& run) {
    std::vector<int> numbers;
    for (int n = run.first; n <= run.last; ++n) {
        // A hold count of 0 drops that frame. A negative one is raised to 0, because the cast to
        // size_t below would turn it into a huge count. A hold outside the run has no effect.
        const int times = n == run.hold ? std::max(run.holdTimes, 0) : 1;
        numbers.insert(numbers.end(), static_cast<size_t>(times), n);
    }
    return numbers;
}

// Gives one name per entry of the expanded run, so a held frame appears as the same name several
// times in a row and the pause needs no timing of its own.
std::vector<std::string> FrameNames(const FrameList& list) {
    std::vector<std::string> names;
    for (int n : ExpandRun(list.run)) {
        // Sheets number their frames in two ways: padded, as in "KhiLuyen_03.png", or plain, as in
        // "zantNo3.png". The wrong flag would ask for a frame name the sheet does not use.
        names.push_back(list.twoDigits ? NumberedFrameName(list.stem, n) : list.stem + std::to_string(n) + ".png");
    }
    return names;
}

// The result counts from 0, one less than the digit in the name: "Class4" gives 3.
int FormIndex(std::string_view form) {
    static const std::array<std::string_view, 6> kForms = {"Class1", "Class2", "Class3", "Class4", "Class5", "Class6"};
    const auto it = std::find(kForms.begin(), kForms.end(), form);
    // -1 stands for an unknown form. Test for it before using the result as an index, as
    // LookUpSheet does.
    return it == kForms.end() ? -1 : static_cast<int>(it - kForms.begin());
}

// Tries the heroes first, then the fighters that vary by form, then the fixed rows. A name found
// in one of the first two tables ends the search there even if the form has no sheet, so a fixed
// row with the same name would be hidden.
SheetChoice LookUpSheet(std::string_view heroName, std::string_view form) {
    const int formIndex = FormIndex(form);
    for (const HeroSheetRow& hero : kHeroSheets) {
        if (heroName != hero.name) continue;
        SheetChoice choice;
        // Sound and ball are set before the form is looked at, so they are right even for a form
        // the hero lacks.
        choice.soundPrefix = hero.sound;
        choice.ball = hero.ball;
        // Set for every known hero, with or without a sheet for the form; no other path sets it.
        choice.beamsFirst = true;
        // The sign is tested first because -1 cast to size_t would index far outside the array.
        // "Rellan" in "Class5" passes that test but has no sheet, so sheet, prefix and beams keep
        // their defaults.
        if (formIndex >= 0 && hero.forms[static_cast<size_t>(formIndex)].sheet != nullptr) {
            const FormSheet& f = hero.forms[static_cast<size_t>(formIndex)];
            choice.sheet = f.sheet;
            choice.framePrefix = f.prefix;
            // The null check is needed because a null pointer must not be assigned to a string.
            // For "Tavik", "Class1" leaves the battle name alone and "Class5" sets it to
            // "TavikVyx4".
            if (f.battleName != nullptr) choice.battleName = f.battleName;
            choice.beam1 = f.beam1;
            choice.beam3 = f.beam3;
        }
        return choice;
    }
    // Remembers that the name was known although no form matched, which a plain failed search
    // could not tell from an unknown name.
    bool bossName = false;
    for (const BossFormRow& boss : kBossForms) {
        if (heroName != boss.row.name) continue;
        bossName = true;
        if (boss.form == formIndex) return FromRow(boss.row);
    }
    if (bossName) {
        SheetChoice choice;
        // "Vorix2" in "Class4" thus returns no sheet but style 3 for both beams and the ball,
        // while "EvilGumo" in the same form returns a choice with defaults only.
        if (heroName == kVorix2) {
            choice.beam1 = choice.ball = choice.beam3 = kVorix2Style;
        }
        return choice;
    }
    // The form plays no part from here on: "Vorix" gets the same row for any form, a misspelt one
    // included.
    for (const SheetRow& row : kFixedSheets) {
        if (heroName == row.name) return FromRow(row);
    }
    // An unknown name gets a default choice rather than an error, so a caller can recognise it
    // only by what was left unset.
    return {};
}

namespace {
// Styles 1 to 4 hold their beam on the first run, 5 to 8 on the second.
std::optional<BeamSheet> BeamSheetOf(int style, const int (&numbers)[8], HeldRun firstFour, HeldRun lastFour) {
    // Guards the index below. Style 0, the beam value of an empty form, ends here.
    if (style < 1 || style > 8) return std::nullopt;
    // Styles count from 1 and the array from 0. Style 6 of the first beam reads numbers[5], which
    // is 32, and takes the second run.
    return BeamSheet{numbers[style - 1], style <= 4 ? firstFour : lastFour};
}
}  // namespace

// Differs from Beam3Sheet in the numbers of styles 5 to 8, 33 down to 30 here and 23 down to 20
// there, and in the runs.
std::optional<BeamSheet> Beam1Sheet(int style) {
    static const int kNumbers[8] = {13, 12, 11, 10, 33, 32, 31, 30};
    return BeamSheetOf(style, kNumbers, HeldRun{0, 5, 7, 10}, HeldRun{0, 6, 7, 10});
}

// Shares the number of Beam1Sheet for styles 1 to 4: style 4 gives 10 in both, with another run.
std::optional<BeamSheet> Beam3Sheet(int style) {
    static const int kNumbers[8] = {13, 12, 11, 10, 23, 22, 21, 20};
    return BeamSheetOf(style, kNumbers, HeldRun{1, 5, 8, 10}, HeldRun{1, 6, 8, 10});
}

std::optional<BallFrames> BallFramesFor(int colour) {
    // The rows follow the colour numbers 1 to 4, so inserting one would shift the ball of every
    // fighter behind it.
    static const BallFrames kBalls[4] = {
        {{"kkRed_", {0, 0, 1, 4}, true, 0.1f},
         {"luyenZt4_", {0, 0, 1, 1}, true, 0.15f},
         {"zantDo_", {0, 0, 8, 3}, true, 0.12f},
         "kkRed_00.png"},
        {{"kkPink_", {0, 0, 1, 4}, true, 0.1f},
         {"luyenZt3_", {0, 0, 1, 1}, true, 0.15f},
         {"zantTim_", {0, 0, 8, 3}, true, 0.12f},
         "kkPink_00.png"},
        {{"kkYellow_", {0, 0, 1, 4}, true, 0.1f},
         {"luyenZt2_", {0, 0, 1, 1}, true, 0.15f},
         {"zantVang_", {0, 0, 9, 3}, true, 0.12f},
         "kkYellow_00.png"},
        {{"kkblue_", {0, 0, 1, 4}, true, 0.1f},
         {"luyenZt1_", {0, 0, 1, 1}, true, 0.15f},
         {"zantXanh_", {0, 0, 8, 3}, true, 0.12f},
         "kkBlue_00.png"},
    };
    // Rejects 0 and the styles 5 to 8, which are valid for beams but not for balls; the array has
    // four rows.
    if (colour < 1 || colour > 4) return std::nullopt;
    return kBalls[colour - 1];
}

// Takes the battle name, not the hero name, so a form could have an offset of its own. An empty
// result means that the name has no row, which differs from a row of zeros.
std::optional<ChargePoint> LookUpChargePoint(std::string_view battleName) {
    for (const ChargePointRow& row : ChargePointRows()) {
        if (Contains(row.names, battleName)) return row.point;
    }
    return std::nullopt;
}

float BodyScaleFactor(std::string_view heroName) {
    for (const ScaleFactorRow& row : kBodyScaleFactors) {
        if (heroName == row.name) return row.factor;
    }
    // A neutral factor, so callers can multiply without asking whether the name was listed.
    return 1.0f;
}

// True for "Tavik" and "TavikVyx3" alike, but false for "TavikGod", whose row in the hero table
// fills four forms.
bool IsSixFormHero(std::string_view heroName) {
    return Contains(kSixFormHeroes, heroName);
}

// Builds the same three skills on each call and returns them by value, so a caller may change its
// copy without touching another enemy's.
std::vector<DataSkill> EnemySkills() {
    struct Row {
        int id;
        const char* name;
        float atk;
        int kiCost;
        const char* image;
        int mode;
    };
    // IDs count from 0 and modes from 1, so the skill with ID 2 has mode 3. The rows hold only
    // what differs between the skills.
    static const Row kRows[] = {
        {0, "Energy Bullet", 140.0f, 100, "NexoSkill1.png", 1},
        {1, "Super Ball", 220.0f, 200, "NexoSkill2.png", 2},
        {2, "Ki Cannon", 400.0f, 200, "NexoSkill3.png", 3},
    };
    std::vector<DataSkill> skills;
    for (const Row& row : kRows) {
        DataSkill skill;
        skill.ID = row.id;
        skill.SkillName = row.name;
        // The level, the upgrade cost and the two texts are the same for all three skills and are
        // therefore set here instead of in the rows.
        skill.SkillLv = 5;
        skill.AtkAdd = row.atk;
        skill.KiCost = row.kiCost;
        skill.UpgradeCost = 100;
        skill.Unlock = "No";
        skill.HeroUsed = "Unknow";
        skill.Image = row.image;
        skill.Mode = row.mode;
        skills.push_back(skill);
    }
    return skills;
}

// BodyRow reads this table by position, so the rows must stand in the order of the BodyAnimation
// values, with none left out. Several animations share a word and differ in their numbers:
// DamNgang1 takes frames 1 and 2 of "damngang", DamNgang2 takes 3 and 4.
const std::vector<BodyAnimationRow>& BodyAnimationRows() {
    static const std::vector<BodyAnimationRow> rows = {
        {BA::Run, "run", {0, 1}, 0.14f},
        {BA::Walk, "walk", {1, 2}, 0.14f},
        {BA::Idle, "idle", {0, 1}, 0.3f},
        {BA::Getup, "getup", {1, 2, 3}, 0.13f},
        {BA::KnockDown, "knockdown", {1, 2, 3}, 0.14f},
        {BA::Hurt, "hurt", {0, 1}, 0.1f},
        {BA::Vang, "knockdown", {2}, 0.1f},
        {BA::Def, "dochuong", {0}, 0.3f},
        {BA::LuyenLuc, "luyenluc", {0}, 1.0f},
        {BA::Jump, "jump", {0}, 0.0f},
        {BA::Nhay, "nhay", {0}, 0.0f},
        {BA::OneZant, "zant", {5}, 0.4f},
        {BA::BayLen, "bay", {1, 2}, 0.1f},
        {BA::DamNgang1, "damngang", {1, 2}, 0.1f},
        {BA::DamNgang2, "damngang", {3, 4}, 0.1f},
        {BA::DaNgang1, "dangang", {1, 2}, 0.1f},
        {BA::DaNgang2, "dangang", {3, 4}, 0.1f},
        {BA::DaNgang3, "dangang", {5, 6}, 0.1f},
        {BA::DamLen1, "damlen", {1, 2}, 0.1f},
        {BA::DamLen2, "damlen", {3, 4}, 0.1f},
        {BA::DamXuong, "damxuong", {1, 2}, 0.1f},
        {BA::DaLen, "dalen", {1, 2}, 0.1f},
        {BA::DaXuong, "daxuong", {1, 2}, 0.1f},
        {BA::TongLuc, "tongluc", {1, 2, 3, 4, 5, 6}, 0.2f},
        {BA::RunAttack, "daxuong", {2}, 0.1f},
        {BA::Zant1, "zant", {2}, 1.0f},
        {BA::BeamChargePose, "zant", {1}, 1.5f},
        {BA::Zant2, "zant", {4}, 0.5f},
        {BA::BallChargePose, "zant", {3}, 1.6f},
    };
    return rows;
}

const BodyAnimationRow& BodyRow(BodyAnimation id) {
    // The id in the row is not compared with the one asked for, so a misplaced row would quietly
    // play another animation, and a value past the last row would read outside the vector.
    return BodyAnimationRows()[static_cast<size_t>(id)];
}

// Type 1 in state 13 reads steps[2] of the first row and gives DamNgang2; type 2 in state 16 gives
// DaXuong; type 1 in state 10 gives DamNgang1.
BodyAnimation ComboAttack(int comboType, int comboState) {
    // Types other than 1 and 2, including 0 and negative ones, share the third row, so the index
    // cannot leave the table.
    const ComboRow& row = kComboRows[comboType == 1 ? 0 : comboType == 2 ? 1 : 2];
    // The range is checked before subtracting, because a state below 11 would wrap round to a huge
    // index after the cast.
    if (comboState >= 11 && comboState <= 16) return row.steps[static_cast<size_t>(comboState - 11)];
    return row.other;
}

// The flag inside the braces is the zero padding of the frame numbers: Hit3 is the only entry
// without it, so its names look like "zantNo2.png". The flag at the end of the row is separate and
// is set for Fight and Def.
const std::vector<EffectAnimationRow>& EffectAnimationRows() {
    static const std::vector<EffectAnimationRow> rows = {
        {EffectAnimation::Aura, {"KhiLuyen_", {0, 0, 1, 7}, true, 0.08f}, false},
        {EffectAnimation::Hit1, {"trungdonN1_", {0, 0, 1, 7}, true, 0.1f}, false},
        {EffectAnimation::Hit2, {"trungdonN2_", {0, 0, 1, 5}, true, 0.1f}, false},
        {EffectAnimation::Hit3, {"zantNo", {1, 1, 1, 6}, false, 0.1f}, false},
        {EffectAnimation::Fight, {"hiteffects", {0, 0, 1, 3}, true, 0.08f}, true},
        {EffectAnimation::Def, {"Def", {0, 0, 1, 2}, true, 0.085f}, true},
    };
    return rows;
}

FrameList ShadowFrames(int kind) {
    // Keeps the name within the three stems: 0 gives "bong1" and 9 gives "bong3". Frame 2 of the
    // first is then "bong12.png", as its numbers are not padded.
    const int k = std::clamp(kind, 1, 3);
    return {"bong" + std::to_string(k), {1, 1, 1, 3}, false, 0.1f};
}

const FinisherEffect& Finisher(int number) {
    static const FinisherEffect kFinishers[2] = {
        {"NamDam.plist", {"NamDam_", {3, 9, 3, 9}, true, 0.07f}},
        {"daoGio.plist", {"daoGio_", {0, 0, 1, 7}, true, 0.07f}},
    };
    // Only 2 selects the second effect. Every other number, 0 and 3 included, gives the first, so
    // there is always something to return.
    return kFinishers[number == 2 ? 1 : 0];
}

// Expects the battle name, since the choice changes with the form. Names without a row, such as
// "Vorix", get kNoFinisher.
FinisherChoice PlayerFinisher(std::string_view battleName) {
    for (const PlayerFinisherRow& row : PlayerFinisherRows()) {
        if (Contains(row.names, battleName)) return row.choice;
    }
    return kNoFinisher;
}

// Lets a caller find out first whether a random number is needed; EnemyFinisher uses the same
// test, so the two cannot disagree.
bool EnemyFinisherNeedsDraw(int teamMap) {
    return InList(kFinisherDrawMaps, teamMap);
}

// Map 12 gives the first choice, 15 the second, 16 one that depends on the draw, and 13 none. The
// draw is ignored on all maps but those of the third list, so any value will do there.
FinisherChoice EnemyFinisher(int teamMap, int draw) {
    if (InList(kFinisher1Maps, teamMap)) return kEnemyFinisher1;
    if (InList(kFinisher2Maps, teamMap)) return kEnemyFinisher2;
    // The clamp keeps the index inside the three choices: a draw of 5 counts as 2 and a negative
    // one as 0.
    if (EnemyFinisherNeedsDraw(teamMap)) return kEnemyFinisherDraws[std::clamp(draw, 0, 2)];
    return kNoFinisher;
}

// "Hard" on a stage that is not wide gives AI mode 2 with the shares 25, 35, 25, 10, 5 in game
// mode 3, and 35, 30, 20, 10, 5 in game mode 1. A name that is not in the table gives no value,
// not a default difficulty.
std::optional<Difficulty> LookUpDifficulty(std::string_view name, bool wideStage, int modeGame) {
    for (const DifficultyRow& row : kDifficulties) {
        if (name != row.name) continue;
        // The wide stage is asked first and wins over the game mode, so modes 3 and 4 matter only
        // on the other stages.
        const ThinkShares& shares = wideStage                          ? row.wideStage
                                    : (modeGame == 3 || modeGame == 4) ? row.timedStory
                                                                       : row.other;
        return Difficulty{row.aiMode, shares};
    }
    return std::nullopt;
}

// Gives the state a fighter at an edge should take when it wants to move in `direction`. `current`
// is returned when the wish cannot be followed, and `facing` counts only where the table says
// kFacing.
int EdgeDirection(EdgePlace place, int direction, int current, int facing) {
    // Values outside 2 to 9 are no moves and have no column in the table, so the state stays.
    if (direction < 2 || direction > 9) return current;
    // The place is used as a row number without a check, so the eight rows must match the
    // EdgePlace values in order.
    const int entry = kEdgeTable[static_cast<size_t>(place)][static_cast<size_t>(direction - 2)];
    switch (entry) {
        case kSame:
            return direction;
        case kKeep:
            return current;
        case kFacing:
            // Going straight up at the top edge, or down at the bottom one, becomes a move along
            // the edge. A facing of 0 counts as right and gives 5.
            return facing < 0 ? 2 : 5;
        default:
            return entry;
    }
}

const MoveStep& MoveStepFor(int state) {
    // A state that is no move still gets a step: 1 reads as 2, left, and 12 as 9, down. Check that
    // the fighter is moving before applying the result.
    return kMoveSteps[static_cast<size_t>(std::clamp(state, 2, 9) - 2)];
}

// Hit, Flash, Fight, ZantNho, Finish and the bars are not in this list. The outfit parts are,
// since they lie over the body and have to turn with it.
const std::vector<FighterPart>& FlipParts() {
    using P = FighterPart;
    static const std::vector<FighterPart> parts = {P::Body,    P::Shadow, P::Def,   P::Aura, P::Zant,
                                                   P::CauZant, P::Hair,   P::Shirt, P::Pant};
    return parts;
}

// Zant is the only entry whose two factors differ. Aura, CauZant and Finish have no entry here.
const std::vector<PartScale>& EffectScales() {
    using P = FighterPart;
    static const std::vector<PartScale> scales = {
        {P::Hit, 1.3f, 1.3f},   {P::Fight, 1.0f, 1.0f}, {P::Def, 1.1f, 1.1f},
        {P::Flash, 1.0f, 1.0f}, {P::Zant, 2.15f, 2.2f}, {P::ZantNho, 1.5f, 1.5f},
    };
    return scales;
}

// Pant, Shirt and Hair share number 1 with Body and follow it in the list; keep them behind it, as
// equal numbers do not order them. The last flag is set for the HP and ki bars, LbHp and Avatar.
// ComboBar and BarCombo have no entry.
const std::vector<PartOrder>& DrawingOrder() {
    using P = FighterPart;
    static const std::vector<PartOrder> order = {
        {P::Aura, true, 2, false},           {P::Shadow, false, 0, false},  {P::Flash, true, 1, false},
        {P::Zant, true, 3, false},           {P::ZantNho, true, 3, false},  {P::CauZant, true, 3, false},
        {P::Finish, true, 3, false},         {P::Def, true, 1001, false},   {P::Hit, true, 1001, false},
        {P::Fight, true, 1001, false},       {P::LbHit, true, 1002, false}, {P::TitleZant, true, 1001, false},
        {P::LbHeroSkill, true, 1001, false}, {P::Body, true, 1, false},     {P::Pant, true, 1, false},
        {P::Shirt, true, 1, false},          {P::Hair, true, 1, false},     {P::EmptyHp, true, 2, true},
        {P::LostHp, true, 2, true},          {P::BarHp, true, 2, true},     {P::LbHp, true, 2, true},
        {P::EmptyKi, true, 2, true},         {P::LostKi, true, 2, true},    {P::BarKi, true, 2, true},
        {P::Avatar, true, 1001, true},
    };
    return order;
}

// The answer fits the hpBarOverHead argument of the part lists below. Pass the same value to all
// of them, or the HP bars could end up in both places or in neither.
bool EnemyHpBarOverHead(int modeGame) {
    return modeGame != ModeFree && modeGame != ModeArena;
}

// Complements BattleScreenParts: for the same arguments, each of the 27 parts is in exactly one of
// the two lists. Moving a part means taking it out of one list, adding it to the other and
// changing FormChangeParts to match.
const std::vector<FighterPart>& BattleWorldParts(bool enemy, bool hpBarOverHead) {
    using P = FighterPart;
    static const std::vector<FighterPart> hero = {P::Shadow,    P::Flash,       P::Def,  P::Hit,   P::Fight, P::LbHit,
                                                  P::TitleZant, P::LbHeroSkill, P::Body, P::Aura,  P::Zant,  P::ZantNho,
                                                  P::CauZant,   P::Finish,      P::Pant, P::Shirt, P::Hair};
    // An enemy's outfit overlays follow its body, as a hero's do, so that
    // a custom hero on the enemy side is drawn whole.
    static const std::vector<FighterPart> enemyBarsInHud = {
        P::Aura,  P::Shadow, P::Flash,     P::Zant,        P::ZantNho, P::CauZant, P::Finish, P::Def, P::Hit,
        P::Fight, P::LbHit,  P::TitleZant, P::LbHeroSkill, P::Body,    P::Pant,    P::Shirt,  P::Hair};
    // Holds the 17 parts of the other enemy list plus EmptyHp, LostHp and BarHp.
    static const std::vector<FighterPart> enemyBarsOverHead = {
        P::Aura,   P::Shadow, P::Flash, P::Zant,  P::ZantNho,   P::CauZant,     P::Finish,
        P::Def,    P::Hit,    P::Fight, P::LbHit, P::TitleZant, P::LbHeroSkill, P::EmptyHp,
        P::LostHp, P::BarHp,  P::Body,  P::Pant,  P::Shirt,     P::Hair};
    // A hero's bars stay on the screen, so the second argument has no effect for it.
    if (!enemy) return hero;
    return hpBarOverHead ? enemyBarsOverHead : enemyBarsInHud;
}

// With the bars over an enemy's head only EmptyHp, LostHp and BarHp leave this list. LbHp and the
// ki bars stay on the screen in either case.
const std::vector<FighterPart>& BattleScreenParts(bool enemy, bool hpBarOverHead) {
    using P = FighterPart;
    static const std::vector<FighterPart> hero = {P::EmptyHp, P::LostHp,   P::BarHp,    P::EmptyKi, P::LostKi,
                                                  P::BarKi,   P::ComboBar, P::BarCombo, P::Avatar,  P::LbHp};
    static const std::vector<FighterPart> enemyBarsInHud = {P::EmptyHp, P::LostHp,  P::BarHp,  P::ComboBar, P::BarCombo,
                                                            P::LbHp,    P::EmptyKi, P::LostKi, P::BarKi,    P::Avatar};
    static const std::vector<FighterPart> enemyBarsOverHead = {P::ComboBar, P::BarCombo, P::LbHp,  P::EmptyKi,
                                                               P::LostKi,   P::BarKi,    P::Avatar};
    if (!enemy) return hero;
    return hpBarOverHead ? enemyBarsOverHead : enemyBarsInHud;
}

// Covers all 27 parts in one list, each with a flag that is true for the world and false for the
// screen. The split has to agree with BattleWorldParts and BattleScreenParts, or a part would
// change its place when the fighter changes form.
const std::vector<FormChangePart>& FormChangeParts(bool enemy, bool hpBarOverHead) {
    using P = FighterPart;
    // Only the three HP bars depend on the argument; the other 24 parts have a fixed flag.
    // Building both lists from one lambda keeps them from drifting apart.
    auto build = [](bool hpInWorld) {
        std::vector<FormChangePart> parts;
        for (P part : {P::EmptyHp, P::LostHp, P::BarHp}) parts.push_back({part, hpInWorld});
        for (P part : {P::EmptyKi, P::LostKi, P::BarKi, P::Avatar, P::LbHp, P::ComboBar, P::BarCombo})
            parts.push_back({part, false});
        for (P part : {P::Shadow, P::Flash, P::Def, P::Hit, P::Fight, P::LbHit, P::TitleZant, P::LbHeroSkill, P::Body,
                       P::Aura, P::Zant, P::ZantNho, P::CauZant, P::Finish, P::Pant, P::Shirt, P::Hair})
            parts.push_back({part, true});
        return parts;
    };
    // Each list is built once, on the first call, so callers can keep the reference.
    static const std::vector<FormChangePart> inHud = build(false);
    static const std::vector<FormChangePart> overHead = build(true);
    // Both conditions are needed: a hero passed with hpBarOverHead set still gets the screen
    // version, as in the two lists above.
    return enemy && hpBarOverHead ? overHead : inHud;
}

// These are base depths; run each entry through TeamDepth to get the final one. Flash, ComboBar
// and BarCombo have no entry.
const std::vector<TeamPartDepth>& TeamLayerDepths() {
    using P = FighterPart;
    using S = TeamPartDepth::Slot;
    static const std::vector<TeamPartDepth> depths = {
        {P::Body, 2, S::Added},
        {P::Avatar, 4, S::Added},
        {P::EmptyHp, 4, S::Added},
        {P::LostHp, 4, S::Added},
        {P::BarHp, 4, S::Added},
        {P::EmptyKi, 4, S::Added},
        {P::LostKi, 4, S::Added},
        {P::BarKi, 4, S::Added},
        {P::LbHp, 4, S::Added},
        {P::LbHit, 101, S::AddedOnPlayerSide},
        {P::Aura, 3, S::Added},
        {P::Shadow, 1, S::Ignored},
        {P::Finish, 5, S::Added},
        {P::Zant, 5, S::Added},
        {P::CauZant, 5, S::Added},
        {P::ZantNho, 5, S::Added},
        {P::Hit, 100, S::Ignored},
        {P::Def, 100, S::Ignored},
        {P::Fight, 100, S::Ignored},
        {P::TitleZant, 101, S::Ignored},
        {P::LbHeroSkill, 101, S::Ignored},
        {P::Pant, 2, S::Added},
        {P::Shirt, 2, S::Added},
        {P::Hair, 2, S::Added},
    };
    return depths;
}

// With slot 10, Body at 2 becomes 12 and Shadow stays at 1. Ignoring the slot keeps shadows on one
// common level, and the hit effects at 100, whatever the slot of their fighter.
int TeamDepth(const TeamPartDepth& entry, int slot, bool enemy) {
    switch (entry.slot) {
        case TeamPartDepth::Slot::Added:
            return entry.depth + slot;
        case TeamPartDepth::Slot::AddedOnPlayerSide:
            // LbHit is the one entry of this kind: at slot 10 it gives 101 for an enemy and 111 on
            // the player's side.
            return enemy ? entry.depth : entry.depth + slot;
        case TeamPartDepth::Slot::Ignored:
            break;
    }
    // Reached by Ignored, and by any value outside the enum, which then counts as a plain depth.
    return entry.depth;
}

// False for mode 5 and for modes from 7 up; negative values count as true.
bool EnemyBarsOrdered(int modeGame) {
    return modeGame <= 4 || modeGame == 6;
}

// Opacity drops in steps with the HP left: 255 above 60 percent, then 170, 120 and 70.
float HpBarOpacity(float percent) {
    // Without this test a NaN would fail every comparison below and end as the faintest bar.
    if (std::isnan(percent)) return 255.0f;
    // The limits belong to the lower step: exactly 60 gives 170 and exactly 15 gives 70.
    if (percent > 60.0f) return 255.0f;
    if (percent > 30.0f) return 170.0f;
    if (percent > 15.0f) return 120.0f;
    return 70.0f;
}

// The rows go with the index computed at the end, over-head before head-up and strong before not
// strong, so they cannot be reordered on their own.
const HpBarTimetable& HpBarTiming(bool overHead, bool strong) {
    static const HpBarTimetable kTimings[4] = {
        // over-head, strong: shown for 2.2 s, then gone
        {0.2f, 2.0f, 0.2f, 0.4f, 1.6f, 0.2f, 0.6f, 0.5f, 0.9f, true},
        // over-head, not strong: stays shown
        {0.1f, 0.0f, 0.1f, 0.2f, 0.0f, 0.1f, 0.3f, 0.4f, 0.0f, false},
        // head-up, strong
        {0.0f, 0.0f, 0.0f, 0.4f, 0.0f, 0.0f, 0.5f, 0.5f, 0.0f, false},
        // head-up, not strong
        {0.0f, 0.0f, 0.0f, 0.2f, 0.0f, 0.0f, 0.3f, 0.4f, 0.0f, false},
    };
    // Over-head adds 0 and head-up 2, strong adds 0 and not strong 1: a head-up bar after a blow
    // that is not strong reads row 3.
    return kTimings[(overHead ? 0 : 2) + (strong ? 0 : 1)];
}

float KiRunTime(float target) {
    // Exact comparison works for both ends because KiAfterChange clamps to exactly 0 and 100; a
    // target of 99.9 already gets the short time.
    if (target == 0.0f) return 0.5f;
    if (target == 100.0f) return 1.0f;
    return 0.2f;
}

}  // namespace fighter
