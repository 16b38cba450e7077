#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FrameLoop.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "app/Loading.h"
#include "common/Screens.h"
#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/Recorder.h"
#include "engine/SettingsStore.h"
#include "support/Draws.h"
#include "support/RecordingDiff.h"
#include "support/ScreenTestSupport.h"

// Golden runs: a script of the program's driver played from a start state,
// whose recording of what is drawn, heard and stored must be the one kept
// beside it (<name>.run, <name>.rec). `make golden RUN=<name>` writes the
// recordings of the runs it names instead of comparing them.
//
// A run's start state is given by lines of its script that begin with "#!":
//   #! seed N                the random generator's seed (default 7)
//   #! start new|seasoned    an empty data folder, or one set up by a first
//                            start with every lesson and the rate request
//                            done (default seasoned)
//   #! setting KEY VALUE     an int setting written over it
//   #! text KEY VALUE        a text setting written over it
//   #! sql STATEMENT         a statement run on db.db
//   #! screen NAME           the first screen (default Loading)
//   #! record WHAT...        keep only these lines of the recording: the
//                            kinds labels, bars (progress bars), sounds,
//                            settings and db, and node paths by their
//                            beginning (Scene/VictoryMap); a fight whose
//                            computer moves by the draws keeps the facts its
//                            rules name, not every step of the fighters
//   #! draws LO..HI=N...     every draw of a whole number from LO to HI
//                            answers N instead of the seed's number: the
//                            outcome a run is about, given, not searched for
//   #! next LO..HI=N...      the same for the next draws only, in order: the
//                            first draw from the first LO to HI answers the
//                            first N, then the next range's, and so on
//                            (a run answers its draws one of the two ways)
namespace {

namespace fs = std::filesystem;
using engine::test::FirstDifference;
using engine::test::Lines;
using engine::test::ReadFile;

const fs::path kFolder = fs::path(VANTOREL_SOURCE_DIR) / "tests" / "golden";

std::vector<std::string> RunNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kFolder))
        if (entry.path().extension() == ".run") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

const std::pair<const char*, Screen> kScreens[] = {
    {"Loading", Screen::Loading},       {"Home", Screen::Home},
    {"StoryMap", Screen::StoryMap},     {"BossMap", Screen::BossMap},
    {"FreeMap", Screen::FreeMap},       {"ArenaMap", Screen::ArenaMap},
    {"TeamMap", Screen::TeamMap},       {"HeroSelection", Screen::HeroSelection},
    {"Equipment", Screen::Equipment},   {"Training", Screen::Training},
    {"Skills", Screen::Skills},         {"Customisation", Screen::Customisation},
    {"Inventory", Screen::Inventory},   {"Crafting", Screen::Crafting},
    {"Mixing", Screen::Mixing},         {"Shop", Screen::Shop},
    {"Transition", Screen::Transition}, {"Battle", Screen::Battle},
    {"TeamBattle", Screen::TeamBattle}, {"Result", Screen::Result},
};

// The start state of a run, read from its "#!" lines.
struct Start {
    unsigned seed = 7;
    bool seasoned = true;
    std::vector<std::pair<std::string, int>> settings;
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::string> sql;
    Screen screen = Screen::Loading;
    std::vector<std::string> record;  // empty: every line
    std::map<std::pair<int, int>, int> draws;
    std::vector<engine::test::Draw> next;
    std::string error;
};

const char* const kRecordKinds[] = {"labels", "bars", "sounds", "settings", "db"};

// Whether a line of the recording is one the run keeps.
bool Recorded(const std::vector<std::string>& what, const std::string& line) {
    if (what.empty()) return true;
    const size_t from = line.find(' ') + 1;
    const std::string subject = line.substr(from, line.find(' ', from) - from);
    const std::string last = subject.substr(subject.rfind('/') + 1);
    for (const std::string& word : what) {
        if (word == "sounds"     ? subject == "sound"
            : word == "settings" ? subject == "setting"
            : word == "db"       ? subject == "db"
            : word == "labels"   ? last.starts_with("Label") || last.starts_with("TypewriterLabel")
            : word == "bars"     ? last.starts_with("ProgressTimer")
                                 : subject.starts_with(word))
            return true;
    }
    return false;
}

