#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    {"Loading", Screen::Loading},
    {"Home", Screen::Home},
    {"StoryMap", Screen::StoryMap},
    {"BossMap", Screen::BossMap},
    {"FreeMap", Screen::FreeMap},
    {"ArenaMap", Screen::ArenaMap},
    {"TeamMap", Screen::TeamMap},
    {"HeroSelection", Screen::HeroSelection},
    {"Equipment", Screen::Equipment},
    {"Training", Screen::Training},
    {"Skills", Screen::Skills},
    {"Customisation", Screen::Customisation},
    {"Inventory", Screen::Inventory},
    {"Crafting", Screen::Crafting},
    {"Mixing", Screen::Mixing},
    {"Shop", Screen::Shop},
    {"Transition", Screen::Transition},
    {"Battle", Screen::Battle},
    {"TeamBattle", Screen::TeamBattle},
    {"Result", Screen::Result},
};

// The start state of a run, read from its "#!" lines.
struct Start {
    unsigned seed = 7;
    bool seasoned = true;
    std::vector<std::pair<std::string, int>> settings;
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::string> sql;
    Screen screen = Screen::Loading;
    std::string error;
};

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
        } else if (word == "screen") {
            words >> word;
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
    const std::vector<std::string> made = engine::Recorder::stop();
    ASSERT_EQ(error.message, "") << "line " << error.line;

    if (const engine::test::Rewrite rewrite = engine::test::RewriteAsked(); rewrite.asked) {
        ASSERT_EQ(rewrite.refused, "");
        const std::string wrote = engine::test::WriteRecording(recordFile, made);
        ASSERT_TRUE(wrote.starts_with("rewrote")) << wrote;
        GTEST_SKIP() << wrote;
    }
    ASSERT_TRUE(fs::exists(recordFile)) << recordFile.filename()
                                        << " is missing: make golden RUN=<name> makes it, then read it against the game's rules";
    const std::string difference = FirstDifference(Lines(ReadFile(recordFile)), made);
    EXPECT_EQ(difference, "");
}

INSTANTIATE_TEST_SUITE_P(Runs, GoldenRun, ::testing::ValuesIn(RunNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