Start ReadStart(const std::string& script) {
    Start start;
    int number = 0;
    for (const std::string& line : Lines(script)) {
        ++number;
        if (!line.starts_with("#!")) continue;
        std::istringstream words(line.substr(2));
        std::string word;
        words >> word;
        const auto fail = [&](const std::string& why) { start.error = "line " + std::to_string(number) + ": " + why; };
        if (word == "seed") {
            if (!(words >> start.seed)) fail("a seed is a whole number");
        } else if (word == "start") {
            words >> word;
            if (word != "new" && word != "seasoned") fail("a start is new or seasoned");
            start.seasoned = word == "seasoned";
        } else if (word == "setting") {
            std::string key;
            int value = 0;
            if (!(words >> key >> value)) fail("a setting is a key and a whole number");
            start.settings.emplace_back(key, value);
        } else if (word == "text") {
            std::string key;
            std::string value;
            if (!(words >> key >> value)) fail("a text setting is a key and a word");
            start.texts.emplace_back(key, value);
        } else if (word == "sql") {
            std::string statement;
            std::getline(words, statement);
            start.sql.push_back(statement);
        } else if (word == "record") {
            while (words >> word) {
                const bool kind =
                    std::find(std::begin(kRecordKinds), std::end(kRecordKinds), word) != std::end(kRecordKinds);
                if (!kind && !word.starts_with("Scene")) fail("a record line names kinds or node paths, not " + word);
                start.record.push_back(word);
            }
            if (start.record.empty()) fail("a record line names what it keeps");
        } else if (word == "draws" || word == "next") {
            int lo = 0, hi = 0, value = 0;
            char dots = 0, dot = 0, equals = 0;
            bool any = false;
            while (words >> lo >> dots >> dot >> hi >> equals >> value) {
                if (dots != '.' || dot != '.' || equals != '=' || lo > hi || value < lo || value > hi)
                    fail("a draw is LO..HI=N with N from LO to HI");
                if (word == "draws")
                    start.draws[{lo, hi}] = value;
                else
                    start.next.push_back({lo, hi, value});
                any = true;
            }
            if (!any || !words.eof()) fail("a " + word + " line is LO..HI=N ...");
            if (!start.draws.empty() && !start.next.empty()) fail("a run answers its draws one way: draws or next");
        } else if (word == "screen") {
            if (!(words >> word)) {
                fail("a screen line names the first screen, as #! screen Home");
                continue;
            }
            const auto found = std::find_if(std::begin(kScreens), std::end(kScreens),
                                            [&](const auto& entry) { return word == entry.first; });
            if (found == std::end(kScreens))
                fail("no screen is called " + word);
            else
                start.screen = found->second;
        } else {
            fail("unknown start line '" + line + "'");
        }
    }
    return start;
}

// A run's record line keeps the lines of the kinds and node paths it names,
// and only those; its draws line gives the draws of the ranges it names.
TEST(GoldenRunStart, RecordsWhatItsRecordLineNames) {
    const std::vector<std::string> all = {"5 Scene/GameScene/Label\"99\" text=\"98\"",
                                          "5 Scene/GameScene/Layer/Label\"-1\" text=\"7\"",
                                          "5 Scene/GameScene/ProgressTimer(HpBar.png) percent=50",
                                          "5 Scene/GameScene/Layer/Character(a.png) pos=(1,1)",
                                          "6 sound effect Hit.wav",
                                          "6 setting kUserHonors = int 5",
                                          "6 db DELETE FROM PendingPayment",
                                          "7 Scene/VictoryMap/TypewriterLabel\"Hi\" text=\"H\""};
    const struct {
        std::vector<std::string> record;
        std::vector<size_t> kept;
    } rows[] = {
        {{}, {0, 1, 2, 3, 4, 5, 6, 7}},
        {{"labels"}, {0, 1, 7}},
        {{"bars", "sounds"}, {2, 4}},
        {{"settings", "db"}, {5, 6}},
        {{"Scene/GameScene/Label", "Scene/VictoryMap"}, {0, 7}},
        {{"Scene/GameScene/Layer"}, {1, 3}},
    };
    for (const auto& row : rows) {
        std::vector<size_t> kept;
        for (size_t i = 0; i < all.size(); ++i)
            if (Recorded(row.record, all[i])) kept.push_back(i);
        EXPECT_EQ(kept, row.kept) << ::testing::PrintToString(row.record);
    }
    const Start start = ReadStart("#! record labels Scene/Home\n#! draws 0..99=0 -2..3=3\n");
    EXPECT_EQ(start.error, "");
    EXPECT_EQ(start.record, (std::vector<std::string>{"labels", "Scene/Home"}));
    EXPECT_EQ(start.draws, (std::map<std::pair<int, int>, int>{{{0, 99}, 0}, {{-2, 3}, 3}}));
    const Start next = ReadStart("#! next 0..2=1 0..2=0 0..5=5\n");
    EXPECT_EQ(next.error, "");
    ASSERT_EQ(next.next.size(), 3u);
    EXPECT_EQ(std::vector<int>({next.next[1].hi, next.next[1].value, next.next[2].value}), std::vector<int>({2, 0, 5}));
    for (const char* wrong :
         {"#! record\n", "#! record label\n", "#! draws 0..9=10\n", "#! draws 0..9\n", "#! draws 9..0=5\n",
          "#! draws\n", "#! next 0..9=10\n", "#! next\n", "#! draws 0..9=1\n#! next 0..9=2\n"})
        EXPECT_NE(ReadStart(wrong).error, "") << wrong;
}

// A screen line names one screen of the list, by the list's name.
TEST(GoldenRunStart, AScreenLineNamesAScreenOfTheList) {
    const struct {
        const char* lines;
        const char* error;
    } rows[] = {
        {"#! screen Shop\n", ""},
        {"#! screen\n", "line 1: a screen line names the first screen, as #! screen Home"},
        {"#! seed 3\n#! screen ShopScene\n", "line 2: no screen is called ShopScene"},
    };
    for (const auto& row : rows) EXPECT_EQ(ReadStart(row.lines).error, row.error) << row.lines;
}

// CTest keeps the tests it found in golden_tests until the program is newer
// than its list; the runs are read from the folder, so the build links the
// program again whenever a run is added or removed. Under CTest, the list
// it plays then names every run of the folder and no other.
TEST(GoldenRunStart, CTestListsEveryRunOfTheFolder) {
    const fs::path build(VANTOREL_BINARY_DIR);
    std::vector<fs::path> lists;
    for (const auto& entry : fs::directory_iterator(build)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("golden_tests[") && name.ends_with("]_tests.cmake")) lists.push_back(entry.path());
    }
    if (lists.empty()) GTEST_SKIP() << "CTest has not listed the tests of this build yet";
    for (const fs::path& list : lists) {
        if (fs::last_write_time(build / "golden_tests") > fs::last_write_time(list))
            GTEST_SKIP() << "the program is newer than CTest's list: CTest lists its tests again when it next runs";
    }
    const std::string kTest = "[=[Runs/GoldenRun.RecordsWhatItKept/";
    std::vector<std::string> listed;
    for (const fs::path& list : lists) {
        for (const std::string& line : Lines(ReadFile(list))) {
            if (!line.starts_with("add_test(" + kTest)) continue;
            const size_t from = line.find(kTest) + kTest.size();
            listed.push_back(line.substr(from, line.find_first_of(" ]", from) - from));  // "name  # GetParam() ..."
        }
    }
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, RunNames()) << "CTest's list of golden runs is not the folder's: build again (cmake --build)";
}

class GoldenRun : public QuietEngineTest, public ::testing::WithParamInterface<std::string> {
  protected:
    void prepare(const Start& start) {
        engine::SettingsStore& store = engine::SettingsStore::getInstance();
        if (start.seasoned) {
            ASSERT_TRUE(Loading::FirstRunSetup(0));
            for (const char* key : {kUserTutorial, kUserTutExp, kUserTutSkill, kUserTutItem, kUserTutMixItem,
                                    kUserTutCraftItem, kUserVote})
                store.setIntegerForKey(key, 0);
        }
        for (const auto& [key, value] : start.settings) ASSERT_TRUE(store.setIntegerForKey(key, value)) << key;
        for (const auto& [key, value] : start.texts) ASSERT_TRUE(store.setStringForKey(key, value)) << key;
        Database* db = Database::sharedDB();
        for (const std::string& statement : start.sql) {
            ASSERT_TRUE(db->OpenDBWithFileName(kGameDatabaseFile));
            EXPECT_TRUE(db->Execute(statement)) << statement;
            db->CloseDB();
        }
        engine::seedRandom(start.seed);
        std::vector<engine::test::Draw> draws;
        for (const auto& [range, value] : start.draws) draws.push_back({range.first, range.second, value});
        if (start.next.empty())
            engine::test::AnswerEveryDraw(draws);
        else
            engine::test::AnswerDraws(start.next);
    }
};

TEST_P(GoldenRun, RecordsWhatItKept) {
    const fs::path runFile = kFolder / (GetParam() + ".run");
    const fs::path recordFile = kFolder / (GetParam() + ".rec");
    const std::string script = ReadFile(runFile);
    const Start start = ReadStart(script);
    ASSERT_EQ(start.error, "") << runFile.filename();
    const desktop::ScriptResult parsed = desktop::parseScript(script);
    ASSERT_TRUE(parsed.ok()) << "line " << parsed.error.line << ": " << parsed.error.message;
    prepare(start);
    if (HasFatalFailure()) return;

    engine::Recorder::start();
    director()->runWithScene(MakeScreen(start.screen));
    std::ostringstream printed;
    desktop::FrameLoop loop(false);
    desktop::ScriptRunner runner(loop, printed);
    const desktop::ScriptError error = runner.run(parsed.commands);
    std::vector<std::string> made = engine::Recorder::stop();
    std::erase_if(made, [&](const std::string& line) { return !Recorded(start.record, line); });
    ASSERT_EQ(error.message, "") << "line " << error.line;
    // An answer the run never drew leaves its outcome to the seed: the run
    // then records luck, not what its start lines give.
    const std::string unasked = engine::test::UnaskedAnswers();
    engine::test::EndAnsweredDraws();
    ASSERT_EQ(unasked, "") << runFile.filename() << ": its #! draws or #! next lines answer draws it never made";

    if (const engine::test::Rewrite rewrite = engine::test::RewriteAsked(); rewrite.asked) {
        ASSERT_EQ(rewrite.refused, "");
        const std::string wrote = engine::test::WriteRecording(recordFile, made);
        ASSERT_TRUE(wrote.starts_with("rewrote")) << wrote;
        GTEST_SKIP() << wrote;
    }
    ASSERT_TRUE(fs::exists(recordFile))
        << recordFile.filename()
        << " is missing: make golden RUN=<name> makes it, then read it against the game's rules";
    const std::string difference = FirstDifference(Lines(ReadFile(recordFile)), made);
    EXPECT_EQ(difference, "");
}

INSTANTIATE_TEST_SUITE_P(Runs, GoldenRun, ::testing::ValuesIn(RunNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
